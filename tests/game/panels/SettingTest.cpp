#include "ui/Setting.h"

#include "data/StaticData.h"
#include "services/Localization.h"
#include "services/Sound.h"
#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* Panel = "MenuCanvas/Setting";
constexpr const char* LanguageList = "MenuCanvas/Setting/LanguagePlane";

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/Setting//") + name;
}

void CollectLocalizations(const engine::GameObject& object, std::vector<Localization*>& found) {
    for (Localization* localization : object.GetComponents<Localization>())
        found.push_back(localization);
    for (const auto& child : object.Children())
        CollectLocalizations(*child, found);
}

class SettingTest : public PanelFixture {
protected:
    void OpenSettings() { Tap("MenuCanvas/UITop//btn_Setting"); }
    Sound& Audio() const { return *Sound::Instance(); }
    const std::vector<std::string>& Played() const { return engine::AudioDevice::Get().Played(); }

    // Every text that follows a key of the language table reads that key's text in `language`, the
    // texts of hidden panels and controls too.
    void ExpectEveryLocalizationIn(Language language) {
        std::vector<Localization*> all;
        for (const auto& root : engine::World::Get().Roots())
            CollectLocalizations(*root, all);
        int checked = 0;
        for (Localization* localization : all) {
            const auto& table = StaticData::Instance()->LanguageInfo();
            auto row = table.find(localization->LangKey);
            const engine::Text& label = *localization->Object().GetComponent<engine::Text>();
            if (row == table.end())
                continue;
            const std::string& expected =
                language == Language::Chinese ? row->second.NameCn : row->second.NameUs;
            EXPECT_EQ(label.GetText(), expected)
                << localization->Object().Name() << " with key " << localization->LangKey;
            ++checked;
        }
        EXPECT_GT(checked, 2) << "the farm and the panels carry texts that follow the language";
    }
};

TEST_F(SettingTest, TopBarShortcutOpensTheSettingsWithTheSavedSwitchesAndLanguage) {
    OpenSettings();
    ASSERT_TRUE(Shown(Panel));
    EXPECT_EQ(TextOf(Part("txt_title")), "Setting");
    EXPECT_EQ(TextOf(Part("txt_bgInfo")), "Music");
    EXPECT_EQ(TextOf(Part("txt_effectInfo")), "Sound");
    EXPECT_EQ(TextOf(Part("txt_language")), "Language");
    EXPECT_EQ(TextOf(Part("txt_version")), engine::Platform::Get().AppVersion());
    EXPECT_TRUE(Shown(Part("Sound_BG/img_ok")));
    EXPECT_TRUE(Shown(Part("Sound_Effect/img_ok")));
    EXPECT_FALSE(Shown(LanguageList));
    Tap(Part("btn_SettingClose"));
    EXPECT_FALSE(Shown(Panel));
}

struct SwitchCase {
    const char* m_Switch;
    const char* m_Key;
    float (Sound::*m_Volume)() const;
};

class SoundSwitchTest : public SettingTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, EachPressFlipsStoresAndAppliesTheSwitch) {
    const SwitchCase c = GetParam();
    const std::string control = Part(std::string(c.m_Switch));
    OpenSettings();
    Tap(control);
    EXPECT_FALSE(Store().Load<bool>(c.m_Key));
    EXPECT_EQ((Audio().*c.m_Volume)(), 0.0f);
    EXPECT_FALSE(Shown(control + "/img_ok"));
    Tap(control);
    EXPECT_TRUE(Store().Load<bool>(c.m_Key));
    EXPECT_EQ((Audio().*c.m_Volume)(), 1.0f);
    EXPECT_TRUE(Shown(control + "/img_ok"));

    Tap(control);
    RestartGame();
    EXPECT_EQ((Audio().*c.m_Volume)(), 0.0f) << "the next start applies the saved switch";
    OpenSettings();
    EXPECT_FALSE(Shown(control + "/img_ok"));
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"Sound_BG", "SwitchOfBgSound", &Sound::BgVolume},
                                           SwitchCase{"Sound_Effect", "SwitchOfEffectSound",
                                                      &Sound::EffectVolume}));

TEST_F(SettingTest, SwitchingEffectsBackOnMakesNoClick) {
    OpenSettings();
    Tap(Part("Sound_Effect"));
    engine::AudioDevice::Get().ClearPlayed();
    Tap(Part("Sound_Effect"));
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played().back(), "effect button 0") << "the click sounds before the effects come on";
}

TEST_F(SettingTest, LanguageListSlidesInWithTheCurrentLanguageMarked) {
    OpenSettings();
    Tap(Part("btn_Language"));
    ASSERT_TRUE(Shown(LanguageList));
    EXPECT_EQ(TextOf(Part("txt_languageTitle")), "Language");
    engine::GameObject& list = *Find(std::string(LanguageList) + "/Plane");
    EXPECT_EQ(list.LocalPosition().y, -2000.0f);
    Wait(0.5f);
    EXPECT_EQ(list.LocalPosition().y, 0.0f);
    EXPECT_TRUE(Shown(Part("btn_English/img_ok")));
    EXPECT_FALSE(Shown(Part("btn_Chinese/img_ok")));
    Tap(Part("btn_English"));
    EXPECT_EQ(TheState().CurrentLanguage, Language::English) << "the current language cannot be chosen again";
    EXPECT_TRUE(Shown(Panel));
    Tap(Part("btn_CloseLanguage"));
    EXPECT_FALSE(Shown(LanguageList));
    EXPECT_TRUE(Shown(Panel));
}

TEST_F(SettingTest, ChoosingALanguageRelabelsTheWholeGameClosesTheSettingsAndIsKept) {
    ExpectEveryLocalizationIn(Language::English);
    OpenSettings();
    Tap(Part("btn_Language"));
    Tap(Part("btn_Chinese"));
    EXPECT_EQ(TheState().CurrentLanguage, Language::Chinese);
    EXPECT_FALSE(Shown(Panel)) << "the whole settings panel closes";
    EXPECT_TRUE(Store().Load<bool>("IsChinese"));
    ExpectEveryLocalizationIn(Language::Chinese);

    OpenSettings();
    EXPECT_FALSE(Shown(LanguageList)) << "the settings open on themselves, not on the language list";
    EXPECT_EQ(TextOf(Part("txt_title")), "设置");
    EXPECT_EQ(TextOf(Part("txt_bgInfo")), "音乐");
    Tap(Part("btn_Language"));
    EXPECT_EQ(TextOf(Part("txt_languageTitle")), "语言");
    EXPECT_TRUE(Shown(Part("btn_Chinese/img_ok")));
    EXPECT_FALSE(Find(Part("btn_Chinese"))->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(Find(Part("btn_English"))->GetComponent<engine::Button>()->Interactable());

    RestartGame();
    EXPECT_EQ(TheState().CurrentLanguage, Language::Chinese);
    ExpectEveryLocalizationIn(Language::Chinese);

    OpenSettings();
    Tap(Part("btn_Language"));
    Tap(Part("btn_English"));
    ExpectEveryLocalizationIn(Language::English);
}

} // namespace
