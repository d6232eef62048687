#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;
class GameObject;

// Calls Update on `count` components of one type that stand next to each other in the frame's walk,
// each called directly rather than looked up in its type. It stops after an Update that turns `stop`
// true (one that switched components on or off) and answers how many it called.
using UpdateRun = std::size_t (*)(Component* const* components, std::size_t count, float deltaTime,
                                  const bool& stop);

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
    bool m_HasFixedUpdate = true;
    std::uint64_t m_Serial = 0; // creation order
    // Runs the Updates of components of this one's type; none when the type has no Update of its own.
    UpdateRun m_UpdateRun = nullptr;
    // Routines of this component that the world runs and has not cancelled, so that switching off an
    // object without any costs no walk over every routine.
    int m_LiveRoutines = 0;
    // Places in the world's lists, once awake: all components, those with Update, with FixedUpdate.
    std::size_t m_Slot = static_cast<std::size_t>(-1);
    std::size_t m_UpdateSlot = static_cast<std::size_t>(-1);
    std::size_t m_FixedSlot = static_cast<std::size_t>(-1);
};

// Whether some class from Component down to T overrides Update (FixedUpdate). The world visits only
// such components in its frame steps. A name it cannot tell (overloaded, not accessible) counts as one.
template <class T> constexpr bool ImplementsUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    else
        return true;
}

// The run of Updates of the components made as a T (an Update it cannot name is looked up).
template <class T>
std::size_t UpdateEach(Component* const* components, std::size_t count, float deltaTime, const bool& stop) {
    for (std::size_t index = 0; index < count;) {
        T& component = static_cast<T&>(*components[index++]);
        if constexpr (requires(T & named, float seconds) { named.T::Update(seconds); })
            component.T::Update(deltaTime);
        else
            static_cast<Component&>(component).Update(deltaTime);
        if (stop)
            return index;
    }
    return count;
}

template <class T> constexpr UpdateRun UpdatesOf() {
    if constexpr (ImplementsUpdate<T>())
        return &UpdateEach<T>;
    else
        return nullptr;
}

template <class T> constexpr bool ImplementsFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)(float)>;
    else
        return true;
}

// Components that take a touch going down on their object implement this.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown() = 0;
};

} // namespace engine
