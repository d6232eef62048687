#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

// The significant digits and the decimal exponent of a finite, non-zero magnitude: value = 0.D * 10^(E+1).
struct Digits {
    std::string m_Digits;
    int m_Exponent = 0;
};

template <class T> T ReadBack(const char* text) {
    if constexpr (std::same_as<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// printf's "%.*e" of the magnitude with `count` significant digits, split into digits and exponent.
Digits Scientific(double magnitude, int count) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*e", count - 1, magnitude);
    const std::string_view written(text.data());
    const std::size_t mark = written.find('e');
    Digits digits;
    for (const char c : written.substr(0, mark))
        if (c != '.')
            digits.m_Digits += c;
    digits.m_Exponent = std::atoi(text.data() + mark + 1);
    return digits;
}

// The fewest digits that read back as the value: the nearest decimal of each length is tried in turn.
template <class T> Digits Shortest(T magnitude) {
    constexpr int MaxDigits = std::numeric_limits<T>::max_digits10;
    for (int count = 1; count < MaxDigits; ++count) {
        Digits digits = Scientific(magnitude, count);
        std::array<char, 64> text{};
        std::snprintf(text.data(), text.size(), "%se%d", digits.m_Digits.c_str(),
                      digits.m_Exponent - count + 1);
        if (ReadBack<T>(text.data()) == magnitude)
            return digits;
    }
    return Scientific(magnitude, MaxDigits);
}

// The fewest fraction digits that read back, as printf's "%.*f" writes them: a whole number is written
// exactly, not as its shortest digits padded with zeros.
std::string FixedText(double magnitude, const Digits& digits) {
    const int count = static_cast<int>(digits.m_Digits.size());
    if (digits.m_Exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-digits.m_Exponent - 1), '0') + digits.m_Digits;
    const int whole = digits.m_Exponent + 1;
    if (count <= whole) {
        std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.0f", magnitude)) + 1, '\0');
        std::snprintf(text.data(), text.size(), "%.0f", magnitude);
        text.pop_back();
        return text;
    }
    return digits.m_Digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           digits.m_Digits.substr(static_cast<std::size_t>(whole));
}

std::string ScientificText(const Digits& digits) {
    std::string text = digits.m_Digits.substr(0, 1);
    if (digits.m_Digits.size() > 1)
        text += "." + digits.m_Digits.substr(1);
    std::array<char, 16> exponent{};
    std::snprintf(exponent.data(), exponent.size(), "e%c%02d", digits.m_Exponent < 0 ? '-' : '+',
                  std::abs(digits.m_Exponent));
    return text + exponent.data();
}

std::to_chars_result Copy(char* first, char* last, std::string_view text) {
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

// "inf", "nan" and zero, whose text does not depend on the format; empty for every other value.
template <class T> std::string SpecialText(T value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    if (std::isnan(value))
        return sign + "nan";
    return std::string();
}

enum class Style { Plain, Fixed, Scientific };

template <class T> std::to_chars_result ShortestChars(char* first, char* last, T value, Style style) {
    std::string text = SpecialText(value);
    if (text.empty() && value == 0)
        text = std::string(std::signbit(value) ? "-" : "") + (style == Style::Scientific ? "0e+00" : "0");
    if (!text.empty())
        return Copy(first, last, text);
    const T magnitude = std::fabs(value);
    const Digits digits = Shortest(magnitude);
    const std::string fixed = style == Style::Scientific ? std::string() : FixedText(magnitude, digits);
    const std::string scientific = style == Style::Fixed ? std::string() : ScientificText(digits);
    const bool useFixed =
        style == Style::Fixed || (style == Style::Plain && fixed.size() <= scientific.size());
    return Copy(first, last, (value < 0 ? "-" : "") + (useFixed ? fixed : scientific));
}

Style StyleOf(std::chars_format format) {
    if (format == std::chars_format::fixed)
        return Style::Fixed;
    if (format == std::chars_format::scientific)
        return Style::Scientific;
    return Style::Plain;
}

std::to_chars_result PrecisionChars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
    std::string text = SpecialText(value);
    if (text.empty()) {
        const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                              : format == std::chars_format::scientific ? "%.*e"
                                                                        : "%.*g";
        const int size = std::snprintf(nullptr, 0, pattern, precision, value);
        text.resize(static_cast<std::size_t>(size) + 1);
        std::snprintf(text.data(), text.size(), pattern, precision, value);
        text.pop_back();
    }
    return Copy(first, last, text);
}

