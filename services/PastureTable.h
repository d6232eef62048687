#pragma once

#include "bus/Consts.h"

#include <array>
#include <cstddef>

// One number for each pasture of the farm (ids 1 to Consts::MaxAreaCount), read in constant time: every
// sheep reads its pasture's pace and phase times every frame. A pasture that was never given its number,
// or an id outside the farm, is an error rather than a zero.
class PastureTable {
public:
    void Set(int areaID, float value) {
        const std::size_t slot = Slot(areaID);
        m_Values[slot] = value;
        m_IsSet[slot] = true;
    }

    float At(int areaID) const {
        const std::size_t slot = Slot(areaID);
        if (!m_IsSet[slot])
            ThrowUnset(areaID);
        return m_Values[slot];
    }

private:
    static std::size_t Slot(int areaID) {
        if (areaID < 1 || areaID > Consts::MaxAreaCount)
            ThrowNoPasture(areaID);
        return static_cast<std::size_t>(areaID);
    }

    // Kept out of line so that the reads every sheep makes every frame stay small enough to inline.
    [[noreturn]] static void ThrowUnset(int areaID);
    [[noreturn]] static void ThrowNoPasture(int areaID);

    std::array<float, Consts::MaxAreaCount + 1> m_Values{};
    std::array<bool, Consts::MaxAreaCount + 1> m_IsSet{};
};
