#pragma once

#include <string>

namespace engine {

// What the web build asks of the page it runs in: the save folder persisted to the browser's
// IndexedDB, files handed to the player and taken from them, and the page's own notices (ready, failed).
class WebPage {
public:
    // Mounts `folder` on IndexedDB and loads what the browser kept; calls `loaded` once it is there.
    // From then on every change to the folder's files reaches IndexedDB within a second, and at once when
    // the page is hidden or closed.
    static void MountSaveFolder(const std::string& folder, void (*loaded)());
    // Writes the save folder to IndexedDB now.
    static void SyncSaveFolder();
    // Writes the save folder to IndexedDB, then loads the page again (the game starts on what was written).
    static void SyncSaveFolderAndReload();
    // Offers the file at `path` to the player as a download named `name`, and removes it.
    static void Download(const std::string& path, const std::string& name);
    // Lets the player choose a file; once one is chosen, its bytes are written to `target` and `picked`
    // is called (later, between frames). A player who chooses nothing hears nothing. The browser opens
    // its picker only during a tap: asked at another time, the page first shows `prompt` as a button.
    static void PickFile(const std::string& target, const std::string& prompt, void (*picked)());
    // window.flockstead.ready resolves.
    static void ReportReady();
    // The page shows the message in place of the game, and window.flockstead.ready rejects with it.
    static void ReportFailure(const std::string& message);
};

} // namespace engine
