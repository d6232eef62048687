#include "farm/Area.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/KeptNames.h"
#include "bus/MVC.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/Sheep.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <string>

namespace {

constexpr int MaxResets = 3;
constexpr int MaxVideoUnlocks = Consts::MaxVideoUnlocks;
constexpr int LevelsPerUnlock = 5;

} // namespace

void Area::InIt(int id, int areaUnlockCount) {
    m_AreaID = id;
    m_Level = Saver::GetAreaLevel(id);
    IsLocked = areaUnlockCount >= id;
    m_ResetLevel = Saver::GetAreaResetLevel(id);
    Other->SetActive(IsLocked);
    Mask->SetActive(!IsLocked);
    if (!IsLocked) {
        ShowLocked(areaUnlockCount);
        return;
    }
    Load();
    SpawnSheep(0, Capacity(m_Level));
}

void Area::ShowLocked(int areaUnlockCount) {
    VideoUnlock->SetActive(false);
    const int videoUnlocks = Saver::GetAreaVideoUnlockCount();
    Localization::Show(*txt_area, [id = std::to_string(m_AreaID)] {
        return Localization::Text("Sheepcote") + Localization::Format("Sheepcote Number", {id});
    });
    txt_level->SetText(std::to_string(LevelsPerUnlock * (m_AreaID - videoUnlocks) - LevelsPerUnlock));
    if (videoUnlocks < MaxVideoUnlocks && m_AreaID == areaUnlockCount + 1) {
        VideoUnlock->SetActive(true);
        if (engine::GameObject* icon = VideoUnlock->Find("img_icon"))
            icon->GetComponent<engine::Image>()->SetSprite(
                {"Sprites/Sheep/sheep" + std::to_string(m_AreaID)});
    }
    Localization::Show(*txt_reach, [] { return Localization::Around("Reach Level").first; });
    Localization::Show(*txt_lockInfo, [] { return Localization::Around("Reach Level").second; });
    if (auto* caption = VideoUnlock->GetComponentInChildren<engine::Text>())
        Localization::Show(*caption, "Open Now");
}

void Area::Load() {
    m_Animator = btn_upgrade->Object().GetComponent<engine::Animator>();
    m_AreaInfo = &Saver::GetAreaData(m_AreaID);
    SetResetLawn(false);
    CheckIsCanUpgrade(Wallet::Instance()->Coins());
    GetWoolSpeed();
    RunState::Current()->SetSheepSpeed(m_AreaID, m_Level);
    SetLevel(m_Level, m_ResetLevel);
    txt_phases->SetText(std::to_string(m_AreaID));
    const SheepInfo& sheep = StaticData::Instance()->SheepInfo().at(m_AreaID);
    Localization::Show(*txt_name, sheep.UsName);
    img_wool->SetSprite({"Sprites/NewUI/Wool" + std::to_string(m_AreaID)});
}

void Area::GetWoolSpeed() {
    txt_speed->SetText(
        NumberHelper::DoubleToStringScientific(Saver::GetWoolSpeed(m_AreaID, m_Level, m_ResetLevel)) + "/s");
}

void Area::SetLevel(int lv, int resetLevel) {
    m_Level = lv;
    m_ResetLevel = resetLevel;
    if (lv < TopLevel()) {
        IsCanShow = true;
        txt_upgrade->SetText("Lv " + std::to_string(m_Level));
        return;
    }
    IsCanShow = false;
    if (m_ResetLevel < MaxResets) {
        Localization::Show(*txt_upgrade, "Reset");
        return;
    }
    if (engine::Image* face = btn_upgrade->TargetImage())
        face->SetSprite({"Sprites/btn_max"});
    Localization::Show(*txt_upgrade, "MAX");
    txt_upgrade->SetColor({233, 233, 230, 255});
    txt_upgrade->SetOutlineColor({88, 88, 88, 255});
    btn_upgrade->SetEnabled(false);
}

