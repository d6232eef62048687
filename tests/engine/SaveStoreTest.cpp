#include "engine/store/SaveStore.h"

#include "FileBytes.h"
#include "StoreFixture.h"

#include <bit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::SaveStore;
using engine::StoredValue;
using engine::StoreError;
using store_test::RawDb;

namespace {

using file_bytes::ReadBytes;
using file_bytes::WriteBytes;

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::uint64_t Bits(const StoredValue& value) {
    return std::visit(
        [](auto v) -> std::uint64_t {
            if constexpr (std::is_same_v<decltype(v), double>) {
                return std::bit_cast<std::uint64_t>(v);
            } else {
                return static_cast<std::uint64_t>(v);
            }
        },
        value);
}

void SaveValue(SaveStore& store, const std::string& key, const StoredValue& value) {
    std::visit([&](auto v) { store.Save(key, v); }, value);
}

StoredValue LoadSameType(const SaveStore& store, const std::string& key, const StoredValue& like) {
    return std::visit([&](auto v) -> StoredValue { return store.Load<decltype(v)>(key); }, like);
}

class SaveStoreTest : public store_test::StoreFixture {
protected:
    // Expects opening `path` to fail with a message naming it and `fragment`, leaving the file as it was.
    // Unless SQLite had to look inside a log-mode file, nothing appears next to it either.
    void ExpectRefused(const fs::path& path, const std::string& fragment, bool sidecarsMayAppear = false) {
        const std::string before = ReadBytes(path);
        const std::set<std::string> listing = Listing(path.parent_path());
        try {
            SaveStore store(path.string());
            ADD_FAILURE() << "opened " << path;
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
            EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
        }
        EXPECT_EQ(ReadBytes(path), before) << "the file was changed";
        if (!sidecarsMayAppear) {
            EXPECT_EQ(Listing(path.parent_path()), listing) << "files were added next to it";
        }
    }
};

struct ValueCase {
    const char* Key;
    StoredValue Value;
};

const ValueCase kValueCases[] = {
    {"IntMin", std::numeric_limits<std::int32_t>::min()},
    {"IntMax", std::numeric_limits<std::int32_t>::max()},
    {"IntZero", std::int32_t{0}},
    {"LongMin", std::numeric_limits<std::int64_t>::min()},
    {"LongMax", std::numeric_limits<std::int64_t>::max()},
    {"DoubleNegZero", -0.0},
    {"DoubleNaNPayload", std::bit_cast<double>(std::uint64_t{0x7ff80000deadbeefULL})},
    {"DoubleNegNaNPayload", std::bit_cast<double>(std::uint64_t{0xfff0000000000001ULL})},
    {"DoubleInf", std::numeric_limits<double>::infinity()},
    {"DoubleNegInf", -std::numeric_limits<double>::infinity()},
    {"DoubleDenormMin", std::numeric_limits<double>::denorm_min()},
    {"DoubleMax", std::numeric_limits<double>::max()},
    {"DoubleTenth", 0.1},
    {"BoolTrue", true},
    {"BoolFalse", false},
};

void ExpectAllValues(const SaveStore& store) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.Key);
        ASSERT_TRUE(store.HasKey(c.Key));
        const std::optional<StoredValue> got = store.Get(c.Key);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->index(), c.Value.index());
        EXPECT_EQ(Bits(*got), Bits(c.Value));
        EXPECT_EQ(Bits(LoadSameType(store, c.Key, c.Value)), Bits(c.Value));
    }
}

TEST_F(SaveStoreTest, EveryTypeRoundTripsBitForBitBeforeAndAfterReopen) {
    {
        SaveStore store(StorePath().string());
        for (const ValueCase& c : kValueCases) {
            SaveValue(store, c.Key, c.Value);
        }
        ExpectAllValues(store);
    }
    SaveStore reopened(StorePath().string());
    ExpectAllValues(reopened);
}

