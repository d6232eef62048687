#include "engine/console/Console.h"
#include "engine/run/Runner.h"
#include "game/Game.h"
#include "game/SaveValueCheck.h"

namespace {

// The game's name in the window title and the usage text, and where an installed copy keeps its assets
// (set by the build). The save folder and file names are kept as they are: the saves already on
// players' machines are found there.
const engine::AppInfo Flockstead{"Flockstead",
                                 "flockstead",
                                 {"Flockstead", "Flockstead", "flockstead", "flockstead.db"},
                                 FLOCKSTEAD_INSTALLED_ASSETS};

} // namespace

// The console stores only values the game's start accepts.
int main(int argc, char** argv) {
    engine::Console::SetValueCheck(RefusedSaveValue);
    return engine::RunGame(argc, argv, Flockstead, Game::RegisterScenes);
}
