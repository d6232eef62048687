#pragma once

#include "engine/store/SaveStore.h"

#include <string>

// The check the console runs before its "put" stores a value: it refuses what the start would refuse,
// a value of another type than the key is saved as or outside the key's range, naming the key, the value
// and the range. Before the start has loaded the tables the level ranges come from, it checks and loads
// them as the start does.
std::string RefusedSaveValue(const std::string& key, const engine::StoredValue& value);
