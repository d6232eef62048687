#include "bus/ApplicationBase.h"
#include "bus/EventArgs.h"
#include "bus/MVC.h"
#include "bus/View.h"
#include "engine/console/EventLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every receiver writes "who:event" here, so a test reads the order of a dispatch.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class ProbeView : public View {
public:
    ProbeView(std::string name, std::vector<std::string> events, std::string label = {})
        : m_Name(std::move(name)), m_Events(std::move(events)), m_Label(label.empty() ? m_Name : label) {}

    std::string Name() const override { return m_Name; }
    void RegisterEvents() override {
        for (const std::string& e : m_Events)
            AttentionEvents.push_back(e);
    }
    void HandleEvent(const std::string& eventName, const EventData& data) override {
        Trace().push_back(m_Label + ":" + eventName);
        if (m_OnEvent)
            m_OnEvent(eventName, data);
    }

    std::function<void(const std::string&, const EventData&)> m_OnEvent;

private:
    std::string m_Name;
    std::vector<std::string> m_Events;
    std::string m_Label;
};

class ProbeView2 : public ProbeView {
    using ProbeView::ProbeView;
};

class Lonely : public Singleton<Lonely> {};

class ProbeCommand : public Controller {
public:
    static inline int Made = 0;
    static inline std::function<void(const EventData&)> OnExecute;
    ProbeCommand() { ++Made; }
    void Execute(const EventData& data) override {
        Trace().push_back("command");
        if (OnExecute)
            OnExecute(data);
    }
};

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
    MVC::RegisterController<ProbeCommand>("E_A");
    Add("V_1", {"E_A"});
    Add("V_2", {"E_B"});
    Add("V_3", {"E_B", "E_A"});

    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"command", "V_1:E_A", "V_3:E_A"}));

    Trace().clear();
    MVC::SendEvent("E_None");
    MVC::SendEvent("e_a");
    EXPECT_TRUE(Trace().empty()) << "unknown names and other cases are ignored";

    MVC::SendEvent("E_A");
    EXPECT_EQ(ProbeCommand::Made, 2) << "a fresh command for every dispatch";
}

TEST_F(EventBusTest, CommandWithoutAttendingViewRunsAlone) {
    MVC::RegisterController<ProbeCommand>("E_Only");
    Add("V_1", {"E_Other"});
    MVC::SendEvent("E_Only");
    EXPECT_EQ(Trace(), (Lines{"command"}));
}

TEST_F(EventBusTest, ViewRegisteredByTheCommandTakesPartInTheSameDispatch) {
    ProbeView late("V_Late", {"E_Enter"});
    ProbeCommand::OnExecute = [&](const EventData&) { MVC::RegisterView(&late); };
    MVC::RegisterController<ProbeCommand>("E_Enter");
    MVC::SendEvent("E_Enter");
    EXPECT_EQ(Trace(), (Lines{"command", "V_Late:E_Enter"}));
}

TEST_F(EventBusTest, ReplacedViewKeepsItsPlaceAndTheOldOneHearsNothing) {
    Add("V_1", {"E_A"}, "old1");
    Add("V_2", {"E_A"});
    Add("V_1", {"E_A"}, "new1");

    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"new1:E_A", "V_2:E_A"}));
    ASSERT_EQ(MVC::Views().size(), 2u);
    EXPECT_EQ(MVC::Views()[0], m_Views[2].get());
}

TEST_F(EventBusTest, DuplicateAttentionStillHandlesOncePerDispatch) {
    ProbeView& view = Add("V_1", {"E_A"});
    MVC::RegisterView(&view);
    EXPECT_EQ(view.AttentionEvents, (Lines{"E_A", "E_A"}));
    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
}

TEST_F(EventBusTest, NestedEventCompletesBeforeTheOuterMovesOn) {
    ProbeView& first = Add("V_1", {"E_Outer"});
    Add("V_2", {"E_Inner", "E_Outer"});
    Add("V_3", {"E_Inner"});
    first.m_OnEvent = [](const std::string&, const EventData&) { MVC::SendEvent("E_Inner"); };

    MVC::SendEvent("E_Outer");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_Outer", "V_2:E_Inner", "V_3:E_Inner", "V_2:E_Outer"}));
}

