#include "economy/NumberHelper.h"

#include "economy/NumberText.h"
#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// The unit suffixes: entry i stands for the decimal exponent 3 (i + 1).
constexpr std::array<const char*, 24> Suffixes = {"K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd",
                                                  "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll",
                                                  "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt"};
constexpr int LastKey = 3 * static_cast<int>(Suffixes.size());

std::array<std::string, 1000> optimizedNumberToStringArray;
bool isCacheBuilt = false;

std::string_view SuffixOf(int key) {
    if (key < 3 || key > LastKey || key % 3 != 0)
        return "";
    return Suffixes[static_cast<std::size_t>(key / 3 - 1)];
}

// The largest suffix exponent not above e, or 0 when e is below the first one.
int KeyFor(int e) {
    if (e < 3)
        return 0;
    return std::min(e / 3 * 3, LastKey);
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

template <class T> void AppendInteger(T value, NumberBuffer& out) {
    std::array<char, 24> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.Append(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

// The cached text of 0 ... 999, nothing for any other number.
void AppendCached(std::int32_t number, NumberBuffer& out) {
    if (number >= 0 && number < static_cast<std::int32_t>(optimizedNumberToStringArray.size()))
        AppendInteger(number, out);
}

// Steps 4 to 7 of the large-amount style: `text` is a general text in exponent form.
void WriteExponentText(std::string_view text, NumberBuffer& out) {
    const auto split = text.find('E');
    const std::string_view mantissa = text.substr(0, split);
    int e = 0;
    const std::string_view exponent = text.substr(split + 1);
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0), exponent.data() + exponent.size(), e);
    const int key = KeyFor(e);
    out.Clear();
    if (key == 0) {
        out.Append('0');
        return;
    }
    NumberBuffer powerText;
    const float power = ParseSingle(NumberText::General(std::pow(10.0, e - key), 15, powerText));
    const float value = ParseSingle(mantissa) * power;
    if (std::isfinite(value))
        NumberText::OneDecimal(value, out);
    else
        NumberText::OneDecimal(ParseDouble(mantissa) * std::pow(10.0, e - key), out);
    out.Append(SuffixOf(key));
}

void WriteFormatNumber(float num, NumberBuffer& out) {
    out.Clear();
    if (!std::isfinite(num)) {
        NumberText::General(static_cast<double>(num), 7, out);
        return;
    }
    const float n = std::fabs(std::floor(num));
    if (n < 1000.0f) {
        if (num < 0.0f && n > 0.0f)
            out.Append('-');
        AppendCached(static_cast<std::int32_t>(n), out);
        return;
    }
    const int k = static_cast<int>(std::floor(static_cast<float>(std::log10(static_cast<double>(n)))));
    const int key = k / 3 * 3;
    const float scaled = n / static_cast<float>(std::pow(10.0, key));
    const float whole = std::floor(scaled);
    const float frac = std::floor((scaled - whole) * 100.0f);
    if (num < 0.0f)
        out.Append('-');
    AppendCached(static_cast<std::int32_t>(whole), out);
    out.Append('.');
    if (frac < 10.0f)
        out.Append('0');
    AppendInteger(static_cast<std::int32_t>(frac), out);
    out.Append(SuffixOf(key));
}

void WriteDoubleFormatNumber(double num, NumberBuffer& out) {
    if (!std::isfinite(num)) {
        NumberText::General(num, 15, out);
        return;
    }
    NumberBuffer text;
    NumberText::General(num, 15, text);
    if (text.View().find('E') != std::string_view::npos) {
        WriteExponentText(text.View(), out);
        return;
    }
    const float single = ParseSingle(text.View());
    NumberText::General(static_cast<double>(single), 7, text);
    if (text.View().find('E') == std::string_view::npos)
        WriteFormatNumber(single, out);
    else
        WriteExponentText(text.View(), out);
}

} // namespace

std::string NumberHelper::DoubleToStringScientific(double number) {
    InitializeToString();
    return DoubleFormatNumber(number);
}

std::string_view NumberHelper::DoubleToStringScientific(double number, NumberBuffer& out) {
    WriteDoubleFormatNumber(number, out);
    return out.View();
}

std::string NumberHelper::ToStringScientific(float number) {
    InitializeToString();
    return FormatNumber(number);
}

std::string NumberHelper::DoubleFormatNumber(double num) {
    NumberBuffer out;
    WriteDoubleFormatNumber(num, out);
    return std::string(out.View());
}

std::string NumberHelper::FormatNumber(float num) {
    NumberBuffer out;
    WriteFormatNumber(num, out);
    return std::string(out.View());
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
