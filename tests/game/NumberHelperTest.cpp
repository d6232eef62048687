#include "economy/NumberHelper.h"

#include <cmath>
#include <gtest/gtest.h>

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
        FormatCase{999999999999999.9, "1aa"}));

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
