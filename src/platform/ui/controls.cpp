#include "platform/ui/controls.h"

#include "platform/ui/layoutproperty.h"

bool TControl::ReadProperty(const TLayoutProperty& property, TLayoutResolver&) {
    if (property.Name == "AccessibleName") {
        AccessibleName = StringProperty(property);
        return true;
    }
    if (property.Name == "AccessibleDescription") {
        SetAccessibleDescription(StringProperty(property));
        return true;
    }
    int* target = property.Name == "Left"       ? &Left
                  : property.Name == "Top"      ? &Top
                  : property.Name == "Width"    ? &Width
                  : property.Name == "Height"   ? &Height
                  : property.Name == "TabOrder" ? &TabOrder
                                                : nullptr;
    if (target == nullptr) return false;
    *target = IntegerProperty(property);
    return true;
}

void TControl::SetAccessibleDescription(const std::string& text) {
    if (text == accessibleDescription_) return;
    accessibleDescription_ = text;
    if (peer_) peer_->SetAccessibleDescription(text);
}

TCanvas& TPaintBox::Canvas() {
    if (!canvas_) {
        surface_ = std::make_unique<TPixelSurface>(Width, Height);
        canvas_ = std::make_unique<TCanvas>(surface_.get());
        canvas_->OnChange = [this] { Changed(); };
    }
    return *canvas_;
}

void TPaintBox::AttachPeer(std::unique_ptr<TPaintBoxPeer> peer) {
    Canvas();
    paintBoxPeer_ = peer.get();
    repaintRequested_ = false;
    TControl::AttachPeer(std::move(peer));
}

void TPaintBox::Changed() {
    if (paintBoxPeer_ == nullptr || repaintRequested_) return;
    repaintRequested_ = true;
    paintBoxPeer_->Invalidate();
}

bool TBitBtn::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    if (property.Name == "Caption") {
        Caption = StringProperty(property);
    } else if (property.Name == "OnClick") {
        OnClick = names.ResolveHandler(property);
    } else {
        return TControl::ReadProperty(property, names);
    }
    return true;
}

void TBitBtn::Click() {
    if (OnClick) OnClick(this);
}

bool TEdit::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    if (property.Name != "Text") return TControl::ReadProperty(property, names);
    SetText(StringProperty(property));
    return true;
}

std::string TEdit::Text() const { return textPeer_ != nullptr ? textPeer_->GetText() : text_; }

void TEdit::SetText(const std::string& text) {
    text_ = text;
    if (textPeer_ != nullptr) textPeer_->SetText(text);
}

void TEdit::AttachPeer(std::unique_ptr<TTextPeer> peer) {
    textPeer_ = peer.get();
    TControl::AttachPeer(std::move(peer));
}

bool TLabel::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    if (property.Name == "Caption") {
        Caption = StringProperty(property);
    } else if (property.Name == "AutoSize") {
        AutoSize = BooleanProperty(property);
    } else if (property.Name == "ParentColor") {
        ParentColor = BooleanProperty(property);
    } else if (property.Name == "FocusControl") {
        FocusControl = names.ResolveControl(property);
    } else {
        return TControl::ReadProperty(property, names);
    }
    return true;
}
