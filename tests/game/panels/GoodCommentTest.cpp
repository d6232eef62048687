#include "ui/GoodComment.h"

#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* Dialog = "MenuCanvas/GoodComment";

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/GoodComment//") + name;
}

class GoodCommentTest : public PanelFixture {
protected:
    GoodComment& Comment() const { return *Find(Dialog)->GetComponent<GoodComment>(); }

    int StarsLit() const {
        int lit = 0;
        for (engine::GameObject* light : Comment().img_light)
            lit += light->ActiveInHierarchy() ? 1 : 0;
        return lit;
    }

    void TapStar(int num) { Tap(Part("box/tog_types[" + std::to_string(num - 1) + "]")); }
};

TEST_F(GoodCommentTest, OpensWithFiveStarsLitAndItsTextsAndStarsPopInOneByOne) {
    MVC::Send(Events::GoodComment);
    ASSERT_TRUE(Shown(Dialog));
    EXPECT_EQ(Comment().SelectNum, 5);
    EXPECT_EQ(StarsLit(), 5);
    EXPECT_EQ(TextOf(Part("txt_title")), "Rate Us");
    EXPECT_EQ(TextOf(Part("txt_like")), "Do you like our game ?");
    EXPECT_EQ(TextOf(Part("txt_now")), "Feedback");
    EXPECT_EQ(TextOf(Part("txt_later")), "Later");
    engine::GameObject& box = *Comment().Box;
    ASSERT_EQ(box.ChildCount(), 5);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(box.Child(0)->LocalScale().x, 1.0f) << "the first star is in after 0.3 s";
    EXPECT_EQ(box.Child(4)->LocalScale().x, 0.0f) << "the last one starts after 0.6 s";
    Wait(0.6f);
    for (int i = 0; i < box.ChildCount(); ++i)
        EXPECT_FLOAT_EQ(box.Child(i)->LocalScale().x, 1.0f) << "star " << i;
}

TEST_F(GoodCommentTest, StarsChosenLightUpToThePressedOneAndBothButtonsOnlyClose) {
    for (const char* button : {"btn_Close", "btn_Ok"}) {
        SCOPED_TRACE(button);
        MVC::Send(Events::GoodComment);
        EXPECT_EQ(StarsLit(), 5) << "every opening starts from five stars";
        TapStar(5);
        TapStar(2);
        EXPECT_EQ(Comment().SelectNum, 2);
        EXPECT_EQ(StarsLit(), 2);
        EXPECT_TRUE(Shown(Part("box/tog_types[1]/img_light")));
        EXPECT_FALSE(Shown(Part("box/tog_types[2]/img_light")));
        DrainEvents();
        Tap(Part(button));
        EXPECT_FALSE(Shown(Dialog));
        EXPECT_TRUE(DrainEvents().empty()) << "the dialog records nothing";
    }
}

} // namespace
