// The top bar's boosts: double income, the speed-up offer and the income multiplier readout.
#include "bus/Consts.h"
#include "bus/KeptNames.h"
#include "clock/Countdown.h"
#include "economy/NumberText.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "ui/UITop.h"

#include <algorithm>

namespace {

constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t FreeSpeedUpTime = 120;
constexpr int OfferChance = 30;
constexpr float PopupOpenTime = 0.1f;
constexpr float PopupCloseTime = 0.2f;

void SetCaption(engine::Button& button, const std::string& key) {
    if (auto* label = button.Object().GetComponentInChildren<engine::Text>())
        Localization::Show(*label, key);
}

} // namespace

// BoundCountdowns goes first so that the checks below see corrected ends. An offer nobody takes
// runs in a cycle: the button shows for 30 seconds, hides for 90, and then IsShowSpeedUpBtn
// decides about the next offer. That flag is cleared before the call because the call may set it
// again.
void UITop::Update(float /*deltaTime*/) {
    const std::int64_t now = Now();
    BoundCountdowns(now);
    RunState& game = *RunState::Current();
    if (game.IsDoubleYield)
        UpdateDoubleCountDown(now);
    if (game.IsSpeedUpAll)
        UpdateSpeedUpCountDown(now);
    if (IsShowCountDown && now >= ShowSpeedUpBtnTime) {
        IsShowCountDown = false;
        IsShowSpeedUpBtn();
    }
    if (IsCloseCountDown && now >= CloseSpeedUpBtnTime) {
        IsCloseCountDown = false;
        StartShowBtnCountDown();
    }
}

// No countdown runs longer than its own duration from now, whatever the clock did since it began.
void UITop::BoundCountdowns(std::int64_t now) {
    // The end is saved only when it changed, which spares a write on each frame. With a limit of
    // 300 seconds, an end of 10000 and a clock set back to 6000, the end becomes 6300.
    const auto bound = [now](std::int64_t& end, std::int64_t longest, void (*save)(std::int64_t)) {
        const std::int64_t bounded = BoundedEnd(end, now, longest);
        if (bounded == end)
            return;
        end = bounded;
        save(end);
    };
    if (RunState::Current()->IsDoubleYield)
        bound(DoubleTime, LongestDouble(VideoNum), Saver::SetDoubleTime);
    if (RunState::Current()->IsSpeedUpAll)
        bound(SpeedUpTime, m_SpeedUpLength, Saver::SetSpeedUpTime);
    if (IsShowCountDown)
        bound(ShowSpeedUpBtnTime, SpeedUpBtnShowInterval, Saver::SetSpeedUpShowTime);
    if (IsCloseCountDown)
        bound(CloseSpeedUpBtnTime, SpeedUpBtnShowTime, Saver::SetSpeedUpCloseTime);
}

// Grants add 5, 10 and 15 minutes, then 15 for each further one, and the sum stops at 30. One
// grant gives 300 seconds, two give 900, three or more give 1800. None gives 0, so a running boost
// must have its count in VideoNum.
std::int64_t UITop::LongestDouble(std::int32_t grants) const {
    std::int64_t minutes = 0;
    for (std::int32_t grant = 0; grant < grants && minutes < m_MaxDoubleTime; ++grant)
        minutes += GrantMinutes[static_cast<std::size_t>(std::min(grant, 2))];
    return std::min<std::int64_t>(minutes, m_MaxDoubleTime) * SecondsPerMinute;
}

void UITop::UpdateDoubleCountDown(std::int64_t now) {
    if (now >= DoubleTime) {
        SetBtnRestore();
        return;
    }
    txt_countDown->SetText(Saver::TimeCycle(DoubleTime - now));
    // The bar is measured against the full 30 minutes, not against the current grant: 300 seconds
    // left fill 300 / 1800, about 0.17.
    const double longest = static_cast<double>(m_MaxDoubleTime) * SecondsPerMinute;
    img_timeSlider->SetFillAmount(static_cast<float>(static_cast<double>(DoubleTime - now) / longest));
}

void UITop::UpdateSpeedUpCountDown(std::int64_t now) {
    if (now >= SpeedUpTime) {
        StopSpeedUp();
        return;
    }
    txt_speedUpButtonTime->SetText(Saver::TimeCycle(SpeedUpTime - now));
}

void UITop::UpdateBuffInfo() {
    const float buff = Saver::GetSellYieldBuff(RunState::Current()->AllResetNum);
    const bool doubled = RunState::Current()->IsDoubleYield;
    const bool shown = buff > 1.0f || doubled;
    Revenue->SetActive(shown);
    if (!shown)
        return;
    Localization::Show(*txt_yield, [] { return Localization::Text("REV") + " "; });
    if (buff > 1.0f)
        txt_buff->SetText("x" + (doubled ? NumberText::F2(2.0f * buff) : NumberText::ShortestFloat(buff)));
    else
        txt_buff->SetText("x2");
}

