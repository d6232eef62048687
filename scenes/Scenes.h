#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// Puts the game root on the start scene's root object, before the singletons beside it.
using GameRootSetup = std::function<void(engine::GameObject& root)>;

// Registers the start scene (0: the game root and its singletons) and the farm scene (1: the menu
// canvas with the farm, the top bar and the panels), with the object templates they use.
void RegisterScenes(const GameRootSetup& addGameRoot);

// The builders behind the two scenes; each adds its scene's root objects to the world.
void BuildStartScene(const GameRootSetup& addGameRoot);
void BuildFarmScene();
