#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/rtl/extended.h"
#include "platform/rtl/softextended.h"

// The two extended arithmetics for typed tests: Extended, and the implementation in integers
// that it uses where there is no x87.
using TArithmetics = testing::Types<Extended, TSoftExtended>;

struct TArithmeticNames {
    template <typename TValue>
    static std::string GetName(int) {
        return std::is_same_v<TValue, Extended> ? "Extended" : "TSoftExtended";
    }
};
