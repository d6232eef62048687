#include "ui/Setting.h"

#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

namespace {

constexpr float SlideFromY = -2000.0f;
constexpr float SlideTime = 0.36f;

RunState& TheState() {
    return *RunState::Current();
}

void PlayButton() {
    Sound::Instance()->PlayEffect("button");
}

void ShowMark(const engine::Button& button, bool shown) {
    if (engine::GameObject* mark = button.Object().Find("img_ok"))
        mark->SetActive(shown);
}

engine::GameObject* LanguageList(const engine::GameObject* languagePlane) {
    return languagePlane ? languagePlane->Find("Plane") : nullptr;
}

} // namespace

void Setting::Awake() {
    if (engine::GameObject* list = LanguageList(LanguagePlane))
        m_LanguagePlaneY = list->LocalPosition().y;
}

void Setting::Start() {
    LanguagePlane->SetActive(false);
    Object().SetActive(false);
}

void Setting::Init() {
    m_IsSwitchBGSound = Saver::GetSwitchOfBgSound();
    m_IsSwitchEffectSound = Saver::GetSwitchOfEffectSound();
    SetSwitchBgSound(m_IsSwitchBGSound);
    SetSwitchEffectSound(m_IsSwitchEffectSound);
    LanguagePlane->SetActive(false);
    Localization::Show(*txt_bgInfo, "Music");
    Localization::Show(*txt_effectInfo, "Sound");
    Localization::Show(*txt_title, "Setting");
    MarkLanguage();
    txt_version->SetText(engine::Platform::Get().AppVersion());
}

void Setting::MarkLanguage() {
    const bool english = TheState().CurrentLanguage == Language::English;
    ShowMark(*btn_chinese, !english);
    ShowMark(*btn_english, english);
    btn_english->SetInteractable(!english);
    btn_chinese->SetInteractable(english);
}

void Setting::SetSwitchBgSound(bool ison) {
    ShowMark(*btn_backgroundSound, ison);
    Sound::Instance()->SetBgVolume(ison ? 1.0f : 0.0f);
}

void Setting::SetSwitchEffectSound(bool ison) {
    ShowMark(*btn_effectSound, ison);
    Sound::Instance()->SetEffectVolume(ison ? 1.0f : 0.0f);
}

void Setting::OnBgValueChanged() {
    PlayButton();
    m_IsSwitchBGSound = !m_IsSwitchBGSound;
    Saver::SetSwitchOfBgSound(m_IsSwitchBGSound);
    SetSwitchBgSound(m_IsSwitchBGSound);
}

void Setting::OnEffectValueChanged() {
    PlayButton();
    m_IsSwitchEffectSound = !m_IsSwitchEffectSound;
    Saver::SetSwitchOfEffectSound(m_IsSwitchEffectSound);
    SetSwitchEffectSound(m_IsSwitchEffectSound);
}

void Setting::OnClickLanguage() {
    PlayButton();
    LanguagePlane->SetActive(true);
    if (engine::GameObject* list = LanguageList(LanguagePlane)) {
        engine::Vec3 rest = list->LocalPosition();
        rest.y = m_LanguagePlaneY;
        list->SetLocalPosition(rest);
        engine::MoveLocalY(*list, m_LanguagePlaneY, SlideTime).From({0.0f, SlideFromY, 0.0f});
    }
    Localization::Show(*txt_languageTitle, "Language");
    MarkLanguage();
}

void Setting::CloseLanguage() {
    PlayButton();
    LanguagePlane->SetActive(false);
}

void Setting::OnClickChinese() {
    TheState().SetupLanguage(Language::Chinese);
    Saver::SetIsChinese(true);
    OnClickSettingClose();
}

void Setting::OnClickEnglish() {
    TheState().SetupLanguage(Language::English);
    Saver::SetIsChinese(false);
    OnClickSettingClose();
}

void Setting::OnClickSettingClose() {
    PlayButton();
    Object().SetActive(false);
}
