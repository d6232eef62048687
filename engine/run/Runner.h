#pragma once

#include "engine/run/AppInfo.h"

#include <functional>

namespace engine {

// Runs the game `app`: parses the command line, opens the store, picks the backend, registers the
// game's scenes through `registerGame`, loads scene 0 and runs frames (real time in the window, or
// driven by the automation console's script). Returns the process exit status.
int RunGame(int argc, char** argv, const AppInfo& app, const std::function<void()>& registerGame);

} // namespace engine
