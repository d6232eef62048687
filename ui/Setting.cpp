#include "ui/Setting.h"

#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <utility>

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

// Runs `handler` on the panel when the exchange answers, unless the panel is gone by then.
template <class Handler> engine::SaveExchange::Callback OnPanel(Setting& setting, Handler handler) {
    return
        [&setting, alive = setting.Object().AliveToken(), handler](const engine::ExchangeOutcome& outcome) {
            if (!alive.expired())
                (setting.*handler)(outcome);
        };
}

// The tip for a file the import refused.
const char* RefusalKey(engine::ExchangeResult result) {
    switch (result) {
    case engine::ExchangeResult::Foreign:
        return "Save Not Ours";
    case engine::ExchangeResult::Damaged:
        return "Save Damaged";
    default:
        return "Save Unreadable";
    }
}

} // namespace

void Setting::Awake() {
    if (engine::GameObject* list = LanguageList(LanguagePlane))
        m_LanguagePlaneY = list->LocalPosition().y;
}

void Setting::Start() {
    LanguagePlane->SetActive(false);
    ImportPlane->SetActive(false);
    txt_saveTip->Object().SetActive(false);
    Object().SetActive(false);
}

void Setting::Init() {
    m_IsSwitchBGSound = Saver::GetSwitchOfBgSound();
    m_IsSwitchEffectSound = Saver::GetSwitchOfEffectSound();
    SetSwitchBgSound(m_IsSwitchBGSound);
    SetSwitchEffectSound(m_IsSwitchEffectSound);
    LanguagePlane->SetActive(false);
    ImportPlane->SetActive(false);
    txt_saveTip->Object().SetActive(false);
    m_ImportFile.clear();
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

void Setting::OnClickExportSave() {
    PlayButton();
    if (engine::SaveExchange* exchange = engine::SaveExchange::Current())
        exchange->Export(OnPanel(*this, &Setting::OnExported));
    else
        ShowTip("Export Failed");
}

void Setting::OnClickImportSave() {
    PlayButton();
    if (engine::SaveExchange* exchange = engine::SaveExchange::Current())
        exchange->ChooseImport(Localization::Text("Import Save"), OnPanel(*this, &Setting::OnImportChecked));
    else
        ShowTip("Save Unreadable");
}

void Setting::OnClickImportReplace() {
    PlayButton();
    ImportPlane->SetActive(false);
    engine::SaveExchange* exchange = engine::SaveExchange::Current();
    if (exchange == nullptr || m_ImportFile.empty())
        return;
    exchange->Import(std::exchange(m_ImportFile, {}), OnPanel(*this, &Setting::OnImportRefused));
}

void Setting::OnClickImportCancel() {
    PlayButton();
    ImportPlane->SetActive(false);
    m_ImportFile.clear();
}

void Setting::OnExported(const engine::ExchangeOutcome& outcome) {
    if (outcome.m_Result == engine::ExchangeResult::Done) {
        ShowTip("Save Exported", outcome.m_Text);
        return;
    }
    engine::Platform::Get().Log("export: " + outcome.m_Text);
    ShowTip("Export Failed");
}

void Setting::OnImportChecked(const engine::ExchangeOutcome& outcome) {
    switch (outcome.m_Result) {
    case engine::ExchangeResult::Done:
        m_ImportFile = outcome.m_Text;
        txt_saveTip->Object().SetActive(false);
        ImportPlane->SetActive(true);
        return;
    case engine::ExchangeResult::NoFile:
        ShowTip("Import Where", outcome.m_Text);
        return;
    default:
        OnImportRefused(outcome);
    }
}

void Setting::OnImportRefused(const engine::ExchangeOutcome& outcome) {
    engine::Platform::Get().Log("import: " + outcome.m_Text);
    ShowTip(RefusalKey(outcome.m_Result));
}

void Setting::ShowTip(const std::string& key, const std::string& value) {
    txt_saveTip->Object().SetActive(true);
    Localization::Show(*txt_saveTip, [key, value] { return Localization::Format(key, {value}); });
}
