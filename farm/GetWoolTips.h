#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "farm/ObjectPool.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// What a floating amount shows: the amount with its icon at a place, doubled in the boost.
struct GetWoolTipsArgs {
    double num = 0.0;
    engine::Sprite sprite;
    engine::Vec2 pos;
    std::string name;
    bool IsDoubleYield = false;
};

// A floating "+amount" over the farm: it drifts up (easing out) and goes back to the pool after a moment;
// it moves itself, so that the many tips of a full farm need no tween and no routine each.
class GetWoolTips : public ReusableObject {
public:
    static constexpr float DriftDuration = 0.6f;
    static constexpr float DriftHeight = 0.6f; // world units

    engine::Image* img_icon = nullptr;
    engine::Text* txt_num = nullptr;
    float DelayToDestroy = 0.8f;

    void OnSpawn() override {}
    void OnUnspawn() override {}

    void Init(const GetWoolTipsArgs& ya);
    void Update(float deltaTime) override;

private:
    float m_Age = 0.0f;
    engine::Vec2 m_Start;
};
