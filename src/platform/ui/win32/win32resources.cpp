/*
 * Looks up the program's resources by name in the running executable and hands out views straight
 * into its mapped image, so nothing is copied or freed.
 */
#include <windows.h>

#include "platform/ui/programresources.h"
#include "platform/ui/win32/win32text.h"

namespace {

// The program's resources are the executable's RCDATA resources.
class TWin32Resources : public TResources {
public:
    std::optional<std::span<const std::uint8_t>> Find(std::string_view name) const override {
        const std::wstring wideName = Utf8ToUtf16(name);
        HRSRC resource = FindResourceW(nullptr, wideName.c_str(), RT_RCDATA);
        if (resource == nullptr) return std::nullopt;
        HGLOBAL loaded = LoadResource(nullptr, resource);
        const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (data == nullptr) return std::nullopt;
        // The bytes stay valid while the executable is loaded, so for the whole run.
        return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), SizeofResource(nullptr, resource));
    }
};

}  // namespace

// Built on the first call, then shared.
const TResources& ProgramResources() {
    static const TWin32Resources resources;
    return resources;
}
