/*
 * Runs an upgrade panel for the truck's speed and capacity, with its texts in English or Chinese.
 * Show stores the level, then writes the figures and sets the price button. A click that can be
 * paid for raises the level, saves it, refreshes the panel, passes the new speed to the game and
 * announces the level and the cost as events. The stored level decides whether a next level
 * exists, so it has to change before the figures are written.
 */
#include "farm/SellUprgade.h"

#include "app/EventArgs.h"
#include "app/Game.h"
#include "app/MVC.h"
#include "app/Sound.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Any language setting other than English gets the Chinese texts.
bool InEnglish() {
    return Game::Instance()->language == Language::English;
}

const MachineInfoMap& Machines() {
    return Game::Instance()->StaticData->MachineInfo();
}

// Percentage points of the level-1 truck speed, to the nearest whole number (halves to even).
float Percent(float gain, float firstSpeed) {
    // For example, a gain of 0.5 on a first speed of 2 gives 25.
    return std::nearbyint(gain / firstSpeed * 100.0f);
}

} // namespace

void SellUprgade::Show(int lv) {
    level = lv;
    const bool english = InEnglish();
    txt_title->SetText(english ? "Warehouse" : "仓库");
    txt_level1->SetText(english ? "Level" : "等级");
    txt_speed->SetText(english ? "Speed" : "速度");
    txt_Capacity->SetText(english ? "Volume" : "容量");
    ChangeMachineInfo(level);
    CheckIsCanUprgade(Saver::GetCoin());
}

bool SellUprgade::AtTopLevel() const {
    return level >= static_cast<int>(Machines().size());
}

void SellUprgade::ChangeMachineInfo(int lv) {
    if (AtTopLevel())
        return;
    const float first = Machines().at(1).speed;
    const float now = Machines().at(lv).speed;
    // The return above guarantees a next entry as long as lv equals the stored level, which both
    // callers see to.
    const float next = Machines().at(lv + 1).speed;
    txt_level->SetText(std::to_string(lv));
    txt_cruuSpeed->SetText(NumberText::ShortestFloat(Percent(now - first, first) + 100.0f) + "%");
    txt_nextSpeed->SetText("+" + NumberText::ShortestFloat(Percent(next - now, first)) + "%");
    const double capacity = Saver::GetTruckCapacity(lv);
    txt_cruuCapacity->SetText(NumberHelper::DoubleToStringScientific(capacity));
    // The next level is shown as a difference: capacities of 100 now and 150 next give a gain of
    // 50.
    txt_nextCapacity->SetText(
        "+" + NumberHelper::DoubleToStringScientific(Saver::GetTruckCapacity(lv + 1) - capacity));
    txt_upgradePirce->SetText(NumberHelper::DoubleToStringScientific(Saver::GetMachinePrice(lv)));
}

void SellUprgade::CheckIsCanUprgade(double num) {
    if (!AtTopLevel()) {
        // Having exactly the price counts as affordable, in step with the test in OnClickUprgade.
        SetFace(num >= Saver::GetMachinePrice(level) ? 0 : 1);
        return;
    }
    SetFace(1);
    btn_price->SetInteractable(false);
    engine::GameObject& button = btn_price->Object();
    // A button without the nested picture is left as it is.
    if (button.ChildCount() > 0 && button.Child(0)->ChildCount() > 0)
        button.Child(0)->Child(0)->SetActive(false);
    txt_upgradePirce->SetText(InEnglish() ? "Full" : "满级");
}

void SellUprgade::SetFace(int face) {
    if (engine::Image* image = btn_price->TargetImage())
        image->SetSprite(Popup_Uprgade[static_cast<std::size_t>(face)]);
}

void SellUprgade::OnClickUprgade() {
    if (AtTopLevel())
        return;
    const double coins = Saver::GetCoin();
    // Taken before the level rises, because afterwards the same call would give the price of the
    // following upgrade.
    const double price = Saver::GetMachinePrice(level);
    if (coins < price)
        return;
    level += 1;
    Saver::SetMachineLevel(level);
    ChangeMachineInfo(level);
    Game& game = *Game::Instance();
    game.Sound->PlayEffect("upgrade");
    game.SetTruckSpeed(level);
    MVC::SendEvent(Consts::E_UpdateMachineInfo, std::int32_t{level});
    // The cost travels as a negative change of the coins.
    MVC::SendEvent(Consts::E_UpdateCoin, UpdateCoinArgs{-price});
    CheckIsCanUprgade(coins - price);
}

void SellUprgade::OnClickClose() {
    Game::Instance()->Sound->PlayEffect("button");
    Object().SetActive(false);
}
