#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

// The way-points of one walk of a sheep, kept in the sheep itself: a sheep reads its path once a leg,
// seconds after it last did, and a block of its own on the heap would have left the cache by then. A
// farm lane has two.
class WayPoints {
public:
    static constexpr std::size_t Capacity = 4;

    WayPoints() = default;
    WayPoints(std::initializer_list<engine::Vec2> points) {
        if (points.size() > Capacity)
            throw std::invalid_argument("a sheep's walk has at most 4 way-points, not " +
                                        std::to_string(points.size()));
        for (const engine::Vec2 point : points)
            m_Points[m_Size++] = point;
    }

    std::size_t Size() const { return m_Size; }
    engine::Vec2 operator[](std::size_t index) const { return m_Points[index]; }

private:
    std::array<engine::Vec2, Capacity> m_Points{};
    std::uint8_t m_Size = 0;
};
