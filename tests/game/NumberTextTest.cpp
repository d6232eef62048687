/*
 * Pins how numbers are written and rounded for display: general form with a chosen number of
 * digits, shortest float, fixed decimals and grouped thousands. Most tests compare with literal
 * texts; one compares thousands of doubles with std::to_chars, using Significand to bring both
 * notations to the same digits and exponent. The calls share no state, so the tests can run in any
 * order. In the cases here a half goes away from zero, and the type of the argument, float or
 * double, decides the default precision.
 */
#include "economy/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Without a given precision a double gets 15 digits and a float 7. Exponent form starts when the
// decimal exponent reaches that number, so 1e15 switches and 999999999999999 (exponent 14) does
// not, or when it falls below -4.
TEST(NumberTextTest, GeneralSwitchesToExponentFormAtItsPrecision) {
    EXPECT_EQ(NumberText::General(1500000.0), "1500000");
    EXPECT_EQ(NumberText::General(0.25), "0.25");
    EXPECT_EQ(NumberText::General(1e15), "1E+15");
    EXPECT_EQ(NumberText::General(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumberText::General(12345678.0f), "1.234568E+07");
    EXPECT_EQ(NumberText::General(9999999.0f), "9999999");
    EXPECT_EQ(NumberText::General(0.00001), "1E-05");
    EXPECT_EQ(NumberText::General(0.0001), "0.0001");
    EXPECT_EQ(NumberText::General(-1.5e20), "-1.5E+20");
}

TEST(NumberTextTest, GeneralRoundsHalvesUpOnTheExactValue) {
    // 0.125 is exact, so its third digit is a true half; 2.675 is stored just below the half.
    EXPECT_EQ(NumberText::General(0.125, 2), "0.13");
    EXPECT_EQ(NumberText::General(2.675, 3), "2.67");
    // The .5 is exact in a double, so this is a true half at the fifteenth digit. Rounding to even
    // would keep the 4; the expected text goes up to 5.
    EXPECT_EQ(NumberText::General(123456789012344.5), "123456789012345");
}

TEST(NumberTextTest, GeneralReadsExactDigitsAcrossTheWholeRange) {
    // 2^-20 is exactly 9.5367431640625E-07: its last digit is a true half.
    EXPECT_EQ(NumberText::General(std::ldexp(1.0, -20), 13), "9.536743164063E-07");
    // The shortest text that reads back would be 5E-324; asking for three digits must bring out
    // the stored value, 4.9406...E-324.
    EXPECT_EQ(NumberText::General(std::numeric_limits<double>::denorm_min(), 3), "4.94E-324");
    EXPECT_EQ(NumberText::General(std::numeric_limits<double>::max()), "1.79769313486232E+308");
    EXPECT_EQ(NumberText::General(1.0 + std::numeric_limits<double>::epsilon(), 16), "1");
    EXPECT_EQ(NumberText::General(9007199254740993.0 * 1024.0), "9.22337203685478E+18");
}

// A number text as its significant digits and the decimal exponent of the first: "0.0125" and
// "1.25E-02" both give {"125", -2}.
std::pair<std::string, int> Significand(const std::string& text) {
    const std::size_t mark = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, mark);
    int exponent = mark == std::string::npos ? 0 : std::stoi(text.substr(mark + 1));
    // Without a point find gives npos, and the minimum then places the point behind the last
    // character, as in "150".
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string digits;
    for (const char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {"0", 0};
    // For "0.0125" the point is at 1 and two zeros lead the digits, giving 1 - 1 - 2 = -2. A minus
    // sign shifts the point by one character, which the last term takes back.
    exponent += static_cast<int>(point) - 1 - static_cast<int>(first) + (mantissa[0] == '-' ? -1 : 0);
    digits = digits.substr(first);
    // Trailing zeros go, so "150" and "1.5E+02" both give {"15", 2}. A digit other than zero is
    // certain here, as the all-zero case has returned above.
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

TEST(NumberTextTest, GeneralWithRoomForEveryDigitWritesTheExactValue) {
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  0.1,
                                  1e23,
                                  5e-324 * 3,
                                  -2.5};
    std::mt19937_64 random(5);
    for (int index = 0; index < 4000; ++index) {
        // Random bits taken as a double spread over the whole exponent range, which evenly drawn
        // values would not. The fixed seed repeats the same values on each run.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value) && value != 0.0)
            values.push_back(value);
    }
    std::vector<char> exact(1100);
    // A double has at most 767 significant digits, so neither 800 digits nor 770 behind the point
    // cut anything off. At 800 digits large values are written plainly, while to_chars uses an
    // exponent, hence the comparison through Significand.
    for (const double value : values) {
        const auto end = std::to_chars(exact.data(), exact.data() + exact.size(), value,
                                       std::chars_format::scientific, 770)
                             .ptr;
        EXPECT_EQ(Significand(NumberText::General(value, 800)), Significand(std::string(exact.data(), end)))
            << value;
    }
}

struct RoundCase {
    double m_Input;
    double m_Expected;
};

class RoundWholeTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundWholeTest, RoundsAtFifteenDigitsThenToWhole) {
    EXPECT_EQ(NumberText::RoundWhole(GetParam().m_Input), GetParam().m_Expected);
}

