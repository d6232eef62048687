#include "engine/input/Input.h"

#include "UiSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Input;
using engine::Vec2;

namespace {

class PressRecorder : public engine::Component, public engine::IPointerDownHandler {
public:
    explicit PressRecorder(std::vector<std::string>& journal) : m_Journal(journal) {}
    void OnPointerDown() override { m_Journal.push_back("press " + Object().Name()); }

private:
    std::vector<std::string>& m_Journal;
};

class StartRecorder : public engine::Component {
public:
    explicit StartRecorder(std::vector<std::string>& journal) : m_Journal(journal) {}
    void Start() override { m_Journal.push_back("start " + Object().Name()); }

private:
    std::vector<std::string>& m_Journal;
};

// A full-screen veil that lets touches through a rectangular hole, as a guide's highlight mask does.
class HoleMask : public engine::Image {
public:
    HoleMask(Vec2 holeCentre, Vec2 holeSize) : m_HoleCentre(holeCentre), m_HoleSize(holeSize) {}
    bool IsRaycastHit(Vec2 worldPoint) const override {
        const Vec2 offset = worldPoint - m_HoleCentre;
        const bool inHole = std::abs(offset.x) <= m_HoleSize.x / 2 && std::abs(offset.y) <= m_HoleSize.y / 2;
        return !inHole && Image::IsRaycastHit(worldPoint);
    }

private:
    Vec2 m_HoleCentre;
    Vec2 m_HoleSize;
};

class InputTest : public UiSceneFixture {
protected:
    engine::Button& AddButton(GameObject& parent, const std::string& name, Vec2 position) {
        GameObject& object = Place(parent, name, position, {200.0f, 100.0f});
        object.AddComponent<engine::Image>().SetRaycastTarget(true);
        auto& button = object.AddComponent<engine::Button>();
        button.AddListener([this, name] { m_Journal.push_back("click " + name); });
        return button;
    }

    void Touch(std::vector<Vec2> canvasPath) {
        Input& input = Input::Get();
        input.TouchDown(World(canvasPath.front()));
        for (std::size_t i = 1; i < canvasPath.size(); ++i)
            input.TouchMove(World(canvasPath[i]));
        input.TouchUp(World(canvasPath.back()));
    }

    std::vector<std::string> m_Journal;
};

TEST_F(InputTest, TapRunsPressHandlersThenTheClick) {
    AddButton(*m_Canvas, "btn_upgrade", {0, 0});
    GameObject& button = *m_Canvas->Find("btn_upgrade");
    button.AddComponent<PressRecorder>(m_Journal);
    std::string error;
    EXPECT_TRUE(Input::Tap(button, &error)) << error;
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"press btn_upgrade", "click btn_upgrade"}));
}

// A touch in the frame its scene was built (before the frame that would start it) first starts what is
// waiting to start, so a handler never acts on state its Start has not read yet.
TEST_F(InputTest, ATouchBeforeTheFirstFrameReachesStartedObjectsOnly) {
    GameObject& panel = Place(*m_Canvas, "Panel", {0, 0}, {400, 400});
    panel.AddComponent<StartRecorder>(m_Journal);
    AddButton(panel, "btn_tap", {0, 0});
    EXPECT_TRUE(Input::Tap(*panel.Find("btn_tap")));
    AddButton(panel, "btn_touch", {0, 150});
    panel.Find("btn_touch")->AddComponent<StartRecorder>(m_Journal);
    Touch({{0, 150}});
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start Panel", "click btn_tap", "start btn_touch",
                                                   "click btn_touch"}));
}

TEST_F(InputTest, TapOnAChildReachesTheButtonAbove) {
    AddButton(*m_Canvas, "btn_upgrade", {0, 0});
    GameObject& label = m_Canvas->Find("btn_upgrade")->CreateChild("txt_upgrade");
    EXPECT_TRUE(Input::Tap(label));
    EXPECT_EQ(m_Journal, std::vector<std::string>{"click btn_upgrade"});
}

