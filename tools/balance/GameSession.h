#pragma once

#include "engine/console/Console.h"
#include "engine/core/Backend.h"
#include "engine/store/SaveStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

// One headless game in this process, driven through the automation console: a new save in a private
// folder, the balance tables of `tables` with the shipped art and sound, a fixed clock and a seed. The
// engine's world is one per process, so there is one session per process.
class GameSession {
public:
    GameSession(const std::filesystem::path& tables, std::uint32_t seed, double startClock, float frameTime);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs a command that prints nothing; throws std::runtime_error when it fails.
    void Do(const std::string& command);
    // Runs a command; false when it failed (the object is missing or takes no touches).
    bool Try(const std::string& command);
    // The one line a query prints; throws when it fails.
    std::string Ask(const std::string& query);
    // A saved number by key, or `fallback` while the key is missing.
    double Number(const std::string& key, double fallback);
    bool Active(const std::string& path);
    // The same, telling whether the object exists.
    bool Active(const std::string& path, bool& exists);

    // Runs frames for `seconds` of game time.
    void Play(double seconds);
    // Leaves the app for `seconds` and comes back.
    void Leave(double seconds);
    // Game time since the start.
    double Elapsed() const;

private:
    std::string Run(const std::string& command, bool& ok);

    std::filesystem::path m_Folder;
    engine::HeadlessBackend m_Backend;
    std::unique_ptr<engine::SaveStore> m_Store;
    std::ostringstream m_Output;
    std::unique_ptr<engine::Console> m_Console;
    double m_StartClock = 0.0;
};
