#include "economy/NumberHelper.h"

#include "economy/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double m_Input;
    const char* m_Expected;
};

class DoubleToStringScientificTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DoubleToStringScientificTest, WritesTheAmountWithItsSuffix) {
    EXPECT_EQ(NumberHelper::DoubleToStringScientific(GetParam().m_Input), GetParam().m_Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, DoubleToStringScientificTest,
    testing::Values(
        // Below a thousand the fraction is dropped.
        FormatCase{0, "0"}, FormatCase{999, "999"}, FormatCase{999.9, "999"}, FormatCase{0.5, "0"},
        // Two decimals, cut in single precision.
        FormatCase{1000, "1.00K"}, FormatCase{1050, "1.04K"}, FormatCase{3300, "3.29K"},
        FormatCase{1234.9, "1.23K"}, FormatCase{999999, "999.99K"}, FormatCase{1500000, "1.50M"},
        FormatCase{9999999, "9.99M"}, FormatCase{-1500, "-1.50K"},
        // At most one decimal, rounded, from ten million on.
        FormatCase{10000000, "10M"}, FormatCase{12345678, "12.3M"}, FormatCase{999960000, "1000M"},
        FormatCase{2500000000, "2.5B"},
        // The double's own exponent from 10^15 on, beyond the single-precision range too.
        FormatCase{1e15, "1aa"}, FormatCase{1.5e16, "15aa"}, FormatCase{1e75, "1000tt"},
        FormatCase{1e80, "100000000tt"}, FormatCase{1.23e40, "12.3ii"},
        FormatCase{1e120, "1000000000000000000000000000000000000000000000000tt"},
        // 15 significant digits decide the exponent: this rounds up to 1E+15.
        FormatCase{999999999999999.9, "1aa"},
        // Just below the next unit: the single-precision reading rounds 999999.995 up to a million, the
        // one decimal rounds 99.95M up; 999.949tt keeps its last decimal.
        FormatCase{999.95, "999"}, FormatCase{1000.005, "1.00K"}, FormatCase{999999.995, "1.00M"},
        FormatCase{9999999.95, "10M"}, FormatCase{99950000, "100M"}, FormatCase{999950000, "1000M"},
        FormatCase{999.95e15, "1000aa"}, FormatCase{9.9995e74, "1000tt"}, FormatCase{9.99949e74, "999.9tt"},
        FormatCase{1e75 - 1e60, "1000tt"},
        // Halves at the one decimal, as the single-precision reading of the digits has them.
        FormatCase{12250000, "12.3M"}, FormatCase{12350000, "12.4M"}, FormatCase{2.25e15, "2.3aa"},
        FormatCase{1.05e73, "10.5tt"}, FormatCase{1.15e73, "11.5tt"}));

struct LongCase {
    double m_Input;
    std::string m_Amount;
    const char* m_General17;
};

// The longest and the most exact texts, as the game has always written them: the text written into a
// buffer is the same text, and a buffer written again holds only the new one.
TEST(NumberHelperTest, BufferTextsMatchTheStringTextsAtTheirExtremes) {
    // The largest double at 15 significant digits, over 10^72 ("tt"): 237 digits.
    const std::string largest = "179769313486232" + std::string(222, '0') + "tt";
    const LongCase cases[] = {
        {std::numeric_limits<double>::max(), largest, "1.7976931348623157E+308"},
        {-std::numeric_limits<double>::max(), "-" + largest, "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "0", "4.9406564584124654E-324"},
        {9.87654321e72, "9.9tt", "9.87654321E+72"},
        {9.99999e74, "1000tt", "9.9999899999999998E+74"},
        {123456789012345678.0, "123.5aa", "1.2345678901234568E+17"},
        {0.1, "0", "0.10000000000000001"},
        {-0.0, "0", "0"},
        {1e14, "100T", "100000000000000"},
        {99999999.95, "100M", "99999999.950000003"},
        {1.23e-7, "0", "1.23E-07"},
    };
    NumberBuffer buffer;
    for (const LongCase& c : cases) {
        EXPECT_EQ(NumberHelper::DoubleToStringScientific(c.m_Input), c.m_Amount) << c.m_Input;
        EXPECT_EQ(NumberHelper::DoubleToStringScientific(c.m_Input, buffer), c.m_Amount) << c.m_Input;
        EXPECT_EQ(NumberText::General(c.m_Input, 17), c.m_General17) << c.m_Input;
        EXPECT_EQ(NumberText::General(c.m_Input, 17, buffer), c.m_General17) << c.m_Input;
    }
}

TEST(NumberHelperTest, CacheHoldsOnlyZeroToNineHundredNinetyNine) {
    EXPECT_EQ(NumberHelper::GetNumberOptimized(0), "0");
    EXPECT_EQ(NumberHelper::GetNumberOptimized(999), "999");
    EXPECT_EQ(NumberHelper::GetNumberOptimized(1000), "");
    EXPECT_EQ(NumberHelper::GetNumberOptimized(-1), "");
}

TEST(NumberHelperTest, SingleValuesUseTheTwoDecimalStyleUpToTheirRange) {
    EXPECT_EQ(NumberHelper::ToStringScientific(1.5e7f), "15.00M");
    EXPECT_EQ(NumberHelper::ToStringScientific(3.0e38f), "300.00hh");
}

TEST(NumberHelperTest, OddInputGivesPlainText) {
    EXPECT_EQ(NumberHelper::DoubleToStringScientific(-5), "-5");
    EXPECT_EQ(NumberHelper::DoubleToStringScientific(0.00001), "0");
    EXPECT_EQ(NumberHelper::DoubleToStringScientific(INFINITY), "Infinity");
    EXPECT_EQ(NumberHelper::DoubleToStringScientific(NAN), "NaN");
}

} // namespace
