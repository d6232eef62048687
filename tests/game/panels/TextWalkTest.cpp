#include "engine/store/SaveTransfer.h"
#include "services/RunState.h"
#include "tests/game/panels/PanelFixture.h"
#include "ui/UITop.h"

#include <functional>
#include <regex>
#include <set>

namespace {

// Labels that are blank by design while they are shown.
const std::set<std::string> BlankByDesign = {
    "txt_tips",            // the pasture panel's reset note, only at the top level
    "txt_CountDown",       // the sign-in's countdown, blank while a day is ready to claim
    "txt_btn_speedUpTime", // the speed-up's time left, only while it runs
    "txt_info",            // the talent's "Full" or "Locked", blank while it can be bought
    "txt_nulockSheep",     // the level-up's new sheep, only when the level opens a pasture
};

// The language list names each language in its own words.
const std::set<std::string> OwnLanguageNames = {"btn_Chinese", "btn_English"};

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

bool HasWideCharacter(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xE2 && !(lead == 0xE2 && static_cast<unsigned char>(text[at + 1]) < 0xBA))
            return true;
    }
    return false;
}

// An English word in a Chinese text: two or more letters that are not a number's unit ("1.5K", "3aa")
// nor the level mark "LV." / "Lv".
bool HasEnglishWord(const std::string& text) {
    static const std::regex Word("[A-Za-z]{2,}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Word); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        const char before = at > 0 ? text[at - 1] : ' ';
        if ((before >= '0' && before <= '9') || before == '.' || it->str() == "LV" || it->str() == "Lv")
            continue;
        return true;
    }
    return false;
}

// One screen of the game: how to bring it up and how to put it away.
struct Screen {
    const char* m_Name;
    std::function<void(class TextWalkTest&)> m_Open;
    std::function<void(class TextWalkTest&)> m_Close;
};

struct WalkCase {
    Language m_Start;
    Language m_Chosen;
};

class TextWalkTest : public PanelFixture, public ::testing::WithParamInterface<WalkCase> {
public:
    void Open(const std::string& path) {
        Tap(path);
        Wait(0.5f);
    }
    void Let() { Wait(0.5f); }
    void Close(const std::string& path) {
        Tap(path);
        Settle();
    }
    // The settings' question before an import, asked of a copy of this very save.
    void AskToImportOwnSave() {
        engine::SaveTransfer::Export(Store(), m_Exchange.ImportPath());
        Open("MenuCanvas/UITop//btn_Setting");
        Tap("MenuCanvas/Setting//btn_importSave");
        RunExchange();
        Let();
    }
    UITop& Top() const { return *Find("MenuCanvas/UITop")->GetComponent<UITop>(); }
    UIPopupManager& Popups() const { return Popup(); }

protected:
    TextWalkTest() { m_Open = 3; }

    void PrepareStore(engine::SaveStore& store) override {
        PanelFixture::PrepareStore(store);
        store.Save("IsChinese", GetParam().m_Start == Language::Chinese);
        store.Save("GameLevel", std::int32_t{10});
        store.Save("GameExp", 1e12);
        store.Save("Gems", 500.0);
        store.Save("AllResetNum", std::int32_t{1});
    }

    // Every shown text on the screen, in the chosen language and not blank.
    void ExpectEveryTextIn(Language language, const std::string& screen) {
        int walked = 0;
        for (const auto& root : engine::World::Get().Roots())
            Walk(*root, language, screen, walked);
        EXPECT_GT(walked, 10) << screen;
    }

    void ChooseLanguage(Language language) {
        Open("MenuCanvas/UITop//btn_Setting");
        Open("MenuCanvas/Setting//btn_Language");
        Tap(language == Language::Chinese ? "MenuCanvas/Setting//btn_Chinese"
                                          : "MenuCanvas/Setting//btn_English");
        Settle();
    }

private:
    void Walk(const engine::GameObject& object, Language language, const std::string& screen, int& walked) {
        if (!object.ActiveSelf())
            return;
        for (const auto* label : object.GetComponents<engine::Text>()) {
            if (!label->Enabled() || label->GetColor().a == 0)
                continue;
            ++walked;
            const std::string text = engine::Text::PlainText(label->GetText());
            const std::string where = screen + ": " + PathOf(object) + " = \"" + text + "\"";
            if (text.find_first_not_of(" ") == std::string::npos) {
                EXPECT_TRUE(BlankByDesign.contains(object.Name())) << where << " is blank";
                continue;
            }
            if (object.Parent() && OwnLanguageNames.contains(object.Parent()->Name()))
                continue;
            if (language == Language::English)
                EXPECT_FALSE(HasWideCharacter(text)) << where << " is not English";
            else
                EXPECT_FALSE(HasEnglishWord(text)) << where << " is not Chinese";
        }
        for (const auto& child : object.Children())
            Walk(*child, language, screen, walked);
    }
};

