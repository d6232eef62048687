#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <array>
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
//
// A step runs, in order: a scene load requested between steps; the Starts of components awake and
// enabled since the last step (creation order, including those made during the Starts); the fixed
// steps that the accumulated frame time allows; the Updates; the routines whose waits have run out;
// the tweens; the destroys that are due; and last the scene load requested during this step. Time
// waited by routines, tweens and delayed destroys counts from the step after the one they were made in.
class World {
public:
    static constexpr float FixedDeltaTime = 0.02f;

    static World& Get();
    // False while the process tears the world down (static destruction).
    static bool Exists();
    // Destroys every object, silently (no OnDisable or OnDestroy runs), and forgets scenes, routines,
    // tweens, pending destroys and time. Not allowed during a step.
    static void Reset();

    // Scenes by build index.
    void RegisterScene(int buildIndex, SceneBuilder builder);
    // Requests a scene; the load happens once the current step has returned (requested between steps:
    // at the start of the next step). Every root not marked DontDestroyOnLoad is destroyed, the builder
    // runs, then the survivors' active components hear OnSceneLoaded; the new scene's Starts follow at
    // the start of the next step. An index without a builder throws std::out_of_range.
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return m_ActiveScene; }

    // Makes a detached tree a live root object and wakes its components.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    GameObject& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    GameObject* FindRoot(std::string_view name) const;
    // Objects by tag in tree order, active or not.
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    GameObject* FindFirstWithTag(std::string_view tag) const;
    // Lists the components of a tree in the world that have not woken yet (a switched-off copy kept for
    // later) in the frame walks ahead of time, so that their first wake switches them on in place
    // instead of reordering the walks. What runs when, and in what order, does not change.
    void Prepare(GameObject& object);

    // Destroys the object at the end of the frame, or after `delay` seconds of frame time. Its
    // components get OnDisable (those enabled) and then OnDestroy; its AliveToken turns false.
    void Destroy(GameObject& object, float delay = 0.0f);

    // One frame: pending starts, fixed steps, updates, routines, tweens, destroys, scene load.
    // Exceptions from callbacks and routines propagate out of it. Not re-entrant.
    void Step(float deltaTime);
    // Runs the Start of every component enabled since the last frame began, as the next frame would
    // first. Input calls it before it delivers a touch, so that a touch in the frame a scene was loaded
    // reaches handlers whose objects have started (read their state), never ones that have not. Does
    // nothing inside a frame.
    void StartPending();
    // The app goes to the background (true) or comes back (false): OnApplicationPause on every active
    // and enabled component. Repeating the current state tells nobody. Step still runs when called.
    void SetPaused(bool paused);
    bool Paused() const { return m_Paused; }
    // As the process ends: every enabled active component gets OnDisable, then everything is destroyed
    // (OnDestroy) and routines, tweens and pending destroys are dropped.
    void Shutdown();

    float DeltaTime() const { return m_DeltaTime; }
    double Time() const { return m_Time; }
    std::uint64_t FrameCount() const { return m_FrameCount; }
    TweenSystem& Tweens() { return *m_Tweens; }
    std::size_t LiveObjectCount() const;

    // Internal to the engine: lifecycle bookkeeping called by GameObject and Component.
    // A component takes part in frames from its Awake until it is destroyed.
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void StartRoutine(Component& owner, Routine routine);
    // Ends the owner's routines at once; their frames are freed after the routines step.
    void StopRoutines(const Component& owner);

    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

