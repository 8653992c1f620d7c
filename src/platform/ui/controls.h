#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/component.h"
#include "platform/ui/layoutstream.h"
#include "platform/ui/peers.h"
#include "platform/ui/pixelsurface.h"

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TControl;

// Binds what a property of a layout names: the handler of an event, or a control of the form.
class TLayoutResolver {
public:
    virtual TNotifyEvent ResolveHandler(const TLayoutProperty& property) = 0;
    // Only a control that the layout created before the one being read can be named.
    virtual TControl* ResolveControl(const TLayoutProperty& property) = 0;

protected:
    ~TLayoutResolver() = default;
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

    // What assistive technology says the control is; empty leaves the window system's own
    // (a button's caption, a window's title).
    std::string AccessibleName;

    // Whether the control can take the keyboard focus.
    virtual bool CanFocus() const { return false; }

    // What assistive technology says the control shows now; empty for none. Setting it tells
    // the peer.
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const std::string& text);

    // Applies one property read from a layout; false when the control has no such property.
    virtual bool ReadProperty(const TLayoutProperty& property, TLayoutResolver& names);

    // The native window, once there is one.
    TControlPeer* Peer() const { return peer_.get(); }

protected:
    // Only TPeered attaches, with the peer type of the control's class.
    void AttachPeer(std::unique_ptr<TControlPeer> peer) {
        peer_ = std::move(peer);
        PeerAttached();
    }
    // What a control class does once it has its native window.
    virtual void PeerAttached() {}

private:
    std::unique_ptr<TControlPeer> peer_;
    std::string accessibleDescription_;
};

// A control class whose native window is a TPeer: it takes a peer of that type only, and gives
// it back as that type. The peer itself stays the one that TControl keeps.
template <class TPeer>
class TPeered : public TControl {
public:
    using TControl::TControl;

    void AttachPeer(std::unique_ptr<TPeer> peer) { TControl::AttachPeer(std::move(peer)); }
    // Every peer attached was a TPeer.
    TPeer* Peer() const { return static_cast<TPeer*>(TControl::Peer()); }
};

// A drawing area that keeps its picture: its canvas paints a surface of the control's size.
// A drawing makes many changes between two repaints; the first change after a repaint asks the
// peer for the next one, and the others wait for it.
class TPaintBox : public TPeered<TPaintBoxPeer> {
public:
    using TPeered::TPeered;

    // The surface and the canvas take the control's size when they are first used.
    TCanvas& Canvas();
    const TPixelSurface* Surface() const { return surface_.get(); }

    // Called by the peer when it has shown the surface.
    void Painted() { repaintRequested_ = false; }

private:
    // The surface exists from now on.
    void PeerAttached() override;
    void Changed();

    std::unique_ptr<TPixelSurface> surface_;
    std::unique_ptr<TCanvas> canvas_;
    bool repaintRequested_ = false;
};

class TBitBtn : public TPeered<TControlPeer> {
public:
    using TPeered::TPeered;

    std::string Caption;
    TNotifyEvent OnClick;

    bool CanFocus() const override { return true; }
    bool ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) override;

    // What a press of the button does.
    void Click();
};

class TEdit : public TPeered<TEditPeer> {
public:
    using TPeered::TPeered;

    bool CanFocus() const override { return true; }
    bool ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) override;

    // The text as the user sees it: read from the native field once there is one.
    std::string Text() const;
    void SetText(const std::string& text);

private:
    std::string text_;
};

class TLabel : public TPeered<TControlPeer> {
public:
    using TPeered::TPeered;

    std::string Caption;
    bool AutoSize = true;
    bool ParentColor = true;
    // The control the label names, which assistive technology reads as labelled by it.
    TControl* FocusControl = nullptr;

    bool ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) override;
};
