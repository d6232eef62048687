#pragma once

#include "engine/store/SaveStore.h"

#include <string>

namespace engine {

// What the engine shows and stores under the game's own name.
struct AppInfo {
    std::string m_Title;   // the window title
    std::string m_Command; // the program's name in the usage text
    SaveLocation m_Save;   // where the save file goes when no --save is given
    // An installed copy's asset folder, relative to the executable's folder; used when no --assets is
    // given and no "assets" folder lies beside the executable.
    std::string m_InstalledAssets;
};

} // namespace engine