TEST_F(SaveStoreTest, MissingKeysAndPrefixKeysAreDistinct) {
    SaveStore store(StorePath().string());
    EXPECT_FALSE(store.HasKey("AreaLevel1"));
    EXPECT_FALSE(store.Get("AreaLevel1").has_value());
    EXPECT_THROW(store.Load<std::int32_t>("AreaLevel1"), StoreError);

    store.Save("AreaLevel1", std::int32_t{3});
    store.Save("AreaLevel12", std::int32_t{7});
    EXPECT_EQ(store.Load<std::int32_t>("AreaLevel1"), 3);
    EXPECT_EQ(store.Load<std::int32_t>("AreaLevel12"), 7);
    EXPECT_FALSE(store.HasKey("AreaLevel"));
    EXPECT_FALSE(store.HasKey("arealevel1"));

    store.Save("AreaLevel1", std::int32_t{4});
    EXPECT_EQ(store.Load<std::int32_t>("AreaLevel1"), 4);
}

TEST_F(SaveStoreTest, LoadingAsAnotherTypeNamesTheKeyAndBothTypes) {
    struct Case {
        StoredValue Stored;
        std::function<void(const SaveStore&)> Load;
        const char* StoredName;
        const char* AskedName;
    };
    const Case cases[] = {
        {100.0, [](const SaveStore& s) { s.Load<std::int64_t>("Coin"); }, "a double", "a long"},
        {std::int32_t{5}, [](const SaveStore& s) { s.Load<std::int64_t>("Coin"); }, "an int", "a long"},
        {std::int64_t{5}, [](const SaveStore& s) { s.Load<std::int32_t>("Coin"); }, "a long", "an int"},
        {true, [](const SaveStore& s) { s.Load<std::int32_t>("Coin"); }, "a bool", "an int"},
        {std::int32_t{1}, [](const SaveStore& s) { s.Load<bool>("Coin"); }, "an int", "a bool"},
        {std::int64_t{1}, [](const SaveStore& s) { s.Load<double>("Coin"); }, "a long", "a double"},
    };
    SaveStore store(StorePath().string());
    for (const Case& c : cases) {
        SaveValue(store, "Coin", c.Stored);
        try {
            c.Load(store);
            ADD_FAILURE() << "loaded " << c.StoredName << " as " << c.AskedName;
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"Coin\""), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("holds ") + c.StoredName + ", not " + c.AskedName),
                      std::string::npos)
                << message;
        }
    }
}

TEST_F(SaveStoreTest, SavingAnotherTypeReplacesValueAndType) {
    SaveStore store(StorePath().string());
    store.Save("GameExp", std::int32_t{12});
    store.Save("GameExp", 12.5);
    EXPECT_EQ(store.Load<double>("GameExp"), 12.5);
    EXPECT_THROW(store.Load<std::int32_t>("GameExp"), StoreError);
}

TEST_F(SaveStoreTest, KeysWithSqlCharactersAreStoredAsData) {
    const std::string keys[] = {"x'; DROP TABLE kv; --",        "\"kv\"", "a;b", "%_*",
                                std::string("nul\0inside", 10), "羊圈",   ""};
    {
        SaveStore store(StorePath().string());
        std::int32_t value = 1;
        for (const std::string& key : keys) {
            store.Save(key, value++);
        }
    }
    SaveStore store(StorePath().string());
    std::int32_t value = 1;
    for (const std::string& key : keys) {
        EXPECT_EQ(store.Load<std::int32_t>(key), value++) << key;
    }
    EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(SaveStoreTest, RowsWrittenByOtherProgramsAreReportedNotMisread) {
    struct Case {
        const char* Row;
        const char* Fragment;
    };
    const Case cases[] = {
        {"('Odd', 9, 1)", "unknown type"},
        {"('Wide', 0, 4294967296)", "int out of range"},
        {"('Text', 1, 'abc')", "not a number"},
    };
    { SaveStore store(StorePath().string()); }
    RawDb raw(StorePath());
    for (const Case& c : cases) {
        raw.Exec(std::string("INSERT INTO kv VALUES") + c.Row);
    }
    SaveStore store(StorePath().string());
    for (const Case& c : cases) {
        const std::string key = std::string(c.Row).substr(2, std::string(c.Row).find('\'', 2) - 2);
        try {
            store.Get(key);
            ADD_FAILURE() << key;
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"" + key + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.Fragment), std::string::npos) << message;
        }
    }
}

