#include "farm/Spawner.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "farm/Area.h"
#include "farm/GetPage.h"
#include "farm/GetWoolTips.h"
#include "farm/ObjectPool.h"
#include "farm/SellPage.h"
#include "farm/Sheep.h"
#include "farm/Truck.h"
#include "services/RunState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float RollDelay = 0.7f;
constexpr float RollDuration = 0.8f;
// What a machine plays at each fleece it shears.
constexpr const char* MachineShearing = "animation";
constexpr int LastAddedArea = 6;
// Floating amounts in the air at once at the full farm: each pasture's shearing tip, and room for a
// second one while the first fades, the truck's sale and tapped coins.
constexpr std::size_t TipsInFlight = 2 * Consts::MaxAreaCount + 8;

// Where a sheep walks in its pasture (the pasture's sheep layer, canvas units): from the right end of
// its lane to the machine at the left and back. The first lane runs along the top; the lowest keeps a
// sheep's height above the bottom rail.
constexpr engine::Vec2 TopRight{440.0f, 100.0f};
constexpr engine::Vec2 TopLeft{-198.0f, 88.0f};
constexpr float LowestLaneY = -135.0f;

// The lane's place between the top and the lowest lane, from 0 to 1: each new sheep takes the middle of
// the widest gap left (0, 1/2, 1/4, 3/4, 1/8 ...), so a flock of any size spreads over the pasture.
float LaneShare(int lane) {
    float share = 0.0f;
    float step = 0.5f;
    for (unsigned rest = static_cast<unsigned>(lane); rest != 0; rest >>= 1, step *= 0.5f)
        if (rest & 1u)
            share += step;
    return share;
}

engine::Vec2 OnLane(engine::Vec2 top, int lane) {
    return {top.x, top.y + (LowestLaneY - top.y) * LaneShare(lane)};
}

ObjectPool& Pool() {
    return *ObjectPool::Instance();
}

// A tip stays below the place it last floated at, so any one place may come to hold every tip.
void MakeRoomForTips(engine::GameObject& place) {
    place.ReserveChildren(static_cast<std::size_t>(place.ChildCount()) + TipsInFlight);
}

void SetScaleXY(engine::GameObject& object, float scale) {
    const engine::Vec3 current = object.LocalScale();
    object.SetLocalScale({scale, scale, current.z});
}

} // namespace

std::string Spawner::Name() const {
    return Consts::V_Spawner;
}

void Spawner::RegisterEvents() {
    Listen(Events::EnterScene, [this](const SceneArgs& scene) { EnterScene(scene.SceneIndex); });
    Listen(Events::SpawnSheep, [this](const SpawnSheepArgs& spawn) { SpawnSheep(spawn); });
    Listen(Events::UpdateAreaInfo,
           [this](const UpdateAreaArgs& area) { AreaOf(area.AreaId).UpdateAreaInfo(area.AreaLevel); });
    Listen(Events::UpdateAreaLevel, [this](const UpdateAreaArgs& area) {
        AreaOf(area.AreaId).SetLevel(area.AreaLevel, area.ResetLevel);
    });
    Listen(Events::UpdateMachineInfo, [this](const MachineLevelArgs& machine) {
        m_MachineLevel = machine.Level;
        SellPage->UpdateLevel(m_MachineLevel);
    });
    Listen(Events::UnlockArea, [this] { UnlockArea(); });
    Listen(Events::CheckUpgrade, [this](const CheckUpgradeArgs& total) { CheckIsCanUpgrade(total.Coins); });
    Listen(Events::RollArea, [this] { RollArea(); });
    Listen(Events::GuideBack, [this](const UpdateAreaArgs& area) {
        MVC::Send(Events::FingerTips, {1, &AreaOf(area.AreaId).btn_upgrade->Object()});
    });
}

