#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

// The conveyor: two belt segments laid end to end carry the wool pieces up and leapfrog each other,
// clearing a segment's pieces each time it wraps.
class GetPage : public engine::Component {
public:
    static constexpr float PosY = 9200.0f;
    // The middle of a segment's drawn belt below the segment's own place; the belt is PosY long.
    static constexpr float BeltDrawOffset = -4300.0f;
    // A wool piece's room on the belt (canvas units): the belt's width less a piece's, and a piece's
    // height. A piece is laid only where no other lies, so the belt never carries more than it fits.
    static constexpr float PieceSway = 7.0f;
    static constexpr float PieceHeight = 44.0f;
    // The most pieces one segment carries: whole pieces, end to end along its drawn belt.
    static constexpr int PiecesPerBelt = static_cast<int>(PosY / PieceHeight);

    std::array<engine::GameObject*, 2> CrawlerBelts{};
    std::array<engine::GameObject*, 2> WoolGrids{};

    void Awake() override;
    void FixedUpdate(float fixedDeltaTime) override;
    // Lays a wool piece on the segment whose drawn belt passes `place` (in the space of the conveyor's
    // parent, see PlaceOf), `sway` off the belt's middle. Nothing is laid where the piece would not lie
    // wholly on a belt or would lie on another piece; returns whether one was laid.
    bool LayWool(engine::Vec3 place, float sway, const engine::Sprite& sprite);
    // Where `object`, a descendant of the conveyor's parent, is in that parent's space.
    engine::Vec3 PlaceOf(const engine::GameObject& object) const;
    // Gives each piece waiting in the pool room for the longest of the pictures pieces show, so that
    // laying one later reuses the memory of its picture.
    void PreparePictures(const std::vector<engine::Sprite>& pictures);
    // How many pieces the segment carries now.
    int PieceCount(std::size_t segment) const;

private:
    // Whether a piece stands in a slot, and where along the segment it was laid (a piece never moves on
    // its segment).
    struct Slot {
        bool m_Taken = false;
        float m_LocalY = 0.0f;
        engine::GameObject* m_Piece = nullptr;
    };
    // How many pieces a segment carries, and which of its slots (PieceHeight apart along its belt) a piece
    // stands in: a piece is never nearer than PieceHeight to another, so a slot holds at most one.
    // A wrapped segment's pieces leave it over the next fixed steps, from its slot `m_NextLeaving` down.
    struct Load {
        int m_PieceCount = 0;
        std::vector<Slot> m_Slots;
        std::vector<Slot> m_Leaving;
        int m_NextLeaving = -1;
    };

    // At most this many pieces leave a wrapped segment a fixed step. The segment has wrapped to below
    // the conveyor's end, and its pieces rise a few units a step, so the topmost, which leave first, are
    // gone long before they could reach it.
    static constexpr int LeavingPerStep = 48;

    // Empties the segment as it wraps: its pieces start to leave it.
    void ClearLoad(std::size_t segment);
    // Gives up to LeavingPerStep pieces of the segment that wrapped back to the pool, topmost first.
    void GiveBackLeaving(Load& load, const engine::GameObject& grid);
    bool IsTaken(const Load& load, int slot, float localY) const;

    std::array<Load, 2> m_Loads;
};
