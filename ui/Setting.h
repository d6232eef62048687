#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The settings panel: music and sound effects on or off, the language, and the app's version. Every
// switch is stored at once; choosing a language applies it to the whole game and closes the panel.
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

private:
    void SetSwitchBgSound(bool ison);
    void SetSwitchEffectSound(bool ison);
    void MarkLanguage();

    bool m_IsSwitchBGSound = true;
    bool m_IsSwitchEffectSound = true;
    // Where the language list rests once it has slid in.
    float m_LanguagePlaneY = 0.0f;
};
