#include "engine/run/Runner.h"
#include "game/Game.h"

namespace {

// The game's name in the window title and the usage text. The save folder and file names are kept as
// they are: the saves already on players' machines are found there.
const engine::AppInfo Flockstead{
    "Flockstead", "flockstead", {"Flockstead", "Flockstead", "flockstead", "flockstead.db"}};

} // namespace

int main(int argc, char** argv) {
    return engine::RunGame(argc, argv, Flockstead, Game::RegisterScenes);
}
