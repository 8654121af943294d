/*
 * Tests the platform readers that turn text into numbers, and its formatters. A reader takes the
 * leading number after whitespace and gives 0 when there is none; integers are clamped to the int
 * range. Formatting and reading must give the same result under a decimal-comma LC_NUMERIC.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace platform;

TEST(Numbers, IntegersReadTheLeadingNumberOnly)
{
    struct Case {
        const char* text;
        int expected;
    };
    // "3.7" stops at the dot and "1e3" at the e, since integer reading takes no fraction or
    // exponent. "+-3" has no number, so it reads as 0. Eleven digits clamp to the int limits.
    const Case cases[] = {
        {"42", 42},
        {"3.7", 3},
        {" -2x", -2},
        {"1e3", 1},
        {"+5", 5},
        {"", 0},
        {"abc", 0},
        {"\t\n 12 ", 12},
        {"+-3", 0},
        {"-0", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intValue(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Numbers, FloatsReadTheLeadingNumberOnly)
{
    EXPECT_DOUBLE_EQ(doubleValue("1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(doubleValue(" 0.25px"), 0.25);
    EXPECT_DOUBLE_EQ(doubleValue("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(doubleValue("x1"), 0.0);
    EXPECT_FLOAT_EQ(floatValue("1.06"), 1.06f);
    // A float that overflows becomes infinity rather than being clamped.
    EXPECT_TRUE(std::isinf(floatValue("1e300")));
}

TEST(Numbers, FlagsTakeTheIntegerToOneByte)
{
    EXPECT_TRUE(flagValue("1"));
    EXPECT_FALSE(flagValue("0"));
    // The low byte of the integer decides: 256 keeps 0, so false; 257 keeps 1, so true. "YES"
    // reads as 0.
    EXPECT_FALSE(flagValue("256"));
    EXPECT_TRUE(flagValue("257"));
    EXPECT_FALSE(flagValue("YES"));
}

TEST(Numbers, FormattingIgnoresTheProcessLocale)
{
    EXPECT_EQ(formatDouble(0.5), "0.500000");
    EXPECT_EQ(formatDouble(-2.25, 2), "-2.25");
    EXPECT_EQ(formatShortest(0.1), "0.1");
    // The test skips when this locale cannot be set, since only a comma-decimal locale shows the
    // difference.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    EXPECT_DOUBLE_EQ(doubleValue("0.5"), 0.5);
    EXPECT_EQ(formatDouble(0.5), "0.500000");
    // LC_NUMERIC is reset to "C" so later tests run under the default locale.
    std::setlocale(LC_NUMERIC, "C");
}
