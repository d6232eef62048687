#include "StoreFixture.h"
#include "engine/store/SaveFrame.h"
#include "engine/store/SaveStore.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

using engine::SaveFrame;
using engine::SaveStore;
using engine::StoreError;
using store_test::RawDb;

namespace {

namespace fs = std::filesystem;

class SaveTransactionTest : public store_test::StoreFixture {
protected:
    // Plays one case on a fresh store whose `key` holds `start`, the store current meanwhile and the
    // case's exception caught; `key` must read `expected` after it, and again once the store is reopened.
    void PlayOnFreshStore(const std::string& key, double start, const std::function<void(SaveStore&)>& play,
                          double expected) {
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        {
            SaveStore store(StorePath().string());
            SaveStore::SetCurrent(&store);
            store.Save(key, start);
            try {
                play(store);
            } catch (const std::runtime_error&) {
            }
            EXPECT_FALSE(store.InTransaction());
            EXPECT_EQ(store.Load<double>(key), expected);
            SaveStore::SetCurrent(nullptr);
        }
        SaveStore reopened(StorePath().string());
        EXPECT_EQ(reopened.Load<double>(key), expected);
    }
};

std::uintmax_t LogBytes(const fs::path& save) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(save.string() + "-wal", error);
    return error ? 0 : size;
}

TEST_F(SaveTransactionTest, OthersSeeATransactionsSavesOnlyWhenItsOutermostScopeEnds) {
    SaveStore store(StorePath().string());
    RawDb other(StorePath());
    store.Save("Alone", true);
    EXPECT_EQ(other.Count("Alone"), 1) << "outside a transaction a Save commits at once";
    {
        SaveStore::Transaction outer(store);
        store.Save("GameLevel", std::int32_t{5});
        {
            SaveStore::Transaction inner(store);
            EXPECT_TRUE(store.InTransaction());
            store.Save("AreaUnlockCount", std::int32_t{5});
        }
        EXPECT_EQ(store.Load<std::int32_t>("AreaUnlockCount"), 5) << "the store sees its own saves";
        EXPECT_EQ(other.Count("GameLevel"), 0);
        EXPECT_EQ(other.Count("AreaUnlockCount"), 0) << "an inner scope joins the outer one's commit";
    }
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(other.Count("GameLevel"), 1);
    EXPECT_EQ(other.Count("AreaUnlockCount"), 1);
}

