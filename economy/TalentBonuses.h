#pragma once

#include <cstddef>
#include <vector>

// The bonus of every talent at its bought level, as a fraction (0 while the talent is not bought),
// indexed by talent ID - 1. The formulas read the set made current by its owner.
class TalentBonuses {
public:
    std::vector<float> Bonuses;

    // Reads every talent's saved level and takes its bonus from the talent table.
    void Load();
    // Sets talent `index` to its bonus at `level`; a level the table lacks, or a talent that was not
    // loaded, is a DataError.
    void SetLevel(int index, int level);
    // Bonus `index`; one past the loaded talents is a DataError.
    float Bonus(std::size_t index) const;

    // The set the formulas read, or nullptr while no owner has made one current.
    static const TalentBonuses* Current();
    static void SetCurrent(const TalentBonuses* bonuses);
};
