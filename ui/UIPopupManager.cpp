#include "ui/UIPopupManager.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "economy/NumberHelper.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/SellUpgrade.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"
#include "ui/GoodComment.h"
#include "ui/PopIn.h"
#include "ui/UpgradePlane.h"

#include <string>

namespace {

constexpr float OpenTime = 0.1f;
constexpr float CloseTime = 0.2f;
constexpr float SheepPopTime = 0.25f;
constexpr float SheepPopDelay = 0.3f;

engine::Vec2 PositionOf(const engine::Text& label) {
    const engine::Vec3 position = label.Object().Position();
    return {position.x, position.y};
}

bool IsShown(const engine::GameObject* panel) {
    return panel != nullptr && panel->ActiveSelf();
}

} // namespace

std::string UIPopupManager::Name() const {
    return Consts::V_UIPopup;
}

void UIPopupManager::RegisterEvents() {
    Listen(Events::GoodComment, [this] { OnClickGoodComment(); });
    Listen(Events::UIOffLineAward,
           [this](const OffLineAwardArgs& award) { ShowOffLineAwardPlane(award.Coins); });
    Listen(Events::CheckUpgrade, [this](const CheckUpgradeArgs& total) { CheckIsCanUpgrade(total.Coins); });
    Listen(Events::VideoResetBack, [this] {
        if (IsShown(UpgradePlane))
            UpgradePlane->GetComponent<::UpgradePlane>()->VideoBack();
    });
    Listen(Events::VideoLineOffBack, [this] { GetFreeOffLineAward(Multiple); });
    Listen(Events::VideoUnlockBack, [this] { UnlockSheep(); });
}

bool UIPopupManager::OnMessage(std::string_view message, int argument) {
    if (message == Consts::UpgradeArea)
        UpgradeArea(argument);
    else if (message == Consts::UpgradeMachine)
        UpgradeMachine(argument);
    else
        return false;
    return true;
}

void UIPopupManager::Start() {
    for (engine::GameObject* panel :
         {UpgradePlane, GoodComment, SellUpgradePanel, UnlockSheepPanel, OffLineAwardPanel})
        if (panel != nullptr)
            panel->SetActive(false);
    if (const double waiting = Saver::GetUnclaimedOffLineAward(); waiting > 0.0)
        ShowOffLineAwardPlane(waiting);
}

void UIPopupManager::CheckIsCanUpgrade(double coins) {
    if (IsShown(UpgradePlane))
        UpgradePlane->GetComponent<::UpgradePlane>()->CheckIsCanUpgrade(coins);
    if (IsShown(SellUpgradePanel))
        SellUpgradePanel->GetComponent<SellUpgrade>()->CheckIsCanUpgrade(coins);
}

void UIPopupManager::UpgradeArea(int areaID) {
    OpenSomePopup(*UpgradePlane, engine::Ease::OutElastic, OpenTime);
    auto& plane = *UpgradePlane->GetComponent<::UpgradePlane>();
    plane.Show(areaID);
    if (RunState::Current()->IsFirstEnterGame)
        MVC::Send(Events::FingerTips, {1, &plane.btn_price->Object()});
}

void UIPopupManager::UpgradeMachine(int level) {
    OpenSomePopup(*SellUpgradePanel, engine::Ease::OutElastic, OpenTime);
    SellUpgradePanel->GetComponent<SellUpgrade>()->Show(level);
}

// An award that comes while an earlier one still waits on the panel is added to it, so that neither
// absence goes unpaid. The waiting award is stored until it is claimed.
void UIPopupManager::ShowOffLineAwardPlane(double num) {
    OpenSomePopup(*OffLineAwardPanel, engine::Ease::OutElastic, OpenTime);
    Count = m_HasAward ? Count + num : num;
    m_HasAward = true;
    Saver::SetUnclaimedOffLineAward(Count);
    txt_freeAwardNum->SetText("+" + NumberHelper::DoubleToStringScientific(Count));
    btn_videoOffLine->Object().SetActive(false);
    SetOffLineTexts();
}

void UIPopupManager::SetOffLineTexts() {
    Localization::Show(*txt_title, "Offline Rewards");
    Localization::Show(*txt_awardInfo, "Offline Info");
}

// The award is paid once per showing: the panel stays on screen while it shrinks away, and a second
// press in that time pays nothing.
void UIPopupManager::GetFreeOffLineAward(std::int32_t multiple) {
    SaveAction action;
    if (!m_HasAward)
        return;
    m_HasAward = false;
    Sound::Instance()->PlayEffect("button");
    GoldFlyArgs args;
    args.Num = Count * multiple;
    args.StartPos = PositionOf(multiple == Multiple ? *txt_videoAwardNum : *txt_freeAwardNum);
    MVC::Send(Events::GoldFlyEffect, args);
    Saver::SetUnclaimedOffLineAward(0.0);
    CloseSomePopup(*OffLineAwardPanel, engine::Ease::Linear, CloseTime);
    if (Saver::GetAreaUnlockCount() >= Consts::SignInAreaCount && Saver::GetSignIsTime())
        MVC::Send(Events::UISignIn);
}

void UIPopupManager::UnlockSheep() {
    SaveAction action;
    OpenSomePopup(*UnlockSheepPanel, engine::Ease::OutElastic, OpenTime);
    Saver::SetAreaVideoUnlockCount(Saver::GetAreaVideoUnlockCount() + 1);
    img_sheep->SetSprite(
        engine::Sprite{"Sprites/Sheep/sheep" + std::to_string(Saver::GetAreaUnlockCount() + 1)});
    PopIn(img_sheep->Object(), SheepPopTime, SheepPopDelay);
    SetUnlockTexts();
    MVC::Send(Events::UnlockArea);
}

void UIPopupManager::SetUnlockTexts() {
    Localization::Show(*txt_info, "Unlock Info");
    Localization::Show(*txt_unlockTitle, "Unlock Sheep");
    Localization::Show(*txt_ok, "OK");
}

void UIPopupManager::CloseUnlockSheep() {
    UnlockSheepPanel->SetActive(false);
    MVC::Send(Events::RollArea);
}

void UIPopupManager::OnClickGoodComment() {
    OpenSomePopup(*GoodComment, engine::Ease::OutElastic, OpenTime);
    GoodComment->GetComponent<::GoodComment>()->Show();
}
