/*
 * Pins down the arithmetic helpers at inputs where a plain cast is undefined or a library call
 * gives NaN: doubles outside the integer range, fractional powers of negative bases, and arc
 * cosines just past the domain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/arith.h"

TEST(Arith, ConversionsTruncateTowardZeroAndWrap) {
    struct Case {
        double in;
        int32_t i32;
        int16_t i16;
    };
    // The 16-bit result is the low half of the truncated value: 65541 is 65536 + 5 and gives 5,
    // and 32768 wraps to -32768.
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {32767.5, 32767, 32767},
        {32768.0, 32768, -32768},
        {-32769.0, -32769, 32767},
        {65536.0 + 5.0, 65541, 5},
        {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toI32(c.in), c.i32) << c.in;
        EXPECT_EQ(toI16(c.in), c.i16) << c.in;
    }
}

TEST(Arith, ConversionsOfNonFiniteValuesAreDefined) {
    EXPECT_EQ(toI32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(toI16(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(truncToI64(1e300), INT64_MAX);
    EXPECT_EQ(truncToI64(-1e300), INT64_MIN);
    EXPECT_EQ(toI16(std::numeric_limits<double>::infinity()), -1); // low 16 bits of INT64_MAX
}

TEST(Arith, PowerOfNegativeBaseWithFractionalExponentIsZero) {
    EXPECT_EQ(powSafe(-8.0, 0.5), 0.0);
    EXPECT_EQ(powSafe(-2.0, 2.0), 4.0);
    EXPECT_EQ(powSafe(9.0, 0.5), 3.0);
}

TEST(Arith, ArcCosineBeyondItsDomainGivesZeroOrPi) {
    EXPECT_EQ(acosClamped(1.0000001), 0.0);
    EXPECT_NEAR(acosClamped(-1.0000001), 3.14159265, 1e-8);
    // Only the absence of NaN is required here, not a particular result.
    EXPECT_FALSE(std::isnan(acosClamped(std::numeric_limits<double>::quiet_NaN())));
}
