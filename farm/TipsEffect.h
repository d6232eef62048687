#pragma once

#include "bus/EventArgs.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A floating message with an optional coin or gem amount; it rises while it lives.
class TipsEffect : public engine::Component {
public:
    static constexpr float RiseSpeed = 300.0f; // canvas units per second

    engine::GameObject* ResItem = nullptr;
    engine::Text* txt_tipsInfo = nullptr;

    void Init(const TipsEffectArgs& e);
    void Update(float deltaTime) override;
};
