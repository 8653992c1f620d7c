#include "platform/ui/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes, when it is freed, its name and how many components its owner still holds.
class TNotedComponent : public TComponent {
public:
    TNotedComponent(TComponent* owner, std::string name, std::vector<std::string>& freed)
        : TComponent(owner), freed_(freed) {
        Name = std::move(name);
    }
    ~TNotedComponent() override {
        freed_.push_back(Name + ", " + std::to_string(Owner()->Components().size()) + " left");
    }

private:
    std::vector<std::string>& freed_;
};

// A control made later may refer to one made before it, as a label to the field it labels: the
// later one goes first, each out of its owner's list before its destructor runs.
TEST(Component, FreesWhatItOwnsTheLastInsertedFirst) {
    std::vector<std::string> freed;
    {
        TComponent owner(nullptr);
        for (const char* name : {"First", "Second", "Third"}) {
            owner.InsertComponent(std::make_unique<TNotedComponent>(&owner, name, freed));
        }
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"Third, 2 left", "Second, 1 left", "First, 0 left"}));
}

}  // namespace
