// The real game started on balance tables it cannot play on: it lists the problems with their files and
// lines, exits with status 1 before any play, and leaves the save exactly as it was.
#include "engine/store/SaveStore.h"
#include "tests/game/reliability/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using reliability::Outcome;
using reliability::ReadBytes;
using reliability::RunGame;
using reliability::WriteBytes;

namespace {

class BadTableTest : public ::testing::Test {
protected:
    // A copy of the shipped assets: the tables copied (a case edits them), the rest linked.
    void SetUp() override {
        m_Folder = reliability::FreshFolder("flockstead-badtable");
        const fs::path source = FLOCKSTEAD_SOURCE_ASSETS;
        for (const auto& entry : fs::directory_iterator(source)) {
            const fs::path target = Assets() / entry.path().filename();
            fs::create_directories(Assets());
            if (entry.path().filename() == "Data")
                fs::copy(entry.path(), target, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), target);
        }
        engine::SaveStore store(SavePath().string());
        store.Save("Coin", 98765.0);
        store.Save("GameLevel", std::int32_t{12});
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    fs::path Assets() const { return m_Folder / "assets"; }
    fs::path SavePath() const { return m_Folder / "flockstead.db"; }
    fs::path Table(const std::string& name) const { return Assets() / "Data" / (name + ".csv"); }

    void ReplaceLine(const std::string& name, int line, const std::string& text) const {
        std::istringstream in(ReadBytes(Table(name)));
        std::string result;
        std::string current;
        for (int number = 1; std::getline(in, current); ++number)
            result += (number == line ? text : current) + "\n";
        WriteBytes(Table(name), result);
    }

    fs::path m_Folder;
};

TEST_F(BadTableTest, TablesTheCheckerRefusesStopTheStartUntouched) {
    struct Case {
        const char* m_Table;
        int m_Line;
        const char* m_Text;
        const char* m_Fragment;
    };
    // Row 30 of the last pasture is reached only after hours of play; the capacity would spawn two
    // million sheep; the yield would store infinite wool.
    const Case cases[] = {
        {"Area15Info", 31, "30,30,367.5,0.55,1.55,85761906966528,lots",
         "cell \"升级价格\" = \"lots\" is not a number"},
        {"Area1Info", 2, "1,2000000,150,2,3,5,100", "cell \"剪毛机容量\" = \"2000000\" at level 1"},
        {"Area1Info", 2, "1,1,150,2,3,1e308,100",
         "cell \"羊毛产量\" = \"1e308\" is more than the game can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Table);
        const std::string shipped = ReadBytes(Table(c.m_Table));
        ReplaceLine(c.m_Table, c.m_Line, c.m_Text);
        const std::string before = ReadBytes(SavePath());
        const Outcome outcome = RunGame(m_Folder, SavePath(), 1700000000, "step 120\nget Coin\nquit\n",
                                        {"--assets", Assets().string()});
        EXPECT_EQ(outcome.m_Status, 1) << outcome.m_Err;
        const std::string place = Table(c.m_Table).string() + " line " + std::to_string(c.m_Line) + ": ";
        EXPECT_NE(outcome.m_Err.find("error: the balance tables in "), std::string::npos) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find(place + c.m_Fragment), std::string::npos) << outcome.m_Err;
        EXPECT_EQ(outcome.m_Out.find("98765"), std::string::npos) << "the game went on: " << outcome.m_Out;
        EXPECT_TRUE(ReadBytes(SavePath()) == before) << "the save file was changed";
        WriteBytes(Table(c.m_Table), shipped);
    }
}

} // namespace
