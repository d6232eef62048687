#pragma once

#include <charconv>
#include <concepts>
#include <system_error>

namespace engine {

// std::to_chars and std::from_chars for every arithmetic type, giving the same text and the same values
// on every standard library. Where the library has no floating-point overloads, the portable ones
// below stand in for them; elsewhere they are the library's own.
#if defined(__cpp_lib_to_chars)
inline constexpr bool LibraryHasFloatingCharConv = true;
#else
inline constexpr bool LibraryHasFloatingCharConv = false;
#endif

// The shortest text that reads back as the same value (plain: fixed or scientific, whichever is
// shorter, fixed on a tie; or in the given format), or exactly `precision` digits as printf would.
std::to_chars_result PortableToChars(char* first, char* last, double value);
std::to_chars_result PortableToChars(char* first, char* last, float value);
std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result PortableToChars(char* first, char* last, double value, std::chars_format format,
                                     int precision);
std::to_chars_result PortableToChars(char* first, char* last, float value, std::chars_format format,
                                     int precision);
// Reads a decimal number (no leading spaces or '+'; "inf", "infinity" and "nan" in any case), rounded
// to the nearest value; out of range (value untouched) when it overflows or underflows to zero.
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);

template <class T, class... Format>
std::to_chars_result ToChars(char* first, char* last, T value, Format... format) {
    if constexpr (std::floating_point<T> && !LibraryHasFloatingCharConv)
        return PortableToChars(first, last, value, format...);
    else
        return std::to_chars(first, last, value, format...);
}

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::floating_point<T> && !LibraryHasFloatingCharConv)
        return PortableFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

} // namespace engine
