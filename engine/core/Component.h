#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A behaviour attached to a scene object. The world calls the lifecycle steps in creation order:
// Awake (creation step, once, when the object is first live and active), OnEnable, Start (first-active
// step, before the first frame while active), Update each frame, FixedUpdate each 0.02 s step,
// OnDisable when the object leaves the active hierarchy or the component is disabled.
class Component {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& Object() const { return *m_Object; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Disabling a component sends OnDisable but leaves its routines running; they end with the object's
    // activity, as below.

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Told to components of surviving objects once a new scene is built and awake, before its Starts.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    // A named message sent up the hierarchy; return true when this component handled it.
    virtual bool OnMessage(std::string_view /*message*/, int /*argument*/) { return false; }

    // Starts a routine owned by this component; its first step runs at once. It ends when it returns,
    // when this object leaves the active hierarchy, or when the component is destroyed. A routine
    // started while the object is not live and active does not run (a log line says so).
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    GameObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledNotified = false;
    std::uint64_t m_Serial = 0;                        // creation order
    std::size_t m_Slot = static_cast<std::size_t>(-1); // place in the world's frame list, once awake
};

// Components that take a touch going down on their object implement this.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown() = 0;
};

} // namespace engine
