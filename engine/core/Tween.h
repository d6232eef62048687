#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

enum class Ease { Linear, InQuart, OutBack, InOutBack, OutElastic, OutQuad };
// The easing a tween gets unless it asks for another.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Value of an easing curve at progress t in [0, 1] (tweeny's curves).
float Evaluate(Ease ease, float t);

// One running animation of a property. Made by the functions below and configured by chaining:
//     engine::ScaleTo(plane, {1, 1, 1}, 0.1f).From(...).SetEase(Ease::OutElastic).SetDelay(0.1f);
// It runs on inactive objects too and ends silently when its target is destroyed.
class Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    Tween(std::weak_ptr<const bool> alive, float duration, Getter get, Setter set, Vec3 target,
          bool relative);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Jumps to `start` at once and animates from there to the value the property had (a relative
    // tween becomes an absolute one).
    Tween& From(Vec3 start);
    Tween& OnComplete(std::function<void()> callback);
    void Kill() { m_Done = true; }
    bool IsDone() const { return m_Done; }
    // Whether the tween animates a property of that object.
    bool Animates(const GameObject& object) const;

    // Advanced by the tween system once a frame.
    void Advance(float deltaTime);

private:
    void Begin();
    void Apply(float eased);

    std::weak_ptr<const bool> m_Alive;
    float m_Duration;
    Getter m_Get;
    Setter m_Set;
    Vec3 m_Start;
    Vec3 m_End;
    Vec3 m_AppliedDelta; // relative tweens: what has been added so far
    bool m_Relative;
    bool m_HasFixedStart = false;
    float m_Delay = 0.0f;
    float m_Elapsed = 0.0f;
    Ease m_Ease = DefaultEase;
    bool m_Began = false;
    bool m_Done = false;
    std::function<void()> m_OnComplete;
};

// Animate a property of an object over `duration` seconds.
Tween& MoveTo(GameObject& object, Vec3 worldTarget, float duration); // world position
Tween& MoveLocalY(GameObject& object, float localY, float duration); // local Y
Tween& ScaleTo(GameObject& object, Vec3 scale, float duration);      // local scale
Tween& MoveBy(GameObject& object, Vec3 worldDelta, float duration);  // relative; adds to other moves
// Animates any property of `object` read and written through `get` and `set`; the tween ends when the
// object is destroyed. A relative tween adds `target` to what the property had.
Tween& AddTween(GameObject& object, float duration, Tween::Getter get, Tween::Setter set, Vec3 target,
                bool relative);
// Stops every running tween of the object where it is; none of them completes.
void KillTweens(const GameObject& object);

// The running tweens. A tween made during a frame step first advances in the next step; finished
// tweens are dropped after each advance, so a reference returned by Add lasts until its tween is done.
class TweenSystem {
public:
    Tween& Add(std::unique_ptr<Tween> tween);
    // Marks the start of a frame step: tweens added from now on wait for the next one.
    void BeginFrame() { m_Settled = m_Tweens.size(); }
    void Advance(float deltaTime);
    void KillTweensOf(const GameObject& object);
    std::size_t Count() const { return m_Tweens.size(); }
    void Clear() {
        m_Tweens.clear();
        m_Settled = 0;
    }

private:
    std::vector<std::unique_ptr<Tween>> m_Tweens;
    std::size_t m_Settled = 0;
};

} // namespace engine
