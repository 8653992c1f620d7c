#include "platform/ui/component.h"

TComponent::~TComponent() { DestroyComponents(); }

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (const auto& component : components_) {
        if (component->Name == name) return component.get();
    }
    return nullptr;
}

TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Taken out before it is freed, so its destructor never sees itself in the list.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}
