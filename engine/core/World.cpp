#include "engine/core/World.h"

#include "engine/core/Platform.h"
#include "engine/core/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

// Waits and delays within this much of their end count as over (frame times are sums of floats).
constexpr double TimeEpsilon = 1e-4;
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
// Up to this many components enlisted out of order are moved one by one into a compacted list.
constexpr std::ptrdiff_t FewLateComponents = 64;

bool g_WorldExists = false;

// Sets a flag for as long as a step (or a walk of the Starts) runs, also when a callback throws out of
// it, and gives it back its value after.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_Flag(flag), m_Before(std::exchange(flag, true)) {}
    ~FlagScope() { m_Flag = m_Before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_Flag;
    bool m_Before;
};

void TellSceneLoaded(GameObject& object, int buildIndex) {
    for (std::size_t index = 0; index < object.Components().size(); ++index) {
        Component& component = *object.Components()[index];
        if (object.IsLive() && component.IsActiveAndEnabled())
            component.OnSceneLoaded(buildIndex);
    }
    for (std::size_t index = 0; index < object.Children().size(); ++index)
        TellSceneLoaded(*object.Children()[index], buildIndex);
}

void CollectWithTag(const GameObject& object, std::string_view tag, std::vector<GameObject*>& found) {
    if (object.Tag() == tag)
        found.push_back(const_cast<GameObject*>(&object));
    for (const auto& child : object.Children())
        CollectWithTag(*child, tag, found);
}

GameObject* FirstWithTag(const GameObject& object, std::string_view tag) {
    if (object.Tag() == tag)
        return const_cast<GameObject*>(&object);
    for (const auto& child : object.Children())
        if (GameObject* found = FirstWithTag(*child, tag))
            return found;
    return nullptr;
}

std::size_t CountTree(const GameObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children())
        count += CountTree(*child);
    return count;
}

// The first element of [begin, end) for which `below` is false (the range is partitioned by it), looked
// for from the end in doubling steps: the components switched on and off the most are kept copies,
// which were made, and so are listed, after the others.
template <class It, class Below> It PartitionFromEnd(It begin, It end, Below below) {
    It high = end;
    for (std::ptrdiff_t step = 1; high != begin; step *= 2) {
        const It probe = high - std::min(step, high - begin);
        if (below(*probe))
            return std::partition_point(probe + 1, high, below);
        high = probe;
    }
    return begin;
}

} // namespace

World& World::Get() {
    static World world;
    return world;
}

bool World::Exists() {
    return g_WorldExists;
}

void World::Reset() {
    World& world = Get();
    if (world.m_InStep)
        throw std::logic_error("World::Reset during a step");
    world.Clear();
}

World::World() : m_Tweens(std::make_unique<TweenSystem>()) {
    g_WorldExists = true;
}

World::~World() {
    Clear();
    g_WorldExists = false;
}

void World::Clear() {
    for (RunningRoutine& routine : std::exchange(m_Routines, {}))
        routine.m_Handle.destroy();
    m_Tweens->Clear();
    m_Destroys.clear();
    std::vector<std::unique_ptr<GameObject>> roots = std::move(m_Roots);
    m_Roots.clear();
    roots.clear();
    m_Components = ComponentList(true);
    m_Updating = ComponentList();
    m_Stepping = ComponentList();
    m_FirstUnstartedSlot = NoSlot;
    m_Scenes.clear();
    m_ActiveScene = -1;
    m_PendingScene = -1;
    m_FixedAccumulator = 0.0;
    m_DeltaTime = 0.0f;
    m_Time = 0.0;
    m_FrameCount = 0;
    m_Paused = false;
}

void World::RegisterScene(int buildIndex, SceneBuilder builder) {
    m_Scenes.insert_or_assign(buildIndex, std::move(builder));
}

void World::LoadScene(int buildIndex) {
    if (!m_Scenes.contains(buildIndex))
        throw std::out_of_range("LoadScene: no scene with build index " + std::to_string(buildIndex));
    m_PendingScene = buildIndex;
}

