#include "ui/UITop.h"

#include "app/Consts.h"
#include "app/EventArgs.h"
#include "app/Game.h"
#include "app/Sound.h"
#include "clock/Timer.h"
#include "data/DataTools.h"
#include "data/StaticData.h"
#include "economy/NumberText.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Setting.h"
#include "ui/UprgadeSrue.h"

#include <any>

namespace {

constexpr const char* CanUprgade = "IsCanUprgade";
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
    return DataTools::ParseDouble(StaticData::Instance()->GameLevelInfo().at(level).award,
                                  "Data/GameLevelInfo");
}

engine::Vec2 Flat(engine::Vec3 position) {
    return {position.x, position.y};
}

} // namespace

std::string UITop::Name() const {
    return Consts::V_UITop;
}

void UITop::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UpdateGameLevel);
    AttentionEvents.push_back(Consts::E_SignTipsClose);
    AttentionEvents.push_back(Consts::E_GeniusTips);
    AttentionEvents.push_back(Consts::E_UpdateBuffInfo);
    AttentionEvents.push_back(Consts::S_VideoSpeedUpBack);
    AttentionEvents.push_back(Consts::S_VideoDoubleBack);
    AttentionEvents.push_back(Consts::S_VideoUpgradeBack);
}

void UITop::HandleEvent(const std::string& eventName, const EventData& data) {
    if (eventName == Consts::E_UpdateGameLevel) {
        oldGameExp = m_GameExp;
        m_GameExp += std::any_cast<const UpdateGameLevelArgs&>(data).count;
        SetGameLevel();
        Saver::SetGameExp(m_GameExp);
    } else if (eventName == Consts::E_GeniusTips) {
        m_GeniusAnimator->SetBool(CanUprgade, std::any_cast<bool>(data));
    } else if (eventName == Consts::E_SignTipsClose) {
        m_SignInAnimator->SetBool(CanUprgade, false);
    } else if (eventName == Consts::S_VideoUpgradeBack) {
        OnClickGetAward(2);
    } else if (eventName == Consts::E_UpdateBuffInfo) {
        UpdateBuffInfo();
    } else if (eventName == Consts::S_VideoDoubleBack) {
        StartDoubleYield();
    } else if (eventName == Consts::S_VideoSpeedUpBack) {
        OnClickStartSpeedUp(1);
    }
}

void UITop::Start() {
    UprgadeSrue->SetActive(false);
    SpeedUpPlane->SetActive(false);
    TakeAnimators();
    if (Game::Instance()->ShowAreaCount == TallScreenAreaCount)
        engine::MoveLocalY(*plane, plane->LocalPosition().y + TallScreenDrop, TallScreenDropTime);
    gameLevel = Saver::GetGameLevel();
    m_GameExp = oldGameExp = Saver::GetGameExp();
    SetGameLevel();
    Saver::SetGameExp(m_GameExp);
    IsShowDoubleBtn();
    ResumeDoubleYield();
    FreeSpeedUpNum = Saver::GetFreeSpeedUpNum();
    IsShowSpeedUpBtn();
    const bool talents = gameLevel >= Consts::NulockGeniusLevel;
    btn_Genius->Object().SetActive(talents);
    if (talents)
        SendEvent(Consts::E_CheckGeniusUprgade);
    m_SignInAnimator->SetBool(CanUprgade, Saver::GetSignIsTime());
    UpdateBuffInfo();
    RestoreUnclaimedAward();
}

void UITop::TakeAnimators() {
    m_UprgadeAnimator = btn_upgrade->Object().GetComponent<engine::Animator>();
    m_DoubleAnimator = btn_doubleYiled->Object().GetComponent<engine::Animator>();
    m_SpeedUpAnimator = btn_speedUp->Object().GetComponent<engine::Animator>();
    m_SignInAnimator = btn_SignIn->Object().GetComponent<engine::Animator>();
    m_GeniusAnimator = btn_Genius->Object().GetComponent<engine::Animator>();
}

void UITop::SetGameExp(double exp) {
    m_GameExp = exp;
    SetGameLevel();
    Saver::SetGameExp(m_GameExp);
}

bool UITop::IsTopLevel() const {
    return gameLevel >= TopLevel();
}

void UITop::SetGameLevel() {
    txt_Level->SetText("LV." + std::to_string(gameLevel));
    if (IsTopLevel()) {
        SetUpgradeReady(false);
        fill->SetFillAmount(1.0f);
        return;
    }
    const double need = Saver::NeedExp(gameLevel);
    if (m_GameExp >= need)
        m_GameExp = need;
    SetUpgradeReady(m_GameExp >= need);
    if (oldGameExp < m_GameExp) {
        StartRoutine(SetfillAmount());
        return;
    }
    SetFill(m_GameExp);
}

