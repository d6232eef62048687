#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "engine/ui/RectTransform.h"
#include "farm/Spawner.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>

namespace {

double PlainAward(std::int32_t level) {
    return StaticData::Instance()->GameLevelInfo().at(level).Award;
}

bool HasField(const std::vector<std::string>& lines, const std::string& field) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(field) != std::string::npos; });
}

} // namespace

class TopBarTest : public HudFixture {};

TEST_F(TopBarTest, SaleBeyondTheRequirementFillsTheBarAndTheSurplusIsLost) {
    const double need = Saver::NeedExp(1);
    ASSERT_FALSE(Pressable(LevelUpButton));
    GainExp(need + 500.0);
    EXPECT_EQ(Top().GameExp(), need);
    EXPECT_EQ(Saver::GetGameExp(), need);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(Top().img_fill->FillAmount(), 1.0f);
    EXPECT_TRUE(Pressable(LevelUpButton));
    EXPECT_EQ(ImageAt(LevelUpButton).GetSprite(), Top().UpgradeSprites[0]);
    EXPECT_TRUE(Active("MenuCanvas/UITop/plane/btn_upgrade/img_upgrade"));

    Tap(LevelUpButton);
    EXPECT_EQ(Saver::GetGameLevel(), 2);
    EXPECT_EQ(Saver::GetGameExp(), 0.0);
    EXPECT_EQ(TextAt("MenuCanvas/UITop/plane/img_levelBadge/txt_Level"), "LV.2");
    EXPECT_FLOAT_EQ(Top().img_fill->FillAmount(), 0.0f);
    EXPECT_FALSE(Pressable(LevelUpButton));
    EXPECT_EQ(ImageAt(LevelUpButton).GetSprite(), Top().UpgradeSprites[1]);
    ASSERT_TRUE(Active(Notice));
    EXPECT_EQ(TextAt("MenuCanvas/UprgadeSrue/Plane/txt_awardNum"),
              "+" + NumberHelper::DoubleToStringScientific(Saver::GetAward(2)));
    EXPECT_TRUE(EventsNamed(Consts::E_UnlockArea).empty());

    const double coins = Saver::GetCoin();
    Tap(ClaimButton);
    const auto flights = EventsNamed(Consts::E_GoldFlyEffect);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_TRUE(HasField(flights, "num=" + Amount(PlainAward(2))));
    EXPECT_TRUE(HasField(flights, "IsGenius=false"));
    EXPECT_FALSE(Active(Notice));
    Wait(3.0f);
    EXPECT_EQ(Saver::GetCoin(), coins + PlainAward(2));
}

TEST_F(TopBarTest, ExperienceDuringTheBarAnimationEndsAtTheExactRatio) {
    const double need = Saver::NeedExp(1);
    GainExp(need * 0.3);
    Step(3);
    GainExp(need * 0.25);
    EXPECT_LT(Top().img_fill->FillAmount(), 0.55f);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(Top().img_fill->FillAmount(), static_cast<float>(NumberText::RoundTwoDecimals(0.55)));
    EXPECT_FALSE(Pressable(LevelUpButton));
}

TEST_F(TopBarTest, AtTheTopLevelTheBarStaysFullAndExperienceKeepsGrowing) {
    const auto top = static_cast<std::int32_t>(StaticData::Instance()->GameLevelInfo().size());
    Saver::SetGameLevel(top);
    Restart();
    GainExp(1e9);
    GainExp(1e9);
    EXPECT_EQ(Saver::GetGameExp(), 2e9);
    EXPECT_FALSE(Pressable(LevelUpButton));
    EXPECT_FLOAT_EQ(Top().img_fill->FillAmount(), 1.0f);
    EXPECT_EQ(TextAt("MenuCanvas/UITop/plane/img_levelBadge/txt_Level"), "LV." + std::to_string(top));
}

// A game ended between the level-up and the claim shows the notice again and still pays.
TEST_F(TopBarTest, AnAwardNotClaimedBeforeTheGameEndsWaitsForTheNextStart) {
    LevelUp();
    ASSERT_TRUE(Active(Notice));
    Restart();
    ASSERT_TRUE(Active(Notice));
    EXPECT_EQ(TextAt("MenuCanvas/UprgadeSrue/Plane/txt_awardNum"),
              "+" + NumberHelper::DoubleToStringScientific(Saver::GetAward(2)));
    DrainEvents();
    Tap(ClaimButton);
    EXPECT_TRUE(HasField(EventsNamed(Consts::E_GoldFlyEffect), "num=" + Amount(PlainAward(2))));
    Restart();
    EXPECT_FALSE(Active(Notice));
}

TEST_F(TopBarTest, ShortcutsOpenTheSignInAndTheTalents) {
    Tap("MenuCanvas/UITop/plane/btn_SignIn");
    EXPECT_EQ(EventsNamed(Consts::E_UISignIn).size(), 1u);
    EXPECT_FALSE(Active("MenuCanvas/UITop/plane/btn_Genius")) << "talents wait for level 10";
}

struct Milestone {
    std::int32_t level;
    bool gems;
    bool rateUs;
    bool unlock;
    bool speedUpOffered;
};