GameObject& World::AddRoot(std::unique_ptr<GameObject> root) {
    if (!root)
        throw std::invalid_argument("AddRoot: no object given");
    GameObject& added = *root;
    added.m_Parent = nullptr;
    GameObject::TreeChanged();
    m_Roots.push_back(std::move(root));
    added.SetLive(true);
    if (added.CanWake())
        added.NotifyActivation(true);
    return added;
}

GameObject& World::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* World::FindRoot(std::string_view name) const {
    for (const auto& root : m_Roots)
        if (root->Name() == name)
            return root.get();
    return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : m_Roots)
        CollectWithTag(*root, tag, found);
    return found;
}

GameObject* World::FindFirstWithTag(std::string_view tag) const {
    for (const auto& root : m_Roots)
        if (GameObject* found = FirstWithTag(*root, tag))
            return found;
    return nullptr;
}

void World::Destroy(GameObject& object, float delay) {
    const double seconds = std::isfinite(delay) ? std::max(0.0, static_cast<double>(delay)) : 0.0;
    m_Destroys.push_back({object.AliveToken(), &object, seconds, m_FrameCount});
}

void World::Step(float deltaTime) {
    if (m_InStep)
        throw std::logic_error("World::Step called during a step");
    FlagScope scope(m_InStep);
    const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
    ++m_FrameCount;
    m_DeltaTime = dt;
    m_Time += dt;
    m_Tweens->BeginFrame();
    if (m_PendingScene >= 0)
        RunSceneLoad();
    CompactComponents();
    RunStarts();
    RunFixedSteps(dt);
    RunUpdates(dt);
    RunRoutines(dt);
    m_Tweens->Advance(dt);
    RunDestroys(dt);
    if (m_PendingScene >= 0)
        RunSceneLoad();
    CompactComponents();
}

void World::SetPaused(bool paused) {
    if (m_Paused == paused)
        return;
    m_Paused = paused;
    for (std::size_t index = 0; index < m_Components.m_Items.size(); ++index) {
        Component* component = m_Components.m_Items[index];
        if (component != nullptr && component->m_Awoken && component->m_Object->CanWake() &&
            component->m_Enabled)
            component->OnApplicationPause(paused);
    }
}

void World::Shutdown() {
    for (RunningRoutine& routine : m_Routines)
        Cancel(routine);
    m_Destroys.clear();
    m_PendingScene = -1;
    for (std::size_t index = 0; index < m_Roots.size(); ++index)
        m_Roots[index]->MarkDestroyed();
    for (std::size_t index = 0; index < m_Roots.size(); ++index)
        DisableTree(*m_Roots[index]);
    for (std::size_t index = 0; index < m_Roots.size(); ++index)
        DestroyCallbacks(*m_Roots[index]);
    std::vector<std::unique_ptr<GameObject>> roots = std::move(m_Roots);
    m_Roots.clear();
    roots.clear();
    m_Tweens->Clear();
    if (!m_InStep) {
        SweepRoutines();
        CompactComponents();
    }
}

std::size_t World::LiveObjectCount() const {
    std::size_t count = 0;
    for (const auto& root : m_Roots)
        count += CountTree(*root);
    return count;
}

void World::Prepare(GameObject& object) {
    if (!object.m_Live)
        return;
    for (const auto& component : object.m_Components)
        if (!component->m_Awoken && component->m_Slot == NoSlot)
            RegisterComponent(*component);
    for (const auto& child : object.m_Children)
        Prepare(*child);
}

// A component listed ahead keeps its place, unless a walk of the Starts may reach it before the lists
// are next put in order: it then goes last, where one listed as it wakes stands until then.
void World::RegisterComponent(Component& component) {
    if (component.m_Slot != NoSlot) {
        if (m_InStep && !m_InStarts)
            return;
        UnregisterComponent(component);
    }
    Enlist(m_Components, &Component::m_Slot, component);
    if (component.m_UpdateRun != nullptr)
        Enlist(m_Updating, &Component::m_UpdateSlot, component);
    if (component.m_HasFixedUpdate)
        Enlist(m_Stepping, &Component::m_FixedSlot, component);
}

