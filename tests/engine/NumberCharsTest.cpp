#include "engine/core/NumberChars.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The portable conversions stand in for the library's where it has none, so they must give exactly
// the library's text and values; these tests hold them against the library's own on this machine.

template <class T, class... Format> std::string Library(T value, Format... format) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : "<error>";
}

template <class T, class... Format> std::string Portable(T value, Format... format) {
    std::array<char, 400> buffer{};
    const auto result =
        engine::PortableToChars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : "<error>";
}

template <class T> using BitsOf = std::conditional_t<std::same_as<T, float>, std::uint32_t, std::uint64_t>;

template <class T> std::vector<T> Samples() {
    std::vector<T> values = {0,
                             -0.0f,
                             1,
                             -1,
                             0.1f,
                             0.5f,
                             2.5f,
                             100000,
                             1e6f,
                             1e-5f,
                             1e-4f,
                             1e15f,
                             1e16f,
                             1e21f,
                             1e22f,
                             3.25f,
                             -7.125f,
                             0.3f,
                             1.0f / 3,
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::infinity(),
                             -std::numeric_limits<T>::infinity()};
    std::mt19937_64 random(7);
    for (int index = 0; index < 5000; ++index) {
        const T value = std::bit_cast<T>(static_cast<BitsOf<T>>(random()));
        if (!std::isnan(value))
            values.push_back(value);
    }
    // Amounts as the game shows them: whole numbers and hundredths over a wide range.
    for (int index = 0; index < 2000; ++index)
        values.push_back(static_cast<T>(static_cast<double>(random() % 100000) / 100.0 *
                                        std::pow(10.0, static_cast<int>(random() % 30) - 10)));
    return values;
}

template <class T> void ExpectSameText() {
    for (const T value : Samples<T>()) {
        ASSERT_EQ(Portable(value), Library(value))
            << "shortest of " << Library(value, std::chars_format::hex);
        ASSERT_EQ(Portable(value, std::chars_format::scientific),
                  Library(value, std::chars_format::scientific));
        ASSERT_EQ(Portable(value, std::chars_format::fixed), Library(value, std::chars_format::fixed));
        for (const int precision : {0, 1, 2, 6, 17}) {
            ASSERT_EQ(Portable(value, std::chars_format::fixed, precision),
                      Library(value, std::chars_format::fixed, precision));
            ASSERT_EQ(Portable(value, std::chars_format::scientific, precision),
                      Library(value, std::chars_format::scientific, precision));
        }
    }
}

TEST(NumberCharsTest, WritesTheLibrarysTextForDoubles) {
    ExpectSameText<double>();
}

TEST(NumberCharsTest, WritesTheLibrarysTextForFloats) {
    ExpectSameText<float>();
}

TEST(NumberCharsTest, ReportsATooSmallBuffer) {
    std::array<char, 3> buffer{};
    const auto result = engine::PortableToChars(buffer.data(), buffer.data() + buffer.size(), 12345.0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer.data() + buffer.size());
}

template <class T> void ExpectSameReading(const std::string& text) {
    T library = 42;
    T portable = 42;
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), library);
    const auto actual = engine::PortableFromChars(text.data(), text.data() + text.size(), portable);
    ASSERT_EQ(actual.ec, expected.ec) << "'" << text << "'";
    ASSERT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << "'" << text << "'";
    if (std::isnan(library))
        ASSERT_TRUE(std::isnan(portable)) << "'" << text << "'";
    else
        ASSERT_EQ(std::bit_cast<BitsOf<T>>(portable), std::bit_cast<BitsOf<T>>(library))
            << "'" << text << "'";
}

TEST(NumberCharsTest, ReadsLikeTheLibrary) {
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "-1.5",
                                            ".5",
                                            "-.5",
                                            "5.",
                                            "1e5",
                                            "1E-5",
                                            "1e",
                                            "1e+",
                                            "1e-x",
                                            "2.5e+3x",
                                            "",
                                            "-",
                                            ".",
                                            "-.",
                                            "+1",
                                            " 1",
                                            "e5",
                                            "inf",
                                            "-INF",
                                            "Infinity",
                                            "infinit",
                                            "nan",
                                            "NaN(1a_b)",
                                            "nan(",
                                            "1e400",
                                            "-1e400",
                                            "1e-400",
                                            "0e999",
                                            "0.000",
                                            "1e-45",
                                            "1e-39",
                                            "3.4028236e38",
                                            "0x10",
                                            "00012.50",
                                            "1,5",
                                            "12abc",
                                            "123456789012345678901234567890",
                                            "0.1000000000000000055511151231257827021181583404541015625"};
    for (const std::string& text : texts) {
        ExpectSameReading<double>(text);
        ExpectSameReading<float>(text);
    }
    for (const double value : Samples<double>())
        ExpectSameReading<double>(Library(value));
    for (const float value : Samples<float>())
        ExpectSameReading<float>(Library(value));
}

// The texts the number texts read back: up to 19 significant digits, plain or with an exponent, whole
// or with decimals, where a few double operations give the nearest value and past their reach.
TEST(NumberCharsTest, ReadsTheDigitsOfNumberTextsLikeTheLibrary) {
    std::vector<std::string> texts = {"1500000",
                                      "0.25",
                                      "1E+15",
                                      "1.234568E+07",
                                      "123456789012346000",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "4.2E+40",
                                      "9.9999899999999998E+74",
                                      "999999.995",
                                      "16777217",
                                      "16777219",
                                      "33554434",
                                      "0.1000000000000000055511151231257827",
                                      "1e+00005",
                                      "-12.5",
                                      "-0.000125",
                                      "000.00100"};
    // Sixteen digits whose nearest double is halfway between two floats while they are not: the float
    // is not the nearest double's.
    texts.insert(texts.end(), {"5.559206199645996e+01", "2.703464984893799e+01", "1.562269851565361e-01",
                               "6.446518702432513e-03", "3.231520165011128e+17", "5.370520160692492e+29"});
    // Halfway between two floats, exactly and a little to either side.
    for (const float value : {1.0f, 3.0f, 1e7f, 123456.7f, 1e-10f, 8e37f}) {
        const double half =
            (static_cast<double>(value) + static_cast<double>(std::nextafter(value, 1e38f))) / 2.0;
        for (const double near : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
            for (const int digits : {9, 15, 16, 17, 19}) {
                std::array<char, 64> text{};
                std::snprintf(text.data(), text.size(), "%.*e", digits - 1, near);
                texts.emplace_back(text.data());
            }
    }
    std::mt19937_64 random(11);
    for (int index = 0; index < 20000; ++index) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text = std::to_string(random() % 10'000'000'000'000'000'000ull).substr(0, digits);
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        if (point < digits)
            text.insert(static_cast<std::size_t>(point), ".");
        if (random() % 2 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 90) - 40);
        texts.push_back(random() % 4 == 0 ? "-" + text : text);
    }
    for (const std::string& text : texts) {
        ExpectSameReading<double>(text);
        ExpectSameReading<float>(text);
    }
}

} // namespace
