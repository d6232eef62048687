#include "data/TableCheck.h"

#include "data/TableChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <filesystem>

void TableCheck::Awake() {
    TableChecker::Require(std::filesystem::path(engine::Resources::Root()) / "Data");
}