void World::UnregisterComponent(Component& component) {
    Delist(m_Components, &Component::m_Slot, component);
    Delist(m_Updating, &Component::m_UpdateSlot, component);
    Delist(m_Stepping, &Component::m_FixedSlot, component);
}

void World::Enlist(ComponentList& list, SlotField slot, Component& component) {
    const Component* last = nullptr;
    for (auto it = list.m_Items.rbegin(); it != list.m_Items.rend() && last == nullptr; ++it)
        last = *it;
    if (last != nullptr && last->m_Serial > component.m_Serial)
        list.m_Unsorted = true;
    component.*slot = list.m_Items.size();
    list.m_Items.push_back(&component);
    if (list.m_Items.size() > list.m_Ready.size() * ComponentList::BitsPerWord)
        list.m_Ready.push_back(0);
    list.SetReady(component.*slot, list.Marks(component));
}

void World::Delist(ComponentList& list, SlotField slot, Component& component) {
    const std::size_t place = component.*slot;
    if (place == NoSlot)
        return;
    if (place < list.m_Items.size() && list.m_Items[place] == &component) {
        list.m_Items[place] = nullptr;
        list.SetReady(place, false);
        ++list.m_Removed;
    }
    component.*slot = NoSlot;
}

void World::Compact(ComponentList& list, SlotField slot, std::size_t* firstUnstarted) {
    if (list.m_Removed == 0 && !list.m_Unsorted)
        return;
    std::erase(list.m_Items, nullptr);
    // Serials are unique, so an unstable sort gives the one order, and it sorts in place. The
    // components enlisted late (pooled copies woken for the first time) stand at the end, after a run in
    // order: a few are each moved into the run at their place instead.
    if (list.m_Unsorted) {
        const auto bySerial = [](const Component* a, const Component* b) {
            return a->m_Serial < b->m_Serial;
        };
        const auto begin = list.m_Items.begin();
        const auto end = list.m_Items.end();
        auto late = std::is_sorted_until(begin, end, bySerial);
        if (end - late <= FewLateComponents) {
            for (; late != end; ++late)
                std::rotate(std::upper_bound(begin, late, *late, bySerial), late, late + 1);
        } else {
            std::sort(begin, end, bySerial);
        }
    }
    list.m_Ready.assign((list.m_Items.size() + ComponentList::BitsPerWord - 1) / ComponentList::BitsPerWord,
                        0);
    for (std::size_t index = 0; index < list.m_Items.size(); ++index) {
        Component& component = *list.m_Items[index];
        component.*slot = index;
        list.SetReady(index, list.Marks(component));
        if (firstUnstarted != nullptr && *firstUnstarted == NoSlot && !component.m_Started &&
            component.m_EnabledNotified)
            *firstUnstarted = index;
    }
    list.m_Removed = 0;
    list.m_Unsorted = false;
    list.m_Changed = true;
    list.m_Switches = ComponentList::ManySwitches + 1;
}

void World::MarkReady(ComponentList& list, SlotField slot, const Component& component) {
    const std::size_t place = component.*slot;
    if (place < list.m_Items.size() && list.m_Items[place] == &component)
        list.SetReady(place, list.Marks(component));
}

bool World::ComponentList::Marks(const Component& component) const {
    return component.m_EnabledNotified && component.m_Started != m_MarksStarts;
}

bool World::ComponentList::IsReady(std::size_t place) const {
    return (m_Ready[place / BitsPerWord] >> (place % BitsPerWord) & 1) != 0;
}

// A visit may switch components on or off, or add some: each word is read again after every visit.
template <class Visit> void World::ComponentList::WalkReady(std::size_t count, Visit visit) {
    for (std::size_t first = 0; first < count; first += BitsPerWord) {
        const std::size_t inWord = std::min(BitsPerWord, count - first);
        WalkWord(first, inWord == BitsPerWord ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1, visit);
    }
}

