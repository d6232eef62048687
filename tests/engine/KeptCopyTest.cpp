#include "CoreFixture.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A switched-off copy kept for later, as a pool reserves them, listed in the frame walks ahead of its
// wake (World::Prepare) or not: it must wake, start and update exactly as the unlisted one does,
// whichever walk wakes it and wherever its components stand among the others.
enum class WakeIn { Update, Start, BetweenFrames, StartBetweenFrames };

struct WakeCase {
    const char* m_Name;
    int m_KeptAt; // components made before the kept copy's two
    int m_Waker;  // the component that wakes it
    WakeIn m_In;
};

class KeptCopyTest : public CoreFixture, public ::testing::WithParamInterface<WakeCase> {
protected:
    static constexpr int Count = 130;

    struct Played {
        CallLog m_Calls;
        CallLog m_LastFrame;
    };

    // Three frames of a root with Count components and the kept copy among them, woken in the second.
    Played Play(bool listedAhead) {
        const WakeCase& param = GetParam();
        auto root = std::make_unique<GameObject>("root");
        GameObject* kept = nullptr;
        std::vector<Recorder*> recorders;
        for (int index = 0; index < Count; ++index) {
            if (index == param.m_KeptAt) {
                kept = &root->CreateChild("kept");
                kept->SetActive(false);
                kept->AddComponent<Recorder>(m_Calls, "kept");
                kept->AddComponent<Recorder>(m_Calls, "kept2");
            }
            recorders.push_back(&root->AddComponent<Recorder>(m_Calls, std::to_string(index)));
        }
        World().AddRoot(std::move(root));
        if (listedAhead)
            World().Prepare(*kept);
        Recorder& waker = *recorders[static_cast<std::size_t>(param.m_Waker)];
        const bool wokenByStart = param.m_In == WakeIn::Start || param.m_In == WakeIn::StartBetweenFrames;
        if (wokenByStart || param.m_In == WakeIn::BetweenFrames)
            waker.SetEnabled(false);
        Step();

        bool woken = false;
        const auto wake = [kept, &woken] {
            woken = true;
            kept->SetActive(true);
        };
        if (param.m_In == WakeIn::Update)
            waker.m_OnUpdate = [&woken, wake] {
                if (!woken)
                    wake();
            };
        if (wokenByStart) {
            waker.m_OnStart = wake;
            waker.SetEnabled(true);
        }
        if (param.m_In == WakeIn::BetweenFrames) {
            waker.SetEnabled(true);
            wake();
        }
        if (param.m_In == WakeIn::BetweenFrames || param.m_In == WakeIn::StartBetweenFrames)
            World().StartPending();
        Step();
        Played played{TakeCalls(), {}};
        Step();
        played.m_LastFrame = TakeCalls();
        played.m_Calls.insert(played.m_Calls.end(), played.m_LastFrame.begin(), played.m_LastFrame.end());
        World().Reset();
        return played;
    }
};

TEST_P(KeptCopyTest, WakesAsAnUnlistedCopyDoes) {
    const Played unlisted = Play(false);
    const Played listed = Play(true);
    EXPECT_EQ(listed.m_Calls, unlisted.m_Calls);

    CallLog last;
    std::copy_if(listed.m_LastFrame.begin(), listed.m_LastFrame.end(), std::back_inserter(last),
                 [](const std::string& call) { return call.ends_with(".Update"); });
    const auto kept = std::find(last.begin(), last.end(), "kept.Update");
    ASSERT_NE(kept, last.end()) << "the kept copy updates in the last frame";
    ASSERT_NE(kept + 1, last.end());
    EXPECT_EQ(*(kept + 1), "kept2.Update");
    const int keptAt = GetParam().m_KeptAt;
    EXPECT_EQ(kept - last.begin(), keptAt) << "it updates in its place by creation";
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, KeptCopyTest,
    ::testing::Values(WakeCase{"InAnUpdateFirstInTheList", 0, 100, WakeIn::Update},
                      WakeCase{"InAnUpdateAcrossTheWordEdge", 63, 10, WakeIn::Update},
                      WakeCase{"InAnUpdateBehindTheWaker", 64, 120, WakeIn::Update},
                      WakeCase{"InAStartAheadOfIt", 20, 100, WakeIn::Start},
                      WakeCase{"InAStartBehindIt", 120, 10, WakeIn::Start},
                      WakeCase{"BetweenFramesBeforeAnotherStart", 30, 90, WakeIn::BetweenFrames},
                      WakeCase{"InAStartBetweenFrames", 30, 90, WakeIn::StartBetweenFrames}),
    [](const auto& info) { return std::string(info.param.m_Name); });

class ListedCopyTest : public CoreFixture {};

// Sends the app to the background as it wakes, before the components after it on its object wake.
class Pauser : public engine::Component {
public:
    void OnEnable() override { engine::World::Get().SetPaused(true); }
};

// A listed copy that never woke hears nothing: not a pause, not its destruction; the walks go on
// without it. One woken half way when the pause comes is told only on its awake components.
TEST_F(ListedCopyTest, AListedComponentThatHasNotWokenHearsNothing) {
    GameObject& root = World().CreateRoot("root");
    GameObject& waking = root.CreateChild("waking");
    waking.SetActive(false);
    waking.AddComponent<Recorder>(m_Calls, "first");
    waking.AddComponent<Pauser>();
    waking.AddComponent<Recorder>(m_Calls, "after");
    World().Prepare(waking);
    Step();
    waking.SetActive(true);
    EXPECT_EQ(TakeCalls(),
              (CallLog{"first.Awake", "first.OnEnable", "first.Pause", "after.Awake", "after.OnEnable"}));
}

TEST_F(ListedCopyTest, AListedCopyThatNeverWokeHearsNothing) {
    GameObject& root = World().CreateRoot("root");
    root.AddComponent<Recorder>(m_Calls, "root");
    GameObject& kept = root.CreateChild("kept");
    kept.SetActive(false);
    kept.AddComponent<Recorder>(m_Calls, "kept");
    World().Prepare(kept);
    Step();
    TakeCalls();

    World().SetPaused(true);
    World().SetPaused(false);
    engine::Destroy(kept);
    Step();
    Step();
    EXPECT_EQ(TakeCalls(), (CallLog{"root.Pause", "root.Resume", "root.Update", "root.Update"}));
}

} // namespace
