#pragma once

#include "bus/View.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The top bar: the player level with its experience bar, the level-up and its award, the shortcuts to
// the sign-in, the talents and the settings, and the two time-limited boosts (double income and the
// speed-up) with the income multiplier readout.
class UITop : public View {
public:
    static constexpr std::int32_t DoubleYieldTime = 300;
    static constexpr std::int32_t SpeedUpBtnShowInterval = 90;
    static constexpr std::int32_t SpeedUpBtnShowTime = 30;
    static constexpr std::int32_t DefaultFreeSpeedUpNum = 3;
    // On a tall screen the bar drops this far (canvas units) below the top edge as the farm opens.
    static constexpr float TallScreenDrop = -46.0f;

    // Player progression.
    engine::Text* txt_level = nullptr;
    engine::Button* btn_upgrade = nullptr;
    engine::Image* img_fill = nullptr;
    engine::GameObject* LevelUpNotice = nullptr;
    engine::GameObject* Setting = nullptr;
    engine::Button* btn_signIn = nullptr;
    engine::Button* btn_genius = nullptr;
    std::array<engine::Sprite, 2> UpgradeSprites;
    engine::Text* txt_upgrade = nullptr;
    engine::GameObject* img_upgrade = nullptr;
    std::array<engine::Color, 2> Colors;
    engine::GameObject* Plane = nullptr;
    std::int32_t GameLevel = 1;

    // Boosts.
    engine::GameObject* SpeedUpPlane = nullptr;
    engine::Button* btn_video = nullptr;
    engine::Button* btn_free = nullptr;
    engine::Text* txt_info1 = nullptr;
    engine::Text* txt_info2 = nullptr;
    engine::Text* txt_speedUpTitle = nullptr;
    engine::Button* btn_doubleYield = nullptr;
    engine::Button* btn_speedUp = nullptr;
    engine::Text* txt_time = nullptr;
    engine::Text* txt_info = nullptr;
    engine::Text* txt_time1 = nullptr;
    engine::GameObject* Revenue = nullptr;
    engine::Text* txt_yield = nullptr;
    engine::Text* txt_buff = nullptr;
    engine::GameObject* img_countDownPlane = nullptr;
    engine::Text* txt_countDown = nullptr;
    engine::Image* img_timeSlider = nullptr;
    engine::Text* txt_speedUpButtonTime = nullptr;
    std::int64_t DoubleTime = 0;
    std::int64_t SpeedUpTime = 0;
    std::int64_t ShowSpeedUpBtnTime = 0;
    std::int64_t CloseSpeedUpBtnTime = 0;
    std::int32_t FreeSpeedUpNum = 0;
    bool IsShowCountDown = false;
    bool IsCloseCountDown = false;
    std::array<std::int32_t, 3> GrantMinutes{5, 10, 15};
    std::int32_t VideoNum = 0;
    // The level-up in progress unlocked a pasture.
    bool IsUnlockArea = false;

    std::string Name() const override;
    void RegisterEvents() override;
    void Start() override;
    void Update(float deltaTime) override;

    double GameExp() const { return m_GameExp; }
    void SetGameExp(double exp);
    void SetGameLevel();
    engine::Routine SetFillAmount();
    std::int32_t MaxDoubleTime() const { return m_MaxDoubleTime; }

    void OnClickUpgrade();
    void OnClickGetAward(std::int32_t count);
    void OnClickSignIn();
    void OnClickGenius();
    void OnClickSetting();
    void OnClickUpgradeVideo() {}

    void IsShowDoubleBtn();
    void IsShowSpeedUpBtn();
    void UpdateBuffInfo();
    void OnClickSpeedUp(std::int32_t type);
    void OnClickStartSpeedUp(std::int32_t type);
    void CloseSpeedUpPlane();
    void OnClickSpeedUp() {}
    void OnClickSpeedUpVideo() {}
    void OnClickDoubleVideo() {}

private:
    // Experience gained: the bar fills towards it step by step.
    void AddGameExp(double exp);
    void TakeAnimators();
    void SetUpgradeReady(bool ready);
    void SetFill(double exp);
    bool IsTopLevel() const;
    void RestoreUnclaimedAward();
    void ResumeDoubleYield();
    static bool OpenedAPasture(std::int32_t level);
    void BoundCountdowns(std::int64_t now);
    // The most double-income time `grants` stacked grants can leave, in seconds.
    std::int64_t LongestDouble(std::int32_t grants) const;
    void UpdateDoubleCountDown(std::int64_t now);
    void UpdateSpeedUpCountDown(std::int64_t now);
    void StartDoubleYield();
    void StartCountDown();
    void SetBtnRestore();
    void SetTime(std::int32_t num);
    void StartSpeedUp(std::int64_t time);
    void StopSpeedUp();
    void StartShowBtnCountDown();
    void StartCloseBtnCountDown();
    void StartSpeedUpCountDown();
    void SetSpeedUpAll();
    void SetSpeedUpBtnRestore(std::int32_t type);
    void SetLanguage(std::int32_t time);
    static std::int64_t Now();
    static void PlayEffect(const std::string& clip);

    double m_GameExp = 0.0;
    double m_OldGameExp = 0.0;
    engine::Animator* m_UpgradeAnimator = nullptr;
    engine::Animator* m_SignInAnimator = nullptr;
    engine::Animator* m_GeniusAnimator = nullptr;
    engine::Animator* m_DoubleAnimator = nullptr;
    engine::Animator* m_SpeedUpAnimator = nullptr;
    // The length of the speed-up running: the longer offer's for one resumed from the save.
    std::int64_t m_SpeedUpLength = DoubleYieldTime;
    // Thirty minutes: exactly the first three stacked grants (5 + 10 + 15), so the bar is full at the
    // longest stack and later grants only top it up.
    std::int32_t m_MaxDoubleTime = 30;
};
