#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace engine

// The warehouse on the farm: its level, the wool in stock, the upgrade button that lights up when the
// next level is affordable, and the control that makes the truck race.
class SellPage : public engine::Component {
public:
    // Shorn wool reaches the store within this many seconds, and at once when the game goes away.
    static constexpr float SaveInterval = 1.0f;

    engine::Button* btn_upgrade = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_woolNum = nullptr;
    engine::GameObject* img_upgrade = nullptr;

    double CurrentWoolNum() const { return m_CurrentWoolNum; }
    int Level() const { return m_Level; }

    void Awake() override;
    void Update(float deltaTime) override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

    // Shorn wool comes into the stock.
    void SetAddWoolNum(double num);
    // A truck takes wool out of the stock.
    void SetWoolNum(double num);
    void UpdateLevel(int level);
    void CheckIsCanUpgrade(double num);
    void OnClickUpgradeMachine();
    void OnClickSpeedUp();

private:
    void ReturnUnsoldLoad();
    void ShowStock();
    void SaveStock();

    double m_CurrentWoolNum = 0.0;
    int m_Level = 1;
    engine::Animator* m_Animator = nullptr;
    bool m_Unsaved = false;
    float m_SinceSave = 0.0f;
};
