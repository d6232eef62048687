#include "farm/SellPage.h"

#include "bus/Consts.h"
#include "bus/KeptNames.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "farm/Truck.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <string>

void SellPage::Awake() {
    m_Animator = btn_upgrade->Object().GetComponent<engine::Animator>();
    m_Level = Saver::GetMachineLevel();
    txt_level->SetText("Lv " + std::to_string(m_Level));
    m_CurrentWoolNum = Saver::GetWoolNum();
    ReturnUnsoldLoad();
    ShowStock();
    CheckIsCanUpgrade(Saver::GetCoin());
}

// A game that ended while the truck was on the road never sold its load: the wool goes back into stock.
void SellPage::ReturnUnsoldLoad() {
    const double load = Saver::GetTruckWoolNum();
    if (load <= 0.0)
        return;
    m_CurrentWoolNum += load;
    SaveStock();
    Saver::SetTruckWoolNum(0.0);
}

void SellPage::SetAddWoolNum(double num) {
    m_CurrentWoolNum += num;
    ShowStock();
    m_Unsaved = true;
}

void SellPage::SetWoolNum(double num) {
    m_CurrentWoolNum -= num;
    ShowStock();
    SaveStock();
}

// Shorn wool is kept within a second, and at once when the game is sent away or closed, so a game that
// ends before the next truck load keeps its stock; the store is not written for every single fleece.
void SellPage::Update(float deltaTime) {
    m_SinceSave += deltaTime;
    if (m_Unsaved && m_SinceSave >= SaveInterval)
        SaveStock();
}

void SellPage::OnApplicationPause(bool paused) {
    if (paused && m_Unsaved)
        SaveStock();
}

void SellPage::OnDisable() {
    if (m_Unsaved)
        SaveStock();
}

void SellPage::SaveStock() {
    Saver::SetWoolNum(m_CurrentWoolNum);
    m_Unsaved = false;
    m_SinceSave = 0.0f;
}

void SellPage::ShowStock() {
    txt_woolNum->SetText(NumberHelper::DoubleToStringScientific(m_CurrentWoolNum));
}

void SellPage::UpdateLevel(int level) {
    m_Level = level;
    txt_level->SetText("Lv " + std::to_string(level));
}

void SellPage::CheckIsCanUpgrade(double num) {
    const int topLevel = static_cast<int>(StaticData::Instance()->MachineInfo().size());
    if (m_Level < topLevel) {
        const bool affordable = num >= Saver::GetMachinePrice(m_Level);
        m_Animator->SetBool(KeptNames::CanUpgradeParameter, affordable);
        img_upgrade->SetActive(affordable);
        return;
    }
    m_Animator->SetBool(KeptNames::CanUpgradeParameter, false);
    img_upgrade->SetActive(false);
    txt_level->SetText(RunState::Current()->CurrentLanguage == Language::English ? "Full" : "满级 ");
}

void SellPage::OnClickUpgradeMachine() {
    Sound::Instance()->PlayEffect("button");
    Object().SendMessageUpwards(Consts::UpgradeMachine, m_Level);
}

void SellPage::OnClickSpeedUp() {
    for (engine::GameObject* object : engine::World::Get().FindWithTag("Truck"))
        if (auto* truck = object->GetComponent<Truck>())
            truck->SpeedUp();
}
