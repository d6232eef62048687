#include "economy/NumberHelper.h"

#include "economy/NumberText.h"
#include "engine/core/NumberChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Decimal exponent and unit suffix, walked in this order.
std::vector<std::pair<int, const char*>> numExponentialTable;
const std::string periodString = ".";
const std::string whiteSpaceString;
const std::string dashString = "-";
const std::string zeroString = "0";
std::string builder;
std::array<std::string, 1000> optimizedNumberToStringArray;
bool isCacheBuilt = false;

void FillExponentialTable() {
    if (!numExponentialTable.empty())
        return;
    static constexpr std::array<const char*, 24> Suffixes = {"K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd",
                                                             "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll",
                                                             "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt"};
    for (std::size_t i = 0; i < Suffixes.size(); ++i)
        numExponentialTable.emplace_back(static_cast<int>(3 * (i + 1)), Suffixes[i]);
}

const char* SuffixOf(int key) {
    for (const auto& [exponent, suffix] : numExponentialTable)
        if (exponent == key)
            return suffix;
    return "";
}

// The largest table exponent not above e, or 0 when e is below the first one.
int KeyFor(int e) {
    int key = 0;
    for (const auto& entry : numExponentialTable) {
        if (entry.first > e)
            break;
        key = entry.first;
    }
    return key;
}

// A decimal text read as a float; overflow gives infinity.
float ParseSingle(std::string_view text) {
    float value = 0.0f;
    const auto result = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? -std::numeric_limits<float>::infinity()
                                     : std::numeric_limits<float>::infinity();
    return value;
}

double ParseDouble(std::string_view text) {
    double value = 0.0;
    engine::FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

// Steps 4 to 7 of the large-amount style: `text` is a general text in exponent form.
std::string FormatExponentText(const std::string& text) {
    const auto split = text.find('E');
    const std::string mantissa = text.substr(0, split);
    int e = 0;
    const std::string exponent = text.substr(split + 1);
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0), exponent.data() + exponent.size(), e);
    const int key = KeyFor(e);
    if (key == 0)
        return zeroString;
    const float power = ParseSingle(NumberText::General(std::pow(10.0, e - key)));
    const float value = ParseSingle(mantissa) * power;
    builder = std::isfinite(value) ? NumberText::OneDecimal(value)
                                   : NumberText::OneDecimal(ParseDouble(mantissa) * std::pow(10.0, e - key));
    builder += SuffixOf(key);
    return builder;
}

} // namespace

std::string NumberHelper::DoubleToStringScientific(double number) {
    InitializeToString();
    return DoubleFormatNumber(number);
}

std::string NumberHelper::ToStringScientific(float number) {
    InitializeToString();
    return FormatNumber(number);
}

std::string NumberHelper::DoubleFormatNumber(double num) {
    FillExponentialTable();
    builder.clear();
    if (!std::isfinite(num))
        return NumberText::General(num);
    const std::string text = NumberText::General(num);
    if (text.find('E') != std::string::npos)
        return FormatExponentText(text);
    const float single = ParseSingle(text);
    const std::string singleText = NumberText::General(single);
    if (singleText.find('E') == std::string::npos)
        return ToStringScientific(single);
    return FormatExponentText(singleText);
}

std::string NumberHelper::FormatNumber(float num) {
    FillExponentialTable();
    builder.clear();
    if (!std::isfinite(num))
        return NumberText::General(num);
    const float n = std::fabs(std::floor(num));
    if (n < 1000.0f) {
        if (num < 0.0f && n > 0.0f)
            builder = dashString;
        return builder + GetNumberOptimized(static_cast<std::int32_t>(n));
    }
    const int k = static_cast<int>(std::floor(static_cast<float>(std::log10(static_cast<double>(n)))));
    const int key = k / 3 * 3;
    const float scaled = n / static_cast<float>(std::pow(10.0, key));
    const float whole = std::floor(scaled);
    const float frac = std::floor((scaled - whole) * 100.0f);
    if (num < 0.0f)
        builder += dashString;
    builder += GetNumberOptimized(static_cast<std::int32_t>(whole));
    builder += periodString;
    if (frac < 10.0f)
        builder += zeroString;
    builder += std::to_string(static_cast<std::int32_t>(frac));
    builder += whiteSpaceString;
    builder += SuffixOf(key);
    return builder;
}

void NumberHelper::InitializeToString() {
    if (isCacheBuilt)
        return;
    for (std::size_t i = 0; i < optimizedNumberToStringArray.size(); ++i)
        optimizedNumberToStringArray[i] = std::to_string(i);
    isCacheBuilt = true;
}

std::string NumberHelper::GetNumberOptimized(std::int32_t number) {
    if (number < 0 || number >= static_cast<std::int32_t>(optimizedNumberToStringArray.size()))
        return "";
    InitializeToString();
    return optimizedNumberToStringArray[number];
}
