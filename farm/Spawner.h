#pragma once

#include "bus/EventArgs.h"
#include "bus/View.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "farm/GetWoolTips.h"

#include <vector>

namespace engine {
class RectTransform;
} // namespace engine

class Area;
class GetPage;
class SellPage;
class Sheep;
class Truck;

// The farm: builds the pastures, their machines and the truck, fills the pastures with sheep, turns
// shorn wool into warehouse stock and truck loads into coins and experience, opens pastures, scrolls to
// them and hides the sheep of pastures scrolled out of view.
class Spawner : public View {
public:
    static constexpr float AreaHeight = 600.0f;
    static constexpr float ScrollDistance = 10.0f;

    ::GetPage* GetPage = nullptr;
    ::SellPage* SellPage = nullptr;
    engine::GameObject* TruckStartPos = nullptr;
    engine::GameObject* EffectGrid = nullptr;
    // Entry 0: the wool icon of wool tips; entry n: the wool piece of pasture n.
    std::vector<engine::Sprite> Wools;
    engine::Sprite CoinsSprite;
    const engine::Template* AreaPre = nullptr;
    const engine::Template* MachinePre = nullptr;
    engine::RectTransform* CollectRegion = nullptr;
    engine::GameObject* AreaGroup = nullptr;
    engine::GameObject* MachineGroup = nullptr;

    ::Truck* Truck = nullptr;

    std::string Name() const override;
    void RegisterEvents() override;

    void Awake() override;
    void Update(float deltaTime) override;

    const std::vector<Area*>& Areas() const { return m_Areas; }
    const std::vector<engine::GameObject*>& Machines() const { return m_Machine; }
    int AreaUnlockCount() const { return m_AreaUnlockCount; }

private:
    void EnterScene(int sceneIndex);
    void CheckIsCanUpgrade(double coins);
    void SpawnAreas();
    void CreateArea(int id, int areaUnlockCount);
    void CreateMachine(int id);
    void CreateWool(int id);
    void SpawnSheep(const SpawnSheepArgs& e);
    void SpawnTruck();
    void UnlockArea();
    void RollArea();
    void TrackVisibility();
    void SetAreaVisible(int id, bool visible);
    void ResizeContent();
    engine::GameObject& ShowTip(engine::GameObject& parent, const GetWoolTipsArgs& args,
                                engine::GameObject* last = nullptr);
    // As ShowTip, with the parent's place in the world already known.
    engine::GameObject& ShowTip(engine::GameObject& parent, const engine::GameObject::Placement& place,
                                const GetWoolTipsArgs& args, engine::GameObject* last);
    Area& AreaOf(int id) const;

    void Truck_Loading(::Truck& obj);
    void Truck_Reached(::Truck& obj);
    void Sheep_ExitWool(Sheep& obj);
    void Sheep_ClickCoins(Sheep& obj);

    std::vector<Area*> m_Areas;
    std::vector<engine::GameObject*> m_Machine;
    // The animation of each machine, found as it is built: every fleece shorn plays it.
    struct MachineAnimation {
        engine::SkeletonAnimation* m_Skeleton = nullptr;
        engine::SkeletonClip m_Shearing;
    };
    std::vector<MachineAnimation> m_MachineAnimations;
    int m_MachineLevel = 1;
    int m_AreaCount = 0;
    int m_AreaUnlockCount = 0;
    float m_LastPosY = 0.0f;
    int m_Index = 1;
    float m_DefaultPos = 0.0f;
    int m_ShowAreaCount = 3;
    // The heights of the tips floating near a new one, kept to be reused by the next.
    std::vector<float> m_TipHeights;
    // The last shearing tip of each pasture: it shows the same yield again, so it is asked for again.
    std::vector<engine::GameObject*> m_WoolTips;
};
