#include "engine/web/WebSession.h"

#include "engine/backend/SdlBackend.h"
#include "engine/core/Frame.h"
#include "engine/core/World.h"
#include "engine/run/GameLife.h"
#include "engine/web/DeferredRenderBackend.h"
#include "engine/web/WebPage.h"

#include <SDL.h>
#include <algorithm>
#include <emscripten.h>
#include <utility>

namespace engine {

namespace {

constexpr float MaxFrameTime = 0.1f;
constexpr double ConsoleDrawInterval = 250.0; // milliseconds
constexpr const char* PackagedAssets = "/assets";

WebSession* g_Current = nullptr;

} // namespace

WebSession::WebSession(Options options, AppInfo app, std::function<void()> registerGame)
    : m_Options(std::move(options)), m_App(std::move(app)), m_RegisterGame(std::move(registerGame)) {
    g_Current = this;
}

WebSession::~WebSession() {
    if (m_Started && !m_Finished)
        Finish();
    g_Current = nullptr;
}

WebSession* WebSession::Current() {
    return g_Current;
}

void WebSession::Start() {
    SetAssetRoot(m_Options, PackagedAssets);
    ApplyDeviceOptions(m_Options);
    try {
        m_Store = OpenSave(m_Options, std::string(SaveFolder) + "/" + m_App.m_Save.m_FileName);
    } catch (const StoreError& error) {
        WebPage::ReportFailure(error.what());
        return;
    }
    SaveStore::SetCurrent(m_Store.get());
    m_Exchange = std::make_unique<WebSaveExchange>(m_App.m_Command, [this] { ReloadOnNewSave(); });
    SaveExchange::SetCurrent(m_Exchange.get());
    // The page's canvas is drawn through WebGL, never by the processor into its pixels.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    m_Backend = CreateWindowBackend(0, 0, m_App.m_Title);
    StartGame(m_RegisterGame);
    m_Started = true;
    if (!m_Options.m_Script.empty()) {
        // The console owns time; the page only shows the last frame it ran.
        auto deferred = std::make_unique<DeferredRenderBackend>(std::move(m_Backend));
        m_Deferred = deferred.get();
        m_Backend = std::move(deferred);
        m_Console = std::make_unique<Console>(*m_Backend, m_ConsoleOutput);
        m_ReportedReady = true;
        WebPage::ReportReady();
    }
    m_LastFrame = emscripten_get_now();
    emscripten_set_main_loop(FrameCallback, 0, false);
}

void WebSession::FrameCallback() {
    if (g_Current != nullptr)
        g_Current->Frame();
}

void WebSession::Frame() {
    if (m_Finished)
        return;
    if (m_Deferred != nullptr) {
        // A frame drawn by the processor (a browser without a graphics card) takes long enough to slow
        // the console's commands down: a few a second are enough to watch it play.
        const double now = emscripten_get_now();
        if (now - m_LastFrame >= ConsoleDrawInterval) {
            m_LastFrame = now;
            m_Deferred->RenderIfDue();
        }
        return;
    }
    const double now = emscripten_get_now();
    const float deltaTime = std::clamp(static_cast<float>((now - m_LastFrame) / 1000.0), 0.0f, MaxFrameTime);
    m_LastFrame = now;
    if (!RunFrame(*m_Backend, deltaTime)) {
        Finish();
        return;
    }
    if (!m_ReportedReady) {
        m_ReportedReady = true;
        WebPage::ReportReady();
    }
}

std::string WebSession::RunConsoleLine(const std::string& line) {
    if (!m_Started)
        return "error: the game has not started";
    if (m_Finished)
        return "error: the game has ended";
    if (!m_Console)
        m_Console = std::make_unique<Console>(*m_Backend, m_ConsoleOutput);
    m_ConsoleOutput.str({});
    m_Console->Execute(line);
    std::string answer = m_ConsoleOutput.str();
    if (!answer.empty() && answer.back() == '\n')
        answer.pop_back();
    if (m_Console->Finished())
        Finish();
    return answer;
}

void WebSession::SetBackground(bool background) {
    if (!m_Started || m_Finished)
        return;
    World::Get().SetPaused(background);
    // Coming back starts the frame clock afresh: the time away is the game's to pay, not a frame's.
    m_LastFrame = emscripten_get_now();
    if (background)
        WebPage::SyncSaveFolder();
}

void WebSession::ReloadOnNewSave() {
    m_Finished = true;
    emscripten_cancel_main_loop();
    SaveStore::SetCurrent(nullptr);
    WebPage::SyncSaveFolderAndReload();
}

void WebSession::Finish() {
    m_Finished = true;
    emscripten_cancel_main_loop();
    EndGame(*m_Store);
    SaveStore::SetCurrent(nullptr);
    WebPage::SyncSaveFolder();
}

} // namespace engine
