#include "engine/store/SaveLock.h"

#include "StoreFixture.h"
#include "engine/store/SaveStore.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>

using engine::SaveStore;
using store_test::RunInChild;
using store_test::TryOpen;
using store_test::WriteText;

namespace {

namespace fs = std::filesystem;

using SaveLockTest = store_test::StoreFixture;

void ExpectInUse(const std::string& message, const fs::path& path) {
    EXPECT_NE(message.find("save file " + path.string() + " is in use by another running game"),
              std::string::npos)
        << message;
}

// A second game on a save in use, in this process or another, is refused while the first plays on.
TEST_F(SaveLockTest, ASecondStoreOnASaveInUseIsRefusedAndTheFirstPlaysOn) {
    SaveStore first(StorePath().string());
    first.Save("AreaLevel1", std::int32_t{4});

    ExpectInUse(TryOpen(StorePath()), StorePath());
    ExpectInUse(RunInChild([&](int out) { WriteText(out, TryOpen(StorePath())); }), StorePath());

    first.Save("AreaLevel1", std::int32_t{10});
    first.Save("Coin", 12.5);
    EXPECT_EQ(first.Load<std::int32_t>("AreaLevel1"), 10);
    EXPECT_EQ(first.Load<double>("Coin"), 12.5);
}

// A game killed while it holds the save leaves no lock behind: the next game opens the save and finds
// what the killed one saved.
TEST_F(SaveLockTest, AKilledGamesLockDoesNotLinger) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveStore store(StorePath().string());
            store.Save("Round", std::int32_t{round});
            SaveStore::Transaction open(store);
            store.Save("Unfinished", true);
            WriteText(ready[1], "x");
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        ExpectInUse(TryOpen(StorePath()), StorePath());
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        SaveStore store(StorePath().string());
        EXPECT_EQ(store.Load<std::int32_t>("Round"), round);
        EXPECT_FALSE(store.HasKey("Unfinished"));
    }
}

TEST_F(SaveLockTest, AClosedStoreLeavesOnlyTheSaveBehind) {
    { SaveStore(StorePath().string()).Save("Gems", 3.0); }
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_Folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{"save.db"});
    EXPECT_FALSE(fs::exists(engine::SaveLock::LockPath(StorePath().string())));
}

} // namespace