void Spawner::EnterScene(int sceneIndex) {
    if (sceneIndex != Consts::FarmScene)
        return;
    // The saved language comes first: the pastures write their texts in it as they are built.
    RunState::Current()->SetupLanguage(Saver::GetIsChinese() ? Language::Chinese : Language::English);
    SpawnAreas();
    SpawnTruck();
    Pool().Reserve("GetWoolTips", TipsInFlight, EffectGrid);
    MakeRoomForTips(*EffectGrid);
    m_TipHeights.reserve(TipsInFlight);
    GetPage->PreparePictures(Wools);
    m_WoolTips.assign(Consts::MaxAreaCount, nullptr);
}

void Spawner::CheckIsCanUpgrade(double coins) {
    SellPage->CheckIsCanUpgrade(coins);
    for (int id = 1; id <= m_AreaUnlockCount; ++id)
        AreaOf(id).CheckIsCanUpgrade(coins);
}

void Spawner::Awake() {
    m_DefaultPos = CollectRegion->Object().LocalPosition().y;
    m_ShowAreaCount = RunState::Current()->ShowAreaCount;
}

Area& Spawner::AreaOf(int id) const {
    return *m_Areas.at(static_cast<std::size_t>(id - 1));
}

void Spawner::SpawnAreas() {
    m_AreaUnlockCount = Saver::GetAreaUnlockCount();
    m_AreaCount = std::min(m_AreaUnlockCount + Consts::MaxLockAreaCount, Consts::MaxAreaCount);
    ResizeContent();
    for (int id = 1; id <= m_AreaCount; ++id) {
        CreateArea(id, m_AreaUnlockCount);
        if (id <= m_AreaUnlockCount)
            CreateMachine(id);
    }
    for (int id = m_ShowAreaCount + 1; id <= m_AreaUnlockCount; ++id)
        SetAreaVisible(id, false);
    if (RunState::Current()->IsFirstEnterGame)
        MVC::Send(Events::FingerTips, {1, &AreaOf(1).btn_upgrade->Object()});
}

void Spawner::ResizeContent() {
    CollectRegion->SetHeight(static_cast<float>(m_AreaCount) * AreaHeight);
}

void Spawner::CreateArea(int id, int areaUnlockCount) {
    engine::GameObject& area = engine::Instantiate(*AreaPre, AreaGroup);
    area.SetName("Area" + std::to_string(id));
    area.SetLocalPosition({0.0f, AreaHeight - AreaHeight * static_cast<float>(id), 0.0f});
    SetScaleXY(area, 1.0f);
    m_Areas.push_back(area.GetComponent<Area>());
    m_Areas.back()->InIt(id, areaUnlockCount);
    MakeRoomForTips(*m_Areas.back()->WoolEffect);
}

void Spawner::CreateMachine(int id) {
    engine::GameObject& machine = engine::Instantiate(*MachinePre, MachineGroup);
    machine.SetName("Machine" + std::to_string(id));
    machine.SetLocalPosition({0.0f, AreaHeight - AreaHeight * static_cast<float>(id), 0.0f});
    SetScaleXY(machine, 1.0f);
    m_Machine.push_back(&machine);
    MachineAnimation& animation = m_MachineAnimations.emplace_back();
    animation.m_Skeleton = machine.GetComponentInChildren<engine::SkeletonAnimation>();
    if (animation.m_Skeleton != nullptr)
        animation.m_Shearing = animation.m_Skeleton->Clip(MachineShearing);
}

void Spawner::SpawnSheep(const SpawnSheepArgs& e) {
    Area& area = AreaOf(e.AreaId);
    float delay = 0.0f;
    for (int i = 0; i < e.AddCount; ++i) {
        engine::GameObject& object = Pool().Spawn("Sheep");
        object.SetParent(area.ActivityArea, false);
        Sheep& sheep = *object.GetComponent<Sheep>();
        sheep.ExitWool.Add([this](Sheep& shorn) { Sheep_ExitWool(shorn); });
        sheep.ClickCoins.Add([this](Sheep& tapped) { Sheep_ClickCoins(tapped); });
        SetScaleXY(object, 1.0f);
        const int lane = i + e.CurrentCount;
        const engine::Vec2 right = OnLane(TopRight, lane);
        const engine::Vec2 left = OnLane(TopLeft, lane);
        delay += 1.0f;
        sheep.Load(e.AreaId, {right, left}, {left, right}, delay);
    }
}