void UITop::IsShowDoubleBtn() {
    btn_doubleYield->Object().SetActive(false);
    img_countDownPlane->SetActive(false);
}

// A double income still running when the game was closed goes on to its saved end; one that ran out
// meanwhile only leaves its stacking count behind, which is cleared so the next grant starts afresh.
void UITop::ResumeDoubleYield() {
    if (Saver::GetDoubleVideoNum() == 0)
        return;
    DoubleTime = Saver::GetDoubleTime();
    if (Now() < DoubleTime)
        StartCountDown();
    else
        SetBtnRestore();
}

// The first grant counts from now, the second and third extend the current end by 10 and 15
// minutes, and later ones fill up to 30 minutes from now at most. With 20 minutes left the room is
// 10, so 10 of the 15 are added; with 5 left, all 15 are.
void UITop::StartDoubleYield() {
    SaveAction action;
    const std::int64_t now = Now();
    VideoNum = Saver::GetDoubleVideoNum();
    if (VideoNum == 0) {
        DoubleTime = now + GrantMinutes[0] * SecondsPerMinute;
    } else if (VideoNum < 3) {
        DoubleTime += GrantMinutes[static_cast<std::size_t>(VideoNum)] * SecondsPerMinute;
    } else {
        const std::int64_t room = now + m_MaxDoubleTime * SecondsPerMinute - DoubleTime;
        DoubleTime += std::min(room, GrantMinutes[2] * SecondsPerMinute);
    }
    ++VideoNum;
    // The count is saved before StartCountDown, which reads it back from the save.
    Saver::SetDoubleVideoNum(VideoNum);
    Saver::SetDoubleTime(DoubleTime);
    StartCountDown();
}

void UITop::StartCountDown() {
    // The count has to be loaded before IsDoubleYield is set. After a resume VideoNum would
    // otherwise still be 0, LongestDouble would return 0 and the next Update would cut the boost
    // off.
    VideoNum = Saver::GetDoubleVideoNum();
    // Shows the minutes the next grant is worth: 10 after the first, 15 from the second on.
    SetTime(GrantMinutes[static_cast<std::size_t>(std::min(VideoNum, 2))]);
    img_countDownPlane->SetActive(true);
    RunState::Current()->IsDoubleYield = true;
    UpdateBuffInfo();
    m_DoubleAnimator->SetBool(KeptNames::CanUpgradeParameter, false);
}

void UITop::SetBtnRestore() {
    m_DoubleAnimator->SetBool(KeptNames::CanUpgradeParameter, true);
    RunState::Current()->IsDoubleYield = false;
    UpdateBuffInfo();
    img_countDownPlane->SetActive(false);
    img_timeSlider->SetFillAmount(0.0f);
    VideoNum = 0;
    // Zeroing the saved count is what ends the stack: the next grant gives 5 minutes from now
    // again.
    Saver::SetDoubleVideoNum(0);
    SetTime(GrantMinutes[0]);
}

void UITop::SetTime(std::int32_t num) {
    txt_time->SetText(std::to_string(num));
    Localization::Show(*txt_time1, [] { return Localization::Around("Minutes").second; });
    Localization::Show(*txt_info, "REV x2");
}

// The order of the tests matters: too low a level hides the button, a saved speed-up still running
// resumes, a wait not yet over keeps the button hidden, and only then may a new offer appear.
void UITop::IsShowSpeedUpBtn() {
    if (GameLevel < Consts::UnlockSpeedUpLevel) {
        btn_speedUp->Object().SetActive(false);
        return;
    }
    const std::int64_t now = Now();
    SpeedUpTime = Saver::GetSpeedUpTime();
    if (now < SpeedUpTime) {
        StartSpeedUpCountDown();
        return;
    }
    ShowSpeedUpBtnTime = Saver::GetSpeedUpShowTime();
    if (now < ShowSpeedUpBtnTime) {
        btn_speedUp->Object().SetActive(false);
        IsShowCountDown = true;
        return;
    }
    if (FreeSpeedUpNum < DefaultFreeSpeedUpNum || engine::Platform::Get().RandomRange(1, 101) <= OfferChance)
        SetSpeedUpBtnRestore(0);
    else
        btn_speedUp->Object().SetActive(false);
}

void UITop::SetSpeedUpBtnRestore(std::int32_t type) {
    StartCloseBtnCountDown();
    m_SpeedUpAnimator->SetBool(KeptNames::CanUpgradeParameter, true);
    RunState::Current()->IsSpeedUpAll = false;
    btn_speedUp->SetInteractable(true);
    txt_speedUpButtonTime->SetText("");
    // Without this, each new offer would add another handler and one click would run
    // OnClickSpeedUp several times.
    btn_speedUp->RemoveAllListeners();
    btn_speedUp->AddListener([this, type] { OnClickSpeedUp(type); });
}