// While no Update changes a bit, the gathered runs are the walk. After one that does, the gathered ones
// are brought up to date and the walk goes on from the first of them placed after that Update's
// component (which it may have switched off or destroyed): one switched on behind the walk waits for
// the next frame, one switched on ahead joins the walk at its place, one switched off ahead is left out.
void World::ComponentList::RunUpdates(float deltaTime) {
    std::size_t next = 0;
    std::size_t run = 0;
    if (m_Changed)
        Refresh(next, run);
    while (next < m_Gathered.size()) {
        const std::size_t count = m_Runs[run].m_End - next;
        if (count == 1)
            m_Gathered[next++]->Update(deltaTime);
        else
            next += m_Runs[run].m_Updates(m_Gathered.data() + next, count, deltaTime, m_Changed);
        if (m_Changed)
            Refresh(next, run);
        else
            ++run;
    }
}

// Only the changes at places before the walk's move its index; those ahead of it leave it where it is.
void World::ComponentList::Refresh(std::size_t& next, std::size_t& run) {
    const std::size_t resume = next == 0 ? 0 : m_GatheredPlaces[next - 1] + 1;
    if (m_Switches > ManySwitches) {
        Gather();
        next = static_cast<std::size_t>(
            std::lower_bound(m_GatheredPlaces.begin(), m_GatheredPlaces.end(), resume) -
            m_GatheredPlaces.begin());
    } else {
        for (std::size_t index = 0; index < m_Switches; ++index) {
            const std::size_t place = m_Switched[index];
            const std::size_t before = m_Gathered.size();
            Patch(place);
            if (place < resume)
                next = next + m_Gathered.size() - before;
        }
    }
    m_Switches = 0;
    m_Changed = false;
    // A patch adds or drops a run or two, so the run that holds `next` is found from the one before.
    run = std::min(run, m_Runs.size());
    while (run > 0 && m_Runs[run - 1].m_End > next)
        --run;
    while (run < m_Runs.size() && m_Runs[run].m_End <= next)
        ++run;
}

void World::ComponentList::Gather() {
    m_Gathered.clear();
    m_GatheredPlaces.clear();
    m_Runs.clear();
    for (std::size_t word = 0; word < m_Ready.size(); ++word) {
        for (std::uint64_t bits = m_Ready[word]; bits != 0; bits &= bits - 1) {
            const std::size_t place = word * BitsPerWord + static_cast<std::size_t>(std::countr_zero(bits));
            Component* component = m_Items[place];
            if (m_Runs.empty() || m_Runs.back().m_Updates != component->m_UpdateRun)
                m_Runs.push_back({component->m_UpdateRun, 0});
            m_Gathered.push_back(component);
            m_GatheredPlaces.push_back(place);
            m_Runs.back().m_End = m_Gathered.size();
        }
    }
}

// A place may have changed more than once (on, then off again): its bit now is what counts. The run is
// looked up by the place of its last, then the place among the few of its run.
void World::ComponentList::Patch(std::size_t place) {
    const auto run =
        static_cast<std::size_t>(PartitionFromEnd(m_Runs.begin(), m_Runs.end(),
                                                  [this, place](const Run& each) {
                                                      return m_GatheredPlaces[each.m_End - 1] < place;
                                                  }) -
                                 m_Runs.begin());
    const auto places = m_GatheredPlaces.begin();
    const auto found =
        std::lower_bound(places + static_cast<std::ptrdiff_t>(run == 0 ? 0 : m_Runs[run - 1].m_End),
                         run == m_Runs.size() ? m_GatheredPlaces.end()
                                              : places + static_cast<std::ptrdiff_t>(m_Runs[run].m_End),
                         place);
    const auto index = static_cast<std::size_t>(found - places);
    const bool gathered = found != m_GatheredPlaces.end() && *found == place;
    if (IsReady(place) == gathered)
        return;
    if (gathered)
        Erase(index, run);
    else
        Insert(index, run, place);
}

