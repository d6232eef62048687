#include "economy/NumberText.h"

#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace {

// The exact decimal expansion of a double has at most 767 significant digits; room for a carry too.
constexpr int MaxDigits = 800;

// A finite number as decimal digits: value = 0.d1d2d3... x 10^(exponent + 1), i.e. `exponent` is the
// decimal exponent of the first digit. Zero is the digit "0" with exponent 0. The digits are held in
// the number itself, so that no text asks the heap.
class Decimal {
public:
    Decimal() { m_Digits[0] = '0'; }

    bool m_Negative = false;
    int m_Exponent = 0;

    int Count() const { return m_Count; }
    char Digit(int index) const { return m_Digits[static_cast<std::size_t>(index)]; }
    std::string_view Digits() const { return {m_Digits.data(), static_cast<std::size_t>(m_Count)}; }
    bool IsZero() const { return m_Count == 1 && m_Digits[0] == '0'; }

    void SetZero() {
        m_Negative = false;
        m_Exponent = 0;
        m_Count = 1;
        m_Digits[0] = '0';
    }
    // Replaces the digits; past the room only the first MaxDigits are kept (they decide every rounding).
    void SetDigits(std::string_view digits) {
        m_Count = static_cast<int>(std::min<std::size_t>(digits.size(), MaxDigits));
        digits.copy(m_Digits.data(), static_cast<std::size_t>(m_Count));
    }
    void AppendDigits(std::string_view digits) {
        const auto room = static_cast<std::size_t>(MaxDigits - m_Count);
        const std::size_t count = std::min(digits.size(), room);
        digits.copy(m_Digits.data() + m_Count, count);
        m_Count += static_cast<int>(count);
    }
    // Keeps the first `count` digits.
    void Cut(int count) { m_Count = count; }

    // Adds one unit at the last digit; returns true when the carry ran out of the front (999 -> 1000).
    bool Increment() {
        for (int index = m_Count - 1; index >= 0; --index) {
            char& digit = m_Digits[static_cast<std::size_t>(index)];
            if (digit != '9') {
                ++digit;
                return false;
            }
            digit = '0';
        }
        std::copy_backward(m_Digits.begin(), m_Digits.begin() + m_Count, m_Digits.begin() + m_Count + 1);
        m_Digits[0] = '1';
        ++m_Count;
        return true;
    }

    void TrimTrailingZeros() {
        while (m_Count > 0 && m_Digits[static_cast<std::size_t>(m_Count - 1)] == '0')
            --m_Count;
        if (m_Count == 0)
            SetZero();
    }

private:
    int m_Count = 1;
    std::array<char, MaxDigits + 1> m_Digits;
};

// A whole number of up to MaxDigits decimal digits, in limbs of nine digits, lowest first: room for any
// double scaled to a whole number, 2^1024 or 2^53 x 5^1074 (767 digits).
class WholeNumber {
public:
    explicit WholeNumber(std::uint64_t value) {
        for (; value != 0; value /= Base)
            m_Limbs[m_Count++] = static_cast<std::uint32_t>(value % Base);
    }

    // Multiplies by 2^count or 5^count, a factor below 2^32 at a time.
    void MultiplyByPower(std::uint32_t base, int count) {
        const auto [chunk, chunkPower] =
            base == 2 ? std::pair{std::uint32_t{1} << 31, 31} : std::pair{std::uint32_t{1220703125}, 13};
        for (; count >= chunkPower; count -= chunkPower)
            Multiply(chunk);
        std::uint32_t rest = 1;
        for (; count > 0; --count)
            rest *= base;
        Multiply(rest);
    }

