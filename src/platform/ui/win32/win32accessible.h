#pragma once

#include <windows.h>

#include <string>

class TWin32AccessibleObject;

// What a screen reader reads of a control's window beyond what Windows' standard accessible
// object for it knows: a name, a description and a role of the control's own. The window's
// procedure answers WM_GETOBJECT through Answer; everything else comes from the standard object.
// The object is the window's client object, or for a top-level window its window object, which
// screen readers read when the window becomes active.
// Windows' dynamic annotation would do the same without a window procedure, but Wine does not
// implement it.
class TWin32AccessibleTexts {
public:
    // A role of 0 keeps the standard object's. The object is OBJID_CLIENT or OBJID_WINDOW.
    explicit TWin32AccessibleTexts(LONG role = 0, LONG objectId = OBJID_CLIENT) : role_(role), objectId_(objectId) {}
    TWin32AccessibleTexts(const TWin32AccessibleTexts&) = delete;
    TWin32AccessibleTexts& operator=(const TWin32AccessibleTexts&) = delete;
    ~TWin32AccessibleTexts();

    // Empty texts keep the standard object's.
    void SetName(const std::string& name) { name_ = name; }
    // Tells screen readers of the change.
    void SetDescription(HWND window, const std::string& description);

    // The answer to WM_GETOBJECT: the client object with these texts, or 0 for other objects.
    LRESULT Answer(HWND window, WPARAM wParam, LPARAM lParam);

    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }
    LONG Role() const { return role_; }

private:
    LONG role_;
    LONG objectId_;
    std::string name_;
    std::string description_;
    // Made at the first question; screen readers may keep it after the window has gone.
    TWin32AccessibleObject* object_ = nullptr;
};
