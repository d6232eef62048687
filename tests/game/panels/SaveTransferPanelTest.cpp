#include "engine/store/SaveTransfer.h"
#include "services/RunState.h"
#include "tests/engine/FileBytes.h"
#include "tests/game/panels/PanelFixture.h"

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

constexpr const char* Panel = "MenuCanvas/Setting";
constexpr const char* Question = "MenuCanvas/Setting/ImportPlane";
constexpr const char* Tip = "MenuCanvas/Setting//txt_saveTip";

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/Setting//") + name;
}

using file_bytes::ReadBytes;
using file_bytes::WriteBytes;

class SaveTransferPanelTest : public PanelFixture {
protected:
    SaveTransferPanelTest() { m_Coins = 1000.0; }

    fs::path ImportFile() const { return m_Exchange.ImportPath(); }

    // Another player's save, exported from a game of its own: `coins` coins, pasture 1 at `level`.
    std::string OtherSave(double coins, int level) {
        const fs::path source = m_ExchangeFolder / "other.db";
        const fs::path exported = m_ExchangeFolder / "other-exported.db";
        {
            engine::SaveStore other(source.string());
            other.Save("Coin", coins);
            other.Save("AreaLevel1", std::int32_t{level});
            other.Save("FirstEnterGame", false);
            engine::SaveTransfer::Export(other, exported.string());
        }
        return ReadBytes(exported);
    }

    void OpenSettings() {
        Tap("MenuCanvas/UITop//btn_Setting");
        Settle();
    }

    // Taps Import save and lets the exchange check the file.
    void AskToImport() {
        Tap(Part("btn_importSave"));
        RunExchange();
    }

    // The farm the test started with is still the saved one, now and after a restart.
    void ExpectTheFarmKept() {
        EXPECT_EQ(Saver::GetCoin(), 1000.0);
        EXPECT_EQ(Store().Load<double>("Coin"), 1000.0);
        RestartGame();
        EXPECT_EQ(Saver::GetCoin(), 1000.0) << "the old save still loads";
    }
};

TEST_F(SaveTransferPanelTest, ExportWritesTheCommittedSaveBesideItAndSaysWhere) {
    OpenSettings();
    EXPECT_FALSE(Shown(Tip)) << "the tip line waits for an export or an import";
    Tap(Part("btn_exportSave"));
    RunExchange();
    const fs::path exported = m_ExchangeFolder / engine::SaveTransfer::ExportName(
                                                     "flockstead", engine::Platform::Get().NowSeconds());
    ASSERT_TRUE(Shown(Tip));
    EXPECT_EQ(TextOf(Tip), "Save exported to " + exported.string());
    ASSERT_TRUE(fs::exists(exported));
    engine::SaveStore copy(exported.string());
    EXPECT_EQ(copy.Load<double>("Coin"), 1000.0);
}

TEST_F(SaveTransferPanelTest, WithNothingToImportTheTipSaysWhereToPutTheFile) {
    OpenSettings();
    AskToImport();
    EXPECT_FALSE(Shown(Question));
    EXPECT_EQ(TextOf(Tip), "Put the save to import at " + ImportFile().string());
}

struct RefusedFile {
    const char* m_Name;
    std::string (*m_Bytes)(const std::string& goodSave);
    const char* m_English;
    const char* m_Chinese;
};

const RefusedFile kRefusedFiles[] = {
    {"TextFile", [](const std::string&) { return std::string("my farm, honestly\n"); },
     "This file is not a Flockstead save; your farm is unchanged", "这个文件不是本游戏的存档，农场没有改变"},
    {"EmptyFile", [](const std::string&) { return std::string(); },
     "This file is not a Flockstead save; your farm is unchanged", "这个文件不是本游戏的存档，农场没有改变"},
    {"CutShortSave", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "This save is damaged; your farm is unchanged", "这个存档已损坏，农场没有改变"},
    {"OverwrittenSave",
     [](const std::string& good) {
         std::string bytes = good;
         for (std::size_t at = 4096; at < bytes.size(); ++at)
             bytes[at] = static_cast<char>(0x5a);
         return bytes;
     },
     "This save is damaged; your farm is unchanged", "这个存档已损坏，农场没有改变"},
};

class RefusedImportTest : public SaveTransferPanelTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedImportTest, IsRefusedBeforeTheQuestionInBothLanguagesAndTheFarmStays) {
    WriteBytes(ImportFile(), GetParam().m_Bytes(OtherSave(42.0, 3)));
    OpenSettings();
    AskToImport();
    EXPECT_FALSE(Shown(Question)) << "a refused file is never offered for the farm";
    EXPECT_EQ(TextOf(Tip), GetParam().m_English);
    TheState().SetupLanguage(Language::Chinese);
    EXPECT_EQ(TextOf(Tip), GetParam().m_Chinese) << "the tip follows the language";
    TheState().SetupLanguage(Language::English);
    ExpectTheFarmKept();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedImportTest, ::testing::ValuesIn(kRefusedFiles),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(SaveTransferPanelTest, CancellingTheQuestionKeepsTheFarm) {
    WriteBytes(ImportFile(), OtherSave(42.0, 3));
    OpenSettings();
    AskToImport();
    ASSERT_TRUE(Shown(Question));
    EXPECT_EQ(TextOf(Part("txt_importQuestion")), "Replace this farm with the imported save?");
    EXPECT_EQ(TextOf(Part("txt_importReplace")), "Replace");
    EXPECT_EQ(TextOf(Part("txt_importCancel")), "Cancel");
    Tap(Part("btn_importCancel"));
    RunExchange();
    EXPECT_FALSE(Shown(Question));
    EXPECT_TRUE(Shown(Panel));
    ExpectTheFarmKept();
}

TEST_F(SaveTransferPanelTest, ReplacingStartsTheGameAgainOnTheImportedSave) {
    WriteBytes(ImportFile(), OtherSave(42.0, 3));
    OpenSettings();
    AskToImport();
    Tap(Part("btn_importReplace"));
    EXPECT_EQ(Saver::GetCoin(), 1000.0) << "the save is replaced between frames, not inside one";
    RunExchange();
    ASSERT_TRUE(FarmSceneStands());
    EXPECT_FALSE(Shown(Panel)) << "the game starts afresh";
    EXPECT_EQ(Saver::GetCoin(), 42.0);
    EXPECT_EQ(Saver::GetAreaLevel(1), 3);
    Wait(1.0f);
    EXPECT_EQ(Store().Load<double>("Coin"), 42.0) << "the old game's state never reaches the new save";
    RestartGame();
    EXPECT_EQ(Saver::GetCoin(), 42.0);
    EXPECT_EQ(Saver::GetAreaLevel(1), 3);
}

TEST_F(SaveTransferPanelTest, AFileSpoiledAfterTheQuestionIsStillRefused) {
    WriteBytes(ImportFile(), OtherSave(42.0, 3));
    OpenSettings();
    AskToImport();
    ASSERT_TRUE(Shown(Question));
    WriteBytes(ImportFile(), "replaced meanwhile");
    Tap(Part("btn_importReplace"));
    RunExchange();
    EXPECT_TRUE(Shown(Panel)) << "the game goes on";
    EXPECT_EQ(TextOf(Tip), "This file is not a Flockstead save; your farm is unchanged");
    ExpectTheFarmKept();
}

} // namespace
