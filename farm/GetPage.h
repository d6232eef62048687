#pragma once

#include "engine/core/Component.h"

#include <array>

namespace engine {
class GameObject;
}

// The conveyor: two belt segments laid end to end carry the wool pieces up and leapfrog each other,
// clearing a segment's pieces each time it wraps.
class GetPage : public engine::Component {
public:
    static constexpr float PosY = 9200.0f;

    std::array<engine::GameObject*, 2> CrawlerBelts{};
    std::array<engine::GameObject*, 2> WoolGrids{};

    void FixedUpdate(float fixedDeltaTime) override;
    // Gives every piece held by `go` back to the pool.
    void DeleteWool(engine::GameObject& go);
};
