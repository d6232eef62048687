#include "engine/web/WebPage.h"

#include <emscripten.h>

namespace {

using LoadedCallback = void (*)();

// clang-format off
EM_JS(void, MountSaveFolderJs, (const char* folder, LoadedCallback loaded), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    // A sync runs once the one before it has ended; a change made meanwhile waits for the next.
    let syncing = false;
    let again = false;
    let written = "";
    const stamp = () => {
        let text = "";
        for (const name of FS.readdir(path)) {
            if (name === "." || name === "..") continue;
            const stat = FS.stat(path + "/" + name);
            text += name + ":" + stat.size + ":" + stat.mtime.getTime() + ";";
        }
        return text;
    };
    const sync = () => {
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        const current = stamp();
        FS.syncfs(false, (error) => {
            syncing = false;
            if (error) console.error("the save could not be written to the browser's storage", error);
            else written = current;
            if (again) {
                again = false;
                sync();
            }
        });
    };
    Module.flocksteadSyncSave = sync;
    FS.syncfs(true, (error) => {
        if (error) console.error("the browser's storage could not be read", error);
        written = stamp();
        setInterval(() => { if (stamp() !== written) sync(); }, 250);
        const leave = () => { if (stamp() !== written) sync(); };
        document.addEventListener("visibilitychange", () => { if (document.hidden) leave(); });
        window.addEventListener("pagehide", leave);
        getWasmTableEntry(loaded)();
    });
});

EM_JS(void, SyncSaveFolderJs, (), {
    if (Module.flocksteadSyncSave) Module.flocksteadSyncSave();
});

EM_JS(void, ReportReadyJs, (), {
    if (Module.onFlocksteadReady) Module.onFlocksteadReady();
});

EM_JS(void, ReportFailureJs, (const char* message), {
    if (Module.onFlocksteadFailure) Module.onFlocksteadFailure(UTF8ToString(message));
});
// clang-format on

} // namespace

namespace engine {

void WebPage::MountSaveFolder(const std::string& folder, void (*loaded)()) {
    MountSaveFolderJs(folder.c_str(), loaded);
}

void WebPage::SyncSaveFolder() {
    SyncSaveFolderJs();
}

void WebPage::ReportReady() {
    ReportReadyJs();
}

void WebPage::ReportFailure(const std::string& message) {
    ReportFailureJs(message.c_str());
}

} // namespace engine
