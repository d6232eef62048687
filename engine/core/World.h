#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TweenSystem;

// Builds the objects of one scene into the world (their components wake once each root is added).
using SceneBuilder = std::function<void()>;

// The live scene tree, its lifecycle and the frame step. One world exists per process; tests call
// Reset() between cases.
class World {
public:
    static constexpr float FixedDeltaTime = 0.02f;

    static World& Get();
    // Destroys every object and forgets scenes, routines and tweens.
    static void Reset();

    // Scenes by build index.
    void RegisterScene(int buildIndex, SceneBuilder builder);
    // Requests a scene; the load happens once the current step has returned.
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return m_ActiveScene; }

    // Makes a detached tree a live root object and wakes its components.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    GameObject& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    GameObject* FindRoot(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    GameObject* FindFirstWithTag(std::string_view tag) const;

    // Destroys the object at the end of the frame, or after `delay` seconds of frame time.
    void Destroy(GameObject& object, float delay = 0.0f);

    // One frame: pending starts, fixed steps, updates, routines, tweens, destroys, scene load.
    void Step(float deltaTime);
    // The app goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    bool Paused() const { return m_Paused; }
    // Deactivates everything, as the process ends: every enabled component gets OnDisable.
    void Shutdown();

    float DeltaTime() const { return m_DeltaTime; }
    double Time() const { return m_Time; }
    std::uint64_t FrameCount() const { return m_FrameCount; }
    TweenSystem& Tweens() { return *m_Tweens; }
    std::size_t LiveObjectCount() const;

    // Internal to the engine: lifecycle bookkeeping called by GameObject and Component.
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);

    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

private:
    World();
    struct RunningRoutine {
        Routine::Handle m_Handle;
        Component* m_Owner;
        bool m_Cancelled = false;
        bool m_Resuming = false;
    };
    struct PendingDestroy {
        std::weak_ptr<const bool> m_Alive;
        GameObject* m_Object;
        float m_Remaining;
    };

    void RunStarts();
    void RunFixedSteps(float deltaTime);
    void RunUpdates(float deltaTime);
    void RunRoutines(float deltaTime);
    void RunDestroys(float deltaTime);
    void RunSceneLoad();
    void DestroyNow(GameObject& object);
    void ResumeRoutine(RunningRoutine& routine);
    void CompactComponents();

    std::map<int, SceneBuilder> m_Scenes;
    int m_ActiveScene = -1;
    int m_PendingScene = -1;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<Component*> m_Components; // creation order; nullptr where one was removed
    std::vector<RunningRoutine> m_Routines;
    std::vector<PendingDestroy> m_Destroys;
    std::unique_ptr<TweenSystem> m_Tweens;
    std::uint64_t m_NextSerial = 1;
    float m_FixedAccumulator = 0.0f;
    float m_DeltaTime = 0.0f;
    double m_Time = 0.0;
    std::uint64_t m_FrameCount = 0;
    bool m_Paused = false;
};

// Shorthands.
inline void Destroy(GameObject& object, float delay = 0.0f) { World::Get().Destroy(object, delay); }

} // namespace engine
