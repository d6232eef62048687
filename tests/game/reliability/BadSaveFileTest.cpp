// The real game started on a save file it cannot use: it says what is wrong and where the file is, exits
// with status 1 and leaves the file exactly as it was, rather than starting a new game over it.
#include "engine/store/SaveStore.h"
#include "tests/engine/StoreFixture.h"
#include "tests/game/reliability/GameProcess.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using reliability::Outcome;
using reliability::ReadBytes;
using reliability::RunGame;
using reliability::WriteBytes;
using store_test::RawDb;

namespace {

class BadSaveFileTest : public store_test::StoreFixture {
protected:
    fs::path SavePath() const { return m_Folder / "flockstead.db"; }

    // A save of a game in progress, spread over several pages of the file.
    void WriteGameInProgress() const {
        engine::SaveStore store(SavePath().string());
        store.Save("Coin", 98765.0);
        store.Save("GameLevel", std::int32_t{12});
        for (int id = 1; id <= 15; ++id)
            store.Save("AreaLevel" + std::to_string(id), std::int32_t{id});
        for (int i = 0; i < 300; ++i)
            store.Save("Padding" + std::to_string(i), std::int64_t{i});
    }

    // The game refused the file: status 1, an "error: " line naming the file and `fragment`, and no game
    // played over it.
    void ExpectRefusal(const Outcome& outcome, const std::string& fragment) const {
        EXPECT_EQ(outcome.m_Status, 1) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find("error: "), std::string::npos) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find(SavePath().string()), std::string::npos) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find(fragment), std::string::npos) << outcome.m_Err;
        EXPECT_EQ(outcome.m_Out.find("98765"), std::string::npos) << "the game went on: " << outcome.m_Out;
    }

    // ... and the file is byte for byte as it was.
    void ExpectRefusedUntouched(const std::string& fragment) const {
        const std::string before = ReadBytes(SavePath());
        ExpectRefusal(RunGame(m_Folder, SavePath(), 1700000000, "step 120\nget Coin\nquit\n"), fragment);
        EXPECT_TRUE(ReadBytes(SavePath()) == before) << "the save file was changed";
    }
};

TEST_F(BadSaveFileTest, DamagedFilesAreRefusedUntouched) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
        const char* Fragment;
    };
    const Case cases[] = {
        {"truncated to half",
         [](const fs::path& p) { WriteBytes(p, ReadBytes(p).substr(0, ReadBytes(p).size() / 2)); },
         "is damaged"},
        {"truncated inside the header", [](const fs::path& p) { WriteBytes(p, ReadBytes(p).substr(0, 40)); },
         "is damaged"},
        {"filled with garbage",
         [](const fs::path& p) { WriteBytes(p, std::string(ReadBytes(p).size(), '\x9c')); }, "is damaged"},
        {"another game's text save", [](const fs::path& p) { WriteBytes(p, "{\"coins\": 98765}\n"); },
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        WriteGameInProgress();
        c.Damage(SavePath());
        ExpectRefusedUntouched(c.Fragment);
    }
}

// The file is read only while no lock is held: closing any descriptor of a file drops this process's
// locks on it.
TEST_F(BadSaveFileTest, AFileLockedByAnotherProcessIsRefusedUntouched) {
    WriteGameInProgress();
    const std::string before = ReadBytes(SavePath());
    {
        RawDb holder(SavePath());
        ASSERT_TRUE(holder.Exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(holder.Exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(holder.Exec("DELETE FROM kv WHERE key='Coin'"));
        ExpectRefusal(RunGame(m_Folder, SavePath(), 1700000000, "step 120\nget Coin\nquit\n"),
                      "is locked by another process");
        holder.Exec("ROLLBACK");
    }
    EXPECT_TRUE(ReadBytes(SavePath()) == before) << "the save file was changed";
}

TEST_F(BadSaveFileTest, AKnownKeyHoldingAnotherTypeStopsTheGameUntouched) {
    struct Case {
        const char* Key;
        engine::StoredValue Wrong;
        const char* Fragment;
    };
    const Case cases[] = {
        {"Coin", std::int32_t{98765}, "\"Coin\" holds an int, not a double"},
        {"GameLevel", 12.0, "\"GameLevel\" holds a double, not an int"},
        {"AreaLevel1", true, "\"AreaLevel1\" holds a bool, not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        WriteGameInProgress();
        {
            engine::SaveStore store(SavePath().string());
            std::visit([&](auto value) { store.Save(c.Key, value); }, c.Wrong);
        }
        ExpectRefusedUntouched(c.Fragment);
    }
}

} // namespace