// A real store big enough to span several pages, folded back into its main file.
std::string MakeRealStoreBytes(const fs::path& path) {
    {
        SaveStore store(path.string());
        for (int i = 0; i < 400; ++i) {
            store.Save("AreaLevel" + std::to_string(i), std::int32_t{i});
        }
    }
    return ReadBytes(path);
}

TEST_F(SaveStoreTest, DamagedFilesAreReportedWithThePathAndLeftUntouched) {
    const fs::path scratch = m_Folder / "scratch";
    fs::create_directories(scratch);
    const std::string real = MakeRealStoreBytes(scratch / "real.db");
    ASSERT_GT(real.size(), 4096u * 3);

    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        const char* Fragment;
        bool SidecarsMayAppear = false;
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& p) { WriteBytes(p, std::string(5000, '\x5a') + "not sqlite"); },
         "is damaged: it is not an SQLite database"},
        {"short text file", [](const fs::path& p) { WriteBytes(p, "{\"Coin\": 100}\n"); },
         "is damaged: it is not an SQLite database"},
        {"a page overwritten",
         [&](const fs::path& p) {
             WriteBytes(p, real.substr(0, 4096) + std::string(4096, '\x33') + real.substr(8192));
         },
         "is damaged", true},
        {"truncated to half", [&](const fs::path& p) { WriteBytes(p, real.substr(0, real.size() / 2)); },
         "is damaged"},
        {"truncated inside the header", [&](const fs::path& p) { WriteBytes(p, real.substr(0, 60)); },
         "is damaged"},
        {"another schema",
         [](const fs::path& p) {
             RawDb raw(p);
             raw.Exec("CREATE TABLE players(name TEXT, score REAL)");
         },
         "is not a save store"},
        {"kv with other columns",
         [](const fs::path& p) {
             RawDb raw(p);
             raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB)");
         },
         "is not a save store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path path = m_Folder / (std::string(c.Name) + ".db");
        c.Make(path);
        ExpectRefused(path, c.Fragment, c.SidecarsMayAppear);
    }
}

TEST_F(SaveStoreTest, AFolderInPlaceOfTheFileIsRefused) {
    fs::create_directories(StorePath());
    EXPECT_THROW(SaveStore(StorePath().string()), StoreError);
    EXPECT_TRUE(fs::is_directory(StorePath()));
}

TEST_F(SaveStoreTest, ZeroLengthFileLeftByAnInterruptedCreationOpensAsANewStore) {
    WriteBytes(StorePath(), "");
    {
        SaveStore store(StorePath().string());
        EXPECT_FALSE(store.HasKey("Coin"));
        store.Save("Coin", 100.0);
    }
    SaveStore store(StorePath().string());
    EXPECT_EQ(store.Load<double>("Coin"), 100.0);
}

TEST_F(SaveStoreTest, MissingParentFoldersAreCreated) {
    const fs::path path = m_Folder / "a" / "b" / "save.db";
    {
        SaveStore store(path.string());
        store.Save("GameLevel", std::int32_t{2});
    }
    EXPECT_EQ(SaveStore(path.string()).Load<std::int32_t>("GameLevel"), 2);
}

