/*
 * Builds a form from a parsed layout and later gives it native windows. ReadLayout finds and
 * parses the resource, and ApplyLayout sets the form's own properties, then has CreateControl make
 * the children one by one in layout order. While properties are applied the form is also the
 * resolver, looking up handlers among its published members and controls among those already made.
 * controls_ and classes_ grow in step, so CreateHandle can pair each control with the function
 * that makes its window. A layout must therefore be applied before CreateHandle for its controls
 * to get windows.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/ui/layoutproperty.h"
#include "platform/ui/resources.h"

bool RequireDerivedFormResource = false;

// How the form makes a control of a class a layout names, and the control's native window.
struct TControlClass {
    std::string_view Name;
    std::unique_ptr<TControl> (*Create)(TComponent* owner);
    // Casts the control without a check, so it must be one that Create of the same entry made.
    void (*CreatePeer)(TControl& control, TWidgetSet& widgetSet, TFormPeer& form);
};

namespace {

template <class T>
std::unique_ptr<TControl> CreateOf(TComponent* owner) {
    return std::make_unique<T>(owner);
}

// The widget set has a factory for each control class, so a class it lacks does not compile.
template <class T>
void CreatePeerOf(TControl& control, TWidgetSet& widgetSet, TFormPeer& form) {
    T& typed = static_cast<T&>(control);
    typed.AttachPeer(widgetSet.CreatePeer(typed, form));
}

template <class T>
constexpr TControlClass ControlClass(std::string_view name) {
    return TControlClass{name, CreateOf<T>, CreatePeerOf<T>};
}

// The control classes a layout may name.
constexpr TControlClass controlClasses[] = {
    ControlClass<TPaintBox>("TPaintBox"),
    ControlClass<TBitBtn>("TBitBtn"),
    ControlClass<TEdit>("TEdit"),
    ControlClass<TLabel>("TLabel"),
};

std::string ResourceNameOf(std::string_view className) {
    std::string name(className);
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF. "TMainForm" becomes "TMAINFORM".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

[[noreturn]] void ObjectError(const TLayoutObject& layout, const std::string& what) {
    throw EReadError("Layout stream: object " + layout.Name + " at offset " + std::to_string(layout.Offset) + ": " +
                     what);
}

constexpr std::pair<std::string_view, TPosition> positions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poScreenCenter", TPosition::poScreenCenter},
};

TPosition PositionOf(const TLayoutProperty& property) {
    const std::string& value = IdentifierProperty(property);
    for (const auto& [name, position] : positions) {
        if (name == value) return position;
    }
    PropertyError(property, "unknown position " + value);
}

// Names are compared exactly, case included. A property not listed here is offered to TControl by
// ReadProperty.
constexpr TPublishedProperty<TForm> formProperties[] = {
    {"Caption", SetField<TForm, &TForm::Caption>},
    {"ClientWidth", SetField<TForm, &TForm::ClientWidth>},
    {"ClientHeight", SetField<TForm, &TForm::ClientHeight>},
    {"Position",
     [](TForm& form, const TLayoutProperty& property, TLayoutResolver&) {
         form.Position = PositionOf(property);
     }},
};

void ApplyProperties(TControl& control, const TLayoutObject& layout, TLayoutResolver& names) {
    for (const TLayoutProperty& property : layout.Properties) {
        // A property that nobody knows stops the load instead of being skipped. Those before it
        // have already been set by then.
        if (!control.ReadProperty(property, names)) {
            PropertyError(property, "no such property of " + layout.ClassName);
        }
    }
}

}  // namespace

TForm::~TForm() {
    // The controls' native windows go before the form's own.
    controls_.clear();
    // controls_ holds plain pointers to these components, so it is emptied before they are
    // destroyed.
    DestroyComponents();
}

std::vector<TControl*> TForm::TabOrderList() const {
    std::vector<TControl*> focusable;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(focusable),
                 [](const TControl* control) { return control->CanFocus(); });
    // Controls A, B and C with TabOrder 1, 0 and 1 come out as B, A, C.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    return focusable;
}

TControl* TForm::FirstFocus() const {
    const std::vector<TControl*> tabOrder = TabOrderList();
    return tabOrder.empty() ? nullptr : tabOrder.front();
}

bool TForm::ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) {
    // The form's own table goes first and hides an inherited property of the same name. False
    // means that neither knows the property.
    return SetPublishedProperty(formProperties, *this, property, names) || TControl::ReadProperty(property, names);
}

void TForm::ReadLayout(const TResources& resources, std::string_view className, TPublishedMembers published) {
    const auto stream = resources.Find(ResourceNameOf(className));
    if (!stream) {
        // Returns before ApplyLayout, so no control is made and no published field is filled.
        if (!RequireDerivedFormResource) return;
        throw EResNotFound("Form resource " + std::string(className) +
                           " not found. For resourceless forms CreateNew constructor must be used."
                           " See the global variable RequireDerivedFormResource.");
    }
    // The whole stream is parsed before anything is applied, so a malformed one throws while the
    // form is still unchanged.
    ApplyLayout(ReadLayoutStream(*stream), className, published);
}

void TForm::ApplyLayout(const TLayoutObject& layout, std::string_view className, TPublishedMembers published) {
    // Set before anything else because ResolveHandler and CreateControl search it during the steps
    // below.
    published_ = published;
    // The match is exact: case counts here, unlike in the upper-cased resource name, and the name
    // of a base class is not accepted.
    if (layout.ClassName != className) {
        ObjectError(layout, "is a " + layout.ClassName + ", not a " + std::string(className));
    }
    Name = layout.Name;
    ApplyProperties(*this, layout, *this);
    // The order of the children matters: a property can refer only to a control that stands
    // earlier in the layout, because ResolveControl searches those made so far.
    for (const TLayoutObject& child : layout.Children) CreateControl(child);
    // The counterpart of the check in CreateControl: there each control needs a field, here each
    // field needs a control. Entries without AssignField are not fields and are passed over.
    for (const TPublishedMember& member : published_) {
        if (member.AssignField != nullptr && FindComponent(member.Name) == nullptr) {
            ObjectError(layout, "the layout has no control for the field " + std::string(member.Name));
        }
    }
}

// Checks class, children and name before it makes anything. Until InsertComponent takes the
// control over, the local unique_ptr owns it, so a property that throws destroys the control and
// neither list is left with a pointer to it.
void TForm::CreateControl(const TLayoutObject& layout) {
    const auto controlClass = std::find_if(std::begin(controlClasses), std::end(controlClasses),
                                           [&](const TControlClass& c) { return c.Name == layout.ClassName; });
    if (controlClass == std::end(controlClasses)) ObjectError(layout, "unknown class " + layout.ClassName);
    // Layouts are flat: only the root object, the form itself, may have children.
    if (!layout.Children.empty()) ObjectError(layout, "a " + layout.ClassName + " holds no controls");
    if (FindComponent(layout.Name) != nullptr) ObjectError(layout, "the name is used twice");

    // A handler entry of the same name does not count, since its AssignField is null.
    const auto field = std::find_if(published_.begin(), published_.end(), [&](const TPublishedMember& m) {
        return m.AssignField != nullptr && m.Name == layout.Name;
    });
    if (field == published_.end()) ObjectError(layout, "no published field of that name");

    std::unique_ptr<TControl> created = controlClass->Create(this);
    // The reference stays good after the move below, which passes on the pointer and leaves the
    // object where it is.
    TControl& control = *created;
    control.Name = layout.Name;
    ApplyProperties(control, layout, *this);
    if (!field->AssignField(*this, control)) {
        ObjectError(layout, "the field does not hold a " + layout.ClassName);
    }
    InsertComponent(std::move(created));
    // Added only after its properties were read, so a control cannot refer to itself by name.
    controls_.push_back(&control);
    // Points into the constant table, which outlives every form. Both lists must be extended
    // together, because CreateHandle pairs them by index.
    classes_.push_back(&*controlClass);
}

TNotifyEvent TForm::ResolveHandler(const TLayoutProperty& property) {
    const std::string& name = IdentifierProperty(property);
    for (const TPublishedMember& member : published_) {
        // A field entry of the same name is skipped, so a field and a handler may share a name.
        if (member.BindHandler != nullptr && member.Name == name) {
            return member.BindHandler(*this);
        }
    }
    PropertyError(property, "no published handler " + name);
}

TControl* TForm::ResolveControl(const TLayoutProperty& property) {
    const std::string& name = IdentifierProperty(property);
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const TControl* control) { return control->Name == name; });
    if (found == controls_.end()) PropertyError(property, "no control " + name + " made before this one");
    return *found;
}

TFormPeer& TForm::CreateHandle(TWidgetSet& widgetSet, TEventDispatcher& events) {
    // The form's window comes first because each control's window is created with it as an
    // argument.
    AttachPeer(widgetSet.CreatePeer(*this, events));
    TFormPeer& window = *Peer();
    for (std::size_t i = 0; i < controls_.size(); ++i) classes_[i]->CreatePeer(*controls_[i], widgetSet, window);
    // Comes after the loop, so that each control in the tab order has already been given its
    // window.
    window.SetTabOrder(TabOrderList());
    return window;
}

void TForm::Announce(const std::string& text) {
    if (Peer() != nullptr) Peer()->Announce(text);
}
