#include "meta/UISignIn.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "clock/Timer.h"
#include "economy/NumberHelper.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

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
    Listen(Events::UISignIn, [this] { Show(); });
    Listen(Events::VideoSignBack, [this] { GetSignOk(2); });
}

void UISignIn::UnRegisterEvents() {
    StopListening(Events::UISignIn);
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
        txt_countDown->SetText("");
        return;
    }
    const std::int64_t now = Now();
    if (now < NextUpdateTime) {
        txt_countDown->SetText(Localization::Format("Claim After", {Saver::TimeCycle(NextUpdateTime - now)}));
        return;
    }
    txt_countDown->SetText("");
    IsCanGetSign = true;
    NextUpdateTime = Saver::GetUpdateTime();
    InIt();
}

void UISignIn::Show() {
    OpenPopup(engine::Ease::OutElastic, OpenTime);
    IsCanGetSign = Saver::GetSignIsTime();
    NextUpdateTime = Saver::GetUpdateTime();
    m_Day = Saver::GetSignIn();
    InIt();
}

void UISignIn::Hide() {
    PlayButton();
    ClosePopup(engine::Ease::Linear, CloseTime);
}

void UISignIn::InIt() {
    btn_get->Object().SetActive(false);
    btn_free->Object().SetActive(false);
    Localization::Show(*txt_title, "Daily Rewards");
    for (std::int32_t i = 0; i < Days; ++i)
        FillDay(i);
}

void UISignIn::FillDay(std::int32_t i) {
    const auto day = static_cast<std::size_t>(i);
    img_signsOk[day]->SetActive(false);
    img_canGet[day]->SetActive(false);
    const std::string number = std::to_string(i + 1);
    Localization::Show(*txt_days[day], [number] { return Localization::Format("Day N", {number}); });
    txt_days[day]->SetColor(m_DayColors[day]);
    txt_awards[day]->SetColor(m_AwardColors[day]);
    if (i < m_Day) {
        img_signsOk[day]->SetActive(true);
        txt_days[day]->SetColor(White);
        txt_awards[day]->SetText("");
        return;
    }
    txt_awards[day]->SetText(AwardText(i));
    if (i != m_Day || !IsCanGetSign)
        return;
    img_canGet[day]->SetActive(true);
    txt_days[day]->SetColor(White);
    txt_awards[day]->SetColor(White);
    btn_get->Object().SetActive(true);
    Localization::Show(*btn_get->Object().GetComponentInChildren<engine::Text>(), "Claim");
}

// Pays today's reward `count` times over and books the day. Only a waiting reward is paid: the claim
// control is hidden once the day is claimed, and a reward video finishing afterwards (or while nothing
// is waiting) must not pay the day again.
void UISignIn::GetSignOk(std::int32_t count) {
    SaveAction action;
    PlayButton();
    if (!IsCanGetSign)
        return;
    const auto day = static_cast<std::size_t>(m_Day);
    if (const std::int32_t gems = GemAward(m_Day); gems > 0) {
        GetGenius(m_Day, gems * static_cast<double>(count));
    } else {
        GoldFlyArgs args;
        args.Num = CoinAward(m_Day) * count;
        args.StartPos = img_canGet[day]->Position().XY();
        MVC::Send(Events::GoldFlyEffect, args);
    }
    img_signsOk[day]->SetActive(true);
    txt_awards[day]->SetText("");
    btn_get->Object().SetActive(false);
    btn_free->Object().SetActive(false);
    m_Day = m_Day + 1 == Days ? 0 : m_Day + 1;
    Saver::SetSignIn(m_Day);
    IsCanGetSign = false;
    Saver::SetSignIsTime(false);
    MVC::Send(Events::SignTipsClose);
}

void UISignIn::OnClickVideo() {
    PlayButton();
}

void UISignIn::GetGenius(std::int32_t days, double num) {
    GoldFlyArgs args;
    args.IsGenius = true;
    args.Num = num;
    args.StartPos = img_canGet.at(static_cast<std::size_t>(days))->Position().XY();
    args.TargetPos = btn_genius ? btn_genius->Position().XY() : args.StartPos;
    MVC::Send(Events::GoldFlyEffect, args);
    MVC::Send(Events::CheckGeniusUpgrade);
}

std::string UISignIn::AwardText(std::int32_t i) const {
    if (const std::int32_t gems = GemAward(i); gems > 0)
        return "+" + std::to_string(gems);
    return "+" + NumberHelper::DoubleToStringScientific(CoinAward(i));
}

double UISignIn::CoinAward(std::int32_t i) const {
    return Saver::GetOffLineAward(Awards[static_cast<std::size_t>(i)] * AwardUnit);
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
    return Timer::Instance()->GameTime();
}

void UISignIn::PlayButton() {
    Sound::Instance()->PlayEffect("button");
}