void Spawner::SpawnTruck() {
    m_MachineLevel = Saver::GetMachineLevel();
    engine::GameObject& object = Pool().Spawn("Truck");
    object.SetParent(TruckStartPos, false);
    object.SetLocalScale(engine::Vec3::One());
    Truck = object.GetComponent<::Truck>();
    Truck->Reached.Add([this](::Truck& truck) { Truck_Reached(truck); });
    Truck->Loading.Add([this](::Truck& truck) { Truck_Loading(truck); });
    Truck->Init();
}

void Spawner::Truck_Loading(::Truck& obj) {
    const double load = Wallet::Instance()->LoadTruck(Saver::GetTruckCapacity(m_MachineLevel));
    if (load > 0.0)
        obj.SetWoolNum(load);
}

void Spawner::Truck_Reached(::Truck& obj) {
    SaveAction action;
    const double sale = Saver::GetSellYield(obj.CurrVolume(), RunState::Current()->AllResetNum);
    const bool doubled = RunState::Current()->IsDoubleYield;
    ShowTip(*EffectGrid, {sale, &CoinsSprite, obj.Object().Position().XY(), doubled});
    MVC::Send(Events::UpdateGameLevel, {sale});
    MVC::Send(Events::UpdateCoin, {doubled ? sale * 2.0 : sale});
    if (obj.CurrVolume() > 0.0)
        Wallet::Instance()->SellTruckLoad();
}

void Spawner::Sheep_ExitWool(Sheep& obj) {
    const int id = obj.ID();
    Area& area = AreaOf(id);
    const double yield = area.WoolYield();
    engine::GameObject*& last = m_WoolTips.at(static_cast<std::size_t>(id - 1));
    const engine::GameObject::Placement effect = area.WoolEffect->PlacementIn();
    last = &ShowTip(*area.WoolEffect, effect, {yield, &Wools.at(0), effect.m_Position.XY(), false}, last);
    CreateWool(id);
    Wallet::Instance()->AddWool(yield);
    const MachineAnimation& machine = m_MachineAnimations.at(static_cast<std::size_t>(id - 1));
    if (machine.m_Skeleton != nullptr)
        machine.m_Skeleton->Play(machine.m_Shearing, false);
}

void Spawner::Sheep_ClickCoins(Sheep& obj) {
    const double amount = Saver::GetCoinsInSheep(obj.ID());
    ShowTip(*EffectGrid, {amount, &CoinsSprite, obj.Object().Position().XY(), false});
    Area& area = AreaOf(obj.ID());
    area.IsShowCoins = false;
    area.ShowCoinsTime = Area::ShowCoinsInterval;
    MVC::Send(Events::UpdateCoin, {amount});
}

// Amounts coming in quick succession at one place stay readable: one that comes while the last has
// barely left is added to it; one that would start over an older one still floating there starts just
// above it instead. Each tip moves the start up at most once. A new tip is the copy `last` when that
// one is free: it still holds the text of the same amount.
engine::GameObject& Spawner::ShowTip(engine::GameObject& parent, const GetWoolTipsArgs& args,
                                     engine::GameObject* last) {
    return ShowTip(parent, parent.PlacementIn(), args, last);
}

