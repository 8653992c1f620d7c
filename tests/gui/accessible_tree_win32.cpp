// Prints, as JSON, what a Windows screen reader reads of a top-level window through Microsoft
// Active Accessibility, in the shape of accessible_tree.py: the window's object, then the client
// object of each child window, with role, name and description. A role is given as the value of
// AT-SPI's role of the same meaning, so one check reads both; a role that has none, as the text
// "MSAA role N". MSAA has no relations, so there are none.
// Prints null while no window has the title.
//
// With --alerts it hears instead, as a screen reader would, the alert events that programs
// raise: it prints the line "listening" once its hook is in place, then for each event one JSON
// line with the type "alert" and the role, name and description of the event's object then.
//
// Usage: accessible_tree_win32.exe TITLE
//        accessible_tree_win32.exe --alerts
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    if (text == nullptr) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::string Json(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The values of AT-SPI's roles (AtspiRole), which a release never renumbers.
std::string Role(long role) {
    switch (role) {
    case ROLE_SYSTEM_ALERT:
        return "2";
    case ROLE_SYSTEM_WINDOW:
        return "23";
    case ROLE_SYSTEM_GRAPHIC:
        return "27";
    case ROLE_SYSTEM_STATICTEXT:
        return "29";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "43";
    case ROLE_SYSTEM_TEXT:
        return "61";
    default:
        return Json("MSAA role " + std::to_string(role));
    }
}

// The role, name and description of an object, or of its child, as the opening of a JSON object.
std::string Describe(IAccessible* object, const VARIANT& child) {
    VARIANT role;
    VariantInit(&role);
    BSTR name = nullptr;
    BSTR description = nullptr;
    const bool hasRole = SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4;
    object->get_accName(child, &name);
    object->get_accDescription(child, &description);
    std::string text = "{\"role\": " + (hasRole ? Role(role.lVal) : Json("none")) + ", \"name\": " + Json(Utf8(name)) +
                       ", \"description\": " + Json(Utf8(description));
    SysFreeString(name);
    SysFreeString(description);
    VariantClear(&role);
    return text;
}

std::string Describe(HWND window, LONG objectId) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return "{\"role\": \"none\", \"name\": \"\", \"description\": \"\"";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::string text = Describe(object, self);
    object->Release();
    return text;
}

void CALLBACK OnAlert(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId), static_cast<DWORD>(childId), &object,
                                         &child))) {
        return;
    }
    std::puts(("{\"type\": \"alert\", " + Describe(object, child).substr(1) + "}").c_str());
    std::fflush(stdout);
    VariantClear(&child);
    object->Release();
}

int ListenForAlerts() {
    // Out of context: the events come to this thread's message loop from every process.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnAlert, 0, 0,
                                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hook == nullptr) {
        std::fputs("cannot hook the alert events\n", stderr);
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: accessible_tree_win32.exe TITLE | --alerts\n", stderr);
        return 2;
    }
    CoInitialize(nullptr);
    if (std::wstring(argv[1]) == L"--alerts") return ListenForAlerts();
    HWND top = FindWindowW(nullptr, argv[1]);
    if (top == nullptr) {
        std::puts("null");
        return 0;
    }
    std::string tree = Describe(top, OBJID_WINDOW) + ", \"relations\": [], \"children\": [";
    bool first = true;
    for (HWND child = GetWindow(top, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        tree += (first ? "" : ", ") + Describe(child, OBJID_CLIENT) + ", \"relations\": [], \"children\": []}";
        first = false;
    }
    std::puts((tree + "]}").c_str());
    CoUninitialize();
    return 0;
}
