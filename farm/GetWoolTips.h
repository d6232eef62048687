#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "farm/ObjectPool.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// What a floating amount shows: the amount with its icon at a place, doubled in the boost. The icon is
// one the sender keeps for as long as it sends tips; the tip copies it.
struct GetWoolTipsArgs {
    double num = 0.0;
    const engine::Sprite* sprite = nullptr;
    engine::Vec2 pos;
    bool IsDoubleYield = false;
};

// A floating "+amount" over the farm: it drifts up and goes back to the pool after a moment; it moves
// itself, so that the many tips of a full farm need no tween and no routine each. It drifts in its
// parent's space, so that it rides along when the farm scrolls under it.
class GetWoolTips final : public ReusableObject {
public:
    // A tip drifts at one speed until it goes back to the pool, so that tips stacked at one place do
    // not close up.
    static constexpr float DriftDuration = 1.0f;
    static constexpr float DriftHeight = 0.6f; // world units
    // The room one tip takes (world units): tips closer than this would cover each other.
    static constexpr float Width = 2.0f;
    static constexpr float Height = 0.62f;

    engine::Image* img_icon = nullptr;
    engine::Text* txt_num = nullptr;
    float DelayToDestroy = 0.8f;

    void OnSpawn() override {}
    void OnUnspawn() override {}

    // Starts the tip at `ya.pos` in the world, which is `local` in its parent's space (world depth 0);
    // the parent's height in the world is `parentScaleY` times its own.
    void Init(const GetWoolTipsArgs& ya, engine::Vec3 local, float parentScaleY);
    void Update(float deltaTime) override;
    // Whether an amount of this kind may still join this tip: one that has barely left its start.
    bool TakesMore(const GetWoolTipsArgs& more) const;
    // Adds `more` to the amount, shown from the tip's next step.
    void Merge(const GetWoolTipsArgs& more);

private:
    void ShowAmount();

    double m_Amount = 0.0;
    bool m_IsDoubleYield = false;
    bool m_AmountDue = false;
    // The last two texts written, and which one txt_num shows: a pasture's tip shows its yield and, when
    // a second fleece joins it, twice that, turn about.
    struct Written {
        bool m_Valid = false;
        double m_Num = 0.0;
        bool m_Doubled = false;
        std::string m_Text;
    };
    std::array<Written, 2> m_Written;
    std::size_t m_Shown = 0;
    float m_Age = 0.0f;
    engine::Vec3 m_Start;
    // DriftHeight in the parent's units.
    float m_Rise = DriftHeight;
};
