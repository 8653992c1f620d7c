#pragma once

#include <utility>

#include "platform/ui/form.h"

// Sets RequireDerivedFormResource while the object lives and then puts the earlier value back,
// also when a failed assertion ends the test early: the flag never leaks into a later test.
class TRequireDerivedFormResource {
public:
    explicit TRequireDerivedFormResource(bool value) : previous_(std::exchange(RequireDerivedFormResource, value)) {}
    TRequireDerivedFormResource(const TRequireDerivedFormResource&) = delete;
    TRequireDerivedFormResource& operator=(const TRequireDerivedFormResource&) = delete;
    ~TRequireDerivedFormResource() { RequireDerivedFormResource = previous_; }

private:
    bool previous_;
};
