#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonAnimation;

// Where a rig draws its parts: positions and sizes in the skeleton object's local canvas units.
class SkeletonCanvas {
public:
    virtual ~SkeletonCanvas() = default;
    virtual void DrawPart(const Sprite& sprite, Vec2 offset, Vec2 size, float rotationDegrees, bool flipX,
                          Color tint) = 0;
};

// The procedural body of a skeleton: draws its parts for the current animation, skin and time.
class SkeletonRig {
public:
    virtual ~SkeletonRig() = default;
    virtual void Draw(const SkeletonAnimation& skeleton, SkeletonCanvas& canvas) const = 0;
    // Length of one play of the named animation, in seconds.
    virtual float Duration(const std::string& /*animation*/) const { return 1.0f; }
};

// An animation of a skeleton looked up by name once, when the skeleton is set up: playing it compares no
// names, and asks the rig nothing while the skeleton has the rig it was measured on.
class SkeletonClip {
public:
    // No animation: what a skeleton shows before its first play.
    SkeletonClip();
    const std::string& Name() const { return *m_Name; }

private:
    friend class SkeletonAnimation;
    SkeletonClip(const std::string& name, std::shared_ptr<const SkeletonRig> rig, float duration)
        : m_Name(&name), m_Rig(std::move(rig)), m_Duration(duration) {}

    const std::string* m_Name;
    std::shared_ptr<const SkeletonRig> m_Rig;
    float m_Duration;
};

// A skeletal-animation stand-in: one track (track 0) playing a named animation, looping or once, at a
// time scale, with a starting skin. The window draws it through its rig; headless it only keeps state.
// Disabled, it neither advances nor draws. A non-looping animation holds at its end. It starts on a cache
// line of its own, so that its clock and what a play changes share one line whatever the heap gives it.
class alignas(64) SkeletonAnimation : public Component {
public:
    // Length of an animation when there is no rig to say.
    static constexpr float DefaultDuration = 1.0f;

    SkeletonAnimation();

    // Starts `name` from its beginning on track 0 (the only track; others throw std::out_of_range).
    void SetAnimation(int track, std::string_view name, bool loop);
    // The animation `name` measured on the current rig, to be played by Play.
    SkeletonClip Clip(std::string_view name) const;
    // As SetAnimation(0, clip.Name(), loop).
    void Play(const SkeletonClip& clip, bool loop);
    const std::string& AnimationName() const { return *m_Animation; }
    bool Loop() const { return m_Loop; }
    // Seconds into the current play (scaled by the time scale; a looping animation wraps round).
    float AnimationTime() const { return m_AnimationTime; }
    // Length of one play of the current animation, asked of the rig when the animation or the rig
    // changes.
    float Duration() const { return m_Duration; }
    // Share of the current play done, 0 to 1.
    float Progress() const;
    // A non-looping animation that has reached its end.
    bool IsComplete() const;
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }

    void SetSkin(const std::string& skin) { m_StartingSkin = skin; }
    const std::string& StartingSkin() const { return m_StartingSkin; }
    // Applies the starting skin to the body.
    void Rebuild() { m_Skin = m_StartingSkin; }
    const std::string& Skin() const { return m_Skin; }

    void SetRig(std::shared_ptr<const SkeletonRig> rig);
    const SkeletonRig* Rig() const { return m_Rig.get(); }
    // Times each animation has been started (lets tests see "played once").
    int PlayCount() const { return m_PlayCount; }

    void Update(float deltaTime) override;

private:
    void Remeasure();
    // Takes `kept`, a name kept for the program's life, as the animation; measured again when it is new.
    void Switch(const std::string& kept);
    void Restart(bool loop);

    // What a frame's step and a new play touch first, together; the skins after. Every name played is
    // kept once for the program's life, so the animation is told by where its name is kept.
    const std::string* m_Animation;
    float m_Duration = DefaultDuration;
    bool m_Loop = false;
    float m_AnimationTime = 0.0f;
    float m_TimeScale = 1.0f;
    int m_PlayCount = 0;
    std::shared_ptr<const SkeletonRig> m_Rig;
    std::string m_StartingSkin;
    std::string m_Skin;
};

} // namespace engine