// The new one joins the run it falls in, or the run that ends or starts where it stands, when of its
// type; otherwise it makes a run of its own, splitting the one it falls in.
void World::ComponentList::Insert(std::size_t index, std::size_t run, std::size_t place) {
    Component* component = m_Items[place];
    const UpdateRun updates = component->m_UpdateRun;
    m_Gathered.insert(m_Gathered.begin() + static_cast<std::ptrdiff_t>(index), component);
    m_GatheredPlaces.insert(m_GatheredPlaces.begin() + static_cast<std::ptrdiff_t>(index), place);
    const std::size_t first = run == 0 ? 0 : m_Runs[run - 1].m_End;
    const auto at = m_Runs.begin() + static_cast<std::ptrdiff_t>(run);
    if (run < m_Runs.size() && first < index) {
        if (m_Runs[run].m_Updates != updates) {
            m_Runs.insert(at, {Run{m_Runs[run].m_Updates, index}, Run{updates, index}});
            ++run;
        }
    } else if (run > 0 && m_Runs[run - 1].m_Updates == updates) {
        --run;
    } else if (run == m_Runs.size() || m_Runs[run].m_Updates != updates) {
        m_Runs.insert(at, Run{updates, index});
    }
    for (; run < m_Runs.size(); ++run)
        ++m_Runs[run].m_End;
}

// A run left empty goes, and the runs on either side of it join when of one type.
void World::ComponentList::Erase(std::size_t index, std::size_t run) {
    m_Gathered.erase(m_Gathered.begin() + static_cast<std::ptrdiff_t>(index));
    m_GatheredPlaces.erase(m_GatheredPlaces.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t later = run; later < m_Runs.size(); ++later)
        --m_Runs[later].m_End;
    const std::size_t first = run == 0 ? 0 : m_Runs[run - 1].m_End;
    if (m_Runs[run].m_End > first)
        return;
    std::size_t gone = 1;
    if (run > 0 && run + 1 < m_Runs.size() && m_Runs[run - 1].m_Updates == m_Runs[run + 1].m_Updates) {
        m_Runs[run - 1].m_End = m_Runs[run + 1].m_End;
        gone = 2;
    }
    const auto at = m_Runs.begin() + static_cast<std::ptrdiff_t>(run);
    m_Runs.erase(at, at + static_cast<std::ptrdiff_t>(gone));
}

template <class Visit> void World::ComponentList::WalkFrom(std::size_t from, Visit visit) {
    for (std::size_t first = from - from % BitsPerWord; first < m_Items.size(); first += BitsPerWord)
        WalkWord(first, ~std::uint64_t{0} << (first < from ? from - first : 0), visit);
}

// The word is read again after each visit, which may set or clear the bits of those after it.
template <class Visit>
void World::ComponentList::WalkWord(std::size_t first, std::uint64_t ahead, Visit& visit) {
    while (const std::uint64_t due = m_Ready[first / BitsPerWord] & ahead) {
        const int bit = std::countr_zero(due);
        ahead &= ~((std::uint64_t{2} << bit) - 1);
        visit(*m_Items[first + static_cast<std::size_t>(bit)]);
    }
}

// A component is in the walk of a step only when it has that step (RegisterComponent): the walks of
// the steps it lacks are not looked at, which is most of what a switched subtree's components cost.
void World::UpdateReady(const Component& component) {
    // A started component has left the walk of the Starts for good: RunStarts takes it off.
    if (!component.m_Started)
        MarkReady(m_Components, &Component::m_Slot, component);
    if (component.m_UpdateRun != nullptr)
        MarkReady(m_Updating, &Component::m_UpdateSlot, component);
    if (component.m_HasFixedUpdate)
        MarkReady(m_Stepping, &Component::m_FixedSlot, component);
}

void World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return;
    if (owner.m_Object == nullptr || !owner.m_Object->CanWake()) {
        handle.destroy();
        Platform::Get().Log("StartRoutine: '" + (owner.m_Object ? owner.m_Object->Name() : std::string("?")) +
                            "' is not active; the routine does not run");
        return;
    }
    m_Routines.push_back({handle, &owner});
    owner.m_LiveRoutines += 1;
    ResumeRoutine(m_Routines.size() - 1);
}