TEST_F(SaveStoreTest, AFileLockedByAnotherConnectionIsReportedAndLeftUntouched) {
    struct Case {
        const char* Name;
        const char* Journal;
        const char* Lock;
    };
    const Case cases[] = {
        {"rollback journal, exclusive transaction", "PRAGMA journal_mode=DELETE",
         "BEGIN EXCLUSIVE; INSERT INTO kv VALUES('Held', 0, 1)"},
        {"WAL, exclusive locking mode", "PRAGMA journal_mode=WAL",
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('Held', 0, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        {
            SaveStore store(StorePath().string());
            store.Save("Coin", 42.0);
        }
        {
            RawDb holder(StorePath());
            holder.Exec(c.Journal);
            holder.Exec(c.Lock);
            ExpectRefused(StorePath(), "is locked by another process");
            holder.Exec("ROLLBACK");
        }
        SaveStore store(StorePath().string());
        EXPECT_EQ(store.Load<double>("Coin"), 42.0);
        EXPECT_FALSE(store.HasKey("Held"));
    }
}

TEST_F(SaveStoreTest, ACompletedSaveSurvivesTheProcessBeingKilled) {
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            try {
                SaveStore store(StorePath().string());
                store.Save("Round" + std::to_string(round), std::int64_t{round} * 1000003);
                store.Save("Coin", 100.0 + round / 7.0);
            } catch (...) {
                _exit(1);
            }
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(1);
            }
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char byte = 0;
        const ssize_t got = read(ready[0], &byte, 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        ASSERT_EQ(got, 1) << "the child failed to save in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveStore store(StorePath().string());
        EXPECT_EQ(store.Load<double>("Coin"), 100.0 + round / 7.0);
        for (int earlier = 0; earlier <= round; ++earlier) {
            EXPECT_EQ(store.Load<std::int64_t>("Round" + std::to_string(earlier)),
                      std::int64_t{earlier} * 1000003)
                << "round " << round;
        }
    }
}

// A child saves without pause and reports each completed Save; it is killed after a varying number of
// reports, so the kill lands anywhere: inside a commit, between commits, during a checkpoint. Every
// reported Save reads back and the store opens every time.
TEST_F(SaveStoreTest, SavesReportedBeforeAKillAtAnyMomentReadBack) {
    constexpr int Rounds = 12;
    std::int64_t reported = 0;
    for (int round = 0; round < Rounds; ++round) {
        reported = store_test::KillDuringSteps(StorePath(), reported, 1 + (round * 997) % 2500,
                                               [](SaveStore& store, std::int64_t next) {
                                                   store.Save("Count", next);
                                                   store.Save("Coin", static_cast<double>(next) / 3.0);
                                               });
        SaveStore store(StorePath().string());
        const std::int64_t count = store.Load<std::int64_t>("Count");
        EXPECT_GE(count, reported) << "round " << round;
        // The kill may fall between the two saves of one step.
        const double coin = store.Load<double>("Coin");
        EXPECT_TRUE(coin == static_cast<double>(count) / 3.0 || coin == static_cast<double>(count - 1) / 3.0)
            << "round " << round << ": " << coin << " beside count " << count;
        reported = count;
    }
}

TEST_F(SaveStoreTest, CurrentIsTheStoreSetAndIsClearedWhenThatStoreCloses) {
    EXPECT_FALSE(SaveStore::HasCurrent());
    EXPECT_THROW(SaveStore::Current(), StoreError);
    {
        SaveStore store(StorePath().string());
        SaveStore::SetCurrent(&store);
        EXPECT_TRUE(SaveStore::HasCurrent());
        EXPECT_EQ(&SaveStore::Current(), &store);
    }
    EXPECT_FALSE(SaveStore::HasCurrent());
    EXPECT_THROW(SaveStore::Current(), StoreError);
}

TEST_F(SaveStoreTest, DefaultPathIsInTheUsersDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", m_Folder.c_str(), 1);
    const std::string path = SaveStore::DefaultPath({"TestOrg", "TestGame", "testgame", "testgame.db"});
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path.rfind(m_Folder.string(), 0), 0u) << path;
    EXPECT_EQ(fs::path(path).filename(), "testgame.db");
    SaveStore(path).Save("Gems", 3.0);
    EXPECT_EQ(SaveStore(path).Load<double>("Gems"), 3.0);
}

} // namespace
