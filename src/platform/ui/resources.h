#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The program's resources, looked up by exact name. The program is handed the set its build
// carries; tests hand in a small table of their own.
class TResources {
public:
    virtual ~TResources() = default;

    // The bytes of the resource of that name, if there is one.
    virtual std::optional<std::span<const std::uint8_t>> Find(std::string_view name) const = 0;
};

struct TResourceEntry {
    std::string_view Name;
    std::span<const std::uint8_t> Data;
};

// Resources held in memory, such as those the build embeds in the program.
class TResourceTable : public TResources {
public:
    explicit TResourceTable(std::span<const TResourceEntry> entries) : entries_(entries) {}

    std::optional<std::span<const std::uint8_t>> Find(std::string_view name) const override;

private:
    std::span<const TResourceEntry> entries_;
};
