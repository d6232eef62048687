#include "economy/NumberText.h"

#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^(exponent + 1), i.e. `exponent` is the
// decimal exponent of the first digit. Zero is the digit "0" with exponent 0.
struct Decimal {
    bool m_Negative = false;
    std::string m_Digits = "0";
    int m_Exponent = 0;
};

// Adds one unit at the last digit; returns true when the carry ran out of the front (999 -> 1000).
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

void TrimTrailingZeros(Decimal& number) {
    const auto last = number.m_Digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number = Decimal{};
        return;
    }
    number.m_Digits.erase(last + 1);
}

// Places after the point that a double can need (the smallest subnormal, 2^-1074), and the digits
// before it (the largest double, about 1.8e308).
constexpr int MaxDecimals = 1074;
constexpr int MaxWholeDigits = 309;

// How many places after the point a finite, non-zero magnitude has: it is an integer times 2^k, and
// 2^-n needs exactly n decimals, so the count is minus the power of its lowest set bit.
int ExactDecimals(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    return std::max(0, 53 - exponent - std::countr_zero(mantissa));
}

// The exact decimal expansion of a finite double: written in fixed notation with as many places as
// it has, the digits are exact.
Decimal ExactDecimal(double value) {
    if (value == 0.0)
        return Decimal{};
    const double magnitude = std::fabs(value);
    std::array<char, MaxWholeDigits + MaxDecimals + 8> buffer{};
    const auto result = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                        std::chars_format::fixed, ExactDecimals(magnitude));
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string digits(text.substr(0, point));
    if (point < text.size())
        digits.append(text.substr(point + 1));
    const std::size_t first = digits.find_first_not_of('0');
    Decimal number;
    number.m_Negative = value < 0.0;
    number.m_Digits = digits.substr(first);
    number.m_Exponent = static_cast<int>(point) - 1 - static_cast<int>(first);
    TrimTrailingZeros(number);
    return number;
}

// Keeps the first `keep` digits, rounding half up on the dropped ones (the digits are exact, so this is
// halves away from zero). keep <= 0 leaves a unit at the rounding place or nothing.
void RoundAtDigit(Decimal& number, int keep) {
    if (keep >= static_cast<int>(number.m_Digits.size()))
        return;
    if (keep < 0) {
        number = Decimal{};
        return;
    }
    const bool up = number.m_Digits[keep] >= '5';
    number.m_Digits.erase(keep);
    if (up) {
        if (number.m_Digits.empty())
            number.m_Digits = "0";
        if (IncrementDigits(number.m_Digits) || keep == 0)
            ++number.m_Exponent;
        if (keep == 0)
            number.m_Digits = "1";
    }
    if (number.m_Digits.empty()) {
        number = Decimal{};
        return;
    }
    TrimTrailingZeros(number);
}

Decimal Significant(double value, int digits) {
    Decimal number = ExactDecimal(value);
    RoundAtDigit(number, digits);
    return number;
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundToDecimals(Decimal& number, int decimals) {
    if (number.m_Digits != "0")
        RoundAtDigit(number, number.m_Exponent + 1 + decimals);
}

std::string GroupThousands(const std::string& whole) {
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return grouped;
}

struct FixedStyle {
    int m_Decimals = 0;
    bool m_DropZeros = false;
    bool m_Group = false;
};

// Writes a rounded decimal in plain notation with the given number of places.
std::string WriteFixed(const Decimal& number, FixedStyle style) {
    const bool isZero = number.m_Digits == "0";
    std::string whole;
    std::string fraction;
    const int count = static_cast<int>(number.m_Digits.size());
    for (int place = std::max(number.m_Exponent, 0); place >= -style.m_Decimals; --place) {
        const int index = number.m_Exponent - place;
        const char digit = (!isZero && index >= 0 && index < count) ? number.m_Digits[index] : '0';
        (place >= 0 ? whole : fraction) += digit;
    }
    if (style.m_DropZeros)
        fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = (number.m_Negative && !isZero) ? "-" : "";
    text += style.m_Group ? GroupThousands(whole) : whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

std::string WriteExponent(int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2)
        digits.insert(0, "0");
    return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// Plain decimal while the first digit's exponent lies in (-5, limit), else exponent form.
std::string WriteGeneral(const Decimal& number, int limit) {
    if (number.m_Exponent > -5 && number.m_Exponent < limit)
        return WriteFixed(
            number,
            {std::max(0, static_cast<int>(number.m_Digits.size()) - 1 - number.m_Exponent), false, false});
    std::string text = number.m_Negative ? "-" : "";
    text += number.m_Digits[0];
    if (number.m_Digits.size() > 1)
        text += "." + number.m_Digits.substr(1);
    return text + WriteExponent(number.m_Exponent);
}

std::string NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0.0 ? "-Infinity" : "Infinity";
}

std::string Fixed(double value, int significant, FixedStyle style) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    Decimal number = Significant(value, significant);
    RoundToDecimals(number, style.m_Decimals);
    return WriteFixed(number, style);
}

double ParseNumber(const std::string& text) {
    double value = 0.0;
    std::string plain;
    for (const char c : text)
        if (c != ',')
            plain += c;
    engine::FromChars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

} // namespace

std::string NumberText::General(double value, int digits) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return WriteGeneral(Significant(value, digits), digits);
}

std::string NumberText::ShortestFloat(float value) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0f)
        return "0";
    std::array<char, 32> buffer{};
    const auto result =
        engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t start = value < 0.0f ? 1 : 0;
    const auto e = text.find('e');
    Decimal number;
    number.m_Negative = value < 0.0f;
    number.m_Digits.assign(1, text[start]);
    if (e > start + 1)
        number.m_Digits.append(text.substr(start + 2, e - start - 2));
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    number.m_Exponent);
    return WriteGeneral(number, 15);
}

std::string NumberText::OneDecimal(float value) {
    return Fixed(value, 7, {1, true, false});
}

std::string NumberText::OneDecimal(double value) {
    return Fixed(value, 15, {1, true, false});
}

std::string NumberText::F2(float value) {
    return Fixed(value, 7, {2, false, false});
}

std::string NumberText::N2(double value) {
    return Fixed(value, 15, {2, false, true});
}

double NumberText::RoundWhole(double value) {
    if (!std::isfinite(value))
        return value;
    return ParseNumber(Fixed(value, 15, {0, false, false}));
}

double NumberText::RoundTwoDecimals(double value) {
    if (!std::isfinite(value))
        return value;
    return ParseNumber(N2(value));
}

float NumberText::RoundTwoDecimals(float value) {
    if (!std::isfinite(value))
        return value;
    const std::string text = F2(value);
    float result = 0.0f;
    engine::FromChars(text.data(), text.data() + text.size(), result);
    return result;
}
