#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace engine

// The warehouse on the farm: its level, the wallet's wool stock, the upgrade button that lights up when
// the next level is affordable, and the control that makes the truck race.
class SellPage : public engine::Component {
public:
    engine::Button* btn_upgrade = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_woolNum = nullptr;
    engine::GameObject* img_upgrade = nullptr;

    int Level() const { return m_Level; }

    // Shows the stock from now on: at once, and at the step after each change.
    void Awake() override;
    void OnDestroy() override;
    // Many fleeces come in at one frame at a full farm: the stock's text is written once for them all.
    void Update(float deltaTime) override;

    void UpdateLevel(int level);
    void CheckIsCanUpgrade(double num);
    void OnClickUpgradeMachine();
    void OnClickSpeedUp();

private:
    void ShowStock();

    int m_Level = 1;
    engine::Animator* m_Animator = nullptr;
    // Subscription to the wallet's wool changes; 0 while none.
    int m_StockSubscription = 0;
    bool m_StockDue = false;
};
