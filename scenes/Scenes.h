#pragma once

// Registers the start scene (0: the game root and its singletons) and the farm scene (1: the menu
// canvas with the farm, the top bar and the panels), with the object templates they use.
void RegisterScenes();

// The builders behind the two scenes; each adds its scene's root objects to the world.
void BuildStartScene();
void BuildFarmScene();
