#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The bytes of one of the program's resources, looked up by name. On Linux the build embeds
// them; on Windows they are the executable's RCDATA resources.
std::optional<std::span<const std::uint8_t>> FindResourceData(std::string_view name);
