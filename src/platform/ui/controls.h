#pragma once

#include <functional>
#include <memory>
#include <string>

#include "canvas.h"
#include "component.h"
#include "layoutstream.h"
#include "pixelsurface.h"

class TForm;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The native window that a back end made for a control; freeing it destroys that window.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
};

// The native counterpart of a control whose text the user edits.
class TTextPeer : public TControlPeer {
public:
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A visible element of a form, positioned in pixels relative to its parent's client area.
class TControl : public TComponent {
public:
    using TComponent::TComponent;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;

    // Whether the control can take the keyboard focus.
    virtual bool CanFocus() const { return false; }

    // Applies one property read from a layout; false when the control has no such property.
    virtual bool ReadProperty(const TLayoutProperty& property, TForm& form);

    void AttachPeer(std::unique_ptr<TControlPeer> peer) { peer_ = std::move(peer); }
    TControlPeer* Peer() const { return peer_.get(); }

private:
    std::unique_ptr<TControlPeer> peer_;
};

// A drawing area that keeps its picture: its canvas paints a surface of the control's size.
class TPaintBox : public TControl {
public:
    using TControl::TControl;

    // The surface and the canvas take the control's size when they are first used.
    TCanvas& Canvas();
    const TPixelSurface* Surface() const { return surface_.get(); }

private:
    std::unique_ptr<TPixelSurface> surface_;
    std::unique_ptr<TCanvas> canvas_;
};

class TBitBtn : public TControl {
public:
    using TControl::TControl;

    std::string Caption;
    TNotifyEvent OnClick;

    bool CanFocus() const override { return true; }
    bool ReadProperty(const TLayoutProperty& property, TForm& form) override;

    // What a press of the button does.
    void Click();
};

class TEdit : public TControl {
public:
    using TControl::TControl;

    bool CanFocus() const override { return true; }
    bool ReadProperty(const TLayoutProperty& property, TForm& form) override;

    // The text as the user sees it: read from the native field once there is one.
    std::string Text() const;
    void SetText(const std::string& text);

    void AttachTextPeer(std::unique_ptr<TTextPeer> peer);

private:
    std::string text_;
    TTextPeer* textPeer_ = nullptr;
};

class TLabel : public TControl {
public:
    using TControl::TControl;

    std::string Caption;
    bool AutoSize = true;
    bool ParentColor = true;

    bool ReadProperty(const TLayoutProperty& property, TForm& form) override;
};
