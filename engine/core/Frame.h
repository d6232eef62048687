#pragma once

namespace engine {

class Backend;

// One frame on a backend, its saves committed together as it ends: pumps its input, advances a fixed device
// clock by deltaTime, steps the world unless the app is paused, starts what the frame built and draws;
// then, past the frame's commit, the save exchange does what the frame asked of it. False, with nothing
// stepped or drawn, once the player asked to close the game.
bool RunFrame(Backend& backend, float deltaTime);

} // namespace engine