void UITop::StartCloseBtnCountDown() {
    btn_speedUp->Object().SetActive(true);
    IsCloseCountDown = true;
    CloseSpeedUpBtnTime = Now() + SpeedUpBtnShowTime;
    Saver::SetSpeedUpCloseTime(CloseSpeedUpBtnTime);
}

// Type 0 is the free speed-up of 120 seconds, shown as 2 minutes. Type 1 is the video one of 300
// seconds, shown as 5, and borrows DoubleYieldTime for its length.
void UITop::OnClickSpeedUp(std::int32_t type) {
    PlayEffect("button");
    if (type != 0 && type != 1)
        return;
    OpenSomePopup(*SpeedUpPlane, engine::Ease::OutElastic, PopupOpenTime);
    SetLanguage(
        static_cast<std::int32_t>((type == 1 ? DoubleYieldTime : FreeSpeedUpTime) / SecondsPerMinute));
    btn_video->Object().SetActive(type == 1);
    btn_free->Object().SetActive(type == 0);
}

void UITop::SetLanguage(std::int32_t time) {
    const std::string minutes = std::to_string(time);
    Localization::Show(*txt_info1, [minutes] { return Localization::Format("Lasts Minutes", {minutes}); });
    Localization::Show(*txt_info2, "Speed Up Info");
    Localization::Show(*txt_speedUpTitle, "Flash Sheep");
    SetCaption(*btn_video, "Speed Up Now");
    SetCaption(*btn_free, "Free Speed Up");
}

void UITop::OnClickStartSpeedUp(std::int32_t type) {
    SaveAction action;
    PlayEffect("button");
    // If this stayed set, Update would hide the button 30 seconds after the offer appeared and
    // start the wait while the speed-up is running.
    IsCloseCountDown = false;
    CloseSpeedUpBtnTime = Now();
    Saver::SetSpeedUpCloseTime(CloseSpeedUpBtnTime);
    if (type != 0 && type != 1)
        return;
    StartSpeedUp(type == 1 ? DoubleYieldTime : FreeSpeedUpTime);
    CloseSomePopup(*SpeedUpPlane, engine::Ease::Linear, PopupCloseTime);
}

void UITop::StartSpeedUp(std::int64_t time) {
    // BoundCountdowns limits the end with this length. Left at 120 from a free run, it would cut a
    // new speed-up of 300 seconds down to 120.
    m_SpeedUpLength = time;
    SpeedUpTime = Now() + time;
    Saver::SetSpeedUpTime(SpeedUpTime);
    StartSpeedUpCountDown();
}

void UITop::StartSpeedUpCountDown() {
    btn_speedUp->Object().SetActive(true);
    RunState::Current()->IsSpeedUpAll = true;
    SetSpeedUpAll();
    btn_speedUp->SetInteractable(false);
    m_SpeedUpAnimator->SetBool(KeptNames::CanUpgradeParameter, false);
}

void UITop::StopSpeedUp() {
    RunState::Current()->IsSpeedUpAll = false;
    SetSpeedUpAll();
    StartShowBtnCountDown();
}

// These calls pass areas and levels but not whether the speed-up is on, so both callers set
// IsSpeedUpAll before calling. Area ids run from 1 to n.
void UITop::SetSpeedUpAll() {
    RunState& game = *RunState::Current();
    const std::int32_t n = Saver::GetAreaUnlockCount();
    for (std::int32_t areaID = 1; areaID <= n; ++areaID)
        game.SetSheepSpeed(areaID, Saver::GetAreaLevel(areaID));
    game.SetTruckSpeed(Saver::GetMachineLevel());
    game.SetCollectCarSpeed(n);
}

void UITop::StartShowBtnCountDown() {
    btn_speedUp->Object().SetActive(false);
    IsShowCountDown = true;
    ShowSpeedUpBtnTime = Now() + SpeedUpBtnShowInterval;
    Saver::SetSpeedUpShowTime(ShowSpeedUpBtnTime);
}

void UITop::CloseSpeedUpPlane() {
    SaveAction action;
    PlayEffect("button");
    CloseSomePopup(*SpeedUpPlane, engine::Ease::Linear, PopupCloseTime);
    // Declining starts the 90-second wait at once. With the flag left set, an offer closed after
    // 10 seconds would have its wait restarted at second 30, moving the end from second 100 to
    // 120.
    IsCloseCountDown = false;
    CloseSpeedUpBtnTime = Now();
    Saver::SetSpeedUpCloseTime(CloseSpeedUpBtnTime);
    StartShowBtnCountDown();
}
