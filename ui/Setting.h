#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
struct ExchangeOutcome;
} // namespace engine

// The settings panel: music and sound effects on or off, the language, the save taken out as a file or
// a file taken in as the save, and the app's version. Every switch is stored at once; choosing a language
// applies it to the whole game and closes the panel. An import asks first, and a file that is refused
// leaves the farm as it was; the tip line under the buttons tells how an export or an import went.
class Setting : public engine::Component {
public:
    engine::GameObject* LanguagePlane = nullptr;
    engine::Button* btn_backgroundSound = nullptr;
    engine::Button* btn_effectSound = nullptr;
    engine::Button* btn_chinese = nullptr;
    engine::Button* btn_english = nullptr;
    engine::Text* txt_bgInfo = nullptr;
    engine::Text* txt_effectInfo = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_language = nullptr;
    engine::Text* txt_languageTitle = nullptr;
    engine::Text* txt_version = nullptr;
    engine::Button* btn_exportSave = nullptr;
    engine::Button* btn_importSave = nullptr;
    engine::GameObject* ImportPlane = nullptr;
    engine::Text* txt_saveTip = nullptr;

    void Awake() override;
    // The panel is built awake so that its texts follow the language; it waits hidden.
    void Start() override;

    void Init();
    void OnBgValueChanged();
    void OnEffectValueChanged();
    void OnClickLanguage();
    void CloseLanguage();
    void OnClickChinese();
    void OnClickEnglish();
    void OnClickSettingClose();
    void OnClickExportSave();
    void OnClickImportSave();
    void OnClickImportReplace();
    void OnClickImportCancel();

private:
    void SetSwitchBgSound(bool ison);
    void SetSwitchEffectSound(bool ison);
    void MarkLanguage();
    void OnExported(const engine::ExchangeOutcome& outcome);
    void OnImportChecked(const engine::ExchangeOutcome& outcome);
    void OnImportRefused(const engine::ExchangeOutcome& outcome);
    // Shows the table row `key` on the tip line, with `value` in its "{0}".
    void ShowTip(const std::string& key, const std::string& value = {});

    bool m_IsSwitchBGSound = true;
    bool m_IsSwitchEffectSound = true;
    // Where the language list rests once it has slid in.
    float m_LanguagePlaneY = 0.0f;
    // The checked file that the confirmation would import.
    std::string m_ImportFile;
};
