#pragma once

#include <span>
#include <string>

class TControl;

// The native window that a back end made for a control; freeing it destroys that window.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    // Gives assistive technology the control's new accessible description; a window that
    // offers none ignores it.
    virtual void SetAccessibleDescription(const std::string&) {}
    // Names the window for assistive technology where the window system cannot tell the name
    // itself, such as a field whose label it does not find.
    virtual void SetAccessibleName(const std::string&) {}
};

// The native counterpart of a control whose text the user edits.
class TEditPeer : public TControlPeer {
public:
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// The native window of a paint box, which shows the paint box's surface whenever it paints.
class TPaintBoxPeer : public TControlPeer {
public:
    // Asks for a repaint soon; the peer then tells the paint box that it painted.
    virtual void Invalidate() = 0;
};

// The top-level window of a form, holding its controls' windows.
class TFormPeer : public TControlPeer {
public:
    // Tab moves the focus through these controls in this order and no others.
    virtual void SetTabOrder(std::span<TControl* const> tabOrder) = 0;
    // Shows the window at the form's place and gives the focus to the control given, if any.
    virtual void Show(TControl* firstFocus) = 0;
    // Has assistive technology speak the text now, wherever the focus is, with nothing new on
    // the screen.
    virtual void Announce(const std::string& text) = 0;
};