void World::StopRoutines(const Component& owner) {
    if (owner.m_LiveRoutines == 0)
        return;
    for (RunningRoutine& routine : m_Routines)
        if (routine.m_Owner == &owner)
            Cancel(routine);
}

// The owner is alive while any routine of it is not cancelled: destroying a component cancels them.
void World::Cancel(RunningRoutine& routine) {
    if (routine.m_Cancelled)
        return;
    routine.m_Cancelled = true;
    routine.m_Owner->m_LiveRoutines -= 1;
}

void World::StartPending() {
    if (!m_InStep)
        RunStarts();
}

void World::RunStarts() {
    if (m_FirstUnstartedSlot == NoSlot)
        return;
    // A component enabled by one of these Starts lowers it again for the next walk.
    const std::size_t first = std::exchange(m_FirstUnstartedSlot, NoSlot);
    FlagScope scope(m_InStarts);
    m_Components.WalkFrom(first, [this](Component& component) {
        component.m_Started = true;
        MarkReady(m_Components, &Component::m_Slot, component);
        UpdateReady(component);
        component.Start();
    });
}

void World::RunFixedSteps(float deltaTime) {
    m_FixedAccumulator += deltaTime;
    while (m_FixedAccumulator >= FixedDeltaTime - TimeEpsilon) {
        m_FixedAccumulator -= FixedDeltaTime;
        m_Stepping.WalkReady(m_Stepping.m_Items.size(),
                             [](Component& component) { component.FixedUpdate(FixedDeltaTime); });
    }
}

void World::RunUpdates(float deltaTime) {
    m_Updating.RunUpdates(deltaTime);
}

void World::RunRoutines(float deltaTime) {
    const std::size_t count = m_Routines.size();
    for (std::size_t index = 0; index < count; ++index) {
        RunningRoutine& routine = m_Routines[index];
        if (routine.m_Cancelled || routine.m_Finished || routine.m_SuspendedFrame >= m_FrameCount)
            continue;
        if (!routine.m_WaitFrame) {
            routine.m_Remaining -= deltaTime;
            if (routine.m_Remaining > TimeEpsilon)
                continue;
        }
        ResumeRoutine(index);
    }
    SweepRoutines();
}

// The routine's frame stays alive while it runs, whatever it does to its owner; routines started
// inside it are appended, so the entry is looked up again by index afterwards.
void World::ResumeRoutine(std::size_t index) {
    Routine::Handle handle = m_Routines[index].m_Handle;
    m_Routines[index].m_Resuming = true;
    handle.resume();
    RunningRoutine& routine = m_Routines[index];
    routine.m_Resuming = false;
    Routine::promise_type& promise = handle.promise();
    if (handle.done()) {
        routine.m_Finished = true;
        if (promise.m_Error)
            std::rethrow_exception(promise.m_Error);
        return;
    }
    routine.m_Remaining = promise.m_Remaining;
    routine.m_WaitFrame = promise.m_WaitFrame;
    routine.m_SuspendedFrame = m_FrameCount;
}

void World::SweepRoutines() {
    m_EndedRoutines.clear();
    std::erase_if(m_Routines, [this](const RunningRoutine& routine) {
        if (routine.m_Resuming || !(routine.m_Cancelled || routine.m_Finished))
            return false;
        if (!routine.m_Cancelled)
            routine.m_Owner->m_LiveRoutines -= 1;
        m_EndedRoutines.push_back(routine.m_Handle);
        return true;
    });
    for (Routine::Handle handle : m_EndedRoutines)
        handle.destroy();
}

void World::RunDestroys(float deltaTime) {
    for (PendingDestroy& pending : m_Destroys)
        if (pending.m_RequestFrame < m_FrameCount)
            pending.m_Remaining -= deltaTime;
    // Destroys requested by OnDestroy callbacks without delay still happen in this frame.
    while (true) {
        std::vector<PendingDestroy> due;
        std::erase_if(m_Destroys, [&due](const PendingDestroy& pending) {
            if (pending.m_Remaining > TimeEpsilon)
                return false;
            due.push_back(pending);
            return true;
        });
        if (due.empty())
            return;
        for (const PendingDestroy& pending : due) {
            std::shared_ptr<const bool> alive = pending.m_Alive.lock();
            if (alive && *alive)
                DestroyNow(*pending.m_Object);
        }
    }
}

