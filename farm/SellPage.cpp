/*
 * Shows the warehouse's level and wool stock, and whether the next level is affordable. A wool
 * change just raises m_StockDue; the next Update writes the text and lowers the flag. The level is
 * a copy read in Awake, so after an upgrade UpdateLevel must run, and before CheckIsCanUpgrade,
 * which judges by that copy.
 */
#include "farm/SellPage.h"

#include "bus/Consts.h"
#include "bus/KeptNames.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "farm/Truck.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <string>

void SellPage::Awake() {
    m_Animator = btn_upgrade->Object().GetComponent<engine::Animator>();
    m_Level = Saver::GetMachineLevel();
    txt_level->SetText("Lv " + std::to_string(m_Level));
    m_StockSubscription = Wallet::Instance()->SubscribeWool([this] { m_StockDue = true; });
    ShowStock();
    CheckIsCanUpgrade(Wallet::Instance()->Coins());
}

void SellPage::OnDestroy() {
    // The callback captures this page, so it must not stay subscribed once the page is gone; a
    // null wallet leaves nothing to unsubscribe from.
    if (Wallet* wallet = Wallet::Instance(); wallet != nullptr && m_StockSubscription != 0)
        wallet->UnsubscribeWool(m_StockSubscription);
    m_StockSubscription = 0;
}

void SellPage::Update(float /*deltaTime*/) {
    if (m_StockDue)
        ShowStock();
}

void SellPage::ShowStock() {
    m_StockDue = false;
    txt_woolNum->SetText(NumberHelper::DoubleToStringScientific(Wallet::Instance()->Wool()));
}

void SellPage::UpdateLevel(int level) {
    m_Level = level;
    txt_level->SetText("Lv " + std::to_string(level));
}

void SellPage::CheckIsCanUpgrade(double num) {
    // Levels count from 1, so the table's size is the top level: with 5 entries, level 4 still
    // compares coins with its price, while level 5 puts Full in place of the level text.
    const int topLevel = static_cast<int>(StaticData::Instance()->MachineInfo().size());
    if (m_Level < topLevel) {
        const bool affordable = num >= Saver::GetMachinePrice(m_Level);
        m_Animator->SetBool(KeptNames::CanUpgradeParameter, affordable);
        img_upgrade->SetActive(affordable);
        return;
    }
    m_Animator->SetBool(KeptNames::CanUpgradeParameter, false);
    img_upgrade->SetActive(false);
    Localization::Show(*txt_level, "Full");
}

void SellPage::OnClickUpgradeMachine() {
    Sound::Instance()->PlayEffect("button");
    Object().SendMessageUpwards(Consts::UpgradeMachine, m_Level);
}

void SellPage::OnClickSpeedUp() {
    // Tagged objects without a Truck component are passed over.
    for (engine::GameObject* object : engine::World::Get().FindWithTag("Truck"))
        if (auto* truck = object->GetComponent<Truck>())
            truck->SpeedUp();
}
