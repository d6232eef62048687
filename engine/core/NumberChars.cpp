#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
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

template <class T> std::from_chars_result ReadChars(const char* first, const char* last, T& value) {
    const std::ptrdiff_t special = ScanSpecial(first, last);
    const Scanned scanned = special > 0 ? Scanned{special, true} : ScanDecimal(first, last);
    if (scanned.m_Length == 0)
        return {first, std::errc::invalid_argument};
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
