// Prints the picture that the Build command draws for a length text on a paint box of the main
// window's size, as its layout gives it, row by row from the top, three bytes (red, green, blue) each.
// The GUI tests compare the program's window with it.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "cantor/cantor.h"
#include "form1_layout.h"
#include "platform/rtl/exception.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pixelsurface.h"

namespace {

constexpr int paintBoxWidth = Form1Layout::PaintBox1.Width;
constexpr int paintBoxHeight = Form1Layout::PaintBox1.Height;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reference_picture <length text>\n");
        return 2;
    }
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TCanvas paintBoxCanvas(&surface);
    const TCanvas formCanvas;
    try {
        BuildCantor(paintBoxCanvas, formCanvas, argv[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "reference_picture: %s\n", e.Message().c_str());
        return 1;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(paintBoxWidth) * paintBoxHeight * 3);
    for (int y = 0; y < paintBoxHeight; ++y) {
        for (int x = 0; x < paintBoxWidth; ++x) {
            const std::uint32_t pixel = surface.Pixel(x, y);
            rgb.push_back(static_cast<unsigned char>(pixel >> 16));
            rgb.push_back(static_cast<unsigned char>(pixel >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel));
        }
    }
    return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size() ? 0 : 1;
}
