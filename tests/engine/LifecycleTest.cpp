/*
 * Drives the engine world frame by frame and compares the callbacks that Recorder components write
 * into the shared log m_Calls with the exact sequence expected. A test builds objects, calls Step
 * to play frames, and drains the log with TakeCalls, often once beforehand so that notices from
 * the setup do not reach the comparison. Hooks such as m_OnUpdate let a test act from inside a
 * callback, which is how switches, loads and destruction are placed at a known point of the frame.
 * Later parts check the order of Updates over long and mixed component lists, partly against a
 * small model of the rules.
 */
#include "CoreFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Shared base of the tests and parameterised suites below; it adds only the tree builder to the
// core fixture.
class LifecycleTest : public CoreFixture {
protected:
    // An object tree built detached, as scene builders and templates do.
    std::unique_ptr<GameObject> Tree(const std::string& name) {
        // The Recorder is added while the object is outside the world, so its Awake and OnEnable
        // are logged only once the tree is handed to AddRoot and active. The object and its
        // component log under the same name.
        auto root = std::make_unique<GameObject>(name);
        root->AddComponent<Recorder>(m_Calls, name);
        return root;
    }
};

// The start scene's keeper survives and asks for scene 1 from its Start, as the game root does. The
// keeper must hear of scene 1 after the new objects wake and before they start.
TEST_F(LifecycleTest, SceneLoadOrdersCreationNoticeAndFirstActiveSteps) {
    // The keeper is marked to survive loads and "old" is not, so the move to scene 1 must remove
    // just one of them.
    World().RegisterScene(0, [this] {
        GameObject& keeper = World().AddRoot(Tree("keeper"));
        keeper.DontDestroyOnLoad();
        // The hook is set after AddRoot has woken the keeper, which is still in time because Start
        // waits for the walk of Starts later in the step.
        keeper.GetComponent<Recorder>()->m_OnStart = [] { engine::World::Get().LoadScene(1); };
        World().AddRoot(Tree("old"));
    });
    // Only "new" and its child wake here. The parent wakes before the child, and both must be
    // awake before the keeper hears OnSceneLoaded(1).
    World().RegisterScene(1, [this] {
        auto root = Tree("new");
        root->CreateChild("child").AddComponent<Recorder>(m_Calls, "child");
        World().AddRoot(std::move(root));
    });

    World().LoadScene(0);
    EXPECT_TRUE(TakeCalls().empty()) << "a load asked for between steps waits for the next step";
    Step();
    // The load asked for in keeper.Start does not cut the frame short: "old" still starts and
    // updates, and is removed only at the frame's end. The new objects wake in this same step but
    // do not start in it.
    EXPECT_EQ(TakeCalls(), (CallLog{"keeper.Awake", "keeper.OnEnable", "old.Awake", "old.OnEnable",
                                    "keeper.Start", "old.Start", "keeper.Update", "old.Update",
                                    "old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable",
                                    "child.Awake", "child.OnEnable", "keeper.OnSceneLoaded(1)"}));
    EXPECT_EQ(World().ActiveSceneIndex(), 1);
    Step();
    // The surviving keeper updates ahead of the new objects, having been created first, and is not
    // started a second time.
    EXPECT_EQ(TakeCalls(),
              (CallLog{"new.Start", "child.Start", "keeper.Update", "new.Update", "child.Update"}));
    EXPECT_EQ(World().FindRoot("old"), nullptr);
    ASSERT_NE(World().FindRoot("keeper"), nullptr);
}

// The log is held by reference across the suspension, so it has to outlive the routine; the tests
// pass the fixture's own m_Calls.
engine::Routine NoteNextFrame(CallLog& log) {
    co_await engine::NextFrame();
    log.push_back("routine");
}

