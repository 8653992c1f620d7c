#include "controls.h"

#include "form.h"
#include "layoutproperty.h"

bool TControl::ReadProperty(const TLayoutProperty& property, TForm&) {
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

TCanvas& TPaintBox::Canvas() {
    if (!canvas_) {
        surface_ = std::make_unique<TPixelSurface>(Width, Height);
        canvas_ = std::make_unique<TCanvas>(surface_.get());
    }
    return *canvas_;
}

bool TBitBtn::ReadProperty(const TLayoutProperty& property, TForm& form) {
    if (property.Name == "Caption") {
        Caption = StringProperty(property);
    } else if (property.Name == "OnClick") {
        OnClick = form.BindPublishedHandler(property);
    } else {
        return TControl::ReadProperty(property, form);
    }
    return true;
}

void TBitBtn::Click() {
    if (OnClick) OnClick(this);
}

bool TEdit::ReadProperty(const TLayoutProperty& property, TForm& form) {
    if (property.Name != "Text") return TControl::ReadProperty(property, form);
    SetText(StringProperty(property));
    return true;
}

std::string TEdit::Text() const { return textPeer_ != nullptr ? textPeer_->GetText() : text_; }

void TEdit::SetText(const std::string& text) {
    text_ = text;
    if (textPeer_ != nullptr) textPeer_->SetText(text);
}

void TEdit::AttachTextPeer(std::unique_ptr<TTextPeer> peer) {
    textPeer_ = peer.get();
    AttachPeer(std::move(peer));
}

bool TLabel::ReadProperty(const TLayoutProperty& property, TForm& form) {
    if (property.Name == "Caption") {
        Caption = StringProperty(property);
    } else if (property.Name == "AutoSize") {
        AutoSize = BooleanProperty(property);
    } else if (property.Name == "ParentColor") {
        ParentColor = BooleanProperty(property);
    } else {
        return TControl::ReadProperty(property, form);
    }
    return true;
}
