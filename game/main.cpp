#include "engine/run/Runner.h"
#include "game/Game.h"

namespace {

// The game's name in the window title and the usage text, and where an installed copy keeps its assets
// (set by the build). The save folder and file names are kept as they are: the saves already on
// players' machines are found there.
const engine::AppInfo Flockstead{"Flockstead",
                                 "flockstead",
                                 {"Flockstead", "Flockstead", "flockstead", "flockstead.db"},
                                 FLOCKSTEAD_INSTALLED_ASSETS};

} // namespace

int main(int argc, char** argv) {
    return engine::RunGame(argc, argv, Flockstead, Game::RegisterScenes);
}