TEST_F(SaveTransactionTest, AScopeLeftByAnExceptionTakesBackOnlyItsOwnSaves) {
    struct Case {
        const char* Name;
        std::function<void(SaveStore&)> Play;
        double Coin;  // what Coin reads after
        bool HasGems; // whether Gems was kept
    };
    const auto fail = [] { throw std::runtime_error("the purchase failed"); };
    const Case cases[] = {
        {"the outer scope fails",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("Coin", 50.0);
             s.Save("Gems", 1.0);
             fail();
         },
         100.0, false},
        {"an inner scope fails and the outer one goes on",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("Gems", 1.0);
             try {
                 SaveStore::Transaction inner(s);
                 s.Save("Coin", 50.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
         },
         100.0, true},
        {"an inner scope fails inside an outer one that had not written yet",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             try {
                 SaveStore::Transaction inner(s);
                 s.Save("Coin", 50.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
             s.Save("Gems", 1.0);
         },
         100.0, true},
        {"the outer scope fails after an inner one that wrote nothing",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             { SaveStore::Transaction inner(s); }
             s.Save("Coin", 50.0);
             s.Save("Gems", 1.0);
             fail();
         },
         100.0, false},
        {"a key first saved in an inner scope that fails",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("Coin", 50.0);
             try {
                 SaveStore::Transaction inner(s);
                 s.Save("Gems", 1.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
             EXPECT_FALSE(s.HasKey("Gems"));
         },
         50.0, false},
        {"the outer scope fails after an inner one ended",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             {
                 SaveStore::Transaction inner(s);
                 s.Save("Coin", 50.0);
                 s.Save("Gems", 1.0);
             }
             fail();
         },
         100.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayOnFreshStore("Coin", 100.0, c.Play, c.Coin);
        EXPECT_EQ(SaveStore(StorePath().string()).HasKey("Gems"), c.HasGems);
    }
}

// A value saved many times a frame is read back at once and reaches the file with the commit of the
// outermost scope, as its last value; outside a transaction it is saved at once.
TEST_F(SaveTransactionTest, AValueSavedManyTimesReachesTheFileAsTheOutermostScopeCommits) {
    SaveStore store(StorePath().string());
    SaveStore::SetCurrent(&store);
    RawDb other(StorePath());
    store.Save("WoolNum", 1.5);
    EXPECT_EQ(other.Double("WoolNum"), 1.5) << "outside a transaction it is saved at once";
    {
        SaveFrame frame;
        for (int fleece = 1; fleece <= 15; ++fleece) {
            store.Save("WoolNum", 1.5 + fleece);
            ASSERT_EQ(store.Load<double>("WoolNum"), 1.5 + fleece);
        }
        {
            SaveStore::Transaction action(store);
            EXPECT_EQ(store.Get("WoolNum"), std::optional<engine::StoredValue>(16.5));
            store.Save("TruckWoolNum", 10.0);
            store.Save("WoolNum", 6.5);
        }
        EXPECT_EQ(other.Double("WoolNum"), 1.5);
        frame.End(false);
    }
    store.Flush();
    EXPECT_EQ(other.Double("WoolNum"), 6.5);
    EXPECT_EQ(other.Double("TruckWoolNum"), 10.0);
    {
        SaveStore::Transaction again(store);
        store.Save("WoolNum", 8.0);
    }
    EXPECT_EQ(other.Double("WoolNum"), 8.0) << "the key is kept for the next commits too";
}

// Whatever takes back the saves of a scope takes back the values it saved, and only those, however often
// each key was saved in it and around it.
TEST_F(SaveTransactionTest, AValueSavedManyTimesGoesWithItsScope) {
    struct Case {
        const char* Name;
        std::function<void(SaveStore&)> Play;
        double Stock; // what WoolNum holds after
    };
    const auto fail = [] { throw std::runtime_error("the action failed"); };
    const Case cases[] = {
        {"the outer scope fails",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("WoolNum", 5.0);
             fail();
         },
         1.0},
        {"an inner scope fails and the outer one goes on",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("WoolNum", 5.0);
             try {
                 SaveStore::Transaction inner(s);
                 s.Save("WoolNum", 7.0);
                 s.Save("WoolNum", 8.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
             EXPECT_EQ(s.Load<double>("WoolNum"), 5.0);
         },
         5.0},
        {"an inner scope keeps it and ends",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             SaveStore::Transaction inner(s);
             s.Save("WoolNum", 7.0);
         },
         7.0},
        {"saved again in the same scope",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("WoolNum", 5.0);
             s.Save("WoolNum", 6.0);
             EXPECT_EQ(s.Load<double>("WoolNum"), 6.0);
         },
         6.0},
        {"saved around an inner scope that saved it and ended",
         [&](SaveStore& s) {
             SaveStore::Transaction outer(s);
             s.Save("WoolNum", 5.0);
             {
                 SaveStore::Transaction inner(s);
                 s.Save("WoolNum", 7.0);
             }
             s.Save("WoolNum", 9.0);
         },
         9.0},
        {"saved around an inner scope that saved it, in a frame that fails",
         [&](SaveStore& s) {
             SaveFrame frame;
             s.Save("WoolNum", 5.0);
             {
                 SaveStore::Transaction inner(s);
                 s.Save("WoolNum", 7.0);
             }
             s.Save("WoolNum", 9.0);
             fail();
         },
         1.0},
        {"a frame left by an exception",
         [&](SaveStore& s) {
             SaveFrame frame;
             s.Save("WoolNum", 5.0);
             fail();
         },
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayOnFreshStore("WoolNum", 1.0, c.Play, c.Stock);
    }
}

