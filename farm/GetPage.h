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
    // A wool piece's room on the belt (canvas units): the belt's width less a piece's, and a piece's
    // height. A piece is laid only where no other lies, so the belt never carries more than it fits.
    static constexpr float PieceSway = 7.0f;
    static constexpr float PieceHeight = 44.0f;

    std::array<engine::GameObject*, 2> CrawlerBelts{};
    std::array<engine::GameObject*, 2> WoolGrids{};

    void FixedUpdate(float fixedDeltaTime) override;
    // Gives every piece held by `go` back to the pool.
    void DeleteWool(engine::GameObject& go);
    // Whether a piece laid at this height of the belt's grid would lie on another one.
    static bool IsTaken(const engine::GameObject& grid, float localY);
};
