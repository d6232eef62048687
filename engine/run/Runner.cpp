#include "engine/run/Runner.h"

#include "engine/backend/SdlBackend.h"
#include "engine/console/Console.h"
#include "engine/core/Backend.h"
#include "engine/core/Frame.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/World.h"
#include "engine/run/CommandLine.h"
#include "engine/run/GameLife.h"
#include "engine/store/SaveStore.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace engine {

namespace {

constexpr int DefaultHeadlessWidth = 1080;
constexpr int DefaultHeadlessHeight = 1920;
constexpr float MaxFrameTime = 0.1f;
constexpr std::chrono::duration<double> TargetFrame{1.0 / 60.0};

// Clears the game's store when the run ends, however it ends.
class CurrentStore {
public:
    explicit CurrentStore(SaveStore& store) { SaveStore::SetCurrent(&store); }
    ~CurrentStore() { SaveStore::SetCurrent(nullptr); }
    CurrentStore(const CurrentStore&) = delete;
    CurrentStore& operator=(const CurrentStore&) = delete;
};

void ApplyPlatform(const Options& options) {
    Platform& platform = Platform::Get();
    if (options.m_ScreenWidth > 0)
        platform.SetScreenSize(options.m_ScreenWidth, options.m_ScreenHeight);
    else if (options.m_Headless)
        platform.SetScreenSize(DefaultHeadlessWidth, DefaultHeadlessHeight);
    ApplyDeviceOptions(options);
}

std::unique_ptr<Backend> MakeBackend(const Options& options, const AppInfo& app) {
    if (options.m_Headless)
        return std::make_unique<HeadlessBackend>();
    // Without --screen (0 x 0) the window picks a portrait size that fits the display.
    return CreateWindowBackend(options.m_ScreenWidth, options.m_ScreenHeight, app.m_Title);
}

// Frames in real time until the player closes the window.
void RunRealTime(Backend& backend) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        const auto frameStart = Clock::now();
        const float elapsed = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (!RunFrame(backend, std::clamp(elapsed, 0.0f, MaxFrameTime)))
            return;
        const auto spent = Clock::now() - frameStart;
        if (spent < TargetFrame)
            std::this_thread::sleep_for(TargetFrame - spent);
    }
}

int RunScript(Backend& backend, const std::string& script, bool keepGoing) {
    Console console(backend, std::cout);
    console.SetKeepGoing(keepGoing);
    if (script == "-")
        return console.Run(std::cin);
    std::ifstream file(script);
    return console.Run(file);
}

int Run(const Options& options, const AppInfo& app, const std::function<void()>& registerGame) {
    if (!options.m_Script.empty() && options.m_Script != "-" && !std::ifstream(options.m_Script)) {
        std::cerr << "error: cannot read the script '" << options.m_Script << "'\n";
        return 1;
    }
    SetAssetRoot(options, Resources::DefaultRoot(app.m_InstalledAssets));
    ApplyPlatform(options);
    std::unique_ptr<SaveStore> store;
    try {
        store = OpenSave(options, SaveStore::DefaultPath(app.m_Save));
    } catch (const StoreError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    CurrentStore current(*store);
    // A save taken in replaces the old game's state with a fresh start on it, between frames.
    FolderSaveExchange exchange(std::filesystem::path(store->Path()).parent_path().string(), app.m_Command,
                                [&registerGame] {
                                    World::Reset();
                                    Resources::ClearTemplates();
                                    StartGame(registerGame);
                                });
    SaveExchange::SetCurrent(&exchange);
    std::unique_ptr<Backend> backend = MakeBackend(options, app);
    StartGame(registerGame);
    int status = 0;
    if (options.m_Script.empty())
        RunRealTime(*backend);
    else
        status = RunScript(*backend, options.m_Script, options.m_KeepGoing);
    EndGame(*store);
    return status;
}

} // namespace

int RunGame(int argc, char** argv, const AppInfo& app, const std::function<void()>& registerGame) {
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
    std::string error;
    const auto options = ParseCommandLine(arguments, error);
    if (!options) {
        std::cerr << "error: " << error << '\n' << Usage(app.m_Command);
        return 2;
    }
    try {
        return Run(*options, app, registerGame);
    } catch (const std::exception& exception) {
        std::cerr << "error: " << exception.what() << '\n';
        return 1;
    }
}

} // namespace engine