// Every kind of frame work is queued before one frame, and each notes itself when it runs: the frame
// runs them in its fixed order, whatever order they were queued in.
TEST_F(LifecycleTest, FrameRunsItsStepsInTheirOrder) {
    // Both objects are kept across loads, so the scene loads inside the tested frame cannot remove
    // them, and "doomed" can go only through Destroy.
    GameObject& keeper = World().AddRoot(Tree("keeper"));
    keeper.DontDestroyOnLoad();
    GameObject& doomed = World().AddRoot(Tree("doomed"));
    doomed.DontDestroyOnLoad();
    // With its Recorder disabled, "doomed" logs no Update and no OnDisable, which leaves OnDestroy
    // as the one mark of when destruction runs.
    doomed.GetComponent<Recorder>()->SetEnabled(false);
    World().RegisterScene(0, [this] { World().AddRoot(Tree("scene0")); });
    World().RegisterScene(1, [this] { World().AddRoot(Tree("scene1")); });
    // This frame gets the Starts of the two kept objects out of the way, so the log of the tested
    // frame holds only what is queued below.
    Step(engine::World::FixedDeltaTime);
    TakeCalls();

    Recorder& recorder = *keeper.GetComponent<Recorder>();
    // This load is asked for during Update and is carried out at the end of the same frame, while
    // the load of scene 0 queued below is carried out at its beginning. One frame thus shows both
    // load points.
    recorder.m_OnUpdate = [] { engine::World::Get().LoadScene(1); };
    // The expected logs hold FixedUpdate only where this hook writes it, so scene0's own fixed
    // step leaves no entry.
    recorder.m_OnFixedUpdate = [this] { m_Calls.push_back("keeper.FixedUpdate"); };
    engine::Destroy(doomed);
    // The duration is half the time of the coming frame, so the tween is certain to complete
    // within that one frame.
    engine::ScaleTo(keeper, {2, 2, 2}, engine::World::FixedDeltaTime / 2).OnComplete([this] {
        m_Calls.push_back("tween");
    });
    recorder.StartRoutine(NoteNextFrame(m_Calls));
    World().LoadScene(0);

    Step(engine::World::FixedDeltaTime);
    // Read in order: the waiting load, Starts, fixed steps, Updates, routines, tweens,
    // destruction, then the load asked for in Update. scene0 lives for this single frame, going
    // from Awake to OnDestroy in it.
    EXPECT_EQ(TakeCalls(),
              (CallLog{"scene0.Awake", "scene0.OnEnable", "keeper.OnSceneLoaded(0)", "scene0.Start",
                       "keeper.FixedUpdate", "keeper.Update", "scene0.Update", "routine", "tween",
                       "doomed.OnDestroy", "scene0.OnDisable", "scene0.OnDestroy", "scene1.Awake",
                       "scene1.OnEnable", "keeper.OnSceneLoaded(1)"}));
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWhenAskedFor) {
    // No scene is registered in this test, and the error must come from the request itself,
    // without a Step.
    EXPECT_THROW(World().LoadScene(7), std::out_of_range);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
    auto root = Tree("root");
    GameObject& hidden = root->CreateChild("hidden");
    // The child is switched off before it gets its component, so adding the tree to the world
    // wakes the root alone.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(m_Calls, "hidden");
    World().AddRoot(std::move(root));
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"root.Awake", "root.OnEnable", "root.Start", "root.Update"}));

    // Activation sends Awake and OnEnable at once, inside SetActive, while Start is left for the
    // next step.
    hidden.SetActive(true);
    EXPECT_EQ(TakeCalls(), (CallLog{"hidden.Awake", "hidden.OnEnable"}));
    Step();
    // hidden.Start comes before root.Update although root was created first, because the Starts of
    // a step finish before its Updates begin.
    EXPECT_EQ(TakeCalls(), (CallLog{"hidden.Start", "root.Update", "hidden.Update"}));
}

TEST_F(LifecycleTest, DeactivationAndDisablingSendNoticesOnceAndStopUpdates) {
    GameObject& root = World().AddRoot(Tree("root"));
    GameObject& child = root.CreateChild("child");
    Recorder& childRecorder = child.AddComponent<Recorder>(m_Calls, "child");
    Step();
    TakeCalls();

    root.SetActive(false);
    // A second call with the same value changes nothing and must add no second pair of OnDisable
    // notices.
    root.SetActive(false);
    EXPECT_EQ(TakeCalls(), (CallLog{"root.OnDisable", "child.OnDisable"}));
    Step();
    EXPECT_TRUE(TakeCalls().empty());

    // The child is already inactive through its parent and has had its OnDisable, so disabling the
    // component now sends nothing. It does keep the component silent when the parent comes back.
    childRecorder.SetEnabled(false);
    root.SetActive(true);
    EXPECT_EQ(TakeCalls(), (CallLog{"root.OnEnable"})) << "no second Awake, no notice for the disabled one";
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"root.Update"}));

    // OnEnable follows at once because the object is active again. No child.Start is expected,
    // since the component started in the first step.
    childRecorder.SetEnabled(true);
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"child.OnEnable", "root.Update", "child.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedToLiveObjectWakesAtOnceAndStartsNextStep) {
    GameObject& root = World().CreateRoot("root");
    Recorder& recorder = root.AddComponent<Recorder>(m_Calls, "first");
    recorder.m_OnUpdate = [&] {
        // The size check limits the hook to one addition; without it each later frame would add
        // another "late".
        if (root.Components().size() == 1)
            root.AddComponent<Recorder>(m_Calls, "late");
    };
    EXPECT_EQ(TakeCalls(), (CallLog{"first.Awake", "first.OnEnable"}));
    Step();
    // The component added in the middle of the walk of Updates wakes immediately but gets no
    // Update in this frame, as it has not started yet.
    EXPECT_EQ(TakeCalls(), (CallLog{"first.Start", "first.Update", "late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"late.Start", "first.Update", "late.Update"}));
}

// The Starts' walk begins at the earliest component waiting to start: one created early and enabled
// only later, by a later component's Update or Start, still starts at the next step.
TEST_F(LifecycleTest, AnEarlyComponentEnabledLaterStartsAtTheNextStep) {
    GameObject& root = World().CreateRoot("root");
    Recorder& early = root.AddComponent<Recorder>(m_Calls, "early");
    // Adding it to a live object has already woken and enabled it. Disabling it before the first
    // step leaves its Start outstanding.
    early.SetEnabled(false);
    Recorder& starter = root.AddComponent<Recorder>(m_Calls, "starter");
    Recorder& late = root.AddComponent<Recorder>(m_Calls, "late");
    late.SetEnabled(false);
    starter.m_OnStart = [&] { late.SetEnabled(true); };
    TakeCalls();
    Step();
    // "late" stands after "starter", so the walk of Starts has yet to reach it when it is enabled:
    // it starts and updates in the same frame.
    EXPECT_EQ(TakeCalls(),
              (CallLog{"starter.Start", "late.OnEnable", "late.Start", "starter.Update", "late.Update"}));

    // "early" lies behind the walk here. It hears OnEnable during this frame, and its Start, still
    // outstanding, comes at the head of the next one.
    late.m_OnUpdate = [&] { early.SetEnabled(true); };
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"starter.Update", "late.Update", "early.OnEnable"}));
    late.m_OnUpdate = nullptr;
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"early.Start", "early.Update", "starter.Update", "late.Update"}));
}

