#pragma once

// Runs the real game binary headless on a save file with a console script, as a player's device would
// start it, and collects what it printed.
#include "tests/engine/FileBytes.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace reliability {

using file_bytes::ReadBytes;
using file_bytes::WriteBytes;

// A new, empty folder under the temporary folder, unique to this process and this call.
inline std::filesystem::path FreshFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

struct Outcome {
    int m_Status = -1; // the exit status, -1 when the game did not exit normally
    std::string m_Out;
    std::string m_Err;
};

// Starts the game with the device clock at `now` and runs `script`, going on past failing commands;
// output goes through files in `folder`, so a long dump cannot fill a pipe. `extra` arguments follow.
inline Outcome RunGame(const std::filesystem::path& folder, const std::filesystem::path& save, long long now,
                       const std::string& script, const std::vector<std::string>& extra = {}) {
    const auto scriptFile = folder / "script.txt";
    const auto out = folder / "out.txt";
    const auto err = folder / "err.txt";
    WriteBytes(scriptFile, script);
    std::vector<std::string> arguments = {
        FLOCKSTEAD_BINARY, "--headless",        "--save",      save.string(), "--now", std::to_string(now),
        "--script",        scriptFile.string(), "--keep-going"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        outcome.m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.m_Out = ReadBytes(out);
    outcome.m_Err = ReadBytes(err);
    return outcome;
}

} // namespace reliability
