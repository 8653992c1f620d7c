/*
 * Scans the entries in order, so the first of two equal names wins.
 */
#include "platform/ui/resources.h"

std::optional<std::span<const std::uint8_t>> TResourceTable::Find(std::string_view name) const {
    for (const TResourceEntry& entry : entries_) {
        if (entry.Name == name) return entry.Data;
    }
    return std::nullopt;
}
