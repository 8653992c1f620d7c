/*
 * Checks the 64-bit-significand arithmetic of Extended and TSoftExtended in two ways: against
 * tables of worked cases, and against MPFR and the x87 itself on random operands where the build
 * has them. A random test draws operands from a seeded generator, runs the same operation through
 * both types and the references, and reduces each result to a TOutcome, so that values of
 * different types compare as bit patterns. The range test feeds results back in as operands to
 * reach overflow and gradual underflow. Extended and long double results depend on the x87 control
 * word, so the fixtures hold scope objects that set it before a test body computes anything and
 * put it back afterwards.
 */
#include "platform/rtl/extended.h"

#include <gtest/gtest.h>

#include "platform/rtl/arithmetics.h"

#include <bit>
#include <cfloat>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#if CANTOR_HAVE_MPFR
#include <mpfr.h>
#endif

#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__))
// Needs a long double with a 64-bit significand as well as an x86 processor; elsewhere the macro
// stays undefined, which #if reads as 0, and the x87 parts drop out.
#define CANTOR_HAVE_X87 1
#endif

namespace {

#if CANTOR_SANITIZED
constexpr int randomPairs = 100000;
#else
// The other workloads are fractions of this number: the operand sources take 500000, 375000 and
// 125000 pairs, the range test makes 2000 walks and the lowered-precision test uses 100000 pairs.
constexpr int randomPairs = 1000000;
#endif

// Stands for a value that does not fit. A result that really is -2^31 gives the same number, so
// the two cannot be told apart here.
constexpr std::int32_t invalidInteger = std::numeric_limits<std::int32_t>::min();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Comparing bit patterns keeps -0 apart from +0, which == on doubles would not, while folding NaNs
// into one pattern lets them compare equal.
std::uint64_t Bits(double value) {
    return std::isnan(value) ? std::bit_cast<std::uint64_t>(nan) : std::bit_cast<std::uint64_t>(value);
}

// Any NaN shows as "nan": the sign and payload of a NaN are not part of the results.
std::string Hex(double value) {
    if (std::isnan(value)) return "nan";
    // The longest text is that of a negative number with 13 fraction digits and a four-digit
    // exponent, such as -0x1.fffffffffffffp-1022: 24 characters and the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Builds a value that no double holds as the exactly representable sum of a few doubles.
template <typename TValue>
TValue Sum(std::initializer_list<double> parts) {
    // Starts from the default value, which must be zero. The parts are added from left to right
    // with rounding at each step, so every partial sum has to fit 64 bits: {1.0, 0x1p-53,
    // -0x1p-63} does, as its lowest bit is 2^-63.
    TValue sum;
    for (const double part : parts) sum = sum + TValue(part);
    return sum;
}

// What can be seen of a value: the value times 2^scale split exactly into the nearest double
// and the double that is left, the value rounded to a double and to an integer.
struct TOutcome {
    // The doubles are held as the patterns from Bits, so the defaulted comparison tells the zeros
    // apart and accepts NaN against NaN.
    std::uint64_t High;
    std::uint64_t Low;
    std::uint64_t Double;
    std::int32_t Integer;
    friend bool operator==(const TOutcome&, const TOutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const TOutcome& outcome) {
    return out << Hex(std::bit_cast<double>(outcome.High)) << " + " << Hex(std::bit_cast<double>(outcome.Low))
               << " (double " << Hex(std::bit_cast<double>(outcome.Double)) << ", integer " << outcome.Integer << ")";
}

// A high part that is no finite double has nothing left beside it.
TOutcome MakeOutcome(double high, double low, double rounded, std::int32_t integer) {
    // With an infinite high part the subtraction that gives low yields an infinity or a NaN,
    // depending on whether the value itself was infinite. Replacing it with zero keeps that from
    // counting as a difference.
    return {Bits(high), Bits(std::isfinite(high) ? low : 0.0), Bits(rounded), integer};
}

// Powers of two up to 2^1000 scale exactly in every representation below.
template <typename TMultiply>
void ScaleInSteps(int scale, TMultiply multiply) {
    // For 16383 this multiplies sixteen times by 2^1000 and leaves 383 for the last step. A single
    // factor of 2^16383 could not be passed, since a double ends below 2^1024.
    for (; scale > 1000; scale -= 1000) multiply(0x1p1000);
    for (; scale < -1000; scale += 1000) multiply(0x1p-1000);
    // The rest lies in [-1000, 1000], where a power of two is a normal double. A scale of 0 still
    // multiplies, by 1.
    multiply(std::ldexp(1.0, scale));
}

template <typename TValue>
TValue Scaled(TValue value, int scale) {
    ScaleInSteps(scale, [&](double factor) { value = value * TValue(factor); });
    return value;
}

template <typename TValue>
TOutcome Observe(TValue value, int scale) {
    const TValue scaled = Scaled(value, scale);
    // The nearest double takes 53 of the 64 bits; the remainder needs at most 11 and is at most
    // half a unit of the double's last place, so the pair loses nothing while the scaled value is
    // in the normal double range.
    const double high = scaled.ToDouble();
    // Exact: two values this close differ by a value with few bits.
    const double low = (scaled - TValue(high)).ToDouble();
    // The last two parts come from the unscaled value, because rounding to a double or an integer
    // depends on the true magnitude.
    return MakeOutcome(high, low, value.ToDouble(), value.RoundToInt32());
}

// Extended, and the implementation in integers that it uses where there is no x87, must both
// give what the reference gives.
testing::AssertionResult Matches(const TOutcome& extended, const TOutcome& soft, const TOutcome& reference) {
    // Both types are checked in one step, so a failure message shows whether one of them or both
    // differ from the reference.
    if (extended == reference && soft == reference) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "Extended " << extended << ", TSoftExtended " << soft << ", reference "
                                       << reference;
}

// Each operand is a product of two doubles, so that it can have all 64 bits.
struct TOperands {
    // Two 53-bit significands multiply to as many as 106 bits, which round to 64. A factor of 1.0
    // leaves the operand a plain double.
    double A;
    double AFactor;
    double B;
    double BFactor;

    template <typename TValue>
    TValue First() const {
        // The product is formed in the type under test, so a wrong multiplication also shows up in
        // the tests of the other operations.
        return TValue(A) * TValue(AFactor);
    }
    template <typename TValue>
    TValue Second() const {
        return TValue(B) * TValue(BFactor);
    }
#if CANTOR_HAVE_X87
    // The cast makes the whole product long double. It rounds to 64 bits only while the control
    // word asks for that, so a TX87Precision of 64 bits must be alive.
    long double X87First() const { return static_cast<long double>(A) * AFactor; }
    long double X87Second() const { return static_cast<long double>(B) * BFactor; }
#endif
};

std::ostream& operator<<(std::ostream& out, const TOperands& operands) {
    return out << Hex(operands.A) << " * " << Hex(operands.AFactor) << ", " << Hex(operands.B) << " * "
               << Hex(operands.BFactor);
}

#if CANTOR_HAVE_MPFR
using TMpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR at 64 bits in the exponent range of the 80-bit format, with its gradual underflow.
class TMpfrReference {
public:
    // The exponent range is state of the MPFR library and not of one number, so the old limits are
    // saved before they change.
    TMpfrReference() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
        // MPFR takes significands from [1/2, 1), so its exponents are one higher than the usual
        // ones: the smallest subnormal, 2^-16445, is 1/2 * 2^-16444, and the largest binade, from
        // 2^16383 up, has exponent 16384.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        for (mpfr_ptr v : {a_, b_, result_, work_}) mpfr_init2(v, 64);
    }
    ~TMpfrReference() {
        for (mpfr_ptr v : {a_, b_, result_, work_}) mpfr_clear(v);
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }
    // A copy would clear the same MPFR numbers a second time and restore the exponent range twice.
    TMpfrReference(const TMpfrReference&) = delete;
    TMpfrReference& operator=(const TMpfrReference&) = delete;

    void Set(double value) { mpfr_set_d(result_, value, MPFR_RNDN); }
    // The result becomes the result op b.
    void Apply(TMpfrOperation operation, double b) {
        mpfr_set_d(b_, b, MPFR_RNDN);
        // The operation returns the direction in which it rounded. Round needs that value for this
        // very result, so nothing may come between the two.
        Round(operation(result_, result_, b_, MPFR_RNDN));
    }
    // Leaves the answer in result_ for a following Observe. The products go first because they use
    // work_ as scratch.
    void Compute(TMpfrOperation operation, const TOperands& operands) {
        Product(a_, operands.A, operands.AFactor);
        Product(b_, operands.B, operands.BFactor);
        Round(operation(result_, a_, b_, MPFR_RNDN));
    }

    TOutcome Observe(int scale) {
        // Works on a copy in work_ and leaves result_ alone, so a walk can observe its value after
        // each Apply and carry on from it.
        mpfr_mul_2si(work_, result_, scale, MPFR_RNDN);
        const double high = mpfr_get_d(work_, MPFR_RNDN);
        mpfr_sub_d(work_, work_, high, MPFR_RNDN);
        const double low = mpfr_get_d(work_, MPFR_RNDN);
        mpfr_rint(work_, result_, MPFR_RNDN);
        // The number test comes first because a NaN has no order to compare. The limits apply
        // after rounding: 2147483647.5 has become 2^31 by now and does not fit, while -2147483648
        // does.
        const bool fits = mpfr_number_p(work_) && mpfr_cmp_si(work_, invalidInteger) >= 0 &&
                          mpfr_cmp_si(work_, std::numeric_limits<std::int32_t>::max()) <= 0;
        const auto integer = fits ? static_cast<std::int32_t>(mpfr_get_si(work_, MPFR_RNDN)) : invalidInteger;
        return MakeOutcome(high, low, mpfr_get_d(result_, MPFR_RNDN), integer);
    }

private:
    // The operands' products stay far from the ends of the range.
    void Product(mpfr_ptr product, double value, double factor) {
        mpfr_set_d(product, value, MPFR_RNDN);
        mpfr_set_d(work_, factor, MPFR_RNDN);
        // work_ holds the factor, so it must not be passed as the product itself.
        mpfr_mul(product, product, work_, MPFR_RNDN);
    }
    // MPFR keeps 64 bits down to its lowest exponent, where the 80-bit format has fewer. This
    // rounds again to the bits a subnormal has, and the ternary value keeps the two roundings from
    // adding up to a wrong one at a tie.
    void Round(int ternary) { mpfr_subnormalize(result_, ternary, MPFR_RNDN); }

    mpfr_exp_t savedMin_;
    mpfr_exp_t savedMax_;
    mpfr_t a_, b_, result_, work_;
};
#endif

#if CANTOR_HAVE_X87
using TX87Operation = long double (*)(long double, long double);

constexpr std::uint16_t x87PrecisionMask = 0x0F00;  // with the rounding control: nearest is 0
// The precision sits in bits 8 and 9. All three settings leave bits 10 and 11 zero, which selects
// rounding to nearest.
constexpr std::uint16_t x87Precision64 = 0x0300;
constexpr std::uint16_t x87Precision53 = 0x0200;
constexpr std::uint16_t x87Precision24 = 0x0000;

// Sets the x87 precision (and rounding to nearest) for a scope.
class TX87Precision {
public:
    explicit TX87Precision(std::uint16_t precision) {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
        // Replaces the precision and rounding fields and keeps the exception masks: a saved 0x027F
        // with 0x0300 becomes 0x007F | 0x0300 = 0x037F.
        const std::uint16_t control = static_cast<std::uint16_t>((saved_ & ~x87PrecisionMask) | precision);
        __asm__ __volatile__("fldcw %0" : : "m"(control) : "memory");
    }
    // Puts back the whole word found at construction, so nested scopes must end in the reverse
    // order of their start.
    ~TX87Precision() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
    TX87Precision(const TX87Precision&) = delete;
    TX87Precision& operator=(const TX87Precision&) = delete;

private:
    std::uint16_t saved_;
};

// What FIST stores: nearest even in the current mode, the integer indefinite when out of range.
std::int32_t X87RoundToInt32(long double value) {
    std::int32_t result;
    // The instruction pops its operand off the register stack; the clobber of st tells the
    // compiler so. Without it the compiler would believe the value was still there.
    __asm__("fistpl %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

TOutcome X87Observe(long double value, int scale) {
    // The scaling, the subtraction below and the conversions follow the current control word, so
    // the caller must hold 64-bit precision and rounding to nearest.
    const long double scaled = scale == 0 ? value : std::ldexp(value, scale);
    const auto high = static_cast<double>(scaled);
    return MakeOutcome(high, static_cast<double>(scaled - high), static_cast<double>(value), X87RoundToInt32(value));
}
#endif

// One operation in each arithmetic. CANTOR_OPERATION fills the members by position, so their order
// here and the order of the parts in that macro must stay the same.
struct TOperation {
    const char* Name;
    Extended (*Compute)(Extended, Extended);
    TSoftExtended (*SoftCompute)(TSoftExtended, TSoftExtended);
#if CANTOR_HAVE_MPFR
    TMpfrOperation Mpfr;
#endif
#if CANTOR_HAVE_X87
    TX87Operation X87;
#endif
};

#if CANTOR_HAVE_MPFR
// The expansion brings its own leading comma, so where there is no MPFR the initialiser just has
// one part fewer, matching the member that is compiled out.
#define CANTOR_MPFR(function)                                             \
    , [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rounding) { \
        return function(r, a, b, rounding);                               \
    }
#else
#define CANTOR_MPFR(function)
#endif
#if CANTOR_HAVE_X87
#define CANTOR_X87(op)                   \
    , [](long double a, long double b) { \
        return a op b;                   \
    }
#else
#define CANTOR_X87(op)
#endif
// The operator is passed as a token, so the same one is applied to Extended, TSoftExtended and
// long double. The lambdas capture nothing, which lets them convert to the plain function pointers
// of TOperation.
#define CANTOR_OPERATION(name, op, function)                                                        \
    TOperation {                                                                                    \
        name, [](Extended a, Extended b) { return a op b; }, [](TSoftExtended a, TSoftExtended b) { \
            return a op b;                                                                          \
        } CANTOR_MPFR(function) CANTOR_X87(op)                                                      \
    }

const TOperation operations[] = {
    CANTOR_OPERATION("Add", +, mpfr_add),
    CANTOR_OPERATION("Subtract", -, mpfr_sub),
    CANTOR_OPERATION("Multiply", *, mpfr_mul),
    CANTOR_OPERATION("Divide", /, mpfr_div),
};

// Multiplication and Division pick their entries by index, so the order of the table above is
// fixed.
const TOperation& Multiplication() { return operations[2]; }
const TOperation& Division() { return operations[3]; }

// SplitMix64: cheap, and the same numbers on every platform.
class TRandom {
public:
    std::uint64_t Next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // Both ends are included: Between(0, 52) takes a remainder by 53. high must not be below low,
    // since high == low - 1 would divide by zero.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Coin() { return (Next() & 1) != 0; }

    // A double with a random sign and a binary exponent in [low, high]. Its fraction is random,
    // or a run of ones, a few scattered bits or none, which provoke carries, cancellation and ties.
    double Double(int low, int high) {
        // The top 52 bits become the fraction and the low 12 are dropped. Two of the five cases
        // below keep the random bits as they are.
        std::uint64_t fraction = Next();
        switch (Next() % 5) {
        case 0:
            // Shifts up to 12 leave all 52 fraction bits set; a shift of 52 leaves the upper 12 of
            // them.
            fraction = ~std::uint64_t{0} << Between(0, 52);
            break;
        case 1:
            // A bit survives only if it is set in four random words, one time in 16, so about
            // three of the 52 remain.
            fraction &= Next() & Next() & Next();
            break;
        case 2:
            fraction = 0;
            break;
        default:
            break;
        }
        const double significand = 1.0 + std::ldexp(static_cast<double>(fraction >> 12), -52);
        // Exact for normal results. Below 2^-1022 it rounds to a subnormal, and an exponent of
        // -1080 gives zero, so callers with such low exponents get zeros too.
        const double magnitude = std::ldexp(significand, Between(low, high));
        return Coin() ? -magnitude : magnitude;
    }

    // A multiple of a small power of two with up to 34 bits: the halves, quarters and
    // integers around and beyond the 32-bit range, where the rounding to integers decides.
    double Short() {
        // The shift leaves between 34 bits and one, which a double holds exactly. A whole of 5
        // scaled by 2^-1 gives the tie 2.5. The whole can also be 0, so divisions by zero occur
        // among the pairs.
        const auto whole = static_cast<double>(Next() >> Between(30, 63));
        const double value = std::ldexp(whole, -Between(0, 3));
        return Coin() ? -value : value;
    }

private:
    // The fixed seed makes a failure repeatable, and every new TRandom starts the same sequence
    // again.
    std::uint64_t state_ = 20240611;
};

// Where the random operands come from; scale brings their results into the double range.
// The sources share the pairs of each operation.
struct TOperandSource {
    const char* Name;
    int Pairs;
    int Scale;
    TOperands (*Make)(TRandom& random);
};

const TOperandSource operandSources[] = {
    // Exponents far apart (everything shifted out) as often as close (carries, cancellation).
    {"Wide", randomPairs / 2, 0,
     [](TRandom& random) {
         const double a = random.Double(-400, 400);
         const int exponent = std::ilogb(a);
         // A distance of up to 70 binades passes the 64 bits of the significand, so the close
         // pairs run from full overlap to an operand that can only affect the rounding.
         const double b = random.Coin() ? random.Double(-400, 400) : random.Double(exponent - 70, exponent + 70);
         const auto factor = [&] {
             return random.Coin() ? 1.0 : random.Double(0, 0);
         };
         // Initialisers in braces are evaluated from left to right, so the two factor calls draw
         // their numbers in a fixed order.
         return TOperands{a, factor(), b, factor()};
     }},
    {"NearIntegers", randomPairs * 3 / 8, 0,
     [](TRandom& random) {
         const double a = random.Short();
         return TOperands{a, 1.0, random.Coin() ? random.Short() : random.Short() + random.Double(-40, 2), 1.0};
     }},
    // Results around the smallest doubles, where ToDouble keeps fewer bits.
    {"TinyResults", randomPairs / 8, 1100,
     [](TRandom& random) {
         // The first form is made for products, whose exponents fall between -1120 and -999, on
         // both sides of the smallest double, 2^-1074. The second starts from an operand that is
         // itself subnormal or close to it.
         return random.Coin() ? TOperands{random.Double(-560, -500), 1.0, random.Double(-560, -500), 1.0}
                              : TOperands{random.Double(-1080, -1000), 1.0, random.Double(-40, 40), 1.0};
     }},
};

// The exact value as the nearest double and the double that is left.
template <typename TValue>
std::string Exact(TValue value) {
    // Text rather than a number is compared, so that a sign on a zero counts and a failure shows
    // both halves in hexadecimal.
    const TOutcome outcome = Observe(value, 0);
    return Hex(std::bit_cast<double>(outcome.High)) + " + " + Hex(std::bit_cast<double>(outcome.Low));
}

std::string Exact(double high, double low) { return Hex(high) + " + " + Hex(low); }

// Value is computed while the table is being built, so the table has to be local to a test, where
// the fixture's scope is already in force.
template <typename TValue>
struct TExactCase {
    const char* Name;
    TValue Value;
    double High;
    double Low;
};

// Both Extended and the implementation in integers that it uses where there is no x87.
template <typename TValue>
class ExtendedTest : public testing::Test {
    // Built with the fixture and destroyed after the test body, so it covers each operation in the
    // case tables.
    const TExtendedScope scope_;
};

TYPED_TEST_SUITE(ExtendedTest, TArithmetics, TArithmeticNames);

// From 1 to 2 the last bit is worth 2^-63, so adding 2^-64 is a tie: 1 stays 1, as its last bit is
// even, while 1 + 2^-63 goes up to 1 + 2^-62. Below 1 the last bit is worth 2^-64, and 2^-65 is
// the tie. In products, (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 is one as well and drops its last term.
TYPED_TEST(ExtendedTest, RoundsEachOperationToNearestEven) {
    using E = TypeParam;
    const TExactCase<E> cases[] = {
        {"a tie at the 64th bit goes to the even neighbour", E(1.0) + E(0x1p-64), 1.0, 0.0},
        {"a tie next to an odd last bit goes up", Sum<E>({1.0, 0x1p-63}) + E(0x1p-64), 1.0, 0x1p-62},
        {"just above a tie goes up", E(1.0) + E(0x1p-64 + 0x1p-100), 1.0, 0x1p-63},
        {"just below a tie goes down", E(1.0) + E(0x1p-64 - 0x1p-100), 1.0, 0.0},
        {"bits 114 places down still break a tie", E(0x1p63) + E(0.5 + 0x1p-53), 0x1p63, 1.0},
        {"a tie far down goes to even", E(0x1p63) + E(0.5), 0x1p63, 0.0},
        {"a far tie next to an odd last bit goes up", Sum<E>({0x1p63, 1.0}) + E(0.5), 0x1p63, 2.0},
        {"rounding up carries into the next binade", Sum<E>({2.0, -0x1p-63}) + E(0x1p-64), 2.0, 0.0},
        {"cancellation keeps the low bits", Sum<E>({1.0, 0x1p-63}) - E(1.0), 0x1p-63, 0.0},
        {"below one the last bit is 2^-64", E(1.0) - E(0x1p-64), 1.0, -0x1p-64},
        {"a tie below one goes to even", E(1.0) - E(0x1p-65), 1.0, 0.0},
        {"more than half below one goes down", E(1.0) - E(0x1.8p-65), 1.0, -0x1p-64},
        {"a far smaller subtrahend is only sticky", E(1.0) - E(0x1p-200), 1.0, 0.0},
        {"bits shifted out of a subtrahend still break a tie", E(1.0) - Sum<E>({0x1p-65, 0x1p-128}), 1.0, -0x1p-64},
        {"x - x is +0", E(1.5) - E(1.5), 0.0, 0.0},
        {"-x + x is +0", E(-1.5) + E(1.5), 0.0, 0.0},
        {"a negative tie goes to even", E(-1.0) - E(0x1p-64), -1.0, 0.0},
        {"a negative tie next to an odd bit goes away from zero", Sum<E>({-1.0, -0x1p-63}) - E(0x1p-64), -1.0,
         -0x1p-62},
        {"a product's tie goes to even", E(1 + 0x1p-32) * E(1 + 0x1p-32), 1 + 0x1p-31, 0.0},
        {"a product's tie next to an odd bit goes up", E(1 + 0x1p-32) * E(1 + 0x1p-31 + 0x1p-32), 1 + 0x1p-30, 0x1p-62},
        {"a product just below one", E(1 + 0x1p-32) * E(1 - 0x1p-32), 1.0, -0x1p-64},
        {"a negative product", E(-1 - 0x1p-32) * E(1 + 0x1p-32), -1 - 0x1p-31, 0.0},
        {"a quotient just above a tie goes up", E(1.0) / Sum<E>({1.0, -0x1p-64}), 1.0, 0x1p-63},
        {"a quotient just above a representable value goes down", E(1.0) / Sum<E>({1.0, 0x1p-63}), 1.0, -0x1p-63},
        {"a third rounds up", E(1.0) / E(3.0), 0x1.5555555555555p-2, 0x1.558p-56},
        {"ten thirds round down", E(-10.0) / E(-3.0), 0x1.aaaaaaaaaaaabp+1, -0x1.558p-53},
    };
    for (const TExactCase<E>& c : cases) EXPECT_EQ(Exact(c.Value), Exact(c.High, c.Low)) << c.Name;
}

template <typename TValue>
struct TDoubleCase {
    const char* Name;
    TValue Value;
    double Expected;
};

TYPED_TEST(ExtendedTest, ToDoubleRoundsToNearestEven) {
    using E = TypeParam;
    const TDoubleCase<E> cases[] = {
        {"a tie goes to the even neighbour", Sum<E>({1.0, 0x1p-53}), 1.0},
        {"a tie next to an odd last bit goes up", Sum<E>({1.0, 0x1.8p-52}), 1 + 0x1p-51},
        {"a set bit below the tie breaks it", Sum<E>({1.0, 0x1p-53, 0x1p-63}), 1 + 0x1p-52},
        {"a clear bit below the tie goes down", Sum<E>({1.0, 0x1p-53, -0x1p-63}), 1.0},
        {"a negative tie", Sum<E>({-1.0, -0x1.8p-52}), -1 - 0x1p-51},
        {"rounding up carries into the next binade", Sum<E>({2.0, -0x1p-54}), 2.0},
        {"half an ulp above the largest double is infinite", Sum<E>({DBL_MAX, 0x1p970}), infinity},
        {"less than that is the largest double", Sum<E>({DBL_MAX, 0x1p969}), DBL_MAX},
        {"beyond the double range", E(-DBL_MAX) * E(2.0), -infinity},
        {"half the smallest subnormal is zero", E(0x1p-1074) * E(0.5), 0.0},
        {"and keeps its sign", E(-0x1p-1074) * E(0.5), -0.0},
        {"a subnormal tie next to an odd bit goes up", E(0x1p-1074) * E(1.5), 0x1p-1073},
        {"a subnormal tie next to an even bit goes down", E(0x1p-1074) * E(2.5), 0x1p-1073},
        {"more than half the smallest subnormal", E(0x1p-1074) * E(0.5 + 0x1p-30), 0x1p-1074},
        {"a subnormal rounds up to the smallest normal", E(0x1p-1022) - E(0x1p-1074) * E(0.25), 0x1p-1022},
        {"a subnormal rounds down", E(0x1p-1022) - E(0x1p-1074) * E(0.75), 0x0.fffffffffffffp-1022},
        {"far below the double range", E(0x1p-1000) * E(-0x1p-1000), -0.0},
        {"far above the double range", E(0x1p1000) * E(0x1p1000), infinity},
        {"the largest 80-bit binade", Scaled(Scaled(E(1.5), 16383), -16383), 1.5},
        {"beyond the 80-bit range is infinite", Scaled(Scaled(E(1.0), 16384), -16384), infinity},
        {"an 80-bit subnormal keeps fewer bits", Scaled(Scaled(E(1 + 0x1p-52), -16400), 16400), 1.0},
        {"half the smallest 80-bit subnormal is zero", Scaled(Scaled(E(1.0), -16446), 16446), 0.0},
        {"the smallest 80-bit subnormal", Scaled(Scaled(E(1.5), -16446), 16446), 2.0},
        {"a NaN", E(nan), nan},
        {"an infinity", E(-infinity), -infinity},
        {"the default value", E(), 0.0},
        {"infinity plus a number", E(infinity) + E(-1e300), infinity},
        {"infinity minus infinity", E(infinity) - E(infinity), nan},
        {"infinities of one sign", E(-infinity) + E(-infinity), -infinity},
        {"zero times infinity", E(0.0) * E(-infinity), nan},
        {"infinity times a negative number", E(infinity) * E(-2.0), -infinity},
        {"one over zero", E(1.0) / E(0.0), infinity},
        {"one over minus zero", E(1.0) / E(-0.0), -infinity},
        {"zero over zero", E(0.0) / E(0.0), nan},
        {"infinity over infinity", E(infinity) / E(-infinity), nan},
        {"minus one over infinity", E(-1.0) / E(infinity), -0.0},
        {"a NaN in a sum", E(nan) + E(1.0), nan},
        {"a NaN times zero", E(nan) * E(0.0), nan},
        {"zero times a negative number", E(0.0) * E(-1.0), -0.0},
        {"-0 + -0", E(-0.0) + E(-0.0), -0.0},
        {"-0 + 0", E(-0.0) + E(0.0), 0.0},
        {"-0 - 0", E(-0.0) - E(0.0), -0.0},
        {"a number plus zero", E(5.0) + E(-0.0), 5.0},
        {"a subnormal plus zero", E(0.0) + E(-0x1p-1074), -0x1p-1074},
    };
    // Comparing the texts makes a NaN match the expected NaN and keeps -0 apart from 0.
    for (const TDoubleCase<E>& c : cases) EXPECT_EQ(Hex(c.Value.ToDouble()), Hex(c.Expected)) << c.Name;
}

template <typename TValue>
struct TIntegerCase {
    const char* Name;
    TValue Value;
    std::int32_t Expected;
};

// Ties go to the even integer, and the range is checked after rounding: 2147483647.5 goes to 2^31
// and is out, while 2147483647.5 - 2^-32 goes to 2147483647 and is in.
TYPED_TEST(ExtendedTest, RoundToInt32RoundsToNearestEven) {
    using E = TypeParam;
    const TIntegerCase<E> cases[] = {
        {"2.5", E(2.5), 2},
        {"-2.5", E(-2.5), -2},
        {"1.5", E(1.5), 2},
        {"-1.5", E(-1.5), -2},
        {"0.5", E(0.5), 0},
        {"-0.5", E(-0.5), 0},
        {"264.5", E(264.5), 264},
        {"345.5", E(345.5), 346},
        {"just above 0.5", Sum<E>({0.5, 0x1p-60}), 1},
        {"just below 0.5", Sum<E>({0.5, -0x1p-65}), 0},
        {"just below 2.5", Sum<E>({2.5, -0x1p-62}), 2},
        {"just above -2.5", Sum<E>({-2.5, 0x1p-62}), -2},
        {"a tiny value", E(1e-300) * E(1e-300), 0},
        {"-0", E(-0.0), 0},
        {"the largest int32", E(2147483647.0), 2147483647},
        {"just below the tie above the largest int32", Sum<E>({2147483647.5, -0x1p-32}), 2147483647},
        {"the tie above the largest int32 goes to 2^31", E(2147483647.5), invalidInteger},
        {"2^31", E(0x1p31), invalidInteger},
        {"the smallest int32", E(-2147483648.0), invalidInteger},
        {"-2147483647.5 goes to the even -2^31", E(-2147483647.5), invalidInteger},
        {"-2147483647.25", E(-2147483647.25), -2147483647},
        {"below the int32 range", E(-2147483649.0), invalidInteger},
        {"far out of range", E(1e10), invalidInteger},
        {"an infinity", E(-infinity), invalidInteger},
        {"a NaN", E(nan), invalidInteger},
    };
    for (const TIntegerCase<E>& c : cases) EXPECT_EQ(c.Value.RoundToInt32(), c.Expected) << c.Name;
}

// Every double converts exactly and back; its rounding to an integer is the double's own.
TYPED_TEST(ExtendedTest, DoublesRoundTrip) {
    using E = TypeParam;
    TRandom random;
    for (int i = 0; i < randomPairs; ++i) {
        // Small exponent fields often, for subnormals.
        std::uint64_t bits = random.Next();
        // Keeps the sign and the fraction and clears the exponent field except for its two lowest
        // bits, each of which stays set one time in four. Nine times in 16 the field is then zero,
        // a subnormal or zero.
        if (random.Coin()) bits &= 0x800FFFFFFFFFFFFF | (random.Next() & 0x0030000000000000);
        const double value = std::bit_cast<double>(bits);
        const double integer = std::nearbyint(value);
        // A NaN fails both comparisons and so counts as not fitting. The upper bound is exclusive
        // because the value is already rounded.
        const bool fits = integer >= -0x1p31 && integer < 0x1p31;
        ASSERT_EQ(Bits(E(value).ToDouble()), Bits(value)) << Hex(value);
        ASSERT_EQ(E(value).RoundToInt32(), fits ? static_cast<std::int32_t>(integer) : invalidInteger) << Hex(value);
    }
}

// GoogleTest finds these by the type of the argument, so they must be in the same namespace as the
// types they print.
void PrintTo(const TOperation& operation, std::ostream* out) { *out << operation.Name; }
void PrintTo(const TOperandSource& source, std::ostream* out) { *out << source.Name; }

// What a test against the references holds while it runs: its random operands, the
// construction's precision, and each reference there is with the x87's at 64 bits.
class TWithReferences {
protected:
    TRandom random;
    const TExtendedScope scope;
#if CANTOR_HAVE_MPFR
    TMpfrReference mpfr;
#endif
#if CANTOR_HAVE_X87
    // Declared after the scope, so it sets the control word last and restores it first, which
    // gives the scope back the word it left.
    const TX87Precision precision{x87Precision64};
#endif
};

// GoogleTest builds a new fixture for each parameter, so the generator starts over and the
// operations see the same pairs from a given source.
class ExtendedRandomTest : public testing::TestWithParam<std::tuple<TOperation, TOperandSource>>,
                           protected TWithReferences {};

TEST_P(ExtendedRandomTest, MatchesReferences) {
    const auto& [operation, source] = GetParam();
    for (int i = 0; i < source.Pairs; ++i) {
        // Drawn once and then handed to both types and each reference, so they all start from the
        // same doubles.
        const TOperands operands = source.Make(random);
        const TOutcome extended = Observe(operation.Compute(operands.First<Extended>(), operands.Second<Extended>()),
                                          source.Scale);
        const TOutcome soft = Observe(
            operation.SoftCompute(operands.First<TSoftExtended>(), operands.Second<TSoftExtended>()), source.Scale);
#if CANTOR_HAVE_MPFR
        mpfr.Compute(operation.Mpfr, operands);
        // The assertion ends the test at the first mismatch and prints the operands in
        // hexadecimal, from which the case can be rebuilt exactly.
        ASSERT_TRUE(Matches(extended, soft, mpfr.Observe(source.Scale))) << "MPFR, " << operands;
#endif
#if CANTOR_HAVE_X87
        const long double x87 = operation.X87(operands.X87First(), operands.X87Second());
        ASSERT_TRUE(Matches(extended, soft, X87Observe(x87, source.Scale))) << "x87, " << operands;
#endif
    }
}

// Four operations with three sources make twelve tests, named by joining the two names, as in
// AddWide.
INSTANTIATE_TEST_SUITE_P(, ExtendedRandomTest,
                         testing::Combine(testing::ValuesIn(operations), testing::ValuesIn(operandSources)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + std::get<1>(info.param).Name;
                         });

#if CANTOR_HAVE_MPFR || CANTOR_HAVE_X87
// Products and quotients walk the value to the ends of the 80-bit range and beyond: to
// infinity, and through gradual underflow to zero.
class ExtendedRangeTest : public testing::Test, protected TWithReferences {};

// The values start at 1 and take each result as the next operand, so an error in one step is
// carried into the later ones.
TEST_F(ExtendedRangeTest, WalkToTheEndsMatchesReferences) {
    for (int walk = 0; walk < randomPairs / 500; ++walk) {
        const bool up = walk % 2 == 0;
        Extended value(1.0);
        TSoftExtended soft(1.0);
#if CANTOR_HAVE_MPFR
        mpfr.Set(1.0);
#endif
#if CANTOR_HAVE_X87
        long double x87 = 1.0L;
#endif
        // Where the value is, give or take one binade for each step taken.
        int exponent = 0;
        // The bound lies beyond both ends of the range, the largest binade at 2^16383 and the
        // smallest subnormal at 2^-16445, so a walk goes on past the point of overflow or
        // underflow.
        for (int step = 0; std::abs(exponent) < 16520; ++step) {
            // Long strides to near the end, then short ones across it.
            const int stride = std::abs(exponent) < 16250 ? random.Between(200, 1000) : random.Between(0, 12);
            const bool multiply = random.Coin();
            // Multiplying on the way up and dividing on the way down both need a large operand,
            // the other two combinations a small one: a downward step of 300 divides by about
            // 2^300 or multiplies by about 2^-300.
            const int operandExponent = multiply == up ? stride : -stride;
            const double operand = random.Double(operandExponent, operandExponent);
            const TOperation& operation = multiply ? Multiplication() : Division();
            exponent += up ? stride : -stride;
            value = operation.Compute(value, Extended(operand));
            soft = operation.SoftCompute(soft, TSoftExtended(operand));
            // Scaling by the opposite of the tracked exponent brings the value back near 1. At
            // about 2^16000 the nearest double would otherwise be infinity and hide the bits.
            const TOutcome extendedOutcome = Observe(value, -exponent);
            const TOutcome softOutcome = Observe(soft, -exponent);
#if CANTOR_HAVE_MPFR
            mpfr.Apply(operation.Mpfr, operand);
            ASSERT_TRUE(Matches(extendedOutcome, softOutcome, mpfr.Observe(-exponent)))
                << "MPFR, walk " << walk << " step " << step;
#endif
#if CANTOR_HAVE_X87
            x87 = operation.X87(x87, operand);
            ASSERT_TRUE(Matches(extendedOutcome, softOutcome, X87Observe(x87, -exponent)))
                << "x87, walk " << walk << " step " << step;
#endif
        }
    }
}
#endif

#if CANTOR_HAVE_X87
std::uint16_t X87ControlWord() {
    std::uint16_t control;
    __asm__ __volatile__("fnstcw %0" : "=m"(control) : : "memory");
    return control;
}

// Some libraries lower the x87 precision behind the program's back. A scope computes in full
// precision all the same, and gives the lowered word back at its end.
TEST(ExtendedX87Test, ScopeComputesInFullPrecisionFromALoweredOne) {
    TRandom random;
    std::vector<TOperands> operands(randomPairs / 10);
    // Takes the Wide source, whose scale is 0, which is why the observations below pass 0.
    for (TOperands& pair : operands) pair = operandSources[0].Make(random);
    for (const std::uint16_t lowered : {x87Precision53, x87Precision24}) {
        std::vector<TOutcome> outcomes;
        {
            const TX87Precision lowering(lowered);
            const std::uint16_t callersWord = X87ControlWord();
            {
                const TExtendedScope scope;
                for (const TOperands& pair : operands) {
                    for (const TOperation& operation : operations) {
                        // Observing is arithmetic too, so it happens inside the scope along with
                        // the operation. Only the finished bit patterns leave it.
                        outcomes.push_back(
                            Observe(operation.Compute(pair.First<Extended>(), pair.Second<Extended>()), 0));
                    }
                }
            }
            // Checked after the scope has ended but while the lowered word should still be in
            // force.
            ASSERT_EQ(X87ControlWord(), callersWord);
        }
        // The references need 64 bits, so they are computed in a second pass, once the lowering is
        // over.
        const TX87Precision precision(x87Precision64);
        auto outcome = outcomes.begin();
        for (const TOperands& pair : operands) {
            for (const TOperation& operation : operations) {
                const TOutcome reference = X87Observe(operation.X87(pair.X87First(), pair.X87Second()), 0);
                // The outcomes carry no labels, so these loops must run in the same order as those
                // that stored them: pairs outside, operations inside.
                ASSERT_EQ(*outcome++, reference)
                    << operation.Name << ", " << pair << ", precision " << std::hex << lowered;
            }
        }
    }
}
#endif

}  // namespace
