#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The root of the class tree; a handler's Sender is one of these.
class TObject {
public:
    virtual ~TObject() = default;
};

// A component owns the components it holds and frees them when it is freed, the last
// inserted first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    std::string Name;

    TComponent* Owner() const { return owner_; }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    TComponent& InsertComponent(std::unique_ptr<TComponent> component);
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};