// Two steps show in the large values: 1e15 + 1 has sixteen digits and becomes 1e15 before the
// rounding to whole, where std::round would leave it as it is.
INSTANTIATE_TEST_SUITE_P(Values, RoundWholeTest,
                         testing::Values(RoundCase{2.5, 3}, RoundCase{-2.5, -3}, RoundCase{0.49, 0},
                                         RoundCase{1424.9999, 1425}, RoundCase{1424.999999, 1425},
                                         RoundCase{519.99998, 520}, RoundCase{0.5, 1},
                                         RoundCase{123456789012345678.0, 123456789012346000.0},
                                         RoundCase{1e15 + 1, 1e15}, RoundCase{0.0, 0.0},
                                         RoundCase{999999999999999.0, 999999999999999.0},
                                         RoundCase{-4096.0, -4096.0}, RoundCase{1e15, 1e15}));

TEST(NumberTextTest, ShortestFloatUsesTheFewestDigitsThatReadBack) {
    EXPECT_EQ(NumberText::ShortestFloat(1.02f), "1.02");
    EXPECT_EQ(NumberText::ShortestFloat(1.5f), "1.5");
    EXPECT_EQ(NumberText::ShortestFloat(150.0f), "150");
    // 0.05f is slightly above 0.05, but the product rounds to exactly 5 in single precision, so no
    // stray digits reach the text.
    EXPECT_EQ(NumberText::ShortestFloat(100.0f * 0.05f + 2.0f), "7");
    EXPECT_EQ(NumberText::ShortestFloat(0.0f), "0");
    EXPECT_EQ(NumberText::ShortestFloat(-0.25f), "-0.25");
    EXPECT_EQ(NumberText::ShortestFloat(1e20f), "1E+20");
}

TEST(NumberTextTest, OneDecimalDropsATrailingZero) {
    EXPECT_EQ(NumberText::OneDecimal(12.34568f), "12.3");
    EXPECT_EQ(NumberText::OneDecimal(999.96f), "1000");
    EXPECT_EQ(NumberText::OneDecimal(2.5f), "2.5");
    EXPECT_EQ(NumberText::OneDecimal(10.0f), "10");
    EXPECT_EQ(NumberText::OneDecimal(0.05f), "0.1");
    // Stays in plain digits, where General would write a float of this size with an exponent.
    EXPECT_EQ(NumberText::OneDecimal(100000000.0f), "100000000");
}

TEST(NumberTextTest, F2AlwaysShowsTwoDecimals) {
    EXPECT_EQ(NumberText::F2(2.0f), "2.00");
    EXPECT_EQ(NumberText::F2(2.08f), "2.08");
    // 1.005f is stored as 1.00499999523; at seven digits that is the half 1.005000, which goes up.
    EXPECT_EQ(NumberText::F2(1.005f), "1.01");
    EXPECT_EQ(NumberText::F2(2.0f * 1.04f), "2.08");
}

TEST(NumberTextTest, N2GroupsThousands) {
    EXPECT_EQ(NumberText::N2(0.5), "0.50");
    EXPECT_EQ(NumberText::N2(1234.5), "1,234.50");
    EXPECT_EQ(NumberText::N2(1234567.891), "1,234,567.89");
    EXPECT_EQ(NumberText::N2(0.999), "1.00");
    // The sign is dropped once the value rounds to zero.
    EXPECT_EQ(NumberText::N2(-0.001), "0.00");
}

TEST(NumberTextTest, TwoDecimalRoundingReadsTheTextBack) {
    EXPECT_EQ(NumberText::RoundTwoDecimals(2.0 / 3.0), 0.67);
    EXPECT_EQ(NumberText::RoundTwoDecimals(1234.567), 1234.57);
    // A float has to come back as a float: the double 1.04 would not equal 1.04f.
    EXPECT_EQ(NumberText::RoundTwoDecimals(1.04f), 1.04f);
    EXPECT_EQ(NumberText::RoundTwoDecimals(1.0f + 0.02f * 3.0f), 1.06f);
}

} // namespace