private:
    friend class GameObject;
    friend class Component;
    World();
    struct RunningRoutine {
        Routine::Handle m_Handle;
        Component* m_Owner;
        double m_Remaining = 0.0;
        bool m_WaitFrame = false;
        std::uint64_t m_SuspendedFrame = 0;
        bool m_Cancelled = false;
        bool m_Resuming = false;
        bool m_Finished = false;
    };
    struct PendingDestroy {
        std::weak_ptr<const bool> m_Alive;
        GameObject* m_Object;
        double m_Remaining;
        std::uint64_t m_RequestFrame;
    };

    // Components in creation order; nullptr where one was removed until the list is compacted. Beside
    // them, one bit each, whether it takes part in frames now (started and enabled in the active
    // hierarchy), so that a frame's walk goes straight from one component it runs to the next and never
    // touches the switched-off ones. The list of every awake component marks instead those due to
    // start (enabled, not started), so that the Starts go straight to them.
    //
    // For the Updates, the ready ones are also gathered, in list order, with the runs of one type among
    // them, and each run's Updates are called directly, one after the other. Most frames switch nobody;
    // a switch is noted by its place, and the gathered ones are patched at those few places (during the
    // walk right after the Update that made it, so that the walk goes on by the runs).
    struct ComponentList {
        // One past its last in the gathered ones: a run begins where the one before it ends.
        struct Run {
            UpdateRun m_Updates;
            std::size_t m_End;
        };
        std::vector<Component*> m_Items;
        std::vector<std::uint64_t> m_Ready;
        std::vector<Component*> m_Gathered;
        std::vector<std::size_t> m_GatheredPlaces;
        std::vector<Run> m_Runs;
        // Up to this many bits changed between two walks of the Updates are patched into the gathered
        // ones one by one; more are gathered afresh.
        static constexpr std::size_t ManySwitches = 32;
        static constexpr std::size_t BitsPerWord = 64;
        // The places whose bit has changed since the gathered ones were last brought up to date, and how
        // many changed: past ManySwitches, only how many.
        std::array<std::size_t, ManySwitches> m_Switched{};
        std::size_t m_Switches = ManySwitches + 1;
        std::size_t m_Removed = 0;
        bool m_Unsorted = false;
        bool m_MarksStarts = false;
        // A bit has changed since the gathered ones were last brought up to date.
        bool m_Changed = true;

        explicit ComponentList(bool marksStarts = false) : m_MarksStarts(marksStarts) {}
        bool Marks(const Component& component) const;
        bool IsReady(std::size_t place) const;
        // Most calls change nothing and cost a test; a change is written down for the gathered ones.
        void SetReady(std::size_t place, bool ready) {
            const std::uint64_t bit = std::uint64_t{1} << (place % BitsPerWord);
            std::uint64_t& word = m_Ready[place / BitsPerWord];
            const std::uint64_t before = word;
            word = ready ? word | bit : word & ~bit;
            if (word == before)
                return;
            m_Changed = true;
            if (m_Switches < ManySwitches)
                m_Switched[m_Switches] = place;
            ++m_Switches;
        }
        // Calls `visit` on the components ready when the walk reaches them, in list order, among the
        // first `count`: those that become ready behind the walk wait for the next one.
        template <class Visit> void WalkReady(std::size_t count, Visit visit);
        // The same from `from` to the end of the list, its end read again as the list grows.
        template <class Visit> void WalkFrom(std::size_t from, Visit visit);
        // Visits the ready components of the word that starts at `first` whose bits are in `ahead`.
        template <class Visit> void WalkWord(std::size_t first, std::uint64_t ahead, Visit& visit);
        // Calls the Update of every ready component, as WalkReady over the whole list would.
        void RunUpdates(float deltaTime);
        // Brings the gathered ones up to date with the bits. `next`, the gathered one a walk goes on from,
        // comes to the first of them placed after the one before it, and `run` to the run that holds it.
        void Refresh(std::size_t& next, std::size_t& run);
        // Gathers the ready components and their runs of one type afresh.
        void Gather();
        // Puts the gathered ones right at one place whose bit changed.
        void Patch(std::size_t place);
        // Adds the component at `place` as the gathered one at `index`, in or beside `run`; leaves out
        // the one at `index`, of `run`.
        void Insert(std::size_t index, std::size_t run, std::size_t place);
        void Erase(std::size_t index, std::size_t run);
    };
    using SlotField = std::size_t Component::*;
    static void Enlist(ComponentList& list, SlotField slot, Component& component);
    static void Delist(ComponentList& list, SlotField slot, Component& component);
    // Drops the removed entries and puts the list in creation order; with `firstUnstarted`, also finds
    // the lowest slot of a component enabled but not started (NoSlot when none).
    static void Compact(ComponentList& list, SlotField slot, std::size_t* firstUnstarted = nullptr);
    static void MarkReady(ComponentList& list, SlotField slot, const Component& component);
    // After the component's started or enabled state changed: its place in the frame walks.
    void UpdateReady(const Component& component);

    void RunStarts();
    void RunFixedSteps(float deltaTime);
    void RunUpdates(float deltaTime);
    void RunRoutines(float deltaTime);
    void RunDestroys(float deltaTime);
    void RunSceneLoad();
    void DestroyNow(GameObject& object);
    void ResumeRoutine(std::size_t index);
    void SweepRoutines();
    void Cancel(RunningRoutine& routine);
    void CompactComponents();
    void Clear();
    // Lifecycle steps of one component.
    void Wake(Component& component);
    void Disable(Component& component);
    // Destruction of a tree: the OnDisable pass, then the OnDestroy pass.
    void DisableTree(GameObject& object);
    void DestroyCallbacks(GameObject& object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);

    std::map<int, SceneBuilder> m_Scenes;
    int m_ActiveScene = -1;
    int m_PendingScene = -1;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    // Every awake component, and those listed ahead by Prepare.
    ComponentList m_Components{true};
    ComponentList m_Updating; // those of them that implement Update
    ComponentList m_Stepping; // those of them that implement FixedUpdate
    // The lowest slot in m_Components of a component enabled but not started yet (none: the largest
    // size_t): the Starts' walk begins there instead of at the first component.
    std::size_t m_FirstUnstartedSlot = static_cast<std::size_t>(-1);
    std::vector<RunningRoutine> m_Routines;
    // The routines that one sweep destroys, kept to reuse its memory.
    std::vector<Routine::Handle> m_EndedRoutines;
    std::vector<PendingDestroy> m_Destroys;
    std::unique_ptr<TweenSystem> m_Tweens;
    double m_FixedAccumulator = 0.0;
    float m_DeltaTime = 0.0f;
    double m_Time = 0.0;
    std::uint64_t m_FrameCount = 0;
    bool m_Paused = false;
    bool m_InStep = false;
    bool m_InStarts = false;
};

// Shorthands.
inline void Destroy(GameObject& object, float delay = 0.0f) {
    World::Get().Destroy(object, delay);
}

} // namespace engine
