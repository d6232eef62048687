#include "services/PurchaseFeedback.h"

#include "bus/Events.h"
#include "bus/KeptNames.h"
#include "bus/MVC.h"
#include "services/Shake.h"
#include "tests/game/panels/PanelFixture.h"

#include <functional>

namespace {

constexpr const char* Detail = "MenuCanvas/UIGenius/Plane/uprgadePlane/";

// A buy button of the game: how to bring it up, where it is, the label of what it buys, and the
// currency it asks for.
struct BuyCase {
    const char* m_Name;
    std::function<void(class PurchaseFeedbackTest&)> m_Open;
    std::string m_Button;
    std::string m_Level;
    const char* m_Missing;
};

class PurchaseFeedbackTest : public PanelFixture, public ::testing::WithParamInterface<BuyCase> {
public:
    void OpenAt(const std::string& path) {
        Tap(path);
        Wait(0.5f);
    }
    void OpenTalents() {
        MVC::Send(Events::UIGenius);
        Wait(0.5f);
        Tap("MenuCanvas/UIGenius/Plane/Genius[0]");
    }

protected:
    void PrepareStore(engine::SaveStore& store) override {
        PanelFixture::PrepareStore(store);
        store.Save("GameLevel", std::int32_t{10});
        store.Save("Gems", m_Gems);
    }

    void Open() {
        GetParam().m_Open(*this);
        engine::AudioDevice::Get().ClearPlayed();
    }
    engine::GameObject& Button() const { return *Find(GetParam().m_Button); }
    int Sparkles() const {
        int count = 0;
        for (const auto& child : Button().Children())
            count += child->Name() == PurchaseFeedback::SparkleName ? 1 : 0;
        return count;
    }
    std::vector<std::string> Tips() const {
        std::vector<std::string> shown;
        for (const auto& tip : Find(std::string("MenuCanvas/") + KeptNames::EffectGridName)->Children())
            if (engine::GameObject* label = tip->Find("txt_tipsInfo"))
                shown.push_back(label->GetComponent<engine::Text>()->GetText());
        return shown;
    }

    double m_Gems = 500.0;
};

// A press that cannot be paid buys nothing and says so three ways; the button comes back to rest.
TEST_P(PurchaseFeedbackTest, APurchaseThatCannotBePaidShakesBuzzesAndSaysWhatIsMissing) {
    Saver::SetCoin(0.0);
    Saver::SetGems(0.0);
    Open();
    const std::string level = TextOf(GetParam().m_Level);
    const engine::Vec3 rest = Button().LocalPosition();
    Tap(GetParam().m_Button);
    Step(4);
    EXPECT_EQ(TextOf(GetParam().m_Level), level) << "nothing was bought";
    ASSERT_NE(Button().GetComponent<Shake>(), nullptr);
    EXPECT_TRUE(Button().GetComponent<Shake>()->IsShaking());
    EXPECT_NE(Button().LocalPosition().x, rest.x);
    const auto& played = engine::AudioDevice::Get().Played();
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [](const std::string& line) { return line.find("denied") != std::string::npos; }),
              played.end());
    const std::vector<std::string> tips = Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NE(tips[0].find(GetParam().m_Missing), std::string::npos) << tips[0];
    EXPECT_EQ(Sparkles(), 0);
    Wait(Shake::Duration);
    EXPECT_EQ(Button().LocalPosition(), rest);
}

TEST_P(PurchaseFeedbackTest, APaidPurchaseBurstsSparklesAndBouncesTheLevel) {
    Open();
    Tap(GetParam().m_Button);
    Step();
    EXPECT_EQ(Sparkles(), PurchaseFeedback::Sparkles);
    EXPECT_GT(Find(GetParam().m_Level)->LocalScale().x, 1.2f);
    EXPECT_TRUE(Tips().empty());
    Wait(0.6f);
    EXPECT_EQ(Sparkles(), 0);
    EXPECT_FLOAT_EQ(Find(GetParam().m_Level)->LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PurchaseFeedbackTest,
    ::testing::Values(
        BuyCase{"Pasture",
                [](PurchaseFeedbackTest& t) { t.OpenAt("MenuCanvas/UIBG//Area1/other/btn_upgrade"); },
                "MenuCanvas/UpgradePlane/Plane/btn_price", "MenuCanvas/UpgradePlane//txt_level", "coins"},
        BuyCase{"Warehouse",
                [](PurchaseFeedbackTest& t) { t.OpenAt("MenuCanvas/UIBG/SellPage/btn_upgrade"); },
                std::string("MenuCanvas/") + KeptNames::SellUpgradePanelName + "/Plane/btn_price",
                std::string("MenuCanvas/") + KeptNames::SellUpgradePanelName + "//txt_level", "coins"},
        BuyCase{"Talent", [](PurchaseFeedbackTest& t) { t.OpenTalents(); },
                std::string(Detail) + KeptNames::TalentUpgradeButtonName,
                std::string(Detail) + KeptNames::TalentUpgradeInfoName, "gems"}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.m_Name); });

// The talent's buy button wears its "ready" face only while the gems held pay its price.
class TalentReadyFaceTest : public PurchaseFeedbackTest {};

TEST_F(TalentReadyFaceTest, TheBuyButtonIsReadyOnlyWhenTheGemsPayThePrice) {
    auto face = [this] {
        return Find(std::string(Detail) + KeptNames::TalentUpgradeButtonName)
            ->GetComponent<engine::Image>()
            ->GetSprite()
            .m_Path;
    };
    Saver::SetGems(0.0);
    OpenTalents();
    EXPECT_EQ(face(), KeptNames::LockedUpgradeButtonSprite);
    Tap("MenuCanvas/UIGenius/Plane/btn_Hide");
    Wait(0.5f);
    Saver::SetGems(500.0);
    OpenTalents();
    EXPECT_EQ(face(), KeptNames::OpenUpgradeButtonSprite);
}

} // namespace
