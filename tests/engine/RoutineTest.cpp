#include "engine/core/Routine.h"

#include "CoreFixture.h"

#include <memory>
#include <stdexcept>

namespace {

using engine::GameObject;

// Owns the routines under test and notes the frame at which each step of them runs.
class Waiter : public engine::Component {
public:
    engine::Routine WaitThenNote(float seconds) {
        Note();
        co_await engine::WaitSeconds(seconds);
        Note();
    }
    engine::Routine EveryFrame() {
        for (;;) {
            Note();
            co_await engine::NextFrame();
        }
    }
    // Deactivates its own object mid-step, then keeps using its frame before it suspends.
    engine::Routine SwitchOwnObjectOff() {
        std::string local = "still here";
        co_await engine::NextFrame();
        Object().SetActive(false);
        m_Text = local + " after switching off";
        co_await engine::NextFrame();
        Note();
    }
    engine::Routine DestroyOwnObject() {
        co_await engine::NextFrame();
        engine::Destroy(Object());
        co_await engine::NextFrame();
        Note();
    }
    engine::Routine Fail() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }

    std::vector<std::uint64_t> m_Frames;
    std::string m_Text;

private:
    void Note() { m_Frames.push_back(engine::World::Get().FrameCount()); }
};

class RoutineTest : public CoreFixture {
protected:
    Waiter& MakeWaiter() { return World().CreateRoot("waiter").AddComponent<Waiter>(); }
};

struct WaitCase {
    float m_Seconds;
    float m_FrameTime;
    std::uint64_t m_ResumeFrame;
};

class WaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, WaitResumesAtFirstFrameThatReachesIt) {
    const WaitCase& param = GetParam();
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.WaitThenNote(param.m_Seconds));
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{0})) << "the first step runs at once";
    Step(param.m_FrameTime, static_cast<int>(param.m_ResumeFrame) - 1);
    EXPECT_EQ(waiter.m_Frames.size(), 1u);
    Step(param.m_FrameTime);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{0, param.m_ResumeFrame}));
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitTest,
                         ::testing::Values(WaitCase{1.0f, 1.0f / 60.0f, 60}, WaitCase{1.0f, 0.02f, 50},
                                           WaitCase{1.0f, 0.25f, 4}, WaitCase{1.0f, 0.3f, 4},
                                           WaitCase{1.5f, 0.02f, 75}, WaitCase{0.0f, 0.02f, 1}));

TEST_F(RoutineTest, WaitStartedDuringAFrameCountsFromTheNextOne) {
    Waiter& waiter = MakeWaiter();
    Recorder& starter = waiter.Object().AddComponent<Recorder>(m_Calls, "starter");
    starter.m_OnStart = [&waiter] { waiter.StartRoutine(waiter.WaitThenNote(0.5f)); };
    Step(0.25f);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{1}));
    Step(0.25f, 2);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{1, 3}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.EveryFrame());
    Step(0.02f, 3);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesForGood) {
    GameObject& parent = World().CreateRoot("parent");
    Waiter& waiter = parent.CreateChild("waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitThenNote(1.0f));
    Step(0.25f, 2);
    parent.SetActive(false);
    Step(0.25f, 4);
    parent.SetActive(true);
    Step(0.25f, 4);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{0}));
}

// Whether switching off ends a routine must not depend on the routines its owner ran, finished or lost
// to an earlier switch-off.
TEST_F(RoutineTest, DeactivatingEndsTheRoutinesStartedAfterOthersEnded) {
    GameObject& parent = World().CreateRoot("parent");
    Waiter& waiter = parent.CreateChild("waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitThenNote(0.25f));
    Step(0.25f, 2);
    waiter.StartRoutine(waiter.EveryFrame());
    parent.SetActive(false);
    parent.SetActive(true);
    waiter.StartRoutine(waiter.EveryFrame());
    ASSERT_EQ(waiter.m_Frames.size(), 4u) << "each routine notes as it starts, the first once more";
    parent.SetActive(false);
    Step(0.25f, 3);
    EXPECT_EQ(waiter.m_Frames.size(), 4u);
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.WaitThenNote(0.5f));
    waiter.SetEnabled(false);
    Step(0.25f, 2);
    EXPECT_EQ(waiter.m_Frames, (std::vector<std::uint64_t>{0, 2}));
}

TEST_F(RoutineTest, RoutineThatSwitchesItsOwnObjectOffEndsSafely) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.SwitchOwnObjectOff());
    Step(0.02f, 3);
    EXPECT_EQ(waiter.m_Text, "still here after switching off");
    EXPECT_TRUE(waiter.m_Frames.empty());
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsSafely) {
    Waiter& waiter = MakeWaiter();
    const std::weak_ptr<const bool> alive = waiter.Object().AliveToken();
    waiter.StartRoutine(waiter.DestroyOwnObject());
    Step(0.02f, 3);
    EXPECT_TRUE(alive.expired());
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThatOwnersRoutines) {
    Waiter& stopped = MakeWaiter();
    Waiter& kept = MakeWaiter();
    stopped.StartRoutine(stopped.EveryFrame());
    kept.StartRoutine(kept.EveryFrame());
    stopped.StopAllRoutines();
    Step(0.02f, 2);
    EXPECT_EQ(stopped.m_Frames.size(), 1u);
    EXPECT_EQ(kept.m_Frames.size(), 3u);
}

TEST_F(RoutineTest, ErrorInRoutineLeavesTheStep) {
    Waiter& waiter = MakeWaiter();
    waiter.StartRoutine(waiter.Fail());
    EXPECT_THROW(Step(), std::runtime_error);
    Step(0.02f, 2);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotRunAndSaysSo) {
    Waiter& waiter = MakeWaiter();
    waiter.Object().SetActive(false);
    waiter.StartRoutine(waiter.EveryFrame());
    Step(0.02f, 2);
    EXPECT_TRUE(waiter.m_Frames.empty());
    ASSERT_EQ(m_Lines.size(), 1u);
    EXPECT_NE(m_Lines[0].find("waiter"), std::string::npos);
}

} // namespace
