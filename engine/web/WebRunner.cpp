#include "engine/run/CommandLine.h"
#include "engine/run/Runner.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebSession.h"

#include <emscripten.h>
#include <memory>
#include <string>
#include <vector>

// The web build's entry: the page's query string arrives as the command line; the game starts when the
// browser has loaded the save folder, and the page calls in for the console and for visibility.
namespace engine {

namespace {

std::unique_ptr<WebSession> g_Session;

void StartSession() {
    if (g_Session)
        g_Session->Start();
}

} // namespace

int RunGame(int argc, char** argv, const AppInfo& app, const std::function<void()>& registerGame) {
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
    std::string error;
    auto options = ParseCommandLine(arguments, error);
    if (!options) {
        WebPage::ReportFailure(error);
        return 2;
    }
    g_Session = std::make_unique<WebSession>(std::move(*options), app, registerGame);
    WebPage::MountSaveFolder(WebSession::SaveFolder, StartSession);
    return 0;
}

} // namespace engine

extern "C" {

// window.flockstead.console(line): the answer lines, joined by line breaks.
EMSCRIPTEN_KEEPALIVE const char* flockstead_console(const char* line) {
    static std::string answer;
    engine::WebSession* session = engine::WebSession::Current();
    answer = session ? session->RunConsoleLine(line) : "error: the game has not started";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void flockstead_set_background(int background) {
    if (engine::WebSession* session = engine::WebSession::Current())
        session->SetBackground(background != 0);
}
}