void UITop::SetUpgradeReady(bool ready) {
    const std::size_t face = ready ? 0 : 1;
    btn_upgrade->SetInteractable(ready);
    m_UprgadeAnimator->SetBool(CanUprgade, ready);
    if (engine::Image* image = btn_upgrade->TargetImage())
        image->SetSprite(img_Uprgades[face]);
    txt_upgrade->SetOutlineColor(color[face]);
    img_upgrade->SetActive(ready);
}

void UITop::SetFill(double exp) {
    fill->SetFillAmount(static_cast<float>(NumberText::RoundTwoDecimals(exp / Saver::NeedExp(gameLevel))));
}

engine::Routine UITop::SetfillAmount() {
    const double step = (m_GameExp - oldGameExp) / FillSteps;
    for (int i = 0; i < FillSteps; ++i) {
        oldGameExp += step;
        SetFill(oldGameExp);
        co_await engine::WaitSeconds(FillStepTime);
    }
    SetFill(m_GameExp);
}

void UITop::OnClickUprgade() {
    PlayEffect("upgradeSheep");
    OpenSomePopup(*UprgadeSrue, engine::Ease::OutElastic, PopupTime);
    ++gameLevel;
    if (gameLevel >= Consts::NulockGeniusLevel)
        btn_Genius->Object().SetActive(true);
    Saver::SetGameLevel(gameLevel);
    Saver::SetUnclaimedAwardLevel(gameLevel);
    if (Saver::GetAreaUnlockCount() < Consts::MaxAreaCount) {
        IsNulockArea = gameLevel % Consts::NulockAreaLevel == 0;
        if (IsNulockArea)
            SendEvent(Consts::E_UnlockArea);
    }
    m_GameExp = 0.0;
    SetGameLevel();
    Saver::SetGameExp(0.0);
    UprgadeSrue->GetComponent<::UprgadeSrue>()->Show(gameLevel, IsNulockArea);
}

void UITop::OnClickGetAward(std::int32_t count) {
    PlayEffect("button");
    GoldFlyArgs fly;
    fly.startPos = Flat(UprgadeSrue->Position());
    if (gameLevel < Consts::NulockGeniusLevel) {
        fly.num = PlainAward(gameLevel) * count;
        SendEvent(Consts::E_GoldFlyEffect, fly);
    } else {
        fly.num = Saver::GetAward(gameLevel) * count;
        fly.IsGenius = true;
        fly.targetPos = Flat(btn_Genius->Object().Position());
        SendEvent(Consts::E_GoldFlyEffect, fly);
        SendEvent(Consts::E_CheckGeniusUprgade);
    }
    Saver::SetUnclaimedAwardLevel(0);
    UprgadeSrue->SetActive(false);
    if (IsNulockArea)
        SendEvent(Consts::E_RollArea);
    if (gameLevel == Consts::UnlockDoubleLevel) {
        SendEvent(Consts::E_GoodComment);
        IsShowDoubleBtn();
    }
    if (gameLevel == Consts::UnlockSpeedUpLevel)
        IsShowSpeedUpBtn();
    IsNulockArea = false;
}

// A level-up whose award was not claimed before the game ended opens its notice again.
void UITop::RestoreUnclaimedAward() {
    const std::int32_t level = Saver::GetUnclaimedAwardLevel();
    if (level == 0 || level != gameLevel)
        return;
    OpenSomePopup(*UprgadeSrue, engine::Ease::OutElastic, PopupTime);
    UprgadeSrue->GetComponent<::UprgadeSrue>()->Show(gameLevel, false);
}

void UITop::OnClickSignIn() {
    PlayEffect("button");
    SendEvent(Consts::E_UISignIn);
}

void UITop::OnClickGenius() {
    PlayEffect("button");
    SendEvent(Consts::E_UIGenius);
}

void UITop::OnClickSetting() {
    PlayEffect("button");
    OpenSomePopup(*Setting, engine::Ease::OutElastic, PopupTime);
    Setting->GetComponent<::Setting>()->Init();
}

std::int64_t UITop::Now() {
    return Timer::Instance()->GameTime();
}

void UITop::PlayEffect(const std::string& clip) {
    Game::Instance()->Sound->PlayEffect(clip);
}
