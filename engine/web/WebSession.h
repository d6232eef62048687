#pragma once

#include "engine/console/Console.h"
#include "engine/core/Backend.h"
#include "engine/run/AppInfo.h"
#include "engine/run/CommandLine.h"
#include "engine/store/SaveStore.h"
#include "engine/web/WebSaveExchange.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace engine {

// The game in a web page: opens the save kept in the browser, shows the farm on the page's canvas and
// runs a frame at each of the browser's animation frames, or, when the page asks for the console to own
// time (--script), only through the console's "step" and "wait". The page reaches the console one line
// at a time and moves the app to the background and back as it is hidden and shown.
class DeferredRenderBackend;

class WebSession {
public:
    WebSession(Options options, AppInfo app, std::function<void()> registerGame);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Starts the game once the save folder is loaded; a store that cannot be opened is reported on the
    // page and left as it is.
    void Start();
    // Runs one console line; returns its answer lines joined by line breaks.
    std::string RunConsoleLine(const std::string& line);
    void SetBackground(bool background);

    static WebSession* Current();
    static constexpr const char* SaveFolder = "/save";

private:
    void Frame();
    void Finish();
    // A save taken in has replaced the old one: the old game stops at once, saving nothing more, and the
    // page loads again on the new save once the browser's storage holds it.
    void ReloadOnNewSave();
    static void FrameCallback();

    Options m_Options;
    AppInfo m_App;
    std::function<void()> m_RegisterGame;
    std::unique_ptr<SaveStore> m_Store;
    std::unique_ptr<WebSaveExchange> m_Exchange;
    std::unique_ptr<Backend> m_Backend;
    std::ostringstream m_ConsoleOutput;
    std::unique_ptr<Console> m_Console;
    DeferredRenderBackend* m_Deferred = nullptr; // the backend when the console owns time
    double m_LastFrame = 0.0;
    bool m_Started = false;
    bool m_Finished = false;
    bool m_ReportedReady = false;
};

} // namespace engine