void World::RunSceneLoad() {
    const int buildIndex = std::exchange(m_PendingScene, -1);
    auto scene = m_Scenes.find(buildIndex);
    if (scene == m_Scenes.end())
        throw std::out_of_range("LoadScene: no scene with build index " + std::to_string(buildIndex));
    const SceneBuilder builder = scene->second;
    m_ActiveScene = buildIndex;
    std::vector<GameObject*> leaving;
    std::vector<std::pair<GameObject*, std::weak_ptr<const bool>>> survivors;
    for (const auto& root : m_Roots) {
        if (root->SurvivesSceneLoad())
            survivors.emplace_back(root.get(), root->AliveToken());
        else
            leaving.push_back(root.get());
    }
    for (GameObject* root : leaving)
        DestroyNow(*root);
    builder();
    for (const auto& [root, alive] : survivors)
        if (std::shared_ptr<const bool> token = alive.lock(); token && *token)
            TellSceneLoaded(*root, buildIndex);
}

void World::DestroyNow(GameObject& object) {
    if (object.m_Destroyed)
        return;
    if (!object.m_Live && object.m_Parent == nullptr) {
        Platform::Get().Log("Destroy: '" + object.Name() + "' is not in the world; its owner keeps it");
        return;
    }
    object.MarkDestroyed();
    DisableTree(object);
    DestroyCallbacks(object);
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

void World::DisableTree(GameObject& object) {
    for (std::size_t index = 0; index < object.m_Components.size(); ++index) {
        Component& component = *object.m_Components[index];
        StopRoutines(component);
        Disable(component);
    }
    for (std::size_t index = 0; index < object.m_Children.size(); ++index)
        DisableTree(*object.m_Children[index]);
}

void World::DestroyCallbacks(GameObject& object) {
    for (std::size_t index = 0; index < object.m_Components.size(); ++index) {
        Component& component = *object.m_Components[index];
        StopRoutines(component);
        if (component.m_Awoken)
            component.OnDestroy();
    }
    for (std::size_t index = 0; index < object.m_Children.size(); ++index)
        DestroyCallbacks(*object.m_Children[index]);
}

void World::CompactComponents() {
    // The slots move: the first component due to start is found on the way.
    if (m_FirstUnstartedSlot == NoSlot) {
        Compact(m_Components, &Component::m_Slot);
    } else if (m_Components.m_Removed > 0 || m_Components.m_Unsorted) {
        m_FirstUnstartedSlot = NoSlot;
        Compact(m_Components, &Component::m_Slot, &m_FirstUnstartedSlot);
    }
    Compact(m_Updating, &Component::m_UpdateSlot);
    Compact(m_Stepping, &Component::m_FixedSlot);
}

void World::Wake(Component& component) {
    GameObject& object = *component.m_Object;
    if (!component.m_Awoken) {
        component.m_Awoken = true;
        RegisterComponent(component);
        component.Awake();
    }
    if (component.m_Enabled && !component.m_EnabledNotified && object.CanWake()) {
        component.m_EnabledNotified = true;
        UpdateReady(component);
        if (!component.m_Started)
            m_FirstUnstartedSlot = std::min(m_FirstUnstartedSlot, component.m_Slot);
        component.OnEnable();
    }
}

void World::Disable(Component& component) {
    if (!component.m_EnabledNotified)
        return;
    component.m_EnabledNotified = false;
    UpdateReady(component);
    component.OnDisable();
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& root) {
    auto found = std::find_if(m_Roots.begin(), m_Roots.end(),
                              [&root](const auto& entry) { return entry.get() == &root; });
    if (found == m_Roots.end())
        return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*found);
    m_Roots.erase(found);
    return taken;
}

} // namespace engine
