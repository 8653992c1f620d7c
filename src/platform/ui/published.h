#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"

class TForm;

// A field or handler of a form class that its layout may name. A form class lists its
// published members in one static table, built with PublishedField and PublishedHandler.
struct TPublishedMember {
    std::string_view Name;
    // Stores a control the layout created into the field; false when its class does not fit.
    bool (*AssignField)(TForm& form, TComponent& control) = nullptr;
    // Binds the handler to a form instance.
    TNotifyEvent (*BindHandler)(TForm& form) = nullptr;
};

using TPublishedMembers = std::span<const TPublishedMember>;

template <class TOwnerForm, class TFieldClass, TFieldClass* TOwnerForm::* Field>
constexpr TPublishedMember PublishedField(std::string_view name) {
    return TPublishedMember{name,
                            [](TForm& form, TComponent& control) {
                                auto* typed = dynamic_cast<TFieldClass*>(&control);
                                if (typed != nullptr) static_cast<TOwnerForm&>(form).*Field = typed;
                                return typed != nullptr;
                            },
                            nullptr};
}

template <class TOwnerForm, void (TOwnerForm::*Handler)(TObject*)>
constexpr TPublishedMember PublishedHandler(std::string_view name) {
    return TPublishedMember{name, nullptr, [](TForm& form) -> TNotifyEvent {
                                auto* owner = &static_cast<TOwnerForm&>(form);
                                return [owner](TObject* sender) {
                                    (owner->*Handler)(sender);
                                };
                            }};
}
