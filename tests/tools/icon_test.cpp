// The generated application icon: the structure Windows and the Linux back end read from it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads little- and big-endian numbers from a byte range; every read is checked against its end.
class TBytes {
public:
    // Only a view: the bytes must outlive this object and each range cut from it.
    explicit TBytes(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

    std::size_t Size() const { return Bytes.size(); }

    // Offsets in the result count from its own start, and a read past its end throws even where
    // the file goes on.
    TBytes Sub(std::size_t offset, std::size_t size) const {
        Need(offset, size);
        return TBytes(Bytes.subspan(offset, size));
    }

    std::uint8_t U8(std::size_t offset) const {
        Need(offset, 1);
        return Bytes[offset];
    }

    // Goes from the last byte down to the first, so the bytes 00 01 give 1 and then 1 * 256 + 0 =
    // 256. The value has room for at most four bytes.
    std::uint32_t LE(std::size_t offset, std::size_t size) const {
        Need(offset, size);
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | Bytes[offset + i];
        return value;
    }

    std::uint32_t BE32(std::size_t offset) const {
        Need(offset, 4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | Bytes[offset + i];
        return value;
    }

private:
    // The size is compared with what is left after the offset, because offset + size could wrap
    // around; the first comparison keeps that subtraction from going below zero. In a range of 10
    // bytes, 4 bytes at 8 throw, as only 2 are left, while 0 bytes at 10 pass.
    void Need(std::size_t offset, std::size_t size) const {
        if (offset > Bytes.size() || size > Bytes.size() - offset)
            throw std::out_of_range("read of " + std::to_string(size) + " bytes at " + std::to_string(offset) +
                                    " past the end at " + std::to_string(Bytes.size()));
    }

    std::span<const std::uint8_t> Bytes;
};

struct TEntry {
    int Width, Height, Planes, BitCount;
    std::uint32_t Size, Offset;
};

constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr int expectedSides[] = {256, 128, 64, 48, 32, 16};
constexpr std::size_t imageCount = std::size(expectedSides);

class IconFile : public testing::Test {
protected:
    // Reads the file once for the whole suite; the tests share Data and do not change it.
    static void SetUpTestSuite() {
        std::ifstream input(CANTOR_ICON_PATH, std::ios::binary);
        ASSERT_TRUE(input) << "cannot open " << CANTOR_ICON_PATH;
        Data.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }

    static TBytes File() { return TBytes(Data); }

    // The number of entries comes from the file and not from imageCount, so a wrong count reaches
    // the tests as a list of the wrong length.
    static std::vector<TEntry> Entries() {
        const TBytes file = File();
        std::vector<TEntry> entries;
        for (std::size_t i = 0; i < file.LE(4, 2); ++i) {
            const TBytes e = file.Sub(directorySize + i * entrySize, entrySize);
            // A side of 0 in the directory stands for 256.
            entries.push_back({e.U8(0) == 0 ? 256 : e.U8(0), e.U8(1) == 0 ? 256 : e.U8(1), static_cast<int>(e.LE(4, 2)),
                               static_cast<int>(e.LE(6, 2)), e.LE(8, 4), e.LE(12, 4)});
        }
        return entries;
    }

    // Throws where the entry points outside the file, which fails the test instead of reading
    // foreign memory.
    static TBytes Image(const TEntry& entry) { return File().Sub(entry.Offset, entry.Size); }

    static inline std::vector<std::uint8_t> Data;
};

TEST_F(IconFile, DirectoryListsSixSquare32BitImagesLargestFirstAndInsideTheFile) {
    const TBytes file = File();
    EXPECT_EQ(file.LE(0, 2), 0u);
    EXPECT_EQ(file.LE(2, 2), 1u) << "type 1 is an icon";
    const std::vector<TEntry> entries = Entries();
    ASSERT_EQ(entries.size(), imageCount);
    // The first place an image may start: 6 + 6 * 16 = 102 bytes.
    std::size_t end = directorySize + imageCount * entrySize;
    for (std::size_t i = 0; i < imageCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const TEntry& e = entries[i];
        EXPECT_EQ(e.Width, expectedSides[i]);
        EXPECT_EQ(e.Height, expectedSides[i]);
        EXPECT_EQ(e.Planes, 1);
        EXPECT_EQ(e.BitCount, 32);
        // Images follow the directory and each other without overlapping.
        EXPECT_GE(e.Offset, end);
        EXPECT_LE(e.Size, file.Size());
        EXPECT_LE(e.Offset, file.Size() - e.Size);
        // Widened before the addition, as the sum of two 32-bit values could wrap and let an
        // overlap pass.
        end = static_cast<std::size_t>(e.Offset) + e.Size;
    }
}

TEST_F(IconFile, TheLargestImageIsA256PixelRgbaPng) {
    const TBytes png = Image(Entries().at(0));
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < std::size(signature); ++i) ASSERT_EQ(png.U8(i), signature[i]) << "byte " << i;
    // The signature takes 8 bytes, so the first chunk has its length at 8, its type at 12 and its
    // data from 16 on, with width and height first.
    EXPECT_EQ(png.BE32(8), 13u) << "IHDR length";
    EXPECT_EQ(png.BE32(12), 0x49484452u) << "the first chunk is IHDR";
    EXPECT_EQ(png.BE32(16), 256u);
    EXPECT_EQ(png.BE32(20), 256u);
    EXPECT_EQ(png.U8(24), 8) << "bit depth";
    EXPECT_EQ(png.U8(25), 6) << "colour type RGBA";
}

// For each bitmap: the header, the sizes of the colour rows and the mask, and a picture that
// has both dark opaque bars and something else, with the mask set exactly where alpha is 0.
TEST_F(IconFile, TheSmallerImagesAre32BitBitmapsWithAMaskAndAPicture) {
    const std::vector<TEntry> entries = Entries();
    ASSERT_EQ(entries.size(), imageCount);
    // Starts at 1, since the first image is a PNG and has no bitmap header.
    for (std::size_t i = 1; i < imageCount; ++i) {
        const int side = expectedSides[i];
        SCOPED_TRACE(std::to_string(side) + " px");
        const TBytes dib = Image(entries[i]);
        ASSERT_EQ(dib.LE(0, 4), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(static_cast<std::int32_t>(dib.LE(4, 4)), side);
        EXPECT_EQ(static_cast<std::int32_t>(dib.LE(8, 4)), 2 * side) << "colour rows and mask rows";
        EXPECT_EQ(dib.LE(12, 2), 1u);
        EXPECT_EQ(dib.LE(14, 2), 32u);
        EXPECT_EQ(dib.LE(16, 4), 0u) << "BI_RGB";

        const std::size_t n = static_cast<std::size_t>(side);
        // The mask has one bit for each pixel, and its rows are padded to whole groups of 32 bits:
        // a side of 48 needs 2 groups, or 8 bytes, and a side of 16 needs 4 bytes.
        const std::size_t maskStride = (n + 31) / 32 * 4;
        const TBytes colour = dib.Sub(40, n * n * 4);
        // The mask follows the colour rows directly. For a side of 16 the colours take 1024 bytes
        // after the 40 of the header, so the mask starts at 1064 and is 64 bytes long.
        const TBytes mask = dib.Sub(40 + n * n * 4, n * maskStride);
        // Dark means fully opaque with a mean channel value below 128; every other pixel,
        // transparent ones included, counts as other.
        int dark = 0;
        int other = 0;
        int maskMismatches = 0;
        for (std::size_t y = 0; y < n; ++y) {
            for (std::size_t x = 0; x < n; ++x) {
                // Colour and mask store their rows in the same order, so one y serves both,
                // whichever way up the picture is.
                const std::size_t p = (y * n + x) * 4;
                const int b = colour.U8(p), g = colour.U8(p + 1), r = colour.U8(p + 2), a = colour.U8(p + 3);
                // The leftmost pixel of a byte is its highest bit: x = 10 is found in byte 1 under
                // 0x80 >> 2 = 0x20.
                const bool transparentBit = (mask.U8(y * maskStride + x / 8) & (0x80 >> (x % 8))) != 0;
                maskMismatches += transparentBit != (a == 0);
                (a == 255 && r + g + b < 3 * 128 ? dark : other) += 1;
            }
        }
        EXPECT_GT(dark, 0);
        EXPECT_GT(other, 0);
        EXPECT_EQ(maskMismatches, 0);
    }
}

}  // namespace
