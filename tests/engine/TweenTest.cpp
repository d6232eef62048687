/*
 * Runs tweens on real game objects in a world and checks positions, scales and fill amounts after
 * exact numbers of quarter-second frames. Each tween test starts a tween through a free function,
 * adjusts it through the returned reference, then steps the world and compares with values worked
 * out by hand. Completion callbacks and the world's tween count show whether a tween ended, was
 * killed or is still running. The easing curves are tested apart from the world, by calling the
 * evaluation function directly.
 */
#include "engine/core/Tween.h"

#include "CoreFixture.h"
#include "engine/ui/Image.h"

#include <memory>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vec3;

// A quarter second is exact in binary, so frame sums such as 0.25 + 0.25 meet delays and durations
// without rounding error.
constexpr float Frame = 0.25f;

class TweenTest : public CoreFixture {
protected:
    // Creates a new root object on each call, so a test calls it once and keeps the reference.
    GameObject& Target() { return World().CreateRoot("target"); }
    std::size_t Running() { return World().Tweens().Count(); }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartThenTheValueEasesToTheEndAndCompletesOnce) {
    GameObject& target = Target();
    int completions = 0;
    // Start 1, end 3, with 0.5 s of delay before 1 s of motion. Two frames use up the delay at
    // scale 1, the third gives 1 + 2 * 0.25 = 1.5, and the sixth reaches 3.
    engine::ScaleTo(target, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completions;
    });
    Step(Frame, 2);
    ExpectNear(target.LocalScale(), {1, 1, 1});
    Step(Frame);
    ExpectNear(target.LocalScale(), {1.5f, 1.5f, 1.5f});
    Step(Frame, 3);
    ExpectNear(target.LocalScale(), {3, 3, 3});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Running(), 0u);
    // Two frames beyond the end would expose a callback that fires again.
    Step(Frame, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FromJumpsAtOnceAndAnimatesBackToTheValueThePropertyHad) {
    GameObject& target = Target();
    target.SetLocalScale({1, 1, 1});
    // The start value is applied before any frame runs and held through the delay. Z is 1 at both
    // ends, so only x and y move, passing 0.5 halfway.
    engine::ScaleTo(target, {1, 1, 1}, 0.5f).From({0, 0, 1}).SetEase(Ease::Linear).SetDelay(0.25f);
    ExpectNear(target.LocalScale(), {0, 0, 1});
    Step(Frame);
    ExpectNear(target.LocalScale(), {0, 0, 1});
    Step(Frame);
    ExpectNear(target.LocalScale(), {0.5f, 0.5f, 1});
    Step(Frame);
    ExpectNear(target.LocalScale(), {1, 1, 1});
}

TEST_F(TweenTest, TweenEndsSilentlyWithItsTarget) {
    GameObject& target = Target();
    bool completed = false;
    engine::MoveTo(target, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Step(Frame);
    engine::Destroy(target);
    // Runs past the tween's 1 s duration, so a completion would have shown by now. The destroyed
    // target is not touched again.
    Step(Frame, 4);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, TweenRunsOnInactiveObject) {
    GameObject& target = Target();
    target.SetActive(false);
    // No ease is set, so only the end value is checked, which does not depend on the curve.
    engine::MoveLocalY(target, 4.0f, 0.5f);
    Step(Frame, 2);
    ExpectNear(target.LocalPosition(), {0, 4, 0});
}

TEST_F(TweenTest, TwoRelativeMovesAddUpInWorldSpace) {
    GameObject& parent = World().CreateRoot("parent");
    parent.SetLocalScale({2, 2, 1});
    GameObject& target = parent.CreateChild("target");
    target.SetLocalPosition({1, 1, 0});
    // The parent's scale of 2 puts local (1, 1) at world (2, 2). Both moves overlap and end at
    // different times, so each must add its own change rather than write a whole position; the sum
    // is (6, -4).
    engine::MoveBy(target, {4, 0, 0}, 1.0f).SetEase(Ease::OutBack);
    engine::MoveBy(target, {0, -6, 0}, 0.5f).SetEase(Ease::Linear);
    Step(Frame, 4);
    ExpectNear(target.Position(), {2 + 4, 2 - 6, 0});
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    GameObject& target = Target();
    engine::MoveTo(target, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&target] {
        engine::MoveTo(target, {1, 2, 0}, 0.5f).SetEase(Ease::Linear);
    });
    // The first tween ends in this frame and its callback starts the second. The count of 1 shows
    // the finished one gone and the new one kept, and y is still 0 because the new one has not
    // advanced yet.
    Step(Frame);
    ExpectNear(target.Position(), {1, 0, 0});
    EXPECT_EQ(Running(), 1u);
    Step(Frame);
    ExpectNear(target.Position(), {1, 1, 0});
    Step(Frame);
    ExpectNear(target.Position(), {1, 2, 0});
}

TEST_F(TweenTest, FillAmountFollowsTheImage) {
    engine::Image& image = Target().AddComponent<engine::Image>();
    image.SetFillAmount(1.0f);
    // Halfway from 1 to 0.25 is 1 - 0.75 * 0.5 = 0.625.
    engine::FillTo(image, 0.25f, 0.5f).SetEase(Ease::Linear);
    Step(Frame);
    EXPECT_NEAR(image.FillAmount(), 0.625f, 1e-4f);
    Step(Frame);
    EXPECT_NEAR(image.FillAmount(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIs) {
    GameObject& target = Target();
    engine::Tween& tween = engine::MoveTo(target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(Frame);
    tween.Kill();
    Step(Frame, 4);
    ExpectNear(target.Position(), {1, 0, 0});
}

TEST_F(TweenTest, KillingTheTweensOfAnObjectLeavesOthersRunningAndCompletesNone) {
    GameObject& target = Target();
    GameObject& other = World().CreateRoot("other");
    int completions = 0;
    engine::ScaleTo(target, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine::MoveTo(target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine::MoveTo(other, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Step(Frame);
    // At 0.25 s the scale is 1.5 and x is 1, and both stay there. The other object's tween goes on
    // to its end at 4.
    engine::KillTweens(target);
    Step(Frame, 4);
    ExpectNear(target.LocalScale(), {1.5f, 1.5f, 1.5f});
    ExpectNear(target.Position(), {1, 0, 0});
    ExpectNear(other.Position(), {4, 0, 0});
    EXPECT_EQ(completions, 0);
}

class EaseTest : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseTest, CurveStartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(engine::Evaluate(GetParam(), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(GetParam(), 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(GetParam(), 2.0f), 1.0f, 1e-5f) << "progress is clamped";
}

// A curve left out of this list is not checked for its end points.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(Ease::Linear, Ease::InQuart, Ease::OutBack, Ease::InOutBack,
                                           Ease::OutElastic, Ease::OutQuad));

TEST(EaseShapeTest, CurvesHaveTheirShape) {
    EXPECT_NEAR(engine::Evaluate(Ease::Linear, 0.3f), 0.3f, 1e-6f);
    // 0.5 to the fourth power is 0.0625; the next line expects 1 - 0.5 * 0.5 = 0.75. The last
    // three curves are only checked for leaving the range 0 to 1.
    EXPECT_NEAR(engine::Evaluate(Ease::InQuart, 0.5f), 0.0625f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(engine::Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.2f), 1.0f);
}

} // namespace
