#pragma once

#include "data/DataTools.h"
#include "data/StaticData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/store/SaveStore.h"
#include "game/Game.h"
#include "tests/game/TestTables.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

// A private copy of a folder of tables in a temporary asset folder, which a test may edit before it loads
// them: the small test tables, or the shipped ones for a test that sets m_Source to ShippedTables(). The
// loaded tables are forgotten before and after each test.
class TableFixture : public ::testing::Test {
protected:
    static std::filesystem::path ShippedTables() {
        return std::filesystem::path(FLOCKSTEAD_SOURCE_ASSETS) / "Data";
    }

    void SetUp() override {
        static std::atomic<int> counter{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("flockstead-tables-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        std::filesystem::copy(m_Source, m_Root / "Data");
        engine::Resources::SetRoot(m_Root.string());
        DataTools::Clear();
    }

    void TearDown() override {
        DataTools::Clear();
        engine::Resources::SetRoot(FLOCKSTEAD_SOURCE_ASSETS);
        std::filesystem::remove_all(m_Root);
    }

    std::filesystem::path TablePath(const std::string& name) const {
        return m_Root / "Data" / (name + ".csv");
    }

    std::string ReadTable(const std::string& name) const {
        std::ifstream in(TablePath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteTable(const std::string& name, const std::string& text) const {
        std::ofstream(TablePath(name), std::ios::binary) << text;
    }

    // Replaces line `line` (from 1) of a table.
    void ReplaceLine(const std::string& name, int line, const std::string& text) const {
        std::istringstream in(ReadTable(name));
        std::string result;
        std::string current;
        for (int number = 1; std::getline(in, current); ++number)
            result += (number == line ? text : current) + "\n";
        WriteTable(name, result);
    }

    std::filesystem::path m_Source = TestTableFolder();
    std::filesystem::path m_Root;
};

// The tables loaded into a live StaticData, a game root with no talents bought and an empty save.
class EconomyFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::Platform::Reset();
        engine::Platform::Get().FixClock(1700000000.0);
        m_StorePath = (m_Root / "save.db").string();
        m_Store = std::make_unique<engine::SaveStore>(m_StorePath);
        engine::SaveStore::SetCurrent(m_Store.get());
        m_Game.Awake();
        m_Game.State().Talents.Bonuses.assign(10, 0.0f);
    }

    void TearDown() override {
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset();
        TableFixture::TearDown();
    }

    void LoadTables() { m_Data.Awake(); }

    // Reopens the save, as a new run of the game would.
    void ReopenStore() {
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset(); // one store a save: the old one lets go of the file first
        m_Store = std::make_unique<engine::SaveStore>(m_StorePath);
        engine::SaveStore::SetCurrent(m_Store.get());
    }

    engine::SaveStore& Store() { return *m_Store; }

    Game m_Game;
    StaticData m_Data;
    std::string m_StorePath;
    std::unique_ptr<engine::SaveStore> m_Store;
};
