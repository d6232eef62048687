#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The congratulation panel of a player level-up: the new level's award and, when the level opened a
// pasture, its new kind of sheep. The claim itself belongs to the top bar.
class LevelUpNotice : public engine::Component {
public:
    static constexpr float PlaneWidth = 920.0f;
    static constexpr float PlaneHeight = 888.0f;
    static constexpr float UnlockPlaneHeight = 1068.0f;

    engine::Image* img_upgrade = nullptr;
    // The new level, on the badge.
    engine::Text* txt_badgeLevel = nullptr;
    engine::Image* img_under = nullptr;
    engine::Image* img_coins = nullptr;
    engine::Image* img_sheep = nullptr;
    engine::Text* txt_unlockSheep = nullptr;
    engine::Text* txt_awardNum = nullptr;
    engine::GameObject* Plane = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_unlockInfo = nullptr;
    engine::Button* btn_video = nullptr;

    void Show(std::int32_t level, bool unlocksArea);
    void OnClickSure() {}

private:
    void ShowUnlockedSheep();
};