void Nothing(TextWalkTest&) {}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"farm", Nothing, Nothing},
        {"pasture panel", [](TextWalkTest& t) { t.Open("MenuCanvas//Area1//btn_upgrade"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/UpgradePlane//btn_close"); }},
        {"reset panel", [](TextWalkTest& t) { t.Open("MenuCanvas//Area2//btn_upgrade"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/UpgradePlane//btn_close"); }},
        {"warehouse panel", [](TextWalkTest& t) { t.Open("MenuCanvas/UIBG/SellPage/btn_upgrade"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/Sell_Uprgade//btn_Close"); }},
        {"settings", [](TextWalkTest& t) { t.Open("MenuCanvas/UITop//btn_Setting"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/Setting//btn_SettingClose"); }},
        {"language list",
         [](TextWalkTest& t) {
             t.Open("MenuCanvas/UITop//btn_Setting");
             t.Open("MenuCanvas/Setting//btn_Language");
         },
         [](TextWalkTest& t) { t.Close("MenuCanvas/Setting//btn_SettingClose"); }},
        {"import question", [](TextWalkTest& t) { t.AskToImportOwnSave(); },
         [](TextWalkTest& t) {
             t.Close("MenuCanvas/Setting//btn_importCancel");
             t.Close("MenuCanvas/Setting//btn_SettingClose");
         }},
        {"sign-in", [](TextWalkTest& t) { t.Open("MenuCanvas/UITop//btn_SignIn"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/UISignIn//btn_Hide"); }},
        {"talents", [](TextWalkTest& t) { t.Open("MenuCanvas/UITop//btn_Genius"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/UIGenius//btn_Hide"); }},
        {"speed-up offer",
         [](TextWalkTest& t) {
             t.Top().OnClickSpeedUp(0);
             t.Let();
         },
         [](TextWalkTest& t) { t.Close("MenuCanvas//btn_CloseSpeedUpPlane"); }},
        {"offline award",
         [](TextWalkTest& t) {
             t.Popups().ShowOffLineAwardPlane(1234.0);
             t.Let();
         },
         [](TextWalkTest& t) { t.Close("MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward"); }},
        {"rating",
         [](TextWalkTest& t) {
             t.Popups().OnClickGoodComment();
             t.Let();
         },
         [](TextWalkTest& t) { t.Close("MenuCanvas/GoodComment//btn_Close"); }},
        {"level-up notice", [](TextWalkTest& t) { t.Open("MenuCanvas/UITop//btn_upgrade"); },
         [](TextWalkTest& t) { t.Close("MenuCanvas/UprgadeSrue//btn_GetAward"); }},
    };
    return screens;
}

TEST_P(TextWalkTest, EveryShownTextIsInTheChosenLanguageAndNoneIsBlank) {
    const Language chosen = GetParam().m_Chosen;
    Saver::SetAreaLevel(2, static_cast<int>(Saver::GetAreaData(2).size()));
    RestartGame();
    if (chosen != GetParam().m_Start)
        ChooseLanguage(chosen);
    ASSERT_EQ(TheState().CurrentLanguage, chosen);
    for (const Screen& screen : Screens()) {
        screen.m_Open(*this);
        ExpectEveryTextIn(chosen, screen.m_Name);
        screen.m_Close(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextWalkTest,
                         ::testing::Values(WalkCase{Language::English, Language::English},
                                           WalkCase{Language::Chinese, Language::Chinese},
                                           WalkCase{Language::English, Language::Chinese},
                                           WalkCase{Language::Chinese, Language::English}));

} // namespace