TEST_F(InputTest, TapFailsWithAReasonWhenNothingTakesTouches) {
    GameObject& plain = Place(*m_Canvas, "Plane", {0, 0}, {100, 100});
    auto& hidden = AddButton(*m_Canvas, "btn_hidden", {0, 0});
    hidden.Object().SetActive(false);
    auto& disabled = AddButton(*m_Canvas, "btn_disabled", {0, 0});
    disabled.SetEnabled(false);

    for (GameObject* object : {&plain, &hidden.Object(), &disabled.Object()}) {
        std::string error;
        EXPECT_FALSE(Input::Tap(*object, &error)) << object->Name();
        EXPECT_NE(error.find(object->Name()), std::string::npos) << error;
    }
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(InputTest, ANonInteractableButtonSwallowsTheTouchWithoutClicking) {
    AddButton(*m_Canvas, "btn_below", {0, 0});
    AddButton(*m_Canvas, "btn_upgrade", {0, 0}).SetInteractable(false);
    EXPECT_TRUE(Input::Tap(*m_Canvas->Find("btn_upgrade")));
    Touch({{0, 0}});
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(InputTest, TouchClicksOnlyWhenReleasedOverTheSameButton) {
    AddButton(*m_Canvas, "btn_a", {0, 0});
    AddButton(*m_Canvas, "btn_b", {0, 300});
    Touch({{10, 10}});
    Touch({{0, 0}, {0, 300}});
    Touch({{0, 0}, {0, 600}});
    EXPECT_EQ(m_Journal, std::vector<std::string>{"click btn_a"});
}

// The button shows it is pressed from touch-down until the finger lifts (the click comes with the
// lift), and not at all when it cannot be used.
TEST_F(InputTest, AButtonIsPressedWhileTheFingerIsOnIt) {
    engine::Button& button = AddButton(*m_Canvas, "btn_a", {0, 0});
    engine::Button& locked = AddButton(*m_Canvas, "btn_locked", {0, 300});
    locked.SetInteractable(false);
    Input& input = Input::Get();
    input.TouchDown(World({0, 0}));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(m_Journal.empty()) << "the click waits for the lift";
    input.TouchUp(World({0, 0}));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(m_Journal, std::vector<std::string>{"click btn_a"});

    input.TouchDown(World({0, 0}));
    input.TouchUp(World({0, 600}));
    EXPECT_FALSE(button.IsPressed()) << "a finger lifted elsewhere releases it";
    input.TouchDown(World({0, 300}));
    EXPECT_FALSE(locked.IsPressed());
    input.Cancel();
}

TEST_F(InputTest, AButtonHiddenWhilePressedIsReleased) {
    engine::Button& button = AddButton(*m_Canvas, "btn_a", {0, 0});
    Input::Get().TouchDown(World({0, 0}));
    button.Object().SetActive(false);
    EXPECT_FALSE(button.IsPressed());
    Input::Get().Cancel();
}

TEST_F(InputTest, PressHandlersRunOnTouchDown) {
    GameObject& sheep = Place(*m_Canvas, "Sheep", {0, 0}, {100, 100});
    sheep.AddComponent<engine::Image>().SetRaycastTarget(true);
    sheep.AddComponent<PressRecorder>(m_Journal);
    Input::Get().TouchDown(World({20, 20}));
    EXPECT_EQ(m_Journal, std::vector<std::string>{"press Sheep"});
}

TEST_F(InputTest, RaycastPicksTheLastDrawnActiveTarget) {
    GameObject& back = Place(*m_Canvas, "Back", {0, 0}, {400, 400});
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.SetRaycastTarget(true);
    GameObject& child = Place(back, "Child", {0, 0}, {100, 100});
    auto& childImage = child.AddComponent<engine::Image>();
    childImage.SetRaycastTarget(true);
    GameObject& front = Place(*m_Canvas, "Front", {0, 0}, {100, 100});
    front.AddComponent<engine::Image>().SetRaycastTarget(true);
    Place(*m_Canvas, "NotATarget", {0, 0}, {100, 100}).AddComponent<engine::Image>();

    EXPECT_EQ(Input::Raycast(World({0, 0})), &front);
    front.SetActive(false);
    EXPECT_EQ(Input::Raycast(World({0, 0})), &child);
    childImage.SetEnabled(false);
    EXPECT_EQ(Input::Raycast(World({0, 0})), &back);
    EXPECT_EQ(Input::Raycast(World({199, 0})), &back);
    EXPECT_EQ(Input::Raycast(World({201, 0})), nullptr);
    backImage.SetRaycastTarget(false);
    EXPECT_EQ(Input::Raycast(World({0, 0})), nullptr);
}

// A panel brought to the front takes the touches of the panel it now covers, and the layer kept in
// front of every panel still takes them first.
TEST_F(InputTest, ATargetBroughtToTheFrontTakesTheTouch) {
    AddButton(*m_Canvas, "btn_first", {0, 0});
    AddButton(*m_Canvas, "btn_second", {0, 0});
    GameObject& layer = Place(*m_Canvas, "Layer", {0, 0}, {100, 100});
    layer.AddComponent<engine::Image>().SetRaycastTarget(true);
    layer.SetKeptInFront(true);
    Touch({{80, 0}});
    m_Canvas->Find("btn_first")->BringToFront();
    Touch({{80, 0}});
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"click btn_second", "click btn_first"}));
    EXPECT_EQ(Input::Raycast(World({0, 0})), &layer);
}