engine::GameObject& Spawner::ShowTip(engine::GameObject& parent, const engine::GameObject::Placement& place,
                                     const GetWoolTipsArgs& args, engine::GameObject* last) {
    GetWoolTipsArgs placed = args;
    std::vector<float>& heights = m_TipHeights;
    heights.clear();
    for (const auto& child : parent.Children()) {
        auto* floating = child->ActiveSelf() ? child->GetComponent<GetWoolTips>() : nullptr;
        if (floating == nullptr || std::abs(child->Position().x - placed.pos.x) >= GetWoolTips::Width)
            continue;
        if (floating->TakesMore(args)) {
            floating->Merge(args);
            return *child;
        }
        heights.push_back(child->Position().y);
    }
    std::sort(heights.begin(), heights.end());
    for (const float height : heights)
        if (height > placed.pos.y - GetWoolTips::Height && height < placed.pos.y + GetWoolTips::Height)
            placed.pos.y = height + GetWoolTips::Height;
    engine::GameObject& tip = Pool().Spawn("GetWoolTips", last);
    tip.SetParent(&parent, false);
    tip.GetComponent<GetWoolTips>()->Init(placed, place.Local({placed.pos.x, placed.pos.y, 0.0f}),
                                          place.m_Scale.y);
    return tip;
}

// The shorn wool rides the belt from its pasture's machine; a fleece shorn where the belt has no room
// for its piece is counted in the warehouse without one.
void Spawner::CreateWool(int id) {
    const engine::Vec3 machine = GetPage->PlaceOf(*m_Machine.at(static_cast<std::size_t>(id - 1)));
    const auto sway = static_cast<int>(::GetPage::PieceSway);
    const float x = static_cast<float>(engine::Platform::Get().RandomRange(-sway, sway));
    GetPage->LayWool(machine, x, Wools.at(static_cast<std::size_t>(id)));
}

void Spawner::UnlockArea() {
    m_AreaUnlockCount += 1;
    Saver::SetAreaUnlockCount(m_AreaUnlockCount);
    RunState& game = *RunState::Current();
    game.CollectCarSpeed = game.IsSpeedUpAll ? 360.0f : 180.0f;
    if (m_AreaUnlockCount <= LastAddedArea) {
        m_AreaCount += 1;
        ResizeContent();
        CreateArea(m_AreaCount, m_AreaUnlockCount);
    }
    CreateMachine(m_AreaUnlockCount);
    for (int id = m_AreaUnlockCount; id <= m_AreaCount; ++id)
        AreaOf(id).InIt(id, m_AreaUnlockCount);
}

void Spawner::RollArea() {
    engine::MoveLocalY(CollectRegion->Object(), static_cast<float>(m_AreaUnlockCount) * AreaHeight,
                       RollDuration)
        .SetDelay(RollDelay);
    if (m_AreaUnlockCount == Consts::SignInAreaCount && Saver::GetSignIsTime())
        MVC::Send(Events::UISignIn);
}

void Spawner::Update(float /*deltaTime*/) {
    TrackVisibility();
}

void Spawner::TrackVisibility() {
    const float y = CollectRegion->Object().LocalPosition().y;
    const int shown = m_ShowAreaCount;
    const int open = m_AreaUnlockCount;
    const bool inRange = m_Index >= 1 && m_Index <= open;
    const bool hasPartner = m_Index >= 1 && m_Index <= open - shown;
    const float bandEdge = m_DefaultPos + static_cast<float>(m_Index) * AreaHeight;
    if (y > m_LastPosY + ScrollDistance && y >= bandEdge) {
        if (inRange)
            SetAreaVisible(m_Index, false);
        if (hasPartner)
            SetAreaVisible(m_Index + shown, true);
        m_Index += 1;
    } else if (y < m_LastPosY - ScrollDistance && y < bandEdge) {
        if (inRange)
            SetAreaVisible(m_Index, true);
        if (hasPartner)
            SetAreaVisible(m_Index + shown, false);
        if (m_Index >= 1)
            m_Index -= 1;
    }
    m_LastPosY = CollectRegion->Object().LocalPosition().y;
}

void Spawner::SetAreaVisible(int id, bool visible) {
    for (const auto& child : AreaOf(id).ActivityArea->Children())
        if (auto* sheep = child->GetComponent<Sheep>())
            sheep->SetSheepEnabled(visible);
}
