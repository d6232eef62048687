#include "economy/StartCheck.h"

#include "data/TableChecker.h"
#include "economy/SavedRanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <filesystem>

void StartCheck::Awake() {
    TableChecker::Require(std::filesystem::path(engine::Resources::Root()) / "Data");
    SavedRanges::Check();
}
