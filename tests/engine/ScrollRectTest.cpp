/*
 * Drives a ScrollRect by hand in frames of 1/60 second and reads the content's local y as the
 * scroll position. The viewport is 1920 high and the content 3000, so the range runs from 0 to
 * 1080 unless a test changes it. Dragging, flinging, animated scrolling and the wheel are each
 * followed until the content rests.
 */
#include "engine/ui/ScrollRect.h"

#include "UiSceneFixture.h"

#include <algorithm>

using engine::GameObject;
using engine::ScrollRect;

namespace {

class ScrollRectTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        GameObject& view = Place(*m_Canvas, "Scroll", {0, 0}, {1080, 1920});
        m_Content = &Place(view, "CollectRegion", {0, 0}, {1080, 3000});
        m_Scroll = &view.AddComponent<ScrollRect>();
        m_Scroll->SetContent(m_Content);
    }

    float ContentY() const { return m_Content->LocalPosition().y; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Scroll->Update(1.0f / 60.0f);
    }
    // One frame runs after each drag step, which spreads the movement over time: 10 per frame is
    // 600 units a second.
    void Fling(float perFrame, int frames) {
        m_Scroll->BeginDrag();
        for (int i = 0; i < frames; ++i) {
            m_Scroll->Drag(perFrame);
            Frames(1);
        }
        m_Scroll->EndDrag();
    }

    GameObject* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
};

TEST_F(ScrollRectTest, TheRangeEndsWhereTheContentBottomMeetsTheViewport) {
    EXPECT_FLOAT_EQ(m_Scroll->MaxPosition(), 3000.0f - 1920.0f);
    m_Scroll->SetTopPosition(-100.0f);
    EXPECT_FLOAT_EQ(m_Scroll->MaxPosition(), 3000.0f - 1920.0f - 100.0f);
    // 1000 is shorter than the viewport, so the range shrinks to nothing at the top position of
    // -100 instead of turning negative in length.
    m_Content->GetComponent<engine::RectTransform>()->SetHeight(1000.0f);
    EXPECT_FLOAT_EQ(m_Scroll->MaxPosition(), -100.0f);
}

TEST_F(ScrollRectTest, AFlingCarriesOnAndSlowsDownInsideTheRange) {
    Fling(10.0f, 10);
    const float released = ContentY();
    EXPECT_GT(m_Scroll->Velocity(), 0.0f);
    Frames(30);
    const float carried = ContentY();
    EXPECT_GT(carried, released);
    // Ten more seconds: the speed has to reach zero itself, not just become small.
    Frames(600);
    EXPECT_FLOAT_EQ(m_Scroll->Velocity(), 0.0f);
    EXPECT_LE(ContentY(), m_Scroll->MaxPosition());
}

TEST_F(ScrollRectTest, DraggingPastAnEndStretchesAndSpringsBack) {
    m_Scroll->BeginDrag();
    m_Scroll->Drag(-200.0f);
    // The content starts at 0, so the whole drag lies past the end and all of it is scaled.
    EXPECT_FLOAT_EQ(ContentY(), -200.0f * ScrollRect::OverDragFactor);
    m_Scroll->EndDrag();
    Frames(120);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);

    // 5 frames of 400 ask for 2000, well past the far end at 1080.
    Fling(400.0f, 5);
    Frames(240);
    EXPECT_FLOAT_EQ(ContentY(), m_Scroll->MaxPosition());
    EXPECT_FLOAT_EQ(m_Scroll->Velocity(), 0.0f);
}

TEST_F(ScrollRectTest, ScrollToAnimatesToATargetInsideTheRange) {
    m_Scroll->ScrollTo(600.0f, 0.5f);
    // 15 frames are 0.25 s, half of the animation; the 30 after them carry it past its 0.5 s.
    Frames(15);
    EXPECT_GT(ContentY(), 0.0f);
    EXPECT_LT(ContentY(), 600.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 600.0f);
    EXPECT_FALSE(m_Scroll->Animating());

    // With no duration the jump happens within the call, without an Update, and the target is held
    // to the range.
    m_Scroll->ScrollTo(99999.0f, 0.0f);
    EXPECT_FLOAT_EQ(ContentY(), m_Scroll->MaxPosition());
}

TEST_F(ScrollRectTest, TheWheelGlidesAndStretchesPastAnEndButNotUnderTheFinger) {
    m_Scroll->Scroll(-1.0f);
    Frames(3);
    EXPECT_GT(ContentY(), 0.0f);
    EXPECT_LT(ContentY(), ScrollRect::WheelStep);
    // The second notch arrives while the first still glides and adds to its target, hence two
    // whole steps.
    m_Scroll->Scroll(-1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 2.0f * ScrollRect::WheelStep);

    // Five notches back from two steps would end three steps before the start, far more than the
    // stretch allows.
    m_Scroll->Scroll(5.0f);
    float highest = ContentY();
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        highest = std::min(highest, ContentY());
    }
    EXPECT_LT(highest, -1.0f);
    EXPECT_GE(highest, -ScrollRect::WheelStretch);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);

    m_Scroll->BeginDrag();
    // The wheel is ignored during a drag, so only the 50 of the drag remain.
    m_Scroll->Scroll(-1.0f);
    m_Scroll->Drag(50.0f);
    m_Scroll->EndDrag();
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 50.0f);
}

TEST_F(ScrollRectTest, ContentMovedByOthersInsideTheRangeStaysPut) {
    m_Content->SetLocalPosition({0.0f, 700.0f, 0.0f});
    Frames(60);
    EXPECT_FLOAT_EQ(ContentY(), 700.0f);
}

} // namespace
