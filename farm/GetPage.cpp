#include "farm/GetPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "farm/ObjectPool.h"
#include "services/RunState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* WoolTemplate = "Wool";
// The lowest and highest middles a whole piece can have on a segment, in the segment's own units.
constexpr float LowestPiece = GetPage::BeltDrawOffset - GetPage::PosY / 2.0f + GetPage::PieceHeight / 2.0f;
constexpr float HighestPiece = GetPage::BeltDrawOffset + GetPage::PosY / 2.0f - GetPage::PieceHeight / 2.0f;

void SetLocalY(engine::GameObject& object, float y) {
    const engine::Vec3 position = object.LocalPosition();
    object.SetLocalPosition({position.x, y, position.z});
}

int SlotOf(float localY) {
    return static_cast<int>((localY - LowestPiece) / GetPage::PieceHeight);
}

} // namespace

// Both segments full take every piece the conveyor can show: the pool holds that many from the start,
// half below each segment, so play never makes another. A piece moves to the segment it is laid on, so
// either segment may come to hold them all.
void GetPage::Awake() {
    ObjectPool& pool = *ObjectPool::Instance();
    const std::size_t pieces = m_Loads.size() * PiecesPerBelt;
    for (std::size_t segment = 0; segment < m_Loads.size(); ++segment) {
        m_Loads[segment].m_Slots.assign(PiecesPerBelt, {});
        m_Loads[segment].m_Leaving.assign(PiecesPerBelt, {});
        engine::GameObject& grid = *WoolGrids[segment];
        grid.ReserveChildren(static_cast<std::size_t>(grid.ChildCount()) + pieces);
        pool.Reserve(WoolTemplate, (segment + 1) * PiecesPerBelt, &grid);
    }
}

// The pieces are switched off: the picture given here is never drawn, it only holds the memory.
void GetPage::PreparePictures(const std::vector<engine::Sprite>& pictures) {
    const auto longest = std::max_element(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return a.m_Path.size() < b.m_Path.size();
    });
    const SubPool* wool = ObjectPool::Instance()->Pool(WoolTemplate);
    if (longest == pictures.end() || wool == nullptr)
        return;
    for (engine::GameObject* piece : wool->Objects())
        if (!piece->ActiveSelf())
            piece->GetComponent<engine::Image>()->SetSprite(*longest);
}

void GetPage::FixedUpdate(float fixedDeltaTime) {
    for (std::size_t segment = 0; segment < m_Loads.size(); ++segment)
        GiveBackLeaving(m_Loads[segment], *WoolGrids[segment]);
    const float speed = RunState::Current()->CollectCarSpeed;
    for (std::size_t i = 0; i < CrawlerBelts.size(); ++i) {
        engine::GameObject& belt = *CrawlerBelts[i];
        engine::GameObject& other = *CrawlerBelts[i == 0 ? 1 : 0];
        const float y = belt.LocalPosition().y + speed * fixedDeltaTime;
        if (y >= PosY) {
            ClearLoad(i);
            SetLocalY(belt, -PosY);
            SetLocalY(other, 0.0f);
            return;
        }
        SetLocalY(belt, y);
    }
}

// Only the steps between the object and the conveyor's parent are walked: the farm above them moves
// the machines and the belts alike.
engine::Vec3 GetPage::PlaceOf(const engine::GameObject& object) const {
    return object.PlacementIn(Object().Parent()).m_Position;
}

bool GetPage::LayWool(engine::Vec3 place, float sway, const engine::Sprite& sprite) {
    for (std::size_t segment = 0; segment < WoolGrids.size(); ++segment) {
        engine::GameObject& grid = *WoolGrids[segment];
        const float y = grid.PlacementIn(Object().Parent()).Local(place).y;
        if (y < LowestPiece || y > HighestPiece)
            continue;
        Load& load = m_Loads[segment];
        const int slot = std::min(SlotOf(y), PiecesPerBelt - 1);
        if (IsTaken(load, slot, y))
            return false;
        engine::GameObject& wool = ObjectPool::Instance()->Spawn(WoolTemplate);
        wool.GetComponent<engine::Image>()->SetSprite(sprite);
        wool.SetParent(&grid, false);
        wool.SetLocalScale({1.0f, 1.0f, wool.LocalScale().z});
        wool.SetLocalPosition({sway, y, 0.0f});
        ++load.m_PieceCount;
        load.m_Slots[static_cast<std::size_t>(slot)] = {true, y, &wool};
        return true;
    }
    return false;
}

int GetPage::PieceCount(std::size_t segment) const {
    return m_Loads.at(segment).m_PieceCount;
}

// A piece stands in the slot of its middle, so one nearer than PieceHeight stands in this slot or
// a neighbouring one. Pieces are handed out here and given back only when their segment wraps, which
// empties its slots: a piece in a slot is still on the segment, so the piece itself is not looked at.
bool GetPage::IsTaken(const Load& load, int slot, float localY) const {
    for (int near = std::max(slot - 1, 0); near <= std::min(slot + 1, PiecesPerBelt - 1); ++near) {
        const Slot& taken = load.m_Slots[static_cast<std::size_t>(near)];
        if (taken.m_Taken && std::abs(taken.m_LocalY - localY) < PieceHeight)
            return true;
    }
    return false;
}

// Giving back a whole segment's pieces in one step cost the slowest frame of play. The pieces given
// back stay below the segment, switched off, for the pool to hand out again; one given back and handed
// out elsewhere meanwhile is no longer this segment's.
void GetPage::ClearLoad(std::size_t segment) {
    Load& load = m_Loads[segment];
    while (load.m_NextLeaving >= 0)
        GiveBackLeaving(load, *WoolGrids[segment]);
    std::swap(load.m_Slots, load.m_Leaving);
    std::fill(load.m_Slots.begin(), load.m_Slots.end(), Slot{});
    load.m_PieceCount = 0;
    load.m_NextLeaving = PiecesPerBelt - 1;
}

void GetPage::GiveBackLeaving(Load& load, const engine::GameObject& grid) {
    ObjectPool& pool = *ObjectPool::Instance();
    for (int given = 0; load.m_NextLeaving >= 0 && given < LeavingPerStep; --load.m_NextLeaving) {
        Slot& slot = load.m_Leaving[static_cast<std::size_t>(load.m_NextLeaving)];
        if (!slot.m_Taken)
            continue;
        engine::GameObject& piece = *slot.m_Piece;
        slot = Slot{};
        if (piece.ActiveSelf() && piece.Parent() == &grid) {
            pool.Unspawn(piece);
            ++given;
        }
    }
}
