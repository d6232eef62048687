#include "tools/balance/GameSession.h"

#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/SaveValueCheck.h"

#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 1920;

// An asset folder that holds `tables` as its Data and the shipped art and sound beside it.
void LinkAssets(const std::filesystem::path& folder, const std::filesystem::path& tables) {
    const std::filesystem::path shipped = engine::Resources::DefaultRoot();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "Data")
            std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());
    std::filesystem::create_directory_symlink(std::filesystem::absolute(tables), folder / "Data");
}

} // namespace

GameSession::GameSession(const std::filesystem::path& tables, std::uint32_t seed, double startClock,
                         float frameTime)
    : m_Folder(std::filesystem::temp_directory_path() /
               ("flockstead-balance-" + std::to_string(::getpid()) + "-" + std::to_string(seed))) {
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder / "assets");
    LinkAssets(m_Folder / "assets", tables);
    engine::Resources::SetRoot((m_Folder / "assets").string());
    engine::Platform& platform = engine::Platform::Get();
    platform.SetScreenSize(ScreenWidth, ScreenHeight);
    platform.SetSystemLanguage("English");
    platform.SetLogSink([](const std::string&) {});
    platform.Seed(seed);
    platform.FixClock(startClock);
    m_StartClock = startClock;
    m_Store = std::make_unique<engine::SaveStore>((m_Folder / "save.db").string());
    engine::SaveStore::SetCurrent(m_Store.get());
    m_Console = std::make_unique<engine::Console>(m_Backend, m_Output);
    engine::Console::SetValueCheck(RefusedSaveValue);
    Game::RegisterScenes();
    engine::World::Get().LoadScene(0);
    Do("step 2");
    Do("frametime " + std::to_string(frameTime));
}

GameSession::~GameSession() {
    engine::World::Get().Shutdown();
    engine::SaveStore::SetCurrent(nullptr);
    m_Store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

std::string GameSession::Run(const std::string& command, bool& ok) {
    m_Output.str("");
    ok = m_Console->Execute(command);
    std::string text = m_Output.str();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void GameSession::Do(const std::string& command) {
    bool ok = false;
    const std::string output = Run(command, ok);
    if (!ok)
        throw std::runtime_error(command + ": " + output);
}

bool GameSession::Try(const std::string& command) {
    bool ok = false;
    Run(command, ok);
    return ok;
}

std::string GameSession::Ask(const std::string& query) {
    bool ok = false;
    std::string output = Run(query, ok);
    if (!ok)
        throw std::runtime_error(query + ": " + output);
    return output;
}

double GameSession::Number(const std::string& key, double fallback) {
    const std::string value = Ask("get " + key);
    if (value == "missing")
        return fallback;
    if (value == "true" || value == "false")
        return value == "true" ? 1.0 : 0.0;
    return std::stod(value);
}

bool GameSession::Active(const std::string& path) {
    bool exists = false;
    return Active(path, exists);
}

bool GameSession::Active(const std::string& path, bool& exists) {
    const std::string answer = Run("active " + path, exists);
    return exists && answer == "true";
}

void GameSession::Play(double seconds) {
    Do("wait " + std::to_string(seconds));
}

void GameSession::Leave(double seconds) {
    Do("pause");
    Do("wait " + std::to_string(seconds));
    Do("resume");
}

double GameSession::Elapsed() const {
    return engine::Platform::Get().NowSeconds() - m_StartClock;
}
