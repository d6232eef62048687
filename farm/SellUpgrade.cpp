/*
 * Fills the warehouse upgrade panel and carries out the purchase. Show sets Level, writes the
 * figures through ChangeMachineInfo and lets CheckIsCanUpgrade pick the button's face; a
 * successful click repeats the last two steps for the new level. Level must be set before either
 * runs, because AtTopLevel reads it and not the parameter. A purchase goes out as a saved level, a
 * new truck speed and two events.
 */
#include "farm/SellUpgrade.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/PurchaseFeedback.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

const MachineInfoMap& Machines() {
    return StaticData::Instance()->MachineInfo();
}

// Percentage points of the level-1 truck speed, to the nearest whole number (halves to even).
float Percent(float gain, float firstSpeed) {
    // A gain of 0.25 on a first speed of 2 is 12.5 points, which rounds to 12.
    return std::nearbyint(gain / firstSpeed * 100.0f);
}

} // namespace

void SellUpgrade::Show(int lv) {
    Level = lv;
    Localization::Show(*txt_title, "Warehouse");
    Localization::Show(*txt_level1, "Level");
    Localization::Show(*txt_speed, "Speed");
    Localization::Show(*txt_capacity, "Volume");
    ChangeMachineInfo(Level);
    CheckIsCanUpgrade(Wallet::Instance()->Coins());
}

bool SellUpgrade::AtTopLevel() const {
    // Levels start at 1, so with 5 machines level 5 is the last.
    return Level >= static_cast<int>(Machines().size());
}

// The level's figures; at the top level there is no next level, so its gains and price stay empty.
void SellUpgrade::ChangeMachineInfo(int lv) {
    const float first = Machines().at(1).Speed;
    const float now = Machines().at(lv).Speed;
    const double capacity = Saver::GetTruckCapacity(lv);
    txt_level->SetText(std::to_string(lv));
    // With speeds 2 at level 1, 2.5 now and 3 next, this shows 125% and the next gain shows +25%:
    // both are measured against level 1, not against the current level.
    txt_currentSpeed->SetText(NumberText::ShortestFloat(Percent(now - first, first) + 100.0f) + "%");
    txt_currentCapacity->SetText(NumberHelper::DoubleToStringScientific(capacity));
    if (AtTopLevel()) {
        txt_nextSpeed->SetText("");
        txt_nextCapacity->SetText("");
        return;
    }
    const float next = Machines().at(lv + 1).Speed;
    txt_nextSpeed->SetText("+" + NumberText::ShortestFloat(Percent(next - now, first)) + "%");
    txt_nextCapacity->SetText(
        "+" + NumberHelper::DoubleToStringScientific(Saver::GetTruckCapacity(lv + 1) - capacity));
    txt_upgradePrice->SetText(NumberHelper::DoubleToStringScientific(Saver::GetMachinePrice(lv)));
}

void SellUpgrade::CheckIsCanUpgrade(double num) {
    if (!AtTopLevel()) {
        SetFace(num >= Saver::GetMachinePrice(Level) ? 0 : 1);
        return;
    }
    SetFace(1);
    btn_price->SetInteractable(false);
    engine::GameObject& button = btn_price->Object();
    // The picture sits two levels down, so both child counts are checked before reaching for it.
    if (button.ChildCount() > 0 && button.Child(0)->ChildCount() > 0)
        button.Child(0)->Child(0)->SetActive(false);
    // ChangeMachineInfo leaves the price text alone at the top level, so this is what fills it.
    Localization::Show(*txt_upgradePrice, "Full");
}

void SellUpgrade::SetFace(int face) {
    if (engine::Image* image = btn_price->TargetImage())
        image->SetSprite(UpgradeFaces[static_cast<std::size_t>(face)]);
}

void SellUpgrade::OnClickUpgrade() {
    SaveAction action;
    if (AtTopLevel())
        return;
    const double coins = Wallet::Instance()->Coins();
    // Read before Level goes up, since the price belongs to the level being left; the same amount
    // is charged below.
    const double price = Saver::GetMachinePrice(Level);
    if (coins < price) {
        PurchaseFeedback::Refuse(*btn_price, "Coins Short", price - coins);
        return;
    }
    PurchaseFeedback::Celebrate(*btn_price, txt_level);
    Level += 1;
    Saver::SetMachineLevel(Level);
    ChangeMachineInfo(Level);
    RunState& game = *RunState::Current();
    Sound::Instance()->PlayEffect("upgrade");
    game.SetTruckSpeed(Level);
    MVC::Send(Events::UpdateMachineInfo, {Level});
    MVC::Send(Events::UpdateCoin, {-price});
    // The button is judged by the balance worked out here: 500 coins less a price of 300 leaves
    // 200 to compare with the new level's price.
    CheckIsCanUpgrade(coins - price);
}

void SellUpgrade::OnClickClose() {
    Sound::Instance()->PlayEffect("button");
    Object().SetActive(false);
}
