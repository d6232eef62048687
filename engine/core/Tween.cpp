#include "engine/core/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <tweeny/easing.h>

namespace engine {

namespace {

// Frame times are sums of floats: an end within this much counts as reached.
constexpr float TimeEpsilon = 1e-4f;

template <class Curve> float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

} // namespace

Tween& AddTween(GameObject& object, float duration, Tween::Getter get, Tween::Setter set, Vec3 target,
                bool relative) {
    return World::Get().Tweens().Add(std::make_unique<Tween>(object.AliveToken(), duration, std::move(get),
                                                             std::move(set), target, relative));
}

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return Run(tweeny::easing::linear, t);
    case Ease::InQuart:
        return Run(tweeny::easing::quarticIn, t);
    case Ease::OutBack:
        return Run(tweeny::easing::backOut, t);
    case Ease::InOutBack:
        return Run(tweeny::easing::backInOut, t);
    case Ease::OutElastic:
        return Run(tweeny::easing::elasticOut, t);
    case Ease::OutQuad:
        return Run(tweeny::easing::quadraticOut, t);
    }
    return t;
}

Tween::Tween(std::weak_ptr<const bool> alive, float duration, Getter get, Setter set, Vec3 target,
             bool relative)
    : m_Alive(std::move(alive)), m_Duration(std::max(0.0f, duration)), m_Get(std::move(get)),
      m_Set(std::move(set)), m_End(target), m_Relative(relative) {}

Tween& Tween::SetDelay(float seconds) {
    m_Delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    m_Ease = ease;
    return *this;
}

Tween& Tween::From(Vec3 start) {
    std::shared_ptr<const bool> alive = m_Alive.lock();
    if (!alive || !*alive || m_Began)
        return *this;
    m_Relative = false;
    m_End = m_Get();
    m_Start = start;
    m_HasFixedStart = true;
    m_Set(start);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
}

void Tween::Advance(float deltaTime) {
    if (m_Done)
        return;
    std::shared_ptr<const bool> alive = m_Alive.lock();
    if (!alive || !*alive) {
        m_Done = true;
        return;
    }
    m_Elapsed += deltaTime;
    const float running = m_Elapsed - m_Delay;
    if (running < -TimeEpsilon)
        return;
    if (!m_Began)
        Begin();
    if (running < m_Duration - TimeEpsilon) {
        Apply(Evaluate(m_Ease, running / m_Duration));
        return;
    }
    Apply(1.0f);
    m_Done = true;
    if (m_OnComplete) {
        std::function<void()> callback = std::move(m_OnComplete);
        m_OnComplete = nullptr;
        callback();
    }
}

bool Tween::Animates(const GameObject& object) const {
    const std::weak_ptr<const bool> alive = object.AliveToken();
    return !m_Alive.owner_before(alive) && !alive.owner_before(m_Alive);
}

void Tween::Begin() {
    m_Began = true;
    if (!m_HasFixedStart && !m_Relative)
        m_Start = m_Get();
}

void Tween::Apply(float eased) {
    if (m_Relative) {
        const Vec3 applied = eased == 1.0f ? m_End : m_End * eased;
        m_Set(m_Get() + (applied - m_AppliedDelta));
        m_AppliedDelta = applied;
        return;
    }
    m_Set(eased == 1.0f ? m_End : m_Start + (m_End - m_Start) * eased);
}

Tween& MoveTo(GameObject& object, Vec3 worldTarget, float duration) {
    GameObject* target = &object;
    return AddTween(
        object, duration, [target] { return target->Position(); },
        [target](Vec3 value) { target->SetPosition(value); }, worldTarget, false);
}

Tween& MoveLocalY(GameObject& object, float localY, float duration) {
    GameObject* target = &object;
    return AddTween(
        object, duration,
        [target] {
            return Vec3{0.0f, target->LocalPosition().y, 0.0f};
        },
        [target](Vec3 value) {
            Vec3 position = target->LocalPosition();
            position.y = value.y;
            target->SetLocalPosition(position);
        },
        {0.0f, localY, 0.0f}, false);
}

Tween& ScaleTo(GameObject& object, Vec3 scale, float duration) {
    GameObject* target = &object;
    return AddTween(
        object, duration, [target] { return target->LocalScale(); },
        [target](Vec3 value) { target->SetLocalScale(value); }, scale, false);
}

Tween& MoveBy(GameObject& object, Vec3 worldDelta, float duration) {
    GameObject* target = &object;
    return AddTween(
        object, duration, [target] { return target->Position(); },
        [target](Vec3 value) { target->SetPosition(value); }, worldDelta, true);
}

void KillTweens(const GameObject& object) {
    World::Get().Tweens().KillTweensOf(object);
}

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween& added = *tween;
    m_Tweens.push_back(std::move(tween));
    return added;
}

void TweenSystem::Advance(float deltaTime) {
    const std::size_t count = m_Settled;
    for (std::size_t index = 0; index < count && index < m_Tweens.size(); ++index)
        m_Tweens[index]->Advance(deltaTime);
    std::erase_if(m_Tweens, [](const std::unique_ptr<Tween>& tween) { return tween->IsDone(); });
    m_Settled = 0;
}

void TweenSystem::KillTweensOf(const GameObject& object) {
    for (const std::unique_ptr<Tween>& tween : m_Tweens)
        if (tween->Animates(object))
            tween->Kill();
}

} // namespace engine
