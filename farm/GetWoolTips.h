#pragma once

#include "bus/EventArgs.h"
#include "engine/core/Routine.h"
#include "farm/ObjectPool.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// A floating "+amount" over the farm: it drifts up and goes back to the pool after a moment.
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

private:
    engine::Routine DestroyCoroutine();
};