// A component's Update switches another one of a long list (more than one word of the world's ready
// bits) on or off: one ahead of the walk follows the switch in the same frame, one behind it from the
// next frame on.
struct SwitchCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the suite and made
    // of letters, digits or underscores.
    const char* m_Name;
    int m_Switcher;
    int m_Target;
    // State set between frames, before the switching frame begins.
    bool m_TargetWasOn;
    bool m_SwitchOn;
    // Whether the target updates in the frame of the switch. The frame after depends on m_SwitchOn
    // alone.
    bool m_RunsThisFrame;
};

class SwitchDuringWalkTest : public LifecycleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchDuringWalkTest, TheWalkSeesTheSwitchOnlyAheadOfItself) {
    // With 64 bits to a word, 150 components fill two words and part of a third: 0 to 63, 64 to
    // 127 and 128 to 149.
    constexpr int Count = 150;
    const SwitchCase& param = GetParam();
    GameObject& root = World().CreateRoot("root");
    std::vector<Recorder*> recorders;
    for (int index = 0; index < Count; ++index)
        recorders.push_back(&root.AddComponent<Recorder>(m_Calls, std::to_string(index)));
    // Runs the Starts while all components are on, so a target switched on later needs only its
    // Update.
    Step();
    Recorder& target = *recorders[static_cast<std::size_t>(param.m_Target)];
    target.SetEnabled(param.m_TargetWasOn);
    recorders[static_cast<std::size_t>(param.m_Switcher)]->m_OnUpdate = [&] {
        target.SetEnabled(param.m_SwitchOn);
    };
    TakeCalls();

    Step();
    const CallLog frame = TakeCalls();
    const std::string targetUpdate = std::to_string(param.m_Target) + ".Update";
    // Counting the target alone is not enough: the total below also shows that the switch neither
    // dropped nor repeated another component. If the target runs, 150 Updates are expected,
    // otherwise 149.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), targetUpdate), param.m_RunsThisFrame ? 1 : 0);
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(),
                            [](const std::string& call) { return call.ends_with(".Update"); }),
              Count - 1 + (param.m_RunsThisFrame ? 1 : 0));

    // The hook is removed so that the next frame shows only what the switch left behind.
    recorders[static_cast<std::size_t>(param.m_Switcher)]->m_OnUpdate = nullptr;
    Step();
    const CallLog next = TakeCalls();
    EXPECT_EQ(std::count(next.begin(), next.end(), targetUpdate), param.m_SwitchOn ? 1 : 0);
}