// A key saved through a handle lands where a save by name would, in memory and in the file, however the
// store dropped or read its entries afresh since the handle found its entry, and in whichever store it
// is saved.
TEST_F(SaveTransactionTest, AKeyHandleSavesWhereASaveByNameWould) {
    struct Case {
        const char* Name;
        // Finds the handle's entry (or not), changes the store, then saves 4.0 through the handle.
        std::function<void(SaveStore&, SaveStore::Key&)> Play;
    };
    const auto fail = [] { throw std::runtime_error("the action failed"); };
    const fs::path otherSave = m_Folder / "other.db";
    const Case cases[] = {
        {"a key not stored yet", [](SaveStore& s, SaveStore::Key& key) { s.Save(key, 4.0); }},
        {"a key saved again outside and inside a transaction",
         [](SaveStore& s, SaveStore::Key& key) {
             s.Save(key, 2.0);
             SaveStore::Transaction action(s);
             s.Save(key, 4.0);
         }},
        {"a new key taken back by its failed scope",
         [&](SaveStore& s, SaveStore::Key& key) {
             try {
                 SaveStore::Transaction action(s);
                 s.Save(key, 2.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
             EXPECT_FALSE(s.HasKey(key.Name()));
             s.Save(key, 4.0);
         }},
        {"another new key taken back",
         [&](SaveStore& s, SaveStore::Key& key) {
             s.Save(key, 2.0);
             try {
                 SaveStore::Transaction action(s);
                 s.Save("Gems", 1.0);
                 fail();
             } catch (const std::runtime_error&) {
             }
             s.Save(key, 4.0);
         }},
        {"the save replaced by another",
         [&](SaveStore& s, SaveStore::Key& key) {
             s.Save(key, 2.0);
             {
                 SaveStore other(otherSave.string());
                 other.Save(key.Name(), 3.0);
             }
             s.ReplaceWith(otherSave.string());
             ASSERT_EQ(s.Load<double>(key.Name()), 3.0);
             s.Save(key, 4.0);
         }},
        {"a handle found in another store",
         [&](SaveStore& s, SaveStore::Key& key) {
             {
                 SaveStore other(otherSave.string());
                 other.Save(key.Name(), 3.0);
                 other.Save(key, 2.0);
             }
             s.Save(key, 4.0);
             EXPECT_EQ(SaveStore(otherSave.string()).Load<double>(key.Name()), 2.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        SaveStore::Key key("WoolNum");
        {
            SaveStore store(StorePath().string());
            c.Play(store, key);
            EXPECT_EQ(store.Load<double>("WoolNum"), 4.0);
            EXPECT_EQ(RawDb(StorePath()).Double("WoolNum"), 4.0);
        }
        EXPECT_EQ(SaveStore(StorePath().string()).Load<double>("WoolNum"), 4.0);
    }
}

// One step of play writes three keys with the same number n.
using Writer = std::function<void(SaveStore&, std::int64_t n)>;

void WriteStep(SaveStore& store, std::int64_t n) {
    store.Save("Count", n);
    store.Save("Coin", static_cast<double>(n) / 3.0);
    store.Save("AreaLevel1", static_cast<std::int32_t>(n % 1000));
}

// A child plays steps without pause and reports each one once it is committed; it is killed after a
// varying number of reports, so the kill lands inside a step, between two, or in a checkpoint. After it,
// every reported step reads back and no step is half there.
TEST_F(SaveTransactionTest, AKillLeavesEveryStepDoneOrNotDone) {
    struct Case {
        const char* Name;
        Writer Step;
        // A frame's commit is written by the store's thread soon after the frame: the last frames
        // reported before a kill may be missing, never part of one, and nothing stored before.
        bool Lags = false;
    };
    const Case cases[] = {
        {"one transaction a step",
         [](SaveStore& s, std::int64_t n) {
             SaveStore::Transaction step(s);
             WriteStep(s, n);
         }},
        {"nested transactions",
         [](SaveStore& s, std::int64_t n) {
             SaveStore::Transaction outer(s);
             s.Save("Count", n);
             SaveStore::Transaction inner(s);
             s.Save("Coin", static_cast<double>(n) / 3.0);
             s.Save("AreaLevel1", static_cast<std::int32_t>(n % 1000));
         }},
        {"one frame a step",
         [](SaveStore& s, std::int64_t n) {
             SaveFrame frame;
             WriteStep(s, n);
             frame.End(false);
         },
         true},
        {"frames whose stock changes many times, around an action, before their commit",
         [](SaveStore& s, std::int64_t n) {
             SaveFrame frame;
             s.Save("Count", n);
             for (int fleece = 0; fleece < 15; ++fleece) {
                 s.Save("Coin", -static_cast<double>(fleece));
             }
             {
                 SaveStore::Transaction action(s);
                 s.Save("AreaLevel1", static_cast<std::int32_t>(n % 1000));
                 s.Save("Coin", -1.0);
             }
             s.Save("Coin", static_cast<double>(n) / 3.0);
             frame.End(false);
         },
         true},
        {"frames, every fifth in the background (with a checkpoint)",
         [](SaveStore& s, std::int64_t n) {
             SaveFrame frame;
             WriteStep(s, n);
             frame.End(n % 5 == 0);
         },
         true},
    };
    constexpr int Rounds = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        std::int64_t reported = 0;
        std::int64_t stored = 0;
        for (int round = 0; round < Rounds; ++round) {
            reported = store_test::KillDuringSteps(StorePath(), reported, 1 + (round * 613) % 1500, c.Step);
            SaveStore store(StorePath().string());
            const std::int64_t count = store.HasKey("Count") ? store.Load<std::int64_t>("Count") : 0;
            EXPECT_GE(count, c.Lags ? stored : reported) << "round " << round;
            reported = count;
            stored = count;
            if (count == 0) {
                EXPECT_FALSE(store.HasKey("Coin")) << "round " << round;
                continue;
            }
            EXPECT_EQ(store.Load<double>("Coin"), static_cast<double>(count) / 3.0) << "round " << round;
            EXPECT_EQ(store.Load<std::int32_t>("AreaLevel1"), count % 1000) << "round " << round;
        }
    }
}

// With the kill variable set to N, the store ends its process right after the Nth commit that stored
// something: single saves, transactions and frames count once each; empty frames and a checkpoint do not.
TEST_F(SaveTransactionTest, TheKillVariableEndsTheProcessRightAfterItsNthCommit) {
    for (const int kill : {1, 2, 4, 5}) {
        SCOPED_TRACE("kill after commit " + std::to_string(kill));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        int status = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv(SaveStore::KillAfterCommitVariable, std::to_string(kill).c_str(), 1);
            try {
                SaveStore store(StorePath().string());
                SaveStore::SetCurrent(&store);
                store.Save("Count", std::int64_t{1});
                {
                    SaveFrame empty;
                    empty.End(true);
                }
                {
                    SaveStore::Transaction step(store);
                    WriteStep(store, 2);
                }
                {
                    SaveFrame frame;
                    WriteStep(store, 3);
                    frame.End(false);
                }
                store.Checkpoint();
                store.Save("Count", std::int64_t{4});
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        waitpid(child, &status, 0);
        SaveStore store(StorePath().string());
        if (kill <= 4) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_EQ(store.Load<std::int64_t>("Count"), kill);
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "four commits, no fifth";
            EXPECT_EQ(store.Load<std::int64_t>("Count"), 4);
        }
    }
}

TEST_F(SaveTransactionTest, CommitsOnlyAppendToTheLogUntilACheckpoint) {
    {
        SaveStore store(StorePath().string());
        for (int i = 0; i < SaveStore::LongLogPages + 10; ++i) {
            store.Save("WoolNum", static_cast<double>(i));
        }
        EXPECT_TRUE(store.LogIsLong());
        EXPECT_GE(LogBytes(StorePath()), std::uintmax_t{SaveStore::LongLogPages} * 4096);
        {
            SaveStore::Transaction open(store);
            EXPECT_THROW(store.Checkpoint(), StoreError);
        }
        EXPECT_TRUE(store.Checkpoint());
        EXPECT_FALSE(store.LogIsLong());
        EXPECT_EQ(LogBytes(StorePath()), 0u);
        store.Save("Coin", 7.0);
        EXPECT_GT(LogBytes(StorePath()), 0u);
    }
    SaveStore store(StorePath().string());
    EXPECT_EQ(store.Load<double>("WoolNum"), SaveStore::LongLogPages + 9.0);
    EXPECT_EQ(store.Load<double>("Coin"), 7.0);
}

// Polls `done` for up to ten seconds: for what the store's thread does on its own.
bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST_F(SaveTransactionTest, AFrameLeavesItsCommitToTheStoresThreadAndFoldsTheLogInTheBackground) {
    enum class Fold { None, InTheFrame, OnTheStoresThread };
    struct Case {
        const char* Name;
        int CommitsBefore; // single saves before the frame
        bool InBackground;
        Fold Expected;
    };
    const Case cases[] = {
        {"a frame in play", 0, false, Fold::None},
        {"a frame in the background", 0, true, Fold::InTheFrame},
        {"a frame in play after a long log", SaveStore::LongLogPages + 10, false, Fold::OnTheStoresThread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        SaveStore store(StorePath().string());
        SaveStore::SetCurrent(&store);
        RawDb other(StorePath());
        for (int i = 0; i < c.CommitsBefore; ++i) {
            store.Save("WoolNum", static_cast<double>(i));
        }
        SaveFrame frame;
        for (int i = 0; i < 3; ++i) {
            store.Save("Key" + std::to_string(i), std::int32_t{i});
        }
        EXPECT_EQ(other.Count("Key0"), 0) << "the frame commits at its end";
        frame.End(c.InBackground);
        // A read of the other connection during the fold would keep the fold from reaching the log's end.
        if (c.Expected == Fold::OnTheStoresThread) {
            ASSERT_TRUE(Eventually([&] { return store.BackgroundFolds() > 0; }));
        }
        EXPECT_TRUE(Eventually([&] { return other.Count("Key2") == 1; })) << "the store's thread writes it";
        EXPECT_EQ(LogBytes(StorePath()) == 0, c.Expected == Fold::InTheFrame);
        if (c.Expected == Fold::OnTheStoresThread) {
            store.Save("Coin", 7.0);
            EXPECT_FALSE(store.LogIsLong()) << "once folded, the log starts over";
            EXPECT_EQ(other.Count("Coin"), 1);
        } else {
            EXPECT_EQ(store.BackgroundFolds(), 0);
        }
        SaveStore::SetCurrent(nullptr);
    }
}

// Another program holding the save's write lock beyond the wait makes a frame's commit fail on the
// store's thread. The next frame reports it; nothing is stored after it, not even once the lock is
// let go, so the file keeps the state before the failed frame.
TEST_F(SaveTransactionTest, AFailedCommitIsReportedAndNothingIsStoredAfterIt) {
    SaveStore store(StorePath().string());
    SaveStore::SetCurrent(&store);
    store.Save("Coin", 1.0);
    RawDb holder(StorePath());
    holder.Exec("BEGIN IMMEDIATE");
    {
        SaveFrame frame;
        store.Save("Coin", 2.0);
        frame.End(false);
    }
    const auto frameReportsIt = [&] {
        try {
            SaveFrame frame;
            store.Save("Coin", 3.0);
            frame.End(false);
            return false;
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find("nothing more is stored"), std::string::npos);
            return true;
        }
    };
    EXPECT_TRUE(Eventually(frameReportsIt));
    holder.Exec("ROLLBACK");
    EXPECT_THROW(store.Save("Gems", 1.0), StoreError);
    EXPECT_THROW(store.Flush(), StoreError);
    SaveStore::SetCurrent(nullptr);
    EXPECT_EQ(RawDb(StorePath()).Double("Coin"), 1.0);
    EXPECT_EQ(RawDb(StorePath()).Count("Gems"), 0);
}

TEST_F(SaveTransactionTest, AFrameWithoutAStoreDoesNothing) {
    SaveFrame frame;
    frame.End(true);
    EXPECT_FALSE(SaveStore::HasCurrent());
}

} // namespace