void Area::UpdateAreaInfo(int resetLevel) {
    m_ResetLevel = resetLevel;
    GetWoolSpeed();
    RunState::Current()->SetSheepSpeed(m_AreaID, m_Level);
    if (m_Level == 1) {
        for (const auto& child : ActivityArea->Children())
            if (auto* sheep = child->GetComponent<Sheep>())
                sheep->StartRoutine(sheep->DestroyCoroutine());
        // The leaving flock takes any coin offer with it; the new flock gets a fresh one.
        IsShowCoins = false;
        ShowCoinsTime = ShowCoinsInterval;
        SpawnSheep(0, Capacity(1));
        SetResetLawn(true);
    } else {
        SpawnSheep(TypeLevel, Capacity(m_Level) - TypeLevel);
    }
    if (RunState::Current()->IsFirstEnterGame && ActivityArea->ChildCount() > 0)
        MVC::Send(Events::FingerTips, {1, ActivityArea->Child(0)});
}

void Area::SpawnSheep(int currCount, int addCount) {
    MVC::Send(Events::SpawnSheep, {m_AreaID, currCount, addCount});
}

void Area::SetResetLawn(bool isReset) {
    const int r = m_ResetLevel;
    img_lawn->SetSprite({r < MaxResets ? "Sprites/lawn" + std::to_string(r) : "Sprites/lawn3"});
    img_lawn->SetOverlay({r < MaxResets ? "Sprites/rail" : "Sprites/rail1"});
    if (!isReset) {
        for (std::size_t i = 0; i < Stars.size(); ++i)
            Stars[i]->SetActive(static_cast<int>(i) < r);
        return;
    }
    if (r >= 1 && r <= static_cast<int>(Stars.size()))
        PlayStarFlight(*Stars[static_cast<std::size_t>(r - 1)]);
}

void Area::PlayStarFlight(engine::GameObject& star) {
    const engine::Template* starFly = engine::Resources::LoadTemplate("Effects/UITips/StarFly");
    if (starFly == nullptr)
        return;
    engine::GameObject& flight = engine::Instantiate(*starFly, &Object());
    flight.SetLocalPosition({120.0f, 0.0f, 0.0f});
    flight.SetLocalScale({0.2f, 0.2f, 0.2f});
    engine::ScaleTo(flight, engine::Vec3::One(), 0.4f).SetDelay(0.3f).SetEase(engine::Ease::Linear);
    engine::GameObject* target = &star;
    engine::MoveTo(flight, star.Position(), 0.7f)
        .SetDelay(0.6f)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([target] { target->SetActive(true); });
    engine::ScaleTo(flight, {0.2f, 0.2f, 0.2f}, 0.6f).SetDelay(0.7f).SetEase(engine::Ease::InQuart);
    engine::Destroy(flight, 1.4f);
}

void Area::CheckIsCanUpgrade(double num) {
    const double price = m_AreaInfo->at(m_Level).Price;
    const bool top = m_Level == TopLevel();
    const bool flag = (num >= price || top) && !(m_ResetLevel >= MaxResets && top);
    m_Animator->SetBool(KeptNames::CanUpgradeParameter, flag);
    img_upgrade->SetActive(flag);
}

void Area::OnClickUpgrade() {
    if (m_ResetLevel >= MaxResets && m_Level >= TopLevel())
        return;
    Sound::Instance()->PlayEffect("button");
    TypeLevel = m_Level;
    Object().SendMessageUpwards(Consts::UpgradeArea, m_AreaID);
}

void Area::OnClickUnlock() {
    Sound::Instance()->PlayEffect("button");
    MVC::Send(Events::VideoUnlockBack);
}

void Area::Start() {
    m_Animator = btn_upgrade->Object().GetComponent<engine::Animator>();
    ShowCoinsTime = FirstCoinsDelay;
}

// Sheep further down the pasture stand nearer: they are drawn after the ones above them.
void Area::Update(float deltaTime) {
    ActivityArea->SortChildren([](const engine::GameObject& a, const engine::GameObject& b) {
        return a.LocalPosition().y > b.LocalPosition().y;
    });
    if (!IsCanShow || IsShowCoins)
        return;
    ShowCoinsTime -= deltaTime;
    if (ShowCoinsTime > 0.0f || ActivityArea->ChildCount() == 0)
        return;
    IsShowCoins = true;
    const int pick = engine::Platform::Get().RandomRange(0, ActivityArea->ChildCount());
    if (auto* sheep = ActivityArea->Child(pick)->GetComponent<Sheep>())
        sheep->ShowCoins();
}

int Area::TopLevel() const {
    return static_cast<int>(m_AreaInfo->size());
}

int Area::Capacity(int level) const {
    return m_AreaInfo->at(level).Capacity;
}