bool StartsWithWord(const char* first, const char* last, std::string_view word) {
    if (last - first < static_cast<std::ptrdiff_t>(word.size()))
        return false;
    for (std::size_t index = 0; index < word.size(); ++index)
        if (std::tolower(static_cast<unsigned char>(first[index])) != word[index])
            return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of the text (0 when there is none), and whether any of
// its significant digits is not zero.
struct Scanned {
    std::ptrdiff_t m_Length = 0;
    bool m_NonZero = false;
};

Scanned ScanDecimal(const char* first, const char* last) {
    const char* at = first;
    if (at < last && *at == '-')
        ++at;
    Scanned scanned;
    bool anyDigit = false;
    for (; at < last && IsDigit(*at); ++at)
        anyDigit = true, scanned.m_NonZero |= *at != '0';
    if (at < last && *at == '.')
        for (++at; at < last && IsDigit(*at); ++at)
            anyDigit = true, scanned.m_NonZero |= *at != '0';
    if (!anyDigit)
        return {};
    if (at < last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent < last && IsDigit(*exponent)) {
            while (exponent < last && IsDigit(*exponent))
                ++exponent;
            at = exponent;
        }
    }
    scanned.m_Length = at - first;
    return scanned;
}

// "inf", "infinity", "nan" or "nan(...)" after an optional '-': their length, or 0.
std::ptrdiff_t ScanSpecial(const char* first, const char* last) {
    const char* at = first < last && *first == '-' ? first + 1 : first;
    if (StartsWithWord(at, last, "infinity"))
        return at + 8 - first;
    if (StartsWithWord(at, last, "inf"))
        return at + 3 - first;
    if (!StartsWithWord(at, last, "nan"))
        return 0;
    const char* end = at + 3;
    if (end < last && *end == '(') {
        const char* close = end + 1;
        while (close < last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
            ++close;
        if (close < last && *close == ')')
            end = close + 1;
    }
    return end - first;
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> ExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t LargestExactWhole = std::uint64_t{1} << 53;

// A scanned decimal as digits times a power of ten: value = m_Digits x 10^m_Exponent. Empty when it has
// more significant digits than a 64-bit number holds or an exponent of more than five digits.
struct DecimalParts {
    bool m_Negative = false;
    std::uint64_t m_Digits = 0;
    int m_Exponent = 0;
};

std::optional<DecimalParts> SplitDecimal(const char* first, const char* last) {
    DecimalParts parts;
    const char* at = first;
    if (at < last && *at == '-')
        parts.m_Negative = true, ++at;
    int significant = 0;
    int zeros = 0; // zeros after the last other digit, not yet taken into m_Digits
    bool afterPoint = false;
    for (; at < last && (IsDigit(*at) || (*at == '.' && !afterPoint)); ++at) {
        if (*at == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint)
            --parts.m_Exponent;
        if (*at == '0') {
            ++zeros;
            continue;
        }
        if (significant > 0)
            significant += zeros;
        if (significant + 1 > 19)
            return std::nullopt;
        for (; zeros > 0; --zeros)
            parts.m_Digits *= 10;
        parts.m_Digits = parts.m_Digits * 10 + static_cast<std::uint64_t>(*at - '0');
        ++significant;
    }
    parts.m_Exponent += zeros;
    if (at < last && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negative = *at == '-';
        if (*at == '+' || *at == '-')
            ++at;
        if (last - at > 5)
            return std::nullopt;
        int exponent = 0;
        for (; at < last; ++at)
            exponent = exponent * 10 + (*at - '0');
        parts.m_Exponent += negative ? -exponent : exponent;
    }
    return parts;
}

// The double nearest to the parts, when one rounding of exact operands gives it (at most 2^53 times or
// over an exact power of ten); empty otherwise.
std::optional<double> ExactlyRounded(const DecimalParts& parts) {
    std::uint64_t digits = parts.m_Digits;
    int exponent = parts.m_Exponent;
    const int top = static_cast<int>(ExactPowers.size()) - 1;
    for (; exponent > top && digits <= LargestExactWhole / 10; --exponent)
        digits *= 10;
    if (digits > LargestExactWhole || exponent > top || exponent < -top)
        return std::nullopt;
    const auto whole = static_cast<double>(digits);
    const double magnitude = exponent >= 0 ? whole * ExactPowers[static_cast<std::size_t>(exponent)]
                                           : whole / ExactPowers[static_cast<std::size_t>(-exponent)];
    return parts.m_Negative ? -magnitude : magnitude;
}

// The value of a scanned decimal by double arithmetic alone, where that is exactly the nearest value; a
// float is taken from the nearest double unless that double lies halfway between two floats, where the
// digits beyond it decide. Empty where the digits have to be read in full.
template <class T> std::optional<T> QuickRead(const char* first, const char* last) {
    const std::optional<DecimalParts> parts = SplitDecimal(first, last);
    if (!parts || parts->m_Digits == 0)
        return std::nullopt;
    const std::optional<double> nearest = ExactlyRounded(*parts);
    if constexpr (std::same_as<T, double>) {
        return nearest;
    } else {
        if (!nearest)
            return std::nullopt;
        const auto single = static_cast<float>(*nearest);
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        const float neighbour =
            std::nextafter(single, *nearest > static_cast<double>(single) ? Infinity : -Infinity);
        if ((static_cast<double>(single) + static_cast<double>(neighbour)) / 2.0 == *nearest)
            return std::nullopt;
        return single;
    }
}

template <class T> std::from_chars_result ReadChars(const char* first, const char* last, T& value) {
    const std::ptrdiff_t special = ScanSpecial(first, last);
    const Scanned scanned = special > 0 ? Scanned{special, true} : ScanDecimal(first, last);
    if (scanned.m_Length == 0)
        return {first, std::errc::invalid_argument};
    if (special == 0)
        if (const std::optional<T> quick = QuickRead<T>(first, first + scanned.m_Length)) {
            value = *quick;
            return {first + scanned.m_Length, std::errc()};
        }
    const std::string text(first, first + scanned.m_Length);
    const T read = ReadBack<T>(text.c_str());
    const char* end = first + scanned.m_Length;
    if (special == 0 && (std::isinf(read) || (read == 0 && scanned.m_NonZero)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result PortableToChars(char* first, char* last, double value) {
    return ShortestChars(first, last, value, Style::Plain);
}

std::to_chars_result PortableToChars(char* first, char* last, float value) {
    return ShortestChars(first, last, value, Style::Plain);
}

std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format) {
    return ShortestChars(first, last, value, StyleOf(format));
}

std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format) {
    return ShortestChars(first, last, value, StyleOf(format));
}

std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision) {
    return PrecisionChars(first, last, value, format, precision);
}

std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format,
                                     int precision) {
    return PrecisionChars(first, last, static_cast<double>(value), format, precision);
}

std::from_chars_result PortableFromChars(const char* first, const char* last, double& value) {
    return ReadChars(first, last, value);
}

std::from_chars_result PortableFromChars(const char* first, const char* last, float& value) {
    return ReadChars(first, last, value);
}

} // namespace engine
