#include "bus/EventArgs.h"
#include "bus/Events.h"
#include "bus/MVC.h"
#include "bus/Singleton.h"
#include "bus/View.h"
#include "engine/console/EventLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Every receiver writes "who:event" here, so a test reads the order of a dispatch.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Listens to payload-less events by name.
class ProbeView : public View {
public:
    ProbeView(std::string name, std::vector<std::string> events, std::string label = {})
        : m_Name(std::move(name)), m_Events(std::move(events)), m_Label(label.empty() ? m_Name : label) {}

    std::string Name() const override { return m_Name; }
    void RegisterEvents() override {
        for (const std::string& e : m_Events)
            Listen(Event<>{e.c_str()}, [this, e] {
                Trace().push_back(m_Label + ":" + e);
                if (m_OnEvent)
                    m_OnEvent(e);
            });
    }
    void StopListeningToAll() {
        for (const std::string& e : m_Events)
            StopListening(Event<>{e.c_str()});
    }
    template <class Payload>
    void Hear(const Event<Payload>& event,
              std::type_identity_t<std::function<void(const Payload&)>> handler) {
        Listen(event, std::move(handler));
    }

    std::function<void(const std::string&)> m_OnEvent;

private:
    std::string m_Name;
    std::vector<std::string> m_Events;
    std::string m_Label;
};

class ProbeView2 : public ProbeView {
    using ProbeView::ProbeView;
};

class Lonely : public Singleton<Lonely> {};

class ProbeCommand : public Command<NoPayload> {
public:
    static inline int Made = 0;
    static inline std::function<void()> OnExecute;
    ProbeCommand() { ++Made; }
    void Execute(const NoPayload&) override {
        Trace().push_back("command");
        if (OnExecute)
            OnExecute();
    }
};

constexpr Event<> A{"E_A"};

// A sender can only give an event the payload its receivers take.
template <class E, class Payload>
concept Sendable = requires(const E& event, const Payload& payload) {
    MVC::Send(event, payload);
};
static_assert(Sendable<Event<UpdateCoinArgs>, UpdateCoinArgs>);
static_assert(!Sendable<Event<UpdateCoinArgs>, CheckUpgradeArgs>);
static_assert(!Sendable<Event<CheckUpgradeArgs>, double>);
static_assert(!Sendable<Event<>, UpdateCoinArgs>);

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        MVC::Clear();
        Trace().clear();
        ProbeCommand::Made = 0;
        ProbeCommand::OnExecute = nullptr;
        engine::EventLog::Clear();
    }
    void TearDown() override {
        MVC::Clear();
        ProbeCommand::OnExecute = nullptr;
    }

    ProbeView& Add(std::string name, std::vector<std::string> events, std::string label = {}) {
        m_Views.push_back(std::make_unique<ProbeView>(std::move(name), std::move(events), std::move(label)));
        MVC::RegisterView(m_Views.back().get());
        return *m_Views.back();
    }

    std::vector<std::unique_ptr<ProbeView>> m_Views;
};

using Lines = std::vector<std::string>;

TEST_F(EventBusTest, CommandRunsFirstThenAttendingViewsInRegistrationOrder) {
    MVC::RegisterCommand<ProbeCommand>(A);
    Add("V_1", {"E_A"});
    Add("V_2", {"E_B"});
    Add("V_3", {"E_B", "E_A"});

    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"command", "V_1:E_A", "V_3:E_A"}));

    Trace().clear();
    MVC::Send(Event<>{"E_None"});
    MVC::Send(Event<>{"e_a"});
    EXPECT_TRUE(Trace().empty()) << "unknown names and other cases are ignored";

    MVC::Send(A);
    EXPECT_EQ(ProbeCommand::Made, 2) << "a fresh command for every dispatch";
}

TEST_F(EventBusTest, CommandWithoutAttendingViewRunsAlone) {
    MVC::RegisterCommand<ProbeCommand>(Event<>{"E_Only"});
    Add("V_1", {"E_Other"});
    MVC::Send(Event<>{"E_Only"});
    EXPECT_EQ(Trace(), (Lines{"command"}));
}

TEST_F(EventBusTest, ViewRegisteredByTheCommandTakesPartInTheSameDispatch) {
    ProbeView late("V_Late", {"E_Enter"});
    ProbeCommand::OnExecute = [&] { MVC::RegisterView(&late); };
    MVC::RegisterCommand<ProbeCommand>(Event<>{"E_Enter"});
    MVC::Send(Event<>{"E_Enter"});
    EXPECT_EQ(Trace(), (Lines{"command", "V_Late:E_Enter"}));
}

TEST_F(EventBusTest, ReplacedViewKeepsItsPlaceAndTheOldOneHearsNothing) {
    Add("V_1", {"E_A"}, "old1");
    Add("V_2", {"E_A"});
    Add("V_1", {"E_A"}, "new1");

    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"new1:E_A", "V_2:E_A"}));
    ASSERT_EQ(MVC::Views().size(), 2u);
    EXPECT_EQ(MVC::Views()[0], m_Views[2].get());
}

TEST_F(EventBusTest, DuplicateAttentionStillHandlesOncePerDispatch) {
    ProbeView& view = Add("V_1", {"E_A"});
    MVC::RegisterView(&view);
    EXPECT_EQ(view.AttentionEvents(), (Lines{"E_A", "E_A"}));
    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
}

