/*
 * Keeps the player's level and experience on the top bar and carries a level-up from the full bar
 * to its paid award. Gains go into m_GameExp, which SetGameLevel caps at the level's need and
 * draws; saving comes after that, so the stored figure is the capped one. OnClickUpgrade raises
 * the level and records its award as unclaimed, OnClickGetAward pays and clears it, and Start
 * reopens the notice if the record is still there. Start has to fetch the animators before it
 * draws anything, because SetGameLevel and the boost methods use them.
 */
#include "ui/UITop.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/KeptNames.h"
#include "clock/Timer.h"
#include "data/StaticData.h"
#include "economy/NumberText.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/RunState.h"
#include "services/Sound.h"
#include "ui/LevelUpNotice.h"
#include "ui/Setting.h"

namespace {

constexpr float PopupTime = 0.1f;
constexpr float FillStepTime = 0.1f;
constexpr int FillSteps = 5;
constexpr std::int32_t TallScreenAreaCount = 4;
constexpr float TallScreenDropTime = 0.1f;
std::int32_t TopLevel() {
    return static_cast<std::int32_t>(StaticData::Instance()->GameLevelInfo().size());
}

// The coins of a level below the talents: the table's plain award, without the talent bonus.
double PlainAward(std::int32_t level) {
    return StaticData::Instance()->GameLevelInfo().at(level).Award;
}

engine::Vec2 Flat(engine::Vec3 position) {
    return {position.x, position.y};
}

} // namespace

std::string UITop::Name() const {
    return Consts::V_UITop;
}

void UITop::RegisterEvents() {
    Listen(Events::UpdateGameLevel, [this](const UpdateGameLevelArgs& gain) { AddGameExp(gain.Exp); });
    Listen(Events::SignTipsClose,
           [this] { m_SignInAnimator->SetBool(KeptNames::CanUpgradeParameter, false); });
    Listen(Events::GeniusTips, [this](const GeniusTipsArgs& tips) {
        m_GeniusAnimator->SetBool(KeptNames::CanUpgradeParameter, tips.CanUpgrade);
    });
    Listen(Events::UpdateBuffInfo, [this] { UpdateBuffInfo(); });
    Listen(Events::VideoSpeedUpBack, [this] { OnClickStartSpeedUp(1); });
    Listen(Events::VideoDoubleBack, [this] { StartDoubleYield(); });
    Listen(Events::VideoUpgradeBack, [this] { OnClickGetAward(2); });
}

void UITop::AddGameExp(double exp) {
    // The value before the gain is kept as the start of the fill, since SetGameLevel animates only
    // when it is below the new one. With 90 held, 30 gained and 100 needed, the sum of 120 is cut
    // to 100 there, so 100 is saved and the bar runs from 90 to 100.
    m_OldGameExp = m_GameExp;
    m_GameExp += exp;
    SetGameLevel();
    Saver::SetGameExp(m_GameExp);
}

void UITop::Start() {
    LevelUpNotice->SetActive(false);
    SpeedUpPlane->SetActive(false);
    TakeAnimators();
    if (RunState::Current()->ShowAreaCount == TallScreenAreaCount)
        engine::MoveLocalY(*Plane, Plane->LocalPosition().y + TallScreenDrop, TallScreenDropTime);
    GameLevel = Saver::GetGameLevel();
    // Equal old and new values make SetGameLevel draw the bar at once instead of running a fill
    // from zero.
    m_GameExp = m_OldGameExp = Saver::GetGameExp();
    SetGameLevel();
    Saver::SetGameExp(m_GameExp);
    // IsShowDoubleBtn hides the countdown plane, so it has to run before ResumeDoubleYield, which
    // shows the plane again for a boost still running.
    IsShowDoubleBtn();
    ResumeDoubleYield();
    FreeSpeedUpNum = Saver::GetFreeSpeedUpNum();
    IsShowSpeedUpBtn();
    const bool talents = GameLevel >= Consts::UnlockGeniusLevel;
    btn_genius->Object().SetActive(talents);
    if (talents)
        MVC::Send(Events::CheckGeniusUpgrade);
    m_SignInAnimator->SetBool(KeptNames::CanUpgradeParameter, Saver::GetSignIsTime());
    UpdateBuffInfo();
    RestoreUnclaimedAward();
}