TEST_F(InputTest, HitAreaFollowsTheWorldScale) {
    GameObject& group = Place(*m_Canvas, "Group", {300, 0}, {0, 0});
    group.SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& icon = Place(group, "Icon", {50, 0}, {100, 100});
    icon.AddComponent<engine::Image>().SetRaycastTarget(true);
    // Centre at 300 + 2 * 50 = 400 canvas units, 200 units wide.
    EXPECT_EQ(Input::Raycast(World({499, 99})), &icon);
    EXPECT_EQ(Input::Raycast(World({299, 0})), nullptr);
}

TEST_F(InputTest, AMaskLetsTouchesThroughItsHoleOnly) {
    AddButton(*m_Canvas, "btn_upgrade", {0, 0});
    GameObject& mask = Place(*m_Canvas, "Mask", {0, 0}, {1080, 1920});
    mask.AddComponent<HoleMask>(World({0, 0}), World({200, 100})).SetRaycastTarget(true);

    EXPECT_EQ(Input::Raycast(World({0, 0})), m_Canvas->Find("btn_upgrade"));
    Touch({{0, 0}});
    EXPECT_EQ(Input::Raycast(World({0, 400})), &mask);
    Touch({{0, 400}});
    EXPECT_EQ(m_Journal, std::vector<std::string>{"click btn_upgrade"});
}

class ScrollInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        GameObject& view = Place(*m_Canvas, "Scroll", {0, 0}, {1080, 1920});
        view.AddComponent<engine::Image>().SetRaycastTarget(true);
        m_Content = &Place(view, "CollectRegion", {0, 0}, {1080, 6000});
        m_Scroll = &view.AddComponent<engine::ScrollRect>();
        m_Scroll->SetContent(m_Content);
        AddButton(*m_Content, "btn_area", {0, 0});
    }

    float ContentY() const { return m_Content->LocalPosition().y; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Scroll->Update(1.0f / 60.0f);
    }

    GameObject* m_Content = nullptr;
    engine::ScrollRect* m_Scroll = nullptr;
};

TEST_F(ScrollInputTest, ADragScrollsAndClicksNothing) {
    Touch({{0, 0}, {0, 50}, {0, 150}});
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
    EXPECT_FALSE(m_Scroll->Dragging());
}

TEST_F(ScrollInputTest, ADragReleasesTheButtonItStartedOn) {
    auto* button = m_Content->Find("btn_area")->GetComponent<engine::Button>();
    Input::Get().TouchDown(World({0, 0}));
    EXPECT_TRUE(button->IsPressed());
    Input::Get().TouchMove(World({0, 100}));
    EXPECT_FALSE(button->IsPressed());
    Input::Get().TouchUp(World({0, 100}));
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(ScrollInputTest, AShakeWithinTheThresholdStillClicks) {
    const float within = Input::DragThreshold - 2.0f;
    Touch({{0, 0}, {0, within}, {0, 0}});
    EXPECT_EQ(m_Journal, std::vector<std::string>{"click btn_area"});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollInputTest, TheWheelScrollsTheViewUnderThePointer) {
    Input::Get().Wheel(-2.0f, World({0, 0}));
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 2.0f * engine::ScrollRect::WheelStep);
    Input::Get().Wheel(10.0f, World({0, 0}));
    Frames(120);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollInputTest, AButtonDestroyedDuringTheTouchIsNotClicked) {
    Input::Get().TouchDown(World({0, 0}));
    engine::Destroy(*m_Content->Find("btn_area"));
    engine::World::Get().Step(1.0f / 60.0f);
    Input::Get().TouchUp(World({0, 0}));
    EXPECT_TRUE(m_Journal.empty());
}

} // namespace
