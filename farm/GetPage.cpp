#include "farm/GetPage.h"

#include "engine/core/GameObject.h"
#include "farm/ObjectPool.h"
#include "services/RunState.h"

#include <cmath>

namespace {

void SetLocalY(engine::GameObject& object, float y) {
    const engine::Vec3 position = object.LocalPosition();
    object.SetLocalPosition({position.x, y, position.z});
}

} // namespace

void GetPage::FixedUpdate(float fixedDeltaTime) {
    const float speed = RunState::Current()->CollectCarSpeed;
    for (std::size_t i = 0; i < CrawlerBelts.size(); ++i) {
        engine::GameObject& belt = *CrawlerBelts[i];
        engine::GameObject& other = *CrawlerBelts[i == 0 ? 1 : 0];
        const float y = belt.LocalPosition().y + speed * fixedDeltaTime;
        if (y >= PosY) {
            DeleteWool(*WoolGrids[i]);
            SetLocalY(belt, -PosY);
            SetLocalY(other, 0.0f);
            return;
        }
        SetLocalY(belt, y);
    }
}

bool GetPage::IsTaken(const engine::GameObject& grid, float localY) {
    for (const auto& piece : grid.Children())
        if (piece->ActiveSelf() && std::abs(piece->LocalPosition().y - localY) < PieceHeight)
            return true;
    return false;
}

// The pieces given back at an earlier wrap stay below the segment, switched off; only those in use go back.
void GetPage::DeleteWool(engine::GameObject& go) {
    ObjectPool& pool = *ObjectPool::Instance();
    for (int i = 0; i < go.ChildCount(); ++i)
        if (engine::GameObject& piece = *go.Child(i); piece.ActiveSelf())
            pool.Unspawn(piece);
}
