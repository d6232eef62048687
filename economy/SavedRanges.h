#pragma once

#include "engine/store/SaveStore.h"

#include <cstdint>
#include <string>
#include <vector>

class StaticData;

// The type and the range of every saved value, and the check at start that holds the save to them. A
// value out of its range stops the start before anything is written, so a damaged save is never played
// on (nor written over).
class SavedRanges {
public:
    enum class Kind { Int, Long, Double, Bool };

    // One saved key: its type and its lowest and highest value (both allowed; a bool has no range).
    struct Range {
        std::string m_Key;
        Kind m_Kind = Kind::Int;
        double m_Lowest = 0.0;
        double m_Highest = 0.0;
    };

    // The largest coin, wool, gem or experience amount: the amount text has units up to "tt" (10^72), so
    // every amount below 10^75 shows as at most "999.9tt", and a sum or a sale of two such amounts is
    // still far from the largest double.
    static constexpr double AmountCeiling = 1e75;
    // Saved times are Unix seconds of a device clock from the year -5000 or so to 9999, plus at most a day
    // (the daily boundary). The difference of any two such times, plus any of the game's durations, is far
    // inside 64-bit seconds.
    static constexpr double TimeLimit = 253402300799.0 + 86400.0;

    // Every saved key (one per id of the per-id keys) with its range; the level ranges come from the
    // tables given, or from the loaded ones.
    static std::vector<Range> All(const StaticData& tables);
    static std::vector<Range> All();
    // Reads every saved key that is present with its type and checks it against its range. Throws
    // engine::StoreError naming the save file, the key, the value and the range; writes nothing.
    static void Check();
    // Why the start would refuse `value` under `key` (its type, or its range with the key and the value),
    // or empty when it would accept it; a key that is not saved by the game is never refused.
    static std::string Refusal(const std::string& key, const engine::StoredValue& value,
                               const StaticData& tables);
};
