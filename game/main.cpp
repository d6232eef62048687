#include "engine/backend/Runner.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    return engine::RunGame(argc, argv, RegisterScenes);
}