class TopBarMilestoneTest : public HudFixture, public ::testing::WithParamInterface<Milestone> {
protected:
    void PrepareStore(engine::SaveStore& /*store*/) override {
        Saver::SetGameLevel(GetParam().level - 1);
        Saver::SetAreaUnlockCount(GetParam().level > Consts::UnlockAreaLevel ? 2 : 1);
    }
};

TEST_P(TopBarMilestoneTest, LevelUpAndClaimReachTheirMilestones) {
    const Milestone m = GetParam();
    const std::int32_t pastures = Saver::GetAreaUnlockCount() + (m.unlock ? 1 : 0);
    EXPECT_FALSE(Active(SpeedUpButton) && m.level <= Consts::UnlockSpeedUpLevel);
    DrainEvents();

    LevelUp();
    EXPECT_EQ(EventsNamed(Consts::E_UnlockArea).size(), m.unlock ? 1u : 0u);
    EXPECT_EQ(Saver::GetAreaUnlockCount(), pastures);
    EXPECT_EQ(Active("MenuCanvas/UITop/plane/btn_Genius"), m.gems);
    const auto* plane = Find("MenuCanvas/UprgadeSrue/Plane")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(plane->Size().y, m.unlock ? 1068.0f : 888.0f);
    EXPECT_EQ(Active("MenuCanvas/UprgadeSrue/Plane/img_under/img_sheep"), m.unlock);
    const std::string unlockText = TextAt("MenuCanvas/UprgadeSrue/Plane/txt_nulockSheep");
    if (m.unlock) {
        EXPECT_EQ(unlockText, "Congratulations to unlock " +
                                  StaticData::Instance()->SheepInfo().at(pastures).UsName + "!");
        EXPECT_EQ(ImageAt("MenuCanvas/UprgadeSrue/Plane/img_under/img_sheep").GetSprite().m_Path,
                  "Sprites/Sheep/sheep" + std::to_string(pastures));
    } else {
        EXPECT_EQ(unlockText, "");
    }
    EXPECT_EQ(ImageAt("MenuCanvas/UprgadeSrue/Plane/img_coins").GetSprite().m_Path,
              m.gems ? "Sprites/Genius/genius" : "UI/img_coin");

    const double content = Find("MenuCanvas/UIBG/ScrollView/CollectRegion")->LocalPosition().y;
    Tap(ClaimButton);
    const auto events = DrainEvents();
    const double award = m.gems ? Saver::GetAward(m.level) : PlainAward(m.level);
    EXPECT_TRUE(HasField(events, "E_GoldFlyEffect num=" + Amount(award)));
    EXPECT_TRUE(HasField(events, m.gems ? "IsGenius=true" : "IsGenius=false"));
    EXPECT_EQ(HasField(events, Consts::E_GoodComment), m.rateUs);
    EXPECT_EQ(HasField(events, Consts::E_RollArea), m.unlock);
    EXPECT_EQ(Active(SpeedUpButton), m.speedUpOffered);
    Wait(2.0f);
    const double scrolled = Find("MenuCanvas/UIBG/ScrollView/CollectRegion")->LocalPosition().y;
    if (m.unlock)
        EXPECT_FLOAT_EQ(static_cast<float>(scrolled), static_cast<float>(pastures) * Spawner::AreaHeight);
    else
        EXPECT_EQ(scrolled, content);
}

INSTANTIATE_TEST_SUITE_P(Levels, TopBarMilestoneTest,
                         ::testing::Values(Milestone{3, false, true, false, false},
                                           Milestone{4, false, false, false, true},
                                           Milestone{5, false, false, true, true},
                                           Milestone{10, true, false, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A level-up notice left unclaimed when the game ended comes back at the next start as it was: with the
// sheep and name of the pasture it opened, and a claim that scrolls to that pasture.
class RestoredNoticeTest : public TopBarMilestoneTest {};

TEST_P(RestoredNoticeTest, KeepsItsUnlockAndItsClaimScrollsToTheNewPasture) {
    const Milestone m = GetParam();
    LevelUp();
    const std::string unlockText = TextAt("MenuCanvas/UprgadeSrue/Plane/txt_nulockSheep");
    const std::string sheep = ImageAt("MenuCanvas/UprgadeSrue/Plane/img_under/img_sheep").GetSprite().m_Path;
    Restart();
    Wait(0.5f);
    ASSERT_TRUE(Active(Notice));
    EXPECT_EQ(Active("MenuCanvas/UprgadeSrue/Plane/img_under/img_sheep"), m.unlock);
    EXPECT_EQ(TextAt("MenuCanvas/UprgadeSrue/Plane/txt_nulockSheep"), unlockText);
    if (m.unlock) {
        EXPECT_EQ(ImageAt("MenuCanvas/UprgadeSrue/Plane/img_under/img_sheep").GetSprite().m_Path, sheep);
    }
    DrainEvents();
    Tap(ClaimButton);
    EXPECT_EQ(HasField(DrainEvents(), Consts::E_RollArea), m.unlock);
    Wait(2.0f);
    if (m.unlock) {
        EXPECT_FLOAT_EQ(Find("MenuCanvas/UIBG/ScrollView/CollectRegion")->LocalPosition().y,
                        static_cast<float>(Saver::GetAreaUnlockCount()) * Spawner::AreaHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RestoredNoticeTest,
                         ::testing::Values(Milestone{4, false, false, false, true},
                                           Milestone{5, false, false, true, true},
                                           Milestone{10, true, false, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
