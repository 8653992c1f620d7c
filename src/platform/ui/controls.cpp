/*
 * Connects controls to the layouts they are read from and to their native windows. A property is
 * looked up in the table of the control's own class and then in TControl's. Setters keep the value
 * in the control and pass it to the peer when there is one, so they work before the window exists.
 * A paint box draws on its own surface and asks its peer for a repaint only when none is pending.
 */
#include "platform/ui/controls.h"

#include "platform/ui/layoutproperty.h"

namespace {

// The properties each class reads from a layout, beside those of the classes it derives from.
constexpr TPublishedProperty<TControl> controlProperties[] = {
    {"Left", SetField<TControl, &TControl::Left>},
    {"Top", SetField<TControl, &TControl::Top>},
    {"Width", SetField<TControl, &TControl::Width>},
    {"Height", SetField<TControl, &TControl::Height>},
    {"TabOrder", SetField<TControl, &TControl::TabOrder>},
    {"AccessibleName", SetField<TControl, &TControl::AccessibleName>},
    {"AccessibleDescription",
     [](TControl& control, const TLayoutProperty& property, TLayoutResolver&) {
         control.SetAccessibleDescription(StringProperty(property));
     }},
};

constexpr TPublishedProperty<TBitBtn> bitBtnProperties[] = {
    {"Caption", SetField<TBitBtn, &TBitBtn::Caption>},
    {"OnClick",
     [](TBitBtn& button, const TLayoutProperty& property, TLayoutResolver& names) {
         button.OnClick = names.ResolveHandler(property);
     }},
};

constexpr TPublishedProperty<TEdit> editProperties[] = {
    {"Text",
     [](TEdit& edit, const TLayoutProperty& property, TLayoutResolver&) {
         edit.SetText(StringProperty(property));
     }},
};

constexpr TPublishedProperty<TLabel> labelProperties[] = {
    {"Caption", SetField<TLabel, &TLabel::Caption>},
    {"AutoSize", SetField<TLabel, &TLabel::AutoSize>},
    {"ParentColor", SetField<TLabel, &TLabel::ParentColor>},
    {"FocusControl",
     [](TLabel& label, const TLayoutProperty& property, TLayoutResolver& names) {
         label.FocusControl = names.ResolveControl(property);
     }},
};

}  // namespace

bool TControl::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    return SetPublishedProperty(controlProperties, *this, property, names);
}

void TControl::SetAccessibleDescription(const std::string& text) {
    // An unchanged text stops here, so the peer hears only of real changes.
    if (text == accessibleDescription_) return;
    accessibleDescription_ = text;
    if (peer_) peer_->SetAccessibleDescription(text);
}

// Width and Height are read once, at the first call; changing them later does not resize the
// surface, so they must be set before anything draws.
TCanvas& TPaintBox::Canvas() {
    if (!canvas_) {
        surface_ = std::make_unique<TPixelSurface>(Width, Height);
        canvas_ = std::make_unique<TCanvas>(surface_.get());
        canvas_->OnChange = [this] {
            Changed();
        };
    }
    return *canvas_;
}

void TPaintBox::PeerAttached() {
    Canvas();
    repaintRequested_ = false;
}

void TPaintBox::Changed() {
    if (Peer() == nullptr || repaintRequested_) return;
    // Set before the call, so that a peer which paints at once and calls Painted inside Invalidate
    // leaves the flag clear. Set afterwards, it would stay on and block later repaints.
    repaintRequested_ = true;
    Peer()->Invalidate();
}

bool TBitBtn::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    return SetPublishedProperty(bitBtnProperties, *this, property, names) || TControl::ReadProperty(property, names);
}

void TBitBtn::Click() {
    // Calling an empty std::function would throw, so a button without a handler does nothing.
    if (OnClick) OnClick(this);
}

bool TEdit::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    return SetPublishedProperty(editProperties, *this, property, names) || TControl::ReadProperty(property, names);
}

std::string TEdit::Text() const { return Peer() != nullptr ? Peer()->GetText() : text_; }

void TEdit::SetText(const std::string& text) {
    // Text ignores this copy while a peer is attached, because what the user types changes only
    // the native field.
    text_ = text;
    if (Peer() != nullptr) Peer()->SetText(text);
}

bool TLabel::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    return SetPublishedProperty(labelProperties, *this, property, names) || TControl::ReadProperty(property, names);
}