// Indexes 63 and 64 are the last bit of the first word and the first bit of the second, so that
// pair is tried in both directions. In "OffItself" component 20 is already running when it
// switches itself off: it counts in this frame and is absent from the next.
INSTANTIATE_TEST_SUITE_P(Switches, SwitchDuringWalkTest,
                         ::testing::Values(SwitchCase{"OffAheadInAnotherWord", 10, 100, true, false, false},
                                           SwitchCase{"OnAheadInAnotherWord", 10, 100, false, true, true},
                                           SwitchCase{"OnAheadAcrossTheWordEdge", 63, 64, false, true, true},
                                           SwitchCase{"OnAheadInTheSameWord", 65, 127, false, true, true},
                                           SwitchCase{"OnBehindAcrossTheWordEdge", 64, 63, false, true,
                                                      false},
                                           SwitchCase{"OnBehindInTheSameWord", 140, 130, false, true, false},
                                           SwitchCase{"OffBehind", 140, 3, true, false, true},
                                           SwitchCase{"OnAheadAtTheListEnd", 0, 149, false, true, true},
                                           SwitchCase{"OffItself", 20, 20, true, false, true}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

struct DestroyCase {
    // Seconds passed to Destroy. Zero and negative values both mean the end of the next frame
    // played.
    float m_Delay;
    float m_FrameTime;
    int m_FramesAlive; // frames that end with the object still there
};

class DestroyDelayTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

// The object must outlast exactly m_FramesAlive frames and go at the end of the following one.
TEST_P(DestroyDelayTest, ObjectGoesAtTheFrameEndThatReachesItsDelay) {
    const DestroyCase& param = GetParam();
    GameObject& root = World().AddRoot(Tree("root"));
    root.CreateChild("child").AddComponent<Recorder>(m_Calls, "child");
    // The token can be asked after the object is gone, when the reference root must no longer be
    // used.
    const std::weak_ptr<const bool> alive = root.AliveToken();
    Step(param.m_FrameTime);
    TakeCalls();

    engine::Destroy(root, param.m_Delay);
    // Plays the frames the object should survive, which may be none. With a delay of 0.5 and
    // frames of 0.25, one frame leaves 0.25 to go, and the next reaches the delay.
    Step(param.m_FrameTime, param.m_FramesAlive);
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(World().FindRoot("root"), &root);
    TakeCalls();
    Step(param.m_FrameTime);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(World().LiveObjectCount(), 0u);
    // The object still updates in its last frame. The whole tree is then disabled before OnDestroy
    // goes to any part of it, parent first in both rounds.
    EXPECT_EQ(TakeCalls(), (CallLog{"root.Update", "child.Update", "root.OnDisable", "child.OnDisable",
                                    "root.OnDestroy", "child.OnDestroy"}));
}

// A float cannot hold 1/60 or 0.02 exactly, so the sums may fall slightly beside 1.0; the object
// must still go at the 60th and the 50th frame, neither one earlier nor one later.
INSTANTIATE_TEST_SUITE_P(Delays, DestroyDelayTest,
                         ::testing::Values(DestroyCase{0.0f, 1.0f / 60.0f, 0}, DestroyCase{0.5f, 0.25f, 1},
                                           DestroyCase{1.0f, 0.25f, 3}, DestroyCase{1.0f, 1.0f / 60.0f, 59},
                                           DestroyCase{1.0f, 0.02f, 49}, DestroyCase{-3.0f, 0.02f, 0}));

TEST_F(LifecycleTest, DestroyAskedForInsideAFrameCountsFromTheNextFrame) {
    GameObject& root = World().AddRoot(Tree("root"));
    root.GetComponent<Recorder>()->m_OnUpdate = [&root] {
        // Asks once, in the first frame. That frame's own 0.25 does not count towards the delay:
        // the second frame brings it to 0.25 and the third to 0.5, so the object is alive after
        // two frames and gone after three.
        if (engine::World::Get().FrameCount() == 1)
            engine::Destroy(root, 0.5f);
    };
    const std::weak_ptr<const bool> alive = root.AliveToken();
    Step(0.25f, 2);
    EXPECT_FALSE(alive.expired());
    Step(0.25f);
    EXPECT_TRUE(alive.expired());
}

// A frame time, how many such frames are played, and the total of fixed steps they must add up to.
struct FixedCase {
    float m_FrameTime;
    int m_Frames;
    int m_FixedSteps;
};

class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFollowAccumulatedFrameTime) {
    const FixedCase& param = GetParam();
    Recorder& recorder = World().CreateRoot("root").AddComponent<Recorder>(m_Calls, "root");
    Step(param.m_FrameTime, param.m_Frames);
    EXPECT_EQ(recorder.m_FixedSteps, param.m_FixedSteps);
}

// The counts follow from a fixed step of 0.02. Two frames of 0.05 give two steps with 0.01 carried
// over, then three, five in all; three frames of 0.01 give one step and leave 0.01 waiting.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepTest,
                         ::testing::Values(FixedCase{0.02f, 10, 10}, FixedCase{1.0f / 60.0f, 60, 50},
                                           FixedCase{0.05f, 2, 5}, FixedCase{0.01f, 3, 1}));

TEST_F(LifecycleTest, PauseTellsActiveEnabledComponentsOncePerChange) {
    World().AddRoot(Tree("on"));
    // Two ways of being left out: this object is inactive as a whole, while "muted" below is
    // active with its component disabled.
    World().AddRoot(Tree("off")).SetActive(false);
    GameObject& muted = World().AddRoot(Tree("muted"));
    muted.GetComponent<Recorder>()->SetEnabled(false);
    TakeCalls();

    World().SetPaused(true);
    // Repeating the same state is no change, so "on" must hear Pause only once.
    World().SetPaused(true);
    EXPECT_TRUE(World().Paused());
    World().SetPaused(false);
    EXPECT_EQ(TakeCalls(), (CallLog{"on.Pause", "on.Resume"}));
}