    // Appends the digits, the highest first, without leading zeros.
    void WriteDigits(Decimal& number) const {
        std::array<char, 9> digits;
        for (int index = m_Count - 1; index >= 0; --index) {
            std::uint32_t limb = m_Limbs[static_cast<std::size_t>(index)];
            std::size_t first = digits.size();
            for (; limb != 0 || first == digits.size(); limb /= 10)
                digits[--first] = static_cast<char>('0' + limb % 10);
            if (index != m_Count - 1)
                while (first > 0)
                    digits[--first] = '0';
            number.AppendDigits(std::string_view(digits.data() + first, digits.size() - first));
        }
    }

private:
    static constexpr std::uint64_t Base = 1000000000;

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int index = 0; index < m_Count; ++index) {
            std::uint32_t& limb = m_Limbs[static_cast<std::size_t>(index)];
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        for (; carry != 0; carry /= Base)
            m_Limbs[static_cast<std::size_t>(m_Count++)] = static_cast<std::uint32_t>(carry % Base);
    }

    std::array<std::uint32_t, MaxDigits / 9 + 1> m_Limbs{};
    int m_Count = 0;
};

// The exact decimal expansion of a finite double. Its magnitude is a whole number m times 2^k: for
// k >= 0 the digits are those of the whole number m x 2^k; for k < 0 it equals m x 5^-k / 10^-k, the
// digits of m x 5^-k with the point -k places from the end.
void ExactDecimal(double value, Decimal& number) {
    number.SetZero();
    if (value == 0.0)
        return;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int zeroBits = std::countr_zero(mantissa);
    mantissa >>= zeroBits;
    const int power = exponent - 53 + zeroBits;
    WholeNumber whole(mantissa);
    whole.MultiplyByPower(power >= 0 ? 2 : 5, std::abs(power));
    number.SetDigits("");
    whole.WriteDigits(number);
    const int decimals = std::max(0, -power);
    number.m_Negative = value < 0.0;
    number.m_Exponent = number.Count() - 1 - decimals;
    number.TrimTrailingZeros();
}

// Keeps the first `keep` digits, rounding half up on the dropped ones (the digits are exact, so this is
// halves away from zero). keep <= 0 leaves a unit at the rounding place or nothing.
void RoundAtDigit(Decimal& number, int keep) {
    if (keep >= number.Count())
        return;
    if (keep < 0) {
        number.SetZero();
        return;
    }
    const bool up = number.Digit(keep) >= '5';
    if (keep == 0) {
        if (!up) {
            number.SetZero();
            return;
        }
        number.SetDigits("1");
        ++number.m_Exponent;
        return;
    }
    number.Cut(keep);
    if (up && number.Increment())
        ++number.m_Exponent;
    number.TrimTrailingZeros();
}

