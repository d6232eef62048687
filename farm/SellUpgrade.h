#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

#include <array>

namespace engine {
class Button;
class Text;
} // namespace engine

// The warehouse upgrade panel: truck speed and load now and at the next level, and the price of it.
// The price button's picture is the first child of its first child; it is hidden at the top level.
class SellUpgrade : public engine::Component {
public:
    engine::Text* txt_level = nullptr;
    engine::Text* txt_currentSpeed = nullptr;
    engine::Text* txt_nextSpeed = nullptr;
    engine::Text* txt_currentCapacity = nullptr;
    engine::Text* txt_nextCapacity = nullptr;
    engine::Text* txt_upgradePrice = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_level1 = nullptr;
    engine::Text* txt_speed = nullptr;
    engine::Text* txt_capacity = nullptr;
    engine::Button* btn_price = nullptr;
    // Face of the price button: 0 affordable, 1 not (and at the top level).
    std::array<engine::Sprite, 2> UpgradeFaces{};
    int Level = 1;

    void Show(int lv);
    void CheckIsCanUpgrade(double num);
    void OnClickUpgrade();
    void OnClickClose();

private:
    void ChangeMachineInfo(int lv);
    void SetFace(int face);
    bool AtTopLevel() const;
};