void UITop::TakeAnimators() {
    m_UpgradeAnimator = btn_upgrade->Object().GetComponent<engine::Animator>();
    m_DoubleAnimator = btn_doubleYield->Object().GetComponent<engine::Animator>();
    m_SpeedUpAnimator = btn_speedUp->Object().GetComponent<engine::Animator>();
    m_SignInAnimator = btn_signIn->Object().GetComponent<engine::Animator>();
    m_GeniusAnimator = btn_genius->Object().GetComponent<engine::Animator>();
}

void UITop::SetGameExp(double exp) {
    m_GameExp = exp;
    SetGameLevel();
    Saver::SetGameExp(m_GameExp);
}

bool UITop::IsTopLevel() const {
    return GameLevel >= TopLevel();
}

void UITop::SetGameLevel() {
    txt_level->SetText("LV." + std::to_string(GameLevel));
    // The top level has no further need to measure against, so the bar stays full, the button
    // stays shut and the experience is not capped.
    if (IsTopLevel()) {
        SetUpgradeReady(false);
        img_fill->SetFillAmount(1.0f);
        return;
    }
    const double need = Saver::NeedExp(GameLevel);
    if (m_GameExp >= need)
        m_GameExp = need;
    SetUpgradeReady(m_GameExp >= need);
    if (m_OldGameExp < m_GameExp) {
        StartRoutine(SetFillAmount());
        return;
    }
    SetFill(m_GameExp);
}

void UITop::SetUpgradeReady(bool ready) {
    const std::size_t face = ready ? 0 : 1;
    btn_upgrade->SetInteractable(ready);
    m_UpgradeAnimator->SetBool(KeptNames::CanUpgradeParameter, ready);
    if (engine::Image* image = btn_upgrade->TargetImage())
        image->SetSprite(UpgradeSprites[face]);
    txt_upgrade->SetOutlineColor(Colors[face]);
    img_upgrade->SetActive(ready);
}

void UITop::SetFill(double exp) {
    img_fill->SetFillAmount(
        static_cast<float>(NumberText::RoundTwoDecimals(exp / Saver::NeedExp(GameLevel))));
}

engine::Routine UITop::SetFillAmount() {
    // From 20 to 70 the step is 10, so the bar shows 30, 40, 50, 60 and 70 at intervals of 0.1
    // seconds. The last SetFill uses m_GameExp itself, which removes any rounding left by the
    // added steps.
    const double step = (m_GameExp - m_OldGameExp) / FillSteps;
    for (int i = 0; i < FillSteps; ++i) {
        m_OldGameExp += step;
        SetFill(m_OldGameExp);
        co_await engine::WaitSeconds(FillStepTime);
    }
    SetFill(m_GameExp);
}

void UITop::OnClickUpgrade() {
    SaveAction action;
    PlayEffect("upgradeSheep");
    OpenSomePopup(*LevelUpNotice, engine::Ease::OutElastic, PopupTime);
    ++GameLevel;
    if (GameLevel >= Consts::UnlockGeniusLevel)
        btn_genius->Object().SetActive(true);
    Saver::SetGameLevel(GameLevel);
    Saver::SetUnclaimedAwardLevel(GameLevel);
    if (Saver::GetAreaUnlockCount() < Consts::MaxAreaCount) {
        IsUnlockArea = GameLevel % Consts::UnlockAreaLevel == 0;
        if (IsUnlockArea)
            MVC::Send(Events::UnlockArea);
    }
    // Experience starts again from zero; it was capped at the old level's need, so there is no
    // surplus to carry over. GameLevel is already raised, so the empty bar is measured against the
    // new need.
    m_GameExp = 0.0;
    SetGameLevel();
    Saver::SetGameExp(0.0);
    LevelUpNotice->GetComponent<::LevelUpNotice>()->Show(GameLevel, IsUnlockArea);
}

