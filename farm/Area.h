#pragma once

#include "data/Records.h"
#include "economy/WoolYield.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One pasture of the farm. Open, it shows its sheep, their name, the wool it makes per second and its
// upgrade button, and now and then puts coins over one of its sheep. Locked, it shows the player level
// that opens it and, for the next one in line, an offer to open it at once.
class Area : public engine::Component {
public:
    static constexpr float ShowCoinsInterval = 5.0f;
    static constexpr float FirstCoinsDelay = 2.0f;

    engine::Button* btn_upgrade = nullptr;
    engine::Text* txt_phases = nullptr;
    engine::Text* txt_name = nullptr;
    engine::Text* txt_speed = nullptr;
    engine::Text* txt_upgrade = nullptr;
    engine::Text* txt_area = nullptr;
    engine::Text* txt_reach = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_lockInfo = nullptr;
    engine::Image* img_wool = nullptr;
    engine::Image* img_lawn = nullptr;
    engine::GameObject* Other = nullptr;
    engine::GameObject* Mask = nullptr;
    engine::GameObject* VideoUnlock = nullptr;
    engine::GameObject* img_upgrade = nullptr;
    engine::GameObject* ActivityArea = nullptr;
    engine::GameObject* WoolEffect = nullptr;
    std::vector<engine::GameObject*> Stars;

    // True when the pasture is open.
    bool IsLocked = false;
    bool IsCanShow = false;
    bool IsShowCoins = false;
    float ShowCoinsTime = 0.0f;
    int TypeLevel = 0;

    int AreaID() const { return m_AreaID; }
    int Level() const { return m_Level; }
    int ResetLevel() const { return m_ResetLevel; }
    // The wool one of its sheep gives at a shearing, at its level and resets.
    double WoolYield() { return m_WoolYield.Of(m_AreaID, m_Level, m_ResetLevel); }

    void InIt(int id, int areaUnlockCount);
    void SetLevel(int lv, int resetLevel);
    void UpdateAreaInfo(int resetLevel);
    void CheckIsCanUpgrade(double num);
    void OnClickUpgrade();
    void OnClickUnlock();

    void Start() override;
    void Update(float deltaTime) override;

private:
    void Load();
    void ShowLocked(int areaUnlockCount);
    void GetWoolSpeed();
    void SetResetLawn(bool isReset);
    void PlayStarFlight(engine::GameObject& star);
    void SpawnSheep(int currCount, int addCount);
    int TopLevel() const;
    int Capacity(int level) const;

    int m_AreaID = 0;
    int m_Level = 1;
    int m_ResetLevel = 0;
    engine::Animator* m_Animator = nullptr;
    const AreaInfoMap* m_AreaInfo = nullptr;
    ::WoolYield m_WoolYield;
};
