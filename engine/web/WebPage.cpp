#include "engine/web/WebPage.h"

#include <emscripten.h>

namespace {

using LoadedCallback = void (*)();
using PickedCallback = void (*)();

// clang-format off
EM_JS(void, MountSaveFolderJs, (const char* folder, LoadedCallback loaded), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    // A sync runs once the one before it has ended; a change made meanwhile waits for the next. What
    // waits for a sync hears of the first one that started after it asked.
    let syncing = false;
    let again = false;
    let written = "";
    let waiting = [];
    const stamp = () => {
        let text = "";
        for (const name of FS.readdir(path)) {
            if (name === "." || name === "..") continue;
            const stat = FS.stat(path + "/" + name);
            text += name + ":" + stat.size + ":" + stat.mtime.getTime() + ";";
        }
        return text;
    };
    const sync = (then) => {
        if (then) waiting.push(then);
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        const current = stamp();
        const told = waiting;
        waiting = [];
        FS.syncfs(false, (error) => {
            syncing = false;
            if (error) console.error("the save could not be written to the browser's storage", error);
            else written = current;
            if (again) {
                again = false;
                sync();
            }
            for (const done of told) done(error);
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

EM_JS(void, SyncSaveFolderAndReloadJs, (), {
    const reload = () => location.reload();
    if (Module.flocksteadSyncSave) Module.flocksteadSyncSave(reload);
    else reload();
});

EM_JS(void, DownloadJs, (const char* path, const char* name), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    FS.unlink(file);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.sqlite3" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});

// One hidden file input serves every pick; its last choice is cleared so the same file can be chosen
// again. The picker opens only while the page counts a tap as recent: when the request comes later (a
// slow frame, a browser that counts strictly, the console), the page shows the prompt as a button over
// the game, and its tap opens the picker; a tap beside it gives up the pick.
EM_JS(void, PickFileJs, (const char* target, const char* prompt, PickedCallback picked), {
    const path = UTF8ToString(target);
    const label = UTF8ToString(prompt);
    let input = document.getElementById("flockstead-import");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "flockstead-import";
        input.style.display = "none";
        document.body.appendChild(input);
    }
    const asking = document.getElementById("flockstead-pick");
    if (asking) asking.remove();
    input.onchange = () => {
        const left = document.getElementById("flockstead-pick");
        if (left) left.remove();
        const file = input.files && input.files[0];
        input.value = "";
        if (!file) return;
        file.arrayBuffer().then((buffer) => {
            FS.writeFile(path, new Uint8Array(buffer));
            getWasmTableEntry(picked)();
        }, (error) => console.error("the chosen file could not be read", error));
    };
    if (!navigator.userActivation || navigator.userActivation.isActive) {
        input.click();
        return;
    }
    const cover = document.createElement("div");
    cover.id = "flockstead-pick";
    cover.style.cssText = "position:fixed;inset:0;display:flex;align-items:center;justify-content:center;" +
        "background:rgba(0,0,0,0.45);z-index:10;touch-action:none";
    const button = document.createElement("button");
    button.textContent = label;
    button.style.cssText = "font:600 22px sans-serif;padding:18px 32px;border:0;border-radius:14px;" +
        "background:#fff7e0;color:#4a2c10;box-shadow:0 4px 0 #b07a3c";
    cover.appendChild(button);
    cover.addEventListener("click", (event) => {
        cover.remove();
        if (event.target === button) input.click();
    });
    document.body.appendChild(cover);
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

void WebPage::SyncSaveFolderAndReload() {
    SyncSaveFolderAndReloadJs();
}

void WebPage::Download(const std::string& path, const std::string& name) {
    DownloadJs(path.c_str(), name.c_str());
}

void WebPage::PickFile(const std::string& target, const std::string& prompt, void (*picked)()) {
    PickFileJs(target.c_str(), prompt.c_str(), picked);
}

void WebPage::ReportReady() {
    ReportReadyJs();
}

void WebPage::ReportFailure(const std::string& message) {
    ReportFailureJs(message.c_str());
}

} // namespace engine
