#include "engine/run/Runner.h"
#include "game/Game.h"

int main(int argc, char** argv) {
    return engine::RunGame(argc, argv, Game::RegisterScenes);
}