void UITop::OnClickGetAward(std::int32_t count) {
    SaveAction action;
    PlayEffect("button");
    GoldFlyArgs fly;
    fly.StartPos = Flat(LevelUpNotice->Position());
    // An award of 500 with a count of 2 sends 1000 in either branch. From UnlockGeniusLevel on,
    // the amount comes from GetAward and the flight gets the talents button as its target.
    if (GameLevel < Consts::UnlockGeniusLevel) {
        fly.Num = PlainAward(GameLevel) * count;
        MVC::Send(Events::GoldFlyEffect, fly);
    } else {
        fly.Num = Saver::GetAward(GameLevel) * count;
        fly.IsGenius = true;
        fly.TargetPos = Flat(btn_genius->Object().Position());
        MVC::Send(Events::GoldFlyEffect, fly);
        MVC::Send(Events::CheckGeniusUpgrade);
    }
    Saver::SetUnclaimedAwardLevel(0);
    LevelUpNotice->SetActive(false);
    if (IsUnlockArea)
        MVC::Send(Events::RollArea);
    if (GameLevel == Consts::UnlockDoubleLevel) {
        MVC::Send(Events::GoodComment);
        IsShowDoubleBtn();
    }
    if (GameLevel == Consts::UnlockSpeedUpLevel)
        IsShowSpeedUpBtn();
    IsUnlockArea = false;
}

// A level-up whose award was not claimed before the game ended opens its notice again.
// A level-up that opened a pasture shows its sheep again, and its claim scrolls to the pasture.
void UITop::RestoreUnclaimedAward() {
    const std::int32_t level = Saver::GetUnclaimedAwardLevel();
    if (level == 0 || level != GameLevel)
        return;
    // The flag is not saved, so it is worked out from the level again. UnlockArea is not sent a
    // second time, since OnClickUpgrade sent it with the level-up.
    IsUnlockArea = OpenedAPasture(level);
    OpenSomePopup(*LevelUpNotice, engine::Ease::OutElastic, PopupTime);
    LevelUpNotice->GetComponent<::LevelUpNotice>()->Show(GameLevel, IsUnlockArea);
}

// Every UnlockAreaLevel levels open the next pasture while one is left; early openings by video come on
// top of those the levels opened.
bool UITop::OpenedAPasture(std::int32_t level) {
    // The 1 in the sum below counts the pasture that neither a level nor a video opened. If
    // UnlockAreaLevel were 5, level 15 with one video opening would give 1 + 3 + 1 = 5 pastures,
    // and the level would have opened one only if MaxAreaCount is at least 5.
    const std::int32_t openedByLevels = level / Consts::UnlockAreaLevel;
    return level % Consts::UnlockAreaLevel == 0 &&
           1 + openedByLevels + Saver::GetAreaVideoUnlockCount() <= Consts::MaxAreaCount;
}

void UITop::OnClickSignIn() {
    PlayEffect("button");
    MVC::Send(Events::UISignIn);
}

void UITop::OnClickGenius() {
    PlayEffect("button");
    MVC::Send(Events::UIGenius);
}

void UITop::OnClickSetting() {
    PlayEffect("button");
    OpenSomePopup(*Setting, engine::Ease::OutElastic, PopupTime);
    Setting->GetComponent<::Setting>()->Init();
}

// Seconds on the game clock; the countdown ends are absolute times on it.
std::int64_t UITop::Now() {
    return Timer::Instance()->GameTime();
}

void UITop::PlayEffect(const std::string& clip) {
    Sound::Instance()->PlayEffect(clip);
}