TEST_F(LifecycleTest, ShutdownDisablesEveryActiveComponentThenDestroysAll) {
    World().AddRoot(Tree("a")).CreateChild("b").AddComponent<Recorder>(m_Calls, "b");
    // "off" woke when it was added and was then deactivated. It therefore gets OnDestroy at
    // shutdown but no further OnDisable.
    World().AddRoot(Tree("off")).SetActive(false);
    Step();
    TakeCalls();

    World().Shutdown();
    // All OnDisable notices come before the first OnDestroy, across roots as well as within one
    // tree.
    EXPECT_EQ(TakeCalls(),
              (CallLog{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy", "off.OnDestroy"}));
    EXPECT_EQ(World().LiveObjectCount(), 0u);
    // A step on the emptied world must still run without error.
    Step();
}

// A component with no frame steps of its own, and one that adds them two classes below Component.
class Plain : public engine::Component {};

// Logs nothing for Awake, OnEnable or Start, so only its Updates appear in expected logs; fixed
// steps are counted instead.
class Walker : public Plain {
public:
    Walker(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Update(float /*deltaTime*/) override { m_Log.push_back(m_Name + ".Update"); }
    void FixedUpdate(float /*fixedDeltaTime*/) override { ++m_FixedSteps; }

    int m_FixedSteps = 0;

private:
    CallLog& m_Log;
    std::string m_Name;
};

// Inherits every step from its base.
class Inheritor : public Recorder {
public:
    using Recorder::Recorder;
};

// Checked at compile time: an override counts wherever it sits between Component and the type
// asked about. Walker has its own two levels down, Inheritor only inherits Recorder's, and Plain
// has none.
static_assert(!engine::ImplementsUpdate<Plain>() && !engine::ImplementsFixedUpdate<Plain>());
static_assert(engine::ImplementsUpdate<Walker>() && engine::ImplementsFixedUpdate<Walker>());
static_assert(engine::ImplementsUpdate<Inheritor>() && engine::ImplementsFixedUpdate<Inheritor>());

// Components made switched off (as a pool reserves its copies) and woken later, in any order, take
// their places by creation among the others; those woken in a frame that also destroys others start at
// the next step all the same.
TEST_F(LifecycleTest, ComponentsWokenLateInAnyOrderUpdateInCreationOrder) {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> hidden;
    for (int i = 0; i < 6; ++i) {
        auto root = Tree("root" + std::to_string(i));
        GameObject& child = root->CreateChild("hidden");
        // Switched off before the Recorder is added, so these components exist, with their places
        // by creation, long before they wake. The order is root0, hidden0, root1, hidden1 and so
        // on.
        child.SetActive(false);
        child.AddComponent<Recorder>(m_Calls, "hidden" + std::to_string(i));
        hidden.push_back(&child);
        roots.push_back(&World().AddRoot(std::move(root)));
    }
    Step();
    // Woken in neither creation order nor list order; 0, 2 and 5 stay asleep and must be absent
    // from the log.
    for (const int i : {4, 3, 1})
        hidden[static_cast<std::size_t>(i)]->SetActive(true);
    Step();
    TakeCalls();
    Step();
    EXPECT_EQ(TakeCalls(),
              (CallLog{"root0.Update", "root1.Update", "hidden1.Update", "root2.Update", "root3.Update",
                       "hidden3.Update", "root4.Update", "hidden4.Update", "root5.Update"}));

    // Waking hidden5 and destroying root2 in one frame makes the list gain and lose members
    // together. The sleeping hidden2 goes with its parent.
    roots[0]->GetComponent<Recorder>()->m_OnUpdate = [&] {
        hidden[5]->SetActive(true);
        engine::Destroy(*roots[2]);
    };
    Step();
    // The hook must go before the next step: root2 has been destroyed by then, and running it
    // again would use a dangling pointer.
    roots[0]->GetComponent<Recorder>()->m_OnUpdate = nullptr;
    TakeCalls();
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"hidden5.Start", "root0.Update", "root1.Update", "hidden1.Update",
                                    "root3.Update", "hidden3.Update", "root4.Update", "hidden4.Update",
                                    "root5.Update", "hidden5.Update"}));
}

TEST_F(LifecycleTest, InheritedAndDeeplyOverriddenFrameStepsRunInCreationOrder) {
    // Its component is made first but enters the world last, so "early" at the head of the Updates
    // shows that order follows creation and not the moment of joining.
    auto early = std::make_unique<GameObject>("early");
    Walker& first = early->AddComponent<Walker>(m_Calls, "early");
    GameObject& root = World().CreateRoot("root");
    root.AddComponent<Plain>();
    Inheritor& inheritor = root.AddComponent<Inheritor>(m_Calls, "inheritor");
    Walker& walker = root.AddComponent<Walker>(m_Calls, "walker");
    World().AddRoot(std::move(early));
    TakeCalls();

    // A frame of 0.05 holds two fixed steps of 0.02, with 0.01 left over.
    Step(0.05f);
    EXPECT_EQ(TakeCalls(), (CallLog{"inheritor.Start", "early.Update", "inheritor.Update", "walker.Update"}));
    EXPECT_EQ(first.m_FixedSteps, 2);
    EXPECT_EQ(inheritor.m_FixedSteps, 2);
    EXPECT_EQ(walker.m_FixedSteps, 2);
}

// Keeps its Update to itself: the walk must look it up.
class Secretive : public engine::Component {
public:
    Secretive(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

private:
    // Being private does not stop a virtual call made through Component, as access is checked on
    // the type the call is made through. Code that names Secretive's Update directly from outside
    // cannot reach it.
    void Update(float /*deltaTime*/) override { m_Log.push_back(m_Name + ".Update"); }

    CallLog& m_Log;
    std::string m_Name;
};

// Components of three types, Recorder (R), Inheritor (I) and Secretive (S), stand as R R I R I I S R,
// in runs of one type. One Update switches another component on or off: the frame keeps to creation
// order across the runs, and the switch counts only ahead of the walk.
struct MixedSwitchCase {
    const char* m_Name;
    // Must not be the index of a Secretive component, which has no hook to make the switch from.
    std::size_t m_Switcher;
    std::size_t m_Target;
    bool m_TargetWasOn;
    bool m_SwitchOn;
    // Indexes expected to update in the frame of the switch, in order.
    std::vector<int> m_Updated;
};

class MixedSwitchTest : public LifecycleTest, public ::testing::WithParamInterface<MixedSwitchCase> {
protected:
    // Empties the whole log and keeps only the Updates, so the OnEnable or OnDisable caused by a
    // switch does not disturb the comparison.
    CallLog TakeUpdates() {
        CallLog updates;
        for (const std::string& call : TakeCalls())
            if (call.ends_with(".Update"))
                updates.push_back(call);
        return updates;
    }
};

TEST_P(MixedSwitchTest, UpdatesKeepCreationOrderAcrossRunsOfOneType) {
    const MixedSwitchCase& param = GetParam();
    // The runs by index are 0-1, 2, 3, 4-5, 6 and 7. The letter at an index decides the type, and
    // the index is also the component's name in the log.
    const std::string types = "RRIRIISR";
    GameObject& root = World().CreateRoot("root");
    std::vector<engine::Component*> components;
    // Entries for Secretive stay null, while components holds all eight, so any of them can be a
    // target.
    std::vector<Recorder*> recorders(types.size(), nullptr);
    for (std::size_t index = 0; index < types.size(); ++index) {
        const std::string name = std::to_string(index);
        if (types[index] == 'S') {
            components.push_back(&root.AddComponent<Secretive>(m_Calls, name));
            continue;
        }
        recorders[index] = types[index] == 'R' ? &root.AddComponent<Recorder>(m_Calls, name)
                                               : &root.AddComponent<Inheritor>(m_Calls, name);
        components.push_back(recorders[index]);
    }
    Step();
    engine::Component& target = *components[param.m_Target];
    target.SetEnabled(param.m_TargetWasOn);
    recorders[param.m_Switcher]->m_OnUpdate = [&] { target.SetEnabled(param.m_SwitchOn); };
    TakeCalls();

    Step();
    CallLog expected;
    for (const int index : param.m_Updated)
        expected.push_back(std::to_string(index) + ".Update");
    EXPECT_EQ(TakeUpdates(), expected);

    recorders[param.m_Switcher]->m_OnUpdate = nullptr;
    Step();
    // With the hook removed, only the final state counts: all eight update if the target was
    // switched on, otherwise all but the target.
    expected.clear();
    for (std::size_t index = 0; index < types.size(); ++index)
        if (index != param.m_Target || param.m_SwitchOn)
            expected.push_back(std::to_string(index) + ".Update");
    EXPECT_EQ(TakeUpdates(), expected);
}

// In "OnBehindInAnEarlierRun" component 5 switches on 2, which the walk has passed, so 2 is
// missing from this frame's list and returns in the next.
INSTANTIATE_TEST_SUITE_P(
    Switches, MixedSwitchTest,
    ::testing::Values(MixedSwitchCase{"OffAheadInALaterRun", 1, 4, true, false, {0, 1, 2, 3, 5, 6, 7}},
                      MixedSwitchCase{"OffNextInItsOwnRun", 0, 1, true, false, {0, 2, 3, 4, 5, 6, 7}},
                      MixedSwitchCase{"OnNextInItsOwnRun", 4, 5, false, true, {0, 1, 2, 3, 4, 5, 6, 7}},
                      MixedSwitchCase{"OnAheadALookedUpOne", 3, 6, false, true, {0, 1, 2, 3, 4, 5, 6, 7}},
                      MixedSwitchCase{"OnBehindInAnEarlierRun", 5, 2, false, true, {0, 1, 3, 4, 5, 6, 7}},
                      MixedSwitchCase{"OffTheLast", 5, 7, true, false, {0, 1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.m_Name); });

// A switch made by the Update of one component: the target is switched on or off.
struct Switch {
    std::size_t m_Switcher;
    std::size_t m_Target;
    bool m_On;
};
using FrameSwitches = std::vector<Switch>;

// The Updates of one frame as the rules give them: in list order, each component that is on when the walk
// reaches it, making its switches as it runs. Leaves `on` as the frame leaves the components.
std::vector<std::size_t> UpdatesByTheRules(std::vector<bool>& on, const FrameSwitches& switches) {
    // With three components on, and switches where 0 turns 2 off and 1 turns 0 off, the result is
    // 0, 1: component 2 is off when reached, 0 has already run, and on is left with just 1 set.
    std::vector<std::size_t> updated;
    for (std::size_t index = 0; index < on.size(); ++index) {
        // The state is read at the moment the walk arrives, so earlier switches in this frame
        // already count. A component that is off also makes none of its own switches.
        if (!on[index])
            continue;
        updated.push_back(index);
        // Switches of one component apply in the order listed, so the last one for a target wins.
        for (const Switch& each : switches)
            if (each.m_Switcher == index)
                on[each.m_Target] = each.m_On;
    }
    return updated;
}

// Components of the types named by letters (R Recorder, I Inheritor, S Secretive), in runs of one type
// that switches split and join; the frames' Updates are checked against the rules above.
class SwitchWalkTest : public LifecycleTest {
protected:
    void Build(const std::string& types, const std::vector<std::size_t>& off) {
        GameObject& root = World().CreateRoot("root");
        for (std::size_t index = 0; index < types.size(); ++index) {
            const std::string name = std::to_string(index);
            Recorder* recorder = nullptr;
            if (types[index] == 'S')
                m_Components.push_back(&root.AddComponent<Secretive>(m_Calls, name));
            else if (types[index] == 'I')
                m_Components.push_back(recorder = &root.AddComponent<Inheritor>(m_Calls, name));
            else
                m_Components.push_back(recorder = &root.AddComponent<Recorder>(m_Calls, name));
            m_Recorders.push_back(recorder);
        }
        // All components start together before any is switched off, so the frames that follow need
        // no Starts.
        Step();
        m_On.assign(types.size(), true);
        for (const std::size_t index : off) {
            m_Components[index]->SetEnabled(false);
            m_On[index] = false;
        }
        TakeCalls();
    }

    // Plays one frame whose Updates make these switches (their switchers are Recorders or Inheritors).
    void Frame(const FrameSwitches& switches, const std::string& where) {
        // A switcher listed several times gets the same hook each time, and that hook makes all
        // its switches in list order, matching the model.
        for (const Switch& each : switches)
            m_Recorders[each.m_Switcher]->m_OnUpdate = [this, &switches, switcher = each.m_Switcher] {
                for (const Switch& made : switches)
                    if (made.m_Switcher == switcher)
                        m_Components[made.m_Target]->SetEnabled(made.m_On);
            };
        CallLog expected;
        // The model runs before the real frame and moves m_On on to the state after it, so the
        // next call of Frame starts from there.
        for (const std::size_t index : UpdatesByTheRules(m_On, switches))
            expected.push_back(std::to_string(index) + ".Update");
        Step();
        CallLog updates;
        for (const std::string& call : TakeCalls())
            if (call.ends_with(".Update"))
                updates.push_back(call);
        EXPECT_EQ(updates, expected) << where;
        // The hooks refer to the caller's list of switches, which may be a temporary, so none may
        // remain after this frame.
        for (const Switch& each : switches)
            m_Recorders[each.m_Switcher]->m_OnUpdate = nullptr;
    }

    // Indexed by position in the types string, as are the two vectors below.
    std::vector<engine::Component*> m_Components;
    // Null where the component is Secretive, so such an index cannot serve as a switcher.
    std::vector<Recorder*> m_Recorders;
    // The model's view of which components are on, kept in step with the real ones from frame to
    // frame.
    std::vector<bool> m_On;
};

struct SwitchWalkCase {
    const char* m_Name;
    std::string m_Types;
    // Indexes switched off after the first step, before the first frame played.
    std::vector<std::size_t> m_Off;
    std::vector<FrameSwitches> m_Frames;
};

class SwitchWalkCaseTest : public SwitchWalkTest, public ::testing::WithParamInterface<SwitchWalkCase> {};

// Each case plays its frames, then one frame without switches.
TEST_P(SwitchWalkCaseTest, UpdatesFollowTheSwitchesAsTheWalkMeetsThem) {
    const SwitchWalkCase& param = GetParam();
    Build(param.m_Types, param.m_Off);
    for (std::size_t frame = 0; frame < param.m_Frames.size(); ++frame)
        Frame(param.m_Frames[frame], "frame " + std::to_string(frame));
    // A switch behind the walk has no effect on its own frame, so this extra frame is what shows
    // that the last ones took hold.
    Frame({}, "the frame after");
}

// In "ManyInOneFrame" component 3 turns 4 off before the walk gets there, so 4 never makes its
// switch of 6, and 6 still updates. The frame gives 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, and the frame
// after it 1, 3, 5, 6, 7, 8, 9.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchWalkCaseTest,
    ::testing::Values(
        SwitchWalkCase{"OnAheadInsideARunOfItsType", "RRRRR", {2}, {{{0, 2, true}}}},
        SwitchWalkCase{"OffTheVeryNextInItsRun", "RRRIR", {}, {{{0, 1, false}}}},
        SwitchWalkCase{"OffTheVeryNextInTheNextRun", "RIR", {}, {{{0, 1, false}}}},
        SwitchWalkCase{"OnSplitsARunThenOffJoinsIt", "RIR", {1}, {{{0, 1, true}}, {{1, 1, false}}}},
        SwitchWalkCase{"OffItselfThenOnAgainFromAhead", "RRRR", {}, {{{1, 1, false}, {2, 1, true}}}},
        SwitchWalkCase{"OffAndOnAgainAheadInOneUpdate", "RIRIR", {}, {{{0, 3, false}, {0, 3, true}}}},
        SwitchWalkCase{"OffAWholeRunAhead", "RIIIR", {}, {{{0, 1, false}, {0, 2, false}, {0, 3, false}}}},
        SwitchWalkCase{"ManyInOneFrame",
                       "RRIRIISRRIRS",
                       {2, 5, 9},
                       {{{0, 2, true},
                         {0, 5, true},
                         {1, 0, false},
                         {3, 4, false},
                         {3, 9, true},
                         {4, 6, false},
                         {7, 11, false},
                         {8, 2, false},
                         {10, 10, false}}}},
        SwitchWalkCase{"InTheLastUpdate", "RRIR", {1}, {{{3, 1, true}, {3, 0, false}, {3, 3, false}}}},
        SwitchWalkCase{"OnTheFirstFromTheLast", "SRIR", {0}, {{{3, 0, true}}}}),
    [](const auto& info) { return std::string(info.param.m_Name); });

// Frames of random switches over a list longer than two words of the ready bits, some of them with more
// switches from one Update than the walk patches one by one.
TEST_F(SwitchWalkTest, RandomSwitchesFollowTheRules) {
    constexpr std::size_t Count = 150;
    // The fixed seed makes each run play the same frames, so a failing frame number can be
    // reproduced. Adding or removing a draw changes everything drawn after it.
    std::mt19937 random(15);
    std::string types;
    // R is listed twice, so about half the components are Recorders and runs of one type arise by
    // chance.
    for (std::size_t index = 0; index < Count; ++index)
        types += "RRIS"[random() % 4];
    std::vector<std::size_t> off;
    for (std::size_t index = 0; index < Count; index += 3)
        off.push_back(index);
    Build(types, off);
    std::vector<std::size_t> switchers;
    for (std::size_t index = 0; index < Count; ++index)
        if (types[index] != 'S')
            switchers.push_back(index);
    for (int frame = 0; frame < 60; ++frame) {
        FrameSwitches switches;
        // Frames 9, 19 and so on up to 59 make 40 switches from a single Update; the others make
        // none to five.
        const std::size_t made = frame % 10 == 9 ? 40 : random() % 6;
        std::size_t switcher = switchers[random() % switchers.size()];
        // The single switcher of a large frame has to be on, or its 40 switches would not happen
        // at all. The loop ends only if at least one possible switcher is on.
        while (!m_On[switcher])
            switcher = switchers[random() % switchers.size()];
        // In small frames each switch draws its own switcher, which may be off; the model then
        // skips the switch just as the walk does.
        for (std::size_t each = 0; each < made; ++each)
            switches.push_back({made > 6 ? switcher : switchers[random() % switchers.size()],
                                random() % Count, random() % 2 == 0});
        Frame(switches, "frame " + std::to_string(frame));
    }
    Frame({}, "the frame after");
}

TEST_F(LifecycleTest, ErrorInCallbackLeavesTheStepAndTheWorldUsable) {
    GameObject& root = World().AddRoot(Tree("root"));
    root.GetComponent<Recorder>()->m_OnUpdate = [] { throw std::runtime_error("bad table"); };
    // The exception must pass out through Step to the caller.
    EXPECT_THROW(Step(), std::runtime_error);
    root.GetComponent<Recorder>()->m_OnUpdate = nullptr;
    TakeCalls();
    Step();
    // Only an Update is expected: the Start made in the failed step counts as done and is not
    // repeated.
    EXPECT_EQ(TakeCalls(), (CallLog{"root.Update"}));
}

} // namespace
