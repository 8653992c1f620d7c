#include "form.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <utility>

#include "layoutproperty.h"
#include "resources.h"

bool RequireDerivedFormResource = false;

namespace {

struct TControlClass {
    std::string_view Name;
    std::unique_ptr<TControl> (*Create)(TComponent* owner);
};

template <class T>
std::unique_ptr<TControl> CreateOf(TComponent* owner) {
    return std::make_unique<T>(owner);
}

// The control classes a layout may name.
constexpr TControlClass controlClasses[] = {
    {"TPaintBox", CreateOf<TPaintBox>},
    {"TBitBtn", CreateOf<TBitBtn>},
    {"TEdit", CreateOf<TEdit>},
    {"TLabel", CreateOf<TLabel>},
};

std::string ResourceNameOf(std::string_view className) {
    std::string name(className);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

[[noreturn]] void ObjectError(const TLayoutObject& layout, const std::string& what) {
    throw EReadError("Layout stream: object " + layout.Name + " at offset " +
                     std::to_string(layout.Offset) + ": " + what);
}

void ApplyProperties(TControl& control, const TLayoutObject& layout, TForm& form) {
    for (const TLayoutProperty& property : layout.Properties) {
        if (!control.ReadProperty(property, form)) {
            PropertyError(property, "no such property of " + layout.ClassName);
        }
    }
}

}  // namespace

TForm::~TForm() {
    // The controls' native windows go before the form's own.
    controls_.clear();
    DestroyComponents();
}

bool TForm::ReadProperty(const TLayoutProperty& property, TForm& form) {
    if (property.Name == "Caption") {
        Caption = StringProperty(property);
    } else if (property.Name == "ClientWidth") {
        ClientWidth = IntegerProperty(property);
    } else if (property.Name == "ClientHeight") {
        ClientHeight = IntegerProperty(property);
    } else if (property.Name == "Position") {
        const std::string& value = IdentifierProperty(property);
        if (value == "poDesigned") {
            Position = TPosition::poDesigned;
        } else if (value == "poScreenCenter") {
            Position = TPosition::poScreenCenter;
        } else {
            PropertyError(property, "unknown position " + value);
        }
    } else {
        return TControl::ReadProperty(property, form);
    }
    return true;
}

void TForm::ReadLayout(std::string_view className, TPublishedMembers published) {
    const std::string resourceName = ResourceNameOf(className);
    const auto stream = FindResourceData(resourceName);
    if (!stream) {
        if (!RequireDerivedFormResource) return;
        throw EResNotFound("Form resource " + std::string(className) +
                           " not found. For resourceless forms CreateNew constructor must be used."
                           " See the global variable RequireDerivedFormResource.");
    }
    ApplyLayout(ReadLayoutStream(*stream), className, published);
}

void TForm::ApplyLayout(const TLayoutObject& layout, std::string_view className, TPublishedMembers published) {
    published_ = published;
    if (layout.ClassName != className) {
        ObjectError(layout, "is a " + layout.ClassName + ", not a " + std::string(className));
    }
    Name = layout.Name;
    ApplyProperties(*this, layout, *this);
    for (const TLayoutObject& child : layout.Children) CreateControl(child);
    for (const TPublishedMember& member : published_) {
        if (member.AssignField != nullptr && FindComponent(member.Name) == nullptr) {
            ObjectError(layout, "the layout has no control for the field " + std::string(member.Name));
        }
    }
}

void TForm::CreateControl(const TLayoutObject& layout) {
    const auto controlClass = std::find_if(std::begin(controlClasses), std::end(controlClasses),
                                           [&](const TControlClass& c) { return c.Name == layout.ClassName; });
    if (controlClass == std::end(controlClasses)) ObjectError(layout, "unknown class " + layout.ClassName);
    if (!layout.Children.empty()) ObjectError(layout, "a " + layout.ClassName + " holds no controls");
    if (FindComponent(layout.Name) != nullptr) ObjectError(layout, "the name is used twice");

    const auto field = std::find_if(published_.begin(), published_.end(), [&](const TPublishedMember& m) {
        return m.AssignField != nullptr && m.Name == layout.Name;
    });
    if (field == published_.end()) ObjectError(layout, "no published field of that name");

    std::unique_ptr<TControl> created = controlClass->Create(this);
    TControl& control = *created;
    control.Name = layout.Name;
    ApplyProperties(control, layout, *this);
    if (!field->AssignField(*this, control)) {
        ObjectError(layout, "the field does not hold a " + layout.ClassName);
    }
    InsertComponent(std::move(created));
    controls_.push_back(&control);
}

TNotifyEvent TForm::BindPublishedHandler(const TLayoutProperty& property) {
    const std::string& name = IdentifierProperty(property);
    for (const TPublishedMember& member : published_) {
        if (member.BindHandler != nullptr && member.Name == name) {
            return member.BindHandler(*this);
        }
    }
    PropertyError(property, "no published handler " + name);
}