void Significant(double value, int digits, Decimal& number) {
    ExactDecimal(value, number);
    RoundAtDigit(number, digits);
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundToDecimals(Decimal& number, int decimals) {
    if (!number.IsZero())
        RoundAtDigit(number, number.m_Exponent + 1 + decimals);
}

struct FixedStyle {
    int m_Decimals = 0;
    bool m_DropZeros = false;
    bool m_Group = false;
};

// Writes a rounded decimal in plain notation with the given number of places.
void WriteFixed(const Decimal& number, FixedStyle style, NumberBuffer& out) {
    const bool isZero = number.IsZero();
    const int count = number.Count();
    const auto digitAt = [&](int place) {
        const int index = number.m_Exponent - place;
        return (!isZero && index >= 0 && index < count) ? number.Digit(index) : '0';
    };
    if (number.m_Negative && !isZero)
        out.Append('-');
    const int top = std::max(number.m_Exponent, 0);
    for (int place = top; place >= 0; --place) {
        if (style.m_Group && place < top && (place + 1) % 3 == 0)
            out.Append(',');
        out.Append(digitAt(place));
    }
    int last = -style.m_Decimals;
    if (style.m_DropZeros)
        while (last < 0 && digitAt(last) == '0')
            ++last;
    if (last < 0)
        out.Append('.');
    for (int place = -1; place >= last; --place)
        out.Append(digitAt(place));
}

void WriteExponent(int exponent, NumberBuffer& out) {
    out.Append('E');
    out.Append(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out.Append('0');
    std::array<char, 12> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
    out.Append(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

// Plain decimal while the first digit's exponent lies in (-5, limit), else exponent form.
void WriteGeneral(const Decimal& number, int limit, NumberBuffer& out) {
    if (number.m_Exponent > -5 && number.m_Exponent < limit) {
        WriteFixed(number, {std::max(0, number.Count() - 1 - number.m_Exponent), false, false}, out);
        return;
    }
    if (number.m_Negative)
        out.Append('-');
    out.Append(number.Digit(0));
    if (number.Count() > 1) {
        out.Append('.');
        out.Append(number.Digits().substr(1));
    }
    WriteExponent(number.m_Exponent, out);
}

std::string_view NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0.0 ? "-Infinity" : "Infinity";
}

std::string_view Fixed(double value, int significant, FixedStyle style, NumberBuffer& out) {
    out.Clear();
    if (!std::isfinite(value)) {
        out.Append(NonFiniteText(value));
        return out.View();
    }
    Decimal number;
    Significant(value, significant, number);
    RoundToDecimals(number, style.m_Decimals);
    WriteFixed(number, style, out);
    return out.View();
}

template <class T> T Parse(std::string_view text) {
    T value = 0;
    engine::FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string_view NumberText::General(double value, int digits, NumberBuffer& out) {
    out.Clear();
    if (!std::isfinite(value)) {
        out.Append(NonFiniteText(value));
        return out.View();
    }
    Decimal number;
    Significant(value, digits, number);
    WriteGeneral(number, digits, out);
    return out.View();
}

std::string NumberText::General(double value, int digits) {
    NumberBuffer out;
    return std::string(General(value, digits, out));
}

std::string NumberText::ShortestFloat(float value) {
    if (!std::isfinite(value))
        return std::string(NonFiniteText(value));
    if (value == 0.0f)
        return "0";
    std::array<char, 32> buffer;
    const auto result =
        engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t start = value < 0.0f ? 1 : 0;
    const auto e = text.find('e');
    Decimal number;
    number.m_Negative = value < 0.0f;
    number.SetDigits(text.substr(start, 1));
    if (e > start + 1)
        number.AppendDigits(text.substr(start + 2, e - start - 2));
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    number.m_Exponent);
    NumberBuffer out;
    WriteGeneral(number, 15, out);
    return std::string(out.View());
}

std::string_view NumberText::OneDecimal(float value, NumberBuffer& out) {
    return Fixed(value, 7, {1, true, false}, out);
}

std::string_view NumberText::OneDecimal(double value, NumberBuffer& out) {
    return Fixed(value, 15, {1, true, false}, out);
}

std::string NumberText::OneDecimal(float value) {
    NumberBuffer out;
    return std::string(OneDecimal(value, out));
}

std::string NumberText::OneDecimal(double value) {
    NumberBuffer out;
    return std::string(OneDecimal(value, out));
}

std::string NumberText::F2(float value) {
    NumberBuffer out;
    return std::string(Fixed(value, 7, {2, false, false}, out));
}

std::string NumberText::N2(double value) {
    NumberBuffer out;
    return std::string(Fixed(value, 15, {2, false, true}, out));
}

// A whole number of at most fifteen digits is its own rounding: the formulas give mostly those, many
// times a frame.
double NumberText::RoundWhole(double value) {
    if (!std::isfinite(value))
        return value;
    if (value != 0.0 && std::abs(value) < 1e15 && std::trunc(value) == value)
        return value;
    NumberBuffer out;
    return Parse<double>(Fixed(value, 15, {0, false, false}, out));
}

// The text N2 writes, read back: the same digits without the thousands separators.
double NumberText::RoundTwoDecimals(double value) {
    if (!std::isfinite(value))
        return value;
    NumberBuffer out;
    return Parse<double>(Fixed(value, 15, {2, false, false}, out));
}

float NumberText::RoundTwoDecimals(float value) {
    if (!std::isfinite(value))
        return value;
    NumberBuffer out;
    return Parse<float>(Fixed(value, 7, {2, false, false}, out));
}
