#pragma once

#include "bus/Consts.h"
#include "data/Records.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// The pasture upgrade panel: sheep, speed and wool output now and at the next level, the price of that
// level, and at the top level the reset back to level 1 with its star and its revenue bonus.
class UpgradePlane : public engine::Component {
public:
    // A pasture is reset at most this many times.
    static constexpr int MaxResetLevel = Consts::MaxResetLevel;

    engine::Text* txt_title = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_currentNum = nullptr;
    engine::Text* txt_nextNum = nullptr;
    engine::Text* txt_currentSpeed = nullptr;
    engine::Text* txt_nextSpeed = nullptr;
    engine::Text* txt_currentPrice = nullptr;
    engine::Text* txt_nextPrice = nullptr;
    engine::Text* txt_upgradePrice = nullptr;
    engine::Image* img_priceIcon = nullptr;
    engine::Button* btn_price = nullptr;
    engine::Text* txt_tips = nullptr;
    engine::Text* txt_level1 = nullptr;
    engine::Text* txt_item1 = nullptr;
    engine::Text* txt_item2 = nullptr;
    engine::Text* txt_item3 = nullptr;
    engine::GameObject* StarsItems = nullptr;
    std::vector<engine::Image*> img_stars;
    // Face of the price button: 0 when the upgrade or reset can be made, 1 when it cannot.
    std::array<engine::Sprite, 2> UpgradeFaces{};

    int AreaID() const { return m_AreaID; }
    int Level() const { return m_Level; }
    int ResetLevel() const { return m_ResetLevel; }

    void Show(int id);
    void CheckIsCanUpgrade(double num);
    void OnClickUpgrade();
    void OnClickClose();
    // The reset: back to level 1 with one more reset counted.
    void VideoBack();

private:
    void ChangeInfo(int lv, int resetLevel);
    void ShowNextLevel(int lv, int resetLevel);
    void ShowTopLevel(int lv, int resetLevel);
    void ShowSpeed(int lv, bool withGain);
    void SetStars(int resetLevel);
    void SetFace(int face);
    void SetPlaneHeight(float height);
    int TopLevel() const;

    const AreaInfoMap* m_AreaInfo = nullptr;
    int m_AreaID = 0;
    int m_Level = 1;
    int m_TempLevel = 1;
    int m_ResetLevel = 0;
    engine::RectTransform* m_PlaneRect = nullptr;
};
