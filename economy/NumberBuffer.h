#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

// A number's text written into memory of its own, so that writing it never asks the heap: room for the
// longest text of any double in any of the game's number formats (all the digits of the largest
// double, or of the exact value of the smallest one).
class NumberBuffer {
public:
    static constexpr std::size_t Capacity = 1200;

    void Clear() { m_Size = 0; }
    void Append(char c) {
        Reserve(1);
        m_Chars[m_Size++] = c;
    }
    void Append(std::string_view text) {
        Reserve(text.size());
        text.copy(m_Chars.data() + m_Size, text.size());
        m_Size += text.size();
    }
    // Drops the text from `size` on.
    void Truncate(std::size_t size) { m_Size = size < m_Size ? size : m_Size; }
    std::size_t Size() const { return m_Size; }
    std::string_view View() const { return {m_Chars.data(), m_Size}; }

private:
    void Reserve(std::size_t more) const {
        if (more > Capacity - m_Size)
            throw std::length_error("a number text longer than its buffer");
    }

    std::array<char, Capacity> m_Chars;
    std::size_t m_Size = 0;
};
