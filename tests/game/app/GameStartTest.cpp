#include "bus/Events.h"
#include "bus/View.h"
#include "clock/Timer.h"
#include "data/StaticData.h"
#include "economy/Saver.h"
#include "engine/core/Backend.h"
#include "engine/core/Frame.h"
#include "engine/ui/Text.h"
#include "farm/ObjectPool.h"
#include "game/EnterSceneCommand.h"
#include "game/Game.h"
#include "scenes/Scenes.h"
#include "services/Sound.h"
#include "tests/game/GameFixture.h"
#include "ui/UITop.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;

Names ViewNames() {
    Names names;
    for (View* view : MVC::Views())
        names.push_back(view->Name());
    return names;
}

const Names SevenViews{"V_Canvas",   "V_UIPopup",  "V_UITop",  "V_Spanwner",
                       "V_UISignIn", "V_UIGenius", "V_UIGuide"};

// Notes the registered views when the farm scene's components run their first-active steps.
class FirstActiveProbe : public engine::Component {
public:
    static inline Names Seen;
    static inline bool Started = false;
    void Start() override {
        Started = true;
        Seen = ViewNames();
    }
};

class GameStartTest : public GameFixture {
protected:
    void RegisterGameScenes() override {
        FirstActiveProbe::Seen.clear();
        FirstActiveProbe::Started = false;
        Game::RegisterScenes();
        engine::World::Get().RegisterScene(1, [] {
            BuildFarmScene();
            engine::World::Get()
                .FindRoot("MenuCanvas")
                ->CreateChild("Probe")
                .AddComponent<FirstActiveProbe>();
        });
    }
};

TEST_F(GameStartTest, FarmSceneEntryRegistersTheSevenViewsBeforeTheirFirstActiveSteps) {
    EXPECT_EQ(ViewNames(), SevenViews);
    ASSERT_TRUE(FirstActiveProbe::Started);
    EXPECT_EQ(FirstActiveProbe::Seen, SevenViews);

    Names entries;
    for (const std::string& line : DrainEvents())
        if (line.rfind("E_EnterScene", 0) == 0)
            entries.push_back(line);
    EXPECT_THAT(entries, ElementsAre("E_EnterScene SceneIndex=1"));
}

TEST_F(GameStartTest, GameRootAndSingletonsSurviveIntoTheFarmScene) {
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine::World::Get().FindRoot("Game"), &game->Object());
    for (const void* singleton :
         {static_cast<const void*>(ObjectPool::Instance()), static_cast<const void*>(Sound::Instance()),
          static_cast<const void*>(StaticData::Instance()), static_cast<const void*>(Timer::Instance())})
        EXPECT_NE(singleton, nullptr);

    engine::GameObject* canvas = Find("MenuCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->LocalScale(), (engine::Vec3{0.01f, 0.01f, 1.0f}));
    for (const char* child : {"UITop", "UIBG", "UISignIn", "UIGenius", "UIGuide"})
        EXPECT_NE(canvas->Find(child), nullptr) << child;
}

TEST_F(GameStartTest, SceneEntryRegistersViewsForTheFarmSceneOnly) {
    MVC::Clear();
    MVC::RegisterCommand<EnterSceneCommand>(Events::EnterScene);
    MVC::Send(Events::EnterScene, SceneArgs{0});
    MVC::Send(Events::EnterScene, SceneArgs{2});
    EXPECT_TRUE(MVC::Views().empty());
    MVC::Send(Events::EnterScene, SceneArgs{1});
    EXPECT_EQ(ViewNames(), SevenViews);
}

TEST_F(GameStartTest, CheckUpgradeReachesThePopupManagerBeforeTheFarm) {
    Names receivers;
    for (View* view : MVC::Views())
        for (const std::string& name : view->AttentionEvents())
            if (name == Consts::E_CheckUpgrade)
                receivers.push_back(view->Name());
    EXPECT_EQ(receivers, (Names{"V_UIPopup", "V_Spanwner"}));
}

} // namespace

// A tap in the frame the farm scene was built, before its first frame has run.
class FirstFrameTapTest : public GameFixture {
protected:
    FirstFrameTapTest() { m_AutoStart = false; }
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("GameLevel", std::int32_t{49});
        store.Save("GameExp", 5.0);
    }
};

TEST_F(FirstFrameTapTest, ReachesTheFarmOnlyOnceItHasStartedAndKeepsTheSave) {
    for (const char* button : {"MenuCanvas/UITop/plane/btn_upgrade", "MenuCanvas//btn_Setting"}) {
        SCOPED_TRACE(button);
        engine::World::Reset();
        MVC::Clear();
        RegisterGameScenes();
        engine::World::Get().LoadScene(0);
        for (int frame = 0; frame < 10 && !FarmSceneStands(); ++frame)
            Step();
        ASSERT_TRUE(FarmSceneStands());
        Tap(button);
        Step(10);
        EXPECT_EQ(Store().Load<std::int32_t>("GameLevel"), 49);
        EXPECT_EQ(Store().Load<double>("GameExp"), 5.0);
        EXPECT_EQ(Find("MenuCanvas/UITop")->GetComponent<UITop>()->txt_level->GetText(), "LV.49");
    }
}

// Notes, at each frame drawn, whether the farm stands and which of its panels show.
class DrawRecorder : public engine::HeadlessBackend {
public:
    void Render() override {
        engine::GameObject* canvas = engine::World::Get().FindRoot("MenuCanvas");
        if (canvas == nullptr)
            return;
        for (const char* panel : {"Setting", "LanguagePlane", "SpeedUpPlane", "UprgadeSrue"})
            if (engine::FindByPath("MenuCanvas//" + std::string(panel))->ActiveInHierarchy())
                m_Shown.push_back(std::to_string(m_Farms) + ": " + panel);
        ++m_Farms;
    }
    int m_Farms = 0;
    std::vector<std::string> m_Shown;
};

class FirstFrameDrawTest : public GameFixture {
protected:
    FirstFrameDrawTest() { m_AutoStart = false; }
};

TEST_F(FirstFrameDrawTest, TheFirstFrameDrawnIsTheFarmWithItsPanelsHidden) {
    RegisterGameScenes();
    engine::World::Get().LoadScene(0);
    DrawRecorder backend;
    for (int frame = 0; frame < 5; ++frame)
        engine::RunFrame(backend, FrameTime);
    EXPECT_GT(backend.m_Farms, 2);
    EXPECT_EQ(backend.m_Shown, std::vector<std::string>{});
}
