#pragma once

#include "engine/run/CommandLine.h"
#include "engine/store/SaveStore.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What the window, the script and the web page do alike to start the game and to end it.

// Applies what the command line says of the device: its language, the random seed and a fixed clock.
void ApplyDeviceOptions(const Options& options);
// Points the resources at --assets, or else at `defaultRoot`.
void SetAssetRoot(const Options& options, const std::string& defaultRoot);
// Opens the save named by --save, or else the one at `defaultPath`. Throws StoreError.
std::unique_ptr<SaveStore> OpenSave(const Options& options, const std::string& defaultPath);
// Registers the game's scenes through `registerGame` and asks for scene 0 (the first frame builds it).
void StartGame(const std::function<void()>& registerGame);
// The player leaves: the app's leave notices run (the game stores its exit time there), what they save
// is committed together, and the log is folded into the save file.
void EndGame(SaveStore& store);

} // namespace engine