TEST_F(EventBusTest, NestedEventCompletesBeforeTheOuterMovesOn) {
    ProbeView& first = Add("V_1", {"E_Outer"});
    Add("V_2", {"E_Inner", "E_Outer"});
    Add("V_3", {"E_Inner"});
    first.m_OnEvent = [](const std::string&) { MVC::Send(Event<>{"E_Inner"}); };

    MVC::Send(Event<>{"E_Outer"});
    EXPECT_EQ(Trace(), (Lines{"V_1:E_Outer", "V_2:E_Inner", "V_3:E_Inner", "V_2:E_Outer"}));
}

TEST_F(EventBusTest, ErrorInAViewStopsThatEventOnlyAndReachesTheSender) {
    ProbeView& first = Add("V_1", {"E_A"});
    Add("V_2", {"E_A"});
    bool fail = true;
    first.m_OnEvent = [&](const std::string&) {
        if (fail)
            throw std::runtime_error("boom");
    };

    EXPECT_THROW(MVC::Send(A), std::runtime_error);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
    EXPECT_EQ(MVC::Views().size(), 2u);

    fail = false;
    Trace().clear();
    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A", "V_2:E_A"}));
}

TEST_F(EventBusTest, ErrorInTheCommandReachesNoView) {
    ProbeCommand::OnExecute = [] { throw std::runtime_error("bad payload"); };
    MVC::RegisterCommand<ProbeCommand>(A);
    Add("V_1", {"E_A"});
    EXPECT_THROW(MVC::Send(A), std::runtime_error);
    EXPECT_EQ(Trace(), (Lines{"command"}));
}

TEST_F(EventBusTest, ViewsRegisteredOrReplacedDuringTheWalk) {
    ProbeView& first = Add("V_1", {"E_A"});
    Add("V_2", {"E_A"}, "old2");
    ProbeView replacement("V_2", {"E_A"}, "new2");
    ProbeView newcomer("V_New", {"E_A"});
    first.m_OnEvent = [&](const std::string&) {
        MVC::RegisterView(&replacement);
        MVC::RegisterView(&newcomer);
    };

    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"})) << "the replaced view hears nothing, the new ones wait";

    first.m_OnEvent = nullptr;
    Trace().clear();
    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A", "new2:E_A", "V_New:E_A"}));
}

TEST_F(EventBusTest, ViewThatStopsAttendingDuringTheWalkIsSkipped) {
    ProbeView& first = Add("V_1", {"E_A"});
    ProbeView& second = Add("V_2", {"E_A"});
    first.m_OnEvent = [&](const std::string&) { second.StopListeningToAll(); };
    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
}

TEST_F(EventBusTest, DestroyedViewLeavesTheRegistryAndItsNameKeepsItsPlace) {
    Add("V_1", {"E_A"});
    Add("V_2", {"E_A"});
    ProbeView& first = *m_Views[0];
    first.m_OnEvent = [&](const std::string&) { m_Views[1].reset(); };

    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
    EXPECT_EQ(MVC::Views().size(), 1u);

    first.m_OnEvent = nullptr;
    Add("V_3", {"E_A"});
    Add("V_2", {"E_A"}, "again2");
    Trace().clear();
    MVC::Send(A);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A", "again2:E_A", "V_3:E_A"}));
}

TEST_F(EventBusTest, LookupsGiveNothingBeforeRegistration) {
    EXPECT_EQ(MVC::GetView<ProbeView>(), nullptr);
    EXPECT_EQ(MVC::GetModel<Model>(), nullptr);
    EXPECT_EQ(Lonely::Instance(), nullptr);

    Add("V_1", {});
    ProbeView2 derived("V_2", {});
    MVC::RegisterView(&derived);
    EXPECT_EQ(MVC::GetView<ProbeView>(), m_Views[0].get());
    EXPECT_EQ(MVC::GetView<ProbeView2>(), &derived);
}

TEST_F(EventBusTest, PayloadReachesReceiversAndTheEventLog) {
    ProbeView& view = Add("V_1", {});
    double received = 0.0;
    view.Hear(Events::UpdateCoin, [&](const UpdateCoinArgs& change) { received = change.Coins; });
    MVC::Send(Events::UpdateCoin, {-25.5});
    EXPECT_EQ(received, -25.5);

    MVC::Send(Events::EnterScene, {1});
    MVC::Send(Events::CheckUpgrade, {1500.0});
    MVC::Send(Events::UpdateMachineInfo, {7});
    MVC::Send(Events::GeniusTips, {true});
    MVC::Send(Events::UnlockArea);
    MVC::Send(Events::GoldFlyEffect, {12.0, {1.5f, -2.0f}, {}, true});
    MVC::Send(Events::SpawnSheep, {2, 3, 1});
    MVC::Send(Events::UpdateAreaLevel, {1, 2, 0});
    MVC::Send(Events::UpdateGameLevel, {4.5});
    MVC::Send(Events::FingerTips, {0, nullptr});
    MVC::Send(Events::UIOffLineAward, {1000.0});
    MVC::Send(Events::TipsEffect, {nullptr, "+5", "Full", false});
    EXPECT_EQ(engine::EventLog::Drain(),
              (Lines{"E_UpdateCoin coinNum=-25.5", "E_EnterScene SceneIndex=1", "E_CheckUprgade 1500",
                     "E_UpdateMachineInfo 7", "E_GeniusTips true", "E_UnlockArea",
                     "E_GoldFlyEffect num=12 startPos=(1.5,-2) targetPos=(0,0) IsGenius=true",
                     "E_SpawnSpeep id=2 currCount=3 addCount=1",
                     "E_UpdateAreaLevel areaID=1 areaLevel=2 resetLevel=0", "E_UpdateGameLevel count=4.5",
                     "E_FingerTips type=0 Parent=none", "E_UIOffLineAward 1000",
                     "E_TipsEffect img_resIcon=none resCount=+5 tipsInfo=Full IsGold=false"}));
}

} // namespace
