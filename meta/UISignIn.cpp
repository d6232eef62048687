#include "meta/UISignIn.h"

#include "app/Consts.h"
#include "app/EventArgs.h"
#include "app/Game.h"
#include "app/Sound.h"
#include "clock/Timer.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr float OpenTime = 0.2f;
constexpr float CloseTime = 0.2f;
constexpr std::int32_t AwardUnit = 360;
constexpr engine::Color White{255, 255, 255, 255};

} // namespace

std::string UISignIn::Name() const {
    return Consts::V_UISignIn;
}

void UISignIn::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UISignIn);
    AttentionEvents.push_back(Consts::S_VideoSignBack);
}

void UISignIn::UnRegisterEvents() {
    std::erase(AttentionEvents, std::string(Consts::E_UISignIn));
}

void UISignIn::HandleEvent(const std::string& eventName, const EventData& /*data*/) {
    if (eventName == Consts::E_UISignIn)
        Show();
    else if (eventName == Consts::S_VideoSignBack)
        GetSignOk(2);
}

void UISignIn::Awake() {
    for (std::size_t day = 0; day < Days; ++day) {
        m_DayColors[day] = txt_days[day]->GetColor();
        m_AwardColors[day] = txt_awards[day]->GetColor();
    }
}

// The next day lights up without reopening the panel once the clock passes the boundary. The clock
// has already booked the new day and moved its boundary past the time; the countdown follows that
// boundary, so an absence of several days with the panel open still gives a single reward.
void UISignIn::Update(float /*deltaTime*/) {
    if (IsCanGetSign) {
        txt_CountDown->SetText("");
        return;
    }
    const std::int64_t now = Now();
    if (now < tpmeUpdateTime) {
        txt_CountDown->SetText(Saver::TimeCycle(tpmeUpdateTime - now) +
                               (IsEnglish() ? "  Claim after" : "  后领取"));
        return;
    }
    txt_CountDown->SetText("");
    IsCanGetSign = true;
    tpmeUpdateTime = Saver::GetUpdateTime();
    InIt();
}

// A day index outside the week (a damaged save) starts the week again.
void UISignIn::Show() {
    OpenPopup(engine::Ease::OutElastic, OpenTime);
    IsCanGetSign = Saver::GetSignIsTime();
    tpmeUpdateTime = Saver::GetUpdateTime();
    m_day = Saver::GetSignIn();
    if (m_day < 0 || m_day >= Days)
        m_day = 0;
    InIt();
}

void UISignIn::Hide() {
    PlayButton();
    ClosePopup(engine::Ease::Linear, CloseTime);
}

void UISignIn::InIt() {
    btn_get->Object().SetActive(false);
    btn_Free->Object().SetActive(false);
    txt_title->SetText(IsEnglish() ? "Daily Rewards" : "每日签到");
    for (std::int32_t i = 0; i < Days; ++i)
        FillDay(i);
}

void UISignIn::FillDay(std::int32_t i) {
    const auto day = static_cast<std::size_t>(i);
    img_SignsOk[day]->SetActive(false);
    img_canGet[day]->SetActive(false);
    const std::string number = std::to_string(i + 1);
    txt_days[day]->SetText(IsEnglish() ? "Day " + number : "第" + number + "天");
    txt_days[day]->SetColor(m_DayColors[day]);
    txt_awards[day]->SetColor(m_AwardColors[day]);
    if (i < m_day) {
        img_SignsOk[day]->SetActive(true);
        txt_days[day]->SetColor(White);
        txt_awards[day]->SetText("");
        return;
    }
    txt_awards[day]->SetText(AwardText(i));
    if (i != m_day || !IsCanGetSign)
        return;
    img_canGet[day]->SetActive(true);
    txt_days[day]->SetColor(White);
    txt_awards[day]->SetColor(White);
    btn_get->Object().SetActive(true);
    btn_get->Object().GetComponentInChildren<engine::Text>()->SetText(IsEnglish() ? "Claim" : "领取");
}

// Pays today's reward `count` times over and books the day. Only a waiting reward is paid: the claim
// control is hidden once the day is claimed, and a reward video finishing afterwards (or while nothing
// is waiting) must not pay the day again.
void UISignIn::GetSignOk(std::int32_t count) {
    PlayButton();
    if (!IsCanGetSign)
        return;
    const auto day = static_cast<std::size_t>(m_day);
    if (const std::int32_t gems = GemAward(m_day); gems > 0) {
        GetGenius(m_day, gems * static_cast<double>(count));
    } else {
        GoldFlyArgs args;
        args.num = CoinAward(m_day) * count;
        args.startPos = img_canGet[day]->Position().XY();
        SendEvent(Consts::E_GoldFlyEffect, args);
    }
    img_SignsOk[day]->SetActive(true);
    txt_awards[day]->SetText("");
    btn_get->Object().SetActive(false);
    btn_Free->Object().SetActive(false);
    m_day = m_day + 1 == Days ? 0 : m_day + 1;
    Saver::SetSignIn(m_day);
    IsCanGetSign = false;
    Saver::SetSignIsTime(false);
    SendEvent(Consts::E_SignTipsClose);
}

void UISignIn::OnClickVideo() {
    PlayButton();
}

void UISignIn::GetGenius(std::int32_t days, double num) {
    GoldFlyArgs args;
    args.IsGenius = true;
    args.num = num;
    args.startPos = img_canGet.at(static_cast<std::size_t>(days))->Position().XY();
    args.targetPos = btn_Genius ? btn_Genius->Position().XY() : args.startPos;
    SendEvent(Consts::E_GoldFlyEffect, args);
    SendEvent(Consts::E_CheckGeniusUprgade);
}

std::string UISignIn::AwardText(std::int32_t i) const {
    if (const std::int32_t gems = GemAward(i); gems > 0)
        return "+" + std::to_string(gems);
    return "+" + NumberHelper::DoubleToStringScientific(CoinAward(i));
}

double UISignIn::CoinAward(std::int32_t i) const {
    return Saver::GetOffLineAward(awards[static_cast<std::size_t>(i)] * AwardUnit);
}

// Gems paid on days 3, 5 and 7; the other days pay coins.
std::int32_t UISignIn::GemAward(std::int32_t i) {
    switch (i) {
    case 2:
        return 30;
    case 4:
        return 50;
    case 6:
        return 100;
    default:
        return 0;
    }
}

std::int64_t UISignIn::Now() {
    return Game::Instance()->Timer->GameTime();
}

bool UISignIn::IsEnglish() {
    return Game::Instance()->language == Language::English;
}

void UISignIn::PlayButton() {
    Game::Instance()->Sound->PlayEffect("button");
}
