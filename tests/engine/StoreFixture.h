#pragma once

#include "engine/store/SaveStore.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder for one test's save files.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_Folder = fs::temp_directory_path() /
                   ("flockstead-save-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        engine::SaveStore::SetCurrent(nullptr);
    }
    void TearDown() override {
        engine::SaveStore::SetCurrent(nullptr);
        fs::remove_all(m_Folder);
    }
    fs::path StorePath() const { return m_Folder / "save.db"; }

    fs::path m_Folder;
};

// Another connection on the same file, as another program (or damage) would open it.
class RawDb {
public:
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &m_Db); }
    ~RawDb() { sqlite3_close(m_Db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs the statements; a failure fails the test with SQLite's message. Returns whether they ran.
    bool Exec(const std::string& sql) {
        char* error = nullptr;
        const int code = sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        EXPECT_EQ(code, SQLITE_OK) << sql << ": " << message;
        return code == SQLITE_OK;
    }

    // The keys stored under `key` as this connection sees the file now (0 or 1).
    int Count(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_Db, "SELECT count(*) FROM kv WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

    // The double stored under `key` as this connection sees the file now; NaN when there is none.
    double Double(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_Db, "SELECT value FROM kv WHERE key = ?1 AND type = 2", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        double value = std::numeric_limits<double>::quiet_NaN();
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const std::int64_t bits = sqlite3_column_int64(statement, 0);
            std::memcpy(&value, &bits, sizeof value);
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* m_Db = nullptr;
};

// Runs `body` in a child process and returns the text it wrote to `out` (its file descriptor) before it
// ended; `exitStatus` gets its exit status.
inline std::string RunInChild(const std::function<void(int out)>& body, int* exitStatus = nullptr) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        body(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (exitStatus != nullptr) {
        *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return text;
}

// Runs `step(store, n)` for n = after + 1, after + 2, ... without pause in a child process on the store
// at `path` (the current store there), the child reporting each finished step; kills it once `steps`
// were reported, so the kill lands anywhere: inside a commit, between commits, during a checkpoint.
// Returns the last step reported.
inline std::int64_t KillDuringSteps(const fs::path& path, std::int64_t after, int steps,
                                    const std::function<void(engine::SaveStore&, std::int64_t)>& step) {
    int acks[2];
    if (pipe(acks) != 0) {
        ADD_FAILURE() << "no pipe";
        return after;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(acks[0]);
        try {
            engine::SaveStore store(path.string());
            engine::SaveStore::SetCurrent(&store);
            for (std::int64_t next = after + 1;; ++next) {
                step(store, next);
                if (write(acks[1], &next, sizeof next) != sizeof next)
                    _exit(1);
            }
        } catch (...) {
            _exit(1);
        }
    }
    close(acks[1]);
    std::int64_t reported = after;
    for (int got = 0; child > 0 && got < steps; ++got)
        if (read(acks[0], &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) {
            ADD_FAILURE() << "the child stopped after " << got << " steps";
            break;
        }
    close(acks[0]);
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return after;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child was killed";
    return reported;
}

inline void WriteText(int out, const std::string& text) {
    if (write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(1);
    }
}

// What opening the store at `path` gives: "opened", or the StoreError's message.
inline std::string TryOpen(const fs::path& path) {
    try {
        engine::SaveStore store(path.string());
        return "opened";
    } catch (const engine::StoreError& error) {
        return error.what();
    }
}

} // namespace store_test