TEST_F(EventBusTest, ErrorInAViewStopsThatEventOnlyAndReachesTheSender) {
    ProbeView& first = Add("V_1", {"E_A"});
    Add("V_2", {"E_A"});
    bool fail = true;
    first.m_OnEvent = [&](const std::string&, const EventData&) {
        if (fail)
            throw std::runtime_error("boom");
    };

    EXPECT_THROW(MVC::SendEvent("E_A"), std::runtime_error);
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
    EXPECT_EQ(MVC::Views().size(), 2u);

    fail = false;
    Trace().clear();
    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A", "V_2:E_A"}));
}

TEST_F(EventBusTest, ErrorInTheCommandReachesNoView) {
    ProbeCommand::OnExecute = [](const EventData&) { throw std::runtime_error("bad payload"); };
    MVC::RegisterController<ProbeCommand>("E_A");
    Add("V_1", {"E_A"});
    EXPECT_THROW(MVC::SendEvent("E_A"), std::runtime_error);
    EXPECT_EQ(Trace(), (Lines{"command"}));
}

TEST_F(EventBusTest, ViewsRegisteredOrReplacedDuringTheWalk) {
    ProbeView& first = Add("V_1", {"E_A"});
    Add("V_2", {"E_A"}, "old2");
    ProbeView replacement("V_2", {"E_A"}, "new2");
    ProbeView newcomer("V_New", {"E_A"});
    first.m_OnEvent = [&](const std::string&, const EventData&) {
        MVC::RegisterView(&replacement);
        MVC::RegisterView(&newcomer);
    };

    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"})) << "the replaced view hears nothing, the new ones wait";

    first.m_OnEvent = nullptr;
    Trace().clear();
    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A", "new2:E_A", "V_New:E_A"}));
}

TEST_F(EventBusTest, ViewThatStopsAttendingDuringTheWalkIsSkipped) {
    ProbeView& first = Add("V_1", {"E_A"});
    ProbeView& second = Add("V_2", {"E_A"});
    first.m_OnEvent = [&](const std::string&, const EventData&) { second.AttentionEvents.clear(); };
    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
}

TEST_F(EventBusTest, DestroyedViewLeavesTheRegistryAndItsNameKeepsItsPlace) {
    Add("V_1", {"E_A"});
    Add("V_2", {"E_A"});
    ProbeView& first = *m_Views[0];
    first.m_OnEvent = [&](const std::string&, const EventData&) { m_Views[1].reset(); };

    MVC::SendEvent("E_A");
    EXPECT_EQ(Trace(), (Lines{"V_1:E_A"}));
    EXPECT_EQ(MVC::Views().size(), 1u);

    first.m_OnEvent = nullptr;
    Add("V_3", {"E_A"});
    Add("V_2", {"E_A"}, "again2");
    Trace().clear();
    MVC::SendEvent("E_A");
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
    ProbeView& view = Add("V_1", {"E_UpdateCoin"});
    double received = 0.0;
    view.m_OnEvent = [&](const std::string&, const EventData& data) {
        received = std::any_cast<const UpdateCoinArgs&>(data).coinNum;
    };
    MVC::SendEvent("E_UpdateCoin", UpdateCoinArgs{-25.5});
    EXPECT_EQ(received, -25.5);

    MVC::SendEvent("E_EnterScene", SceneArgs{1});
    MVC::SendEvent("E_CheckUprgade", 1500.0);
    MVC::SendEvent("E_UpdateMachineInfo", std::int32_t{7});
    MVC::SendEvent("E_GeniusTips", true);
    MVC::SendEvent("E_UnlockArea");
    MVC::SendEvent("E_GoldFlyEffect", GoldFlyArgs{12.0, {1.5f, -2.0f}, {}, true});
    EXPECT_EQ(engine::EventLog::Drain(),
              (Lines{"E_UpdateCoin coinNum=-25.5", "E_EnterScene SceneIndex=1", "E_CheckUprgade 1500",
                     "E_UpdateMachineInfo 7", "E_GeniusTips true", "E_UnlockArea",
                     "E_GoldFlyEffect num=12 startPos=(1.5,-2) targetPos=(0,0) IsGenius=true"}));
}

} // namespace
