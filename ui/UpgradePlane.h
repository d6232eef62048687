#pragma once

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
    static constexpr int MaxResetLevel = 3;

    engine::Text* txt_titlt = nullptr;
    engine::Text* txt_level = nullptr;
    engine::Text* txt_cruuNum = nullptr;
    engine::Text* txt_nextNum = nullptr;
    engine::Text* txt_cruuSpeed = nullptr;
    engine::Text* txt_nextSpeed = nullptr;
    engine::Text* txt_cruuPirce = nullptr;
    engine::Text* txt_nextPirce = nullptr;
    engine::Text* txt_upgradePirce = nullptr;
    engine::Image* btn_Image = nullptr;
    engine::Button* btn_price = nullptr;
    engine::Text* txt_tips = nullptr;
    engine::Text* txt_level1 = nullptr;
    engine::Text* txt_item1 = nullptr;
    engine::Text* txt_item2 = nullptr;
    engine::Text* txt_item3 = nullptr;
    engine::GameObject* starsItems = nullptr;
    std::vector<engine::Image*> stars;
    // Face of the price button: 0 when the upgrade or reset can be made, 1 when it cannot.
    std::array<engine::Sprite, 2> Popup_Uprgade{};

    int AreaID() const { return m_areaID; }
    int Level() const { return level; }
    int ResetLevel() const { return resetlevel; }

    void Show(int id);
    void CheckIsCanUprgade(double num);
    void OnClickUprgade();
    void OnClickClose();
    // The reset: back to level 1 with one more reset counted.
    void VideoBack();

private:
    void ChangeInfo(int lv, int resetlv);
    void ShowNextLevel(int lv, int resetlv);
    void ShowTopLevel(int lv, int resetlv);
    void ShowSpeed(int lv, bool withGain);
    void SetStars(int resetlv);
    void SetFace(int face);
    void SetPlaneHeight(float height);
    int TopLevel() const;

    const AreaInfoMap* areaInfo = nullptr;
    int m_areaID = 0;
    int level = 1;
    int tempLevel = 1;
    int resetlevel = 0;
    engine::RectTransform* rPlaneRect = nullptr;
};
