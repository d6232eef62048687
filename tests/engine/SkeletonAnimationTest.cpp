/*
 * Checks how a SkeletonAnimation keeps time: restarting, holding at the end, looping, counting
 * plays and finding the length of what it plays. The length depends on both the current rig and
 * the animation's name, and either can change first, so the tests set them in different orders. A
 * rig with fixed lengths that draws nothing takes the place of a real one. The world is reset
 * around each test, since the skeleton lives on an object in it.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::SkeletonAnimation;

namespace {

class ShortRig : public engine::SkeletonRig {
public:
    void Draw(const SkeletonAnimation&, engine::SkeletonCanvas&) const override {}
    // Only "jump" differs from the other names, so a length looked up for the wrong animation
    // shows.
    float Duration(const std::string& animation) const override { return animation == "jump" ? 0.5f : 2.0f; }
};

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        m_Skeleton = &engine::World::Get().CreateRoot("Sheep").AddComponent<SkeletonAnimation>();
    }
    // The reset also ends the skeleton's object, so m_Skeleton must not be used after it.
    void TearDown() override { engine::World::Reset(); }

    SkeletonAnimation* m_Skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, SetAnimationRestartsAndCountsPlays) {
    m_Skeleton->SetAnimation(0, "stand", true);
    m_Skeleton->Update(0.3f);
    // The same name again is still a new play: the 0.3 s are dropped and the count goes up.
    m_Skeleton->SetAnimation(0, "stand", true);
    EXPECT_EQ(m_Skeleton->AnimationTime(), 0.0f);
    EXPECT_EQ(m_Skeleton->PlayCount(), 2);
    // The refused track must leave the count alone, as the next line checks.
    EXPECT_THROW(m_Skeleton->SetAnimation(1, "stand", true), std::out_of_range);
    EXPECT_EQ(m_Skeleton->PlayCount(), 2);
}

TEST_F(SkeletonAnimationTest, AOnceAnimationHoldsAtItsEndAndALoopWraps) {
    m_Skeleton->SetRig(std::make_shared<ShortRig>());
    m_Skeleton->SetTimeScale(2.0f);
    m_Skeleton->SetAnimation(0, "jump", false);
    // At double speed 0.2 s count as 0.4 s, which is 0.8 of the 0.5 s jump. The second update
    // would reach 0.8 s and is held at 0.5 s.
    m_Skeleton->Update(0.2f);
    EXPECT_FALSE(m_Skeleton->IsComplete());
    EXPECT_FLOAT_EQ(m_Skeleton->Progress(), 0.8f);
    m_Skeleton->Update(0.2f);
    EXPECT_TRUE(m_Skeleton->IsComplete());
    EXPECT_FLOAT_EQ(m_Skeleton->AnimationTime(), 0.5f);

    m_Skeleton->SetAnimation(0, "fullsheep_run2", true);
    // The time scale outlasts the change of animation: 1.25 s count as 2.5 s, which wraps in the 2
    // s loop to 0.5 s, a quarter of the way.
    m_Skeleton->Update(1.25f);
    EXPECT_FALSE(m_Skeleton->IsComplete());
    EXPECT_FLOAT_EQ(m_Skeleton->AnimationTime(), 0.5f);
    EXPECT_FLOAT_EQ(m_Skeleton->Progress(), 0.25f);
}

TEST_F(SkeletonAnimationTest, TheDurationIsTheRigsForTheCurrentAnimationWhicheverIsSetFirst) {
    m_Skeleton->SetAnimation(0, "jump", false);
    EXPECT_EQ(m_Skeleton->Duration(), SkeletonAnimation::DefaultDuration) << "no rig yet";
    m_Skeleton->SetRig(std::make_shared<ShortRig>());
    EXPECT_EQ(m_Skeleton->Duration(), 0.5f) << "the rig came after the animation";
    m_Skeleton->SetAnimation(0, "stand", true);
    EXPECT_EQ(m_Skeleton->Duration(), 2.0f) << "the next animation";
    m_Skeleton->SetRig(nullptr);
    EXPECT_EQ(m_Skeleton->Duration(), SkeletonAnimation::DefaultDuration) << "the rig taken away";
    // Playing the same name with no rig and then with one catches a length that was remembered by
    // name alone.
    m_Skeleton->SetAnimation(0, "stand", true);
    EXPECT_EQ(m_Skeleton->Duration(), SkeletonAnimation::DefaultDuration) << "played again without a rig";
    m_Skeleton->SetRig(std::make_shared<ShortRig>());
    m_Skeleton->SetAnimation(0, "stand", false);
    EXPECT_EQ(m_Skeleton->Duration(), 2.0f) << "played again on the rig that came back";
    m_Skeleton->SetAnimation(0, "jump", false);
    EXPECT_EQ(m_Skeleton->Duration(), 0.5f) << "another after the same one twice";
}

// A clip plays as SetAnimation with its name would, whichever rig it was measured on: its length is
// the one of the skeleton's rig at the time it plays.
TEST_F(SkeletonAnimationTest, AClipPlaysAsItsNameWouldOnTheRigOfTheMoment) {
    class LongRig : public ShortRig {
    public:
        // The same names get other lengths than on ShortRig, so a clip that kept its old length
        // would be found out.
        float Duration(const std::string& animation) const override {
            return animation == "jump" ? 4.0f : 8.0f;
        }
    };
    const auto shortRig = std::make_shared<ShortRig>();
    // This clip is made while there is no rig to measure it on, yet it must later play at the
    // rig's 0.5 s.
    const engine::SkeletonClip beforeAnyRig = m_Skeleton->Clip("jump");
    m_Skeleton->SetRig(shortRig);
    const engine::SkeletonClip jump = m_Skeleton->Clip("jump");
    const engine::SkeletonClip stand = m_Skeleton->Clip("stand");
    struct Case {
        const char* Name;
        std::shared_ptr<const engine::SkeletonRig> Rig;
        // A reference, so the clips above have to outlive the table of cases.
        const engine::SkeletonClip& Clip;
        float Duration;
    };
    const Case cases[] = {
        {"measured on this rig", shortRig, jump, 0.5f},
        {"another animation on this rig", shortRig, stand, 2.0f},
        {"measured before the rig came", shortRig, beforeAnyRig, 0.5f},
        {"the rig changed since", std::make_shared<LongRig>(), jump, 4.0f},
        {"no rig now", nullptr, stand, SkeletonAnimation::DefaultDuration},
    };
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Skeleton->SetRig(c.Rig);
        // From the second case on this moves the clock forward, so a time of zero after Play
        // proves a restart.
        m_Skeleton->Update(0.25f);
        m_Skeleton->Play(c.Clip, false);
        EXPECT_EQ(m_Skeleton->AnimationName(), c.Clip.Name());
        EXPECT_EQ(m_Skeleton->Duration(), c.Duration);
        EXPECT_EQ(m_Skeleton->AnimationTime(), 0.0f);
        EXPECT_FALSE(m_Skeleton->Loop());
        EXPECT_EQ(m_Skeleton->PlayCount(), ++plays);
        // Another animation comes in between, so that playing by name is a real change and not a
        // repeat of the clip.
        m_Skeleton->SetAnimation(0, "walk", true);
        m_Skeleton->SetAnimation(0, c.Clip.Name(), false);
        EXPECT_EQ(m_Skeleton->Duration(), c.Duration) << "as by its name";
        // These are the two SetAnimation calls above; with Play, each case adds three plays.
        plays += 2;
    }
    EXPECT_EQ(engine::SkeletonClip().Name(), "");
    EXPECT_EQ(SkeletonAnimation().AnimationName(), "") << "nothing played yet";
}

} // namespace
