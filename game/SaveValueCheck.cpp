#include "game/SaveValueCheck.h"

#include "data/StaticData.h"
#include "data/TableChecker.h"
#include "economy/SavedRanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <exception>
#include <filesystem>

// The level ranges come from the game's tables once the start has loaded them; before, from the tables
// the start will load, checked and read as it reads them.
std::string RefusedSaveValue(const std::string& key, const engine::StoredValue& value) {
    try {
        if (const StaticData* loaded = StaticData::Instance())
            return SavedRanges::Refusal(key, value, *loaded);
        TableChecker::Require(std::filesystem::path(engine::Resources::Root()) / "Data");
        StaticData tables;
        tables.LoadAll();
        return SavedRanges::Refusal(key, value, tables);
    } catch (const std::exception& error) {
        return std::string("the tables that hold the saved ranges do not load: ") + error.what();
    }
}
