#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/Saver.h"
#include "engine/store/SaveStore.h"
#include "tests/game/GameFixture.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* LevelUp = "MenuCanvas/UITop/plane/btn_upgrade";
constexpr const char* ClaimLevelAward = "MenuCanvas/UprgadeSrue/Plane/btn_GetAward";
constexpr const char* TalentCell = "MenuCanvas/UIGenius/Plane/Genius[0]";
constexpr const char* BuyTalent = "MenuCanvas/UIGenius/Plane/uprgadePlane/btn_Uprgade";
constexpr const char* PastureButton = "MenuCanvas/UIBG//Area1/other/btn_upgrade";
constexpr const char* PasturePrice = "MenuCanvas/UpgradePlane/Plane/btn_price";
constexpr const char* WarehouseButton = "MenuCanvas/UIBG//SellPage/btn_upgrade";
constexpr const char* WarehousePrice = "MenuCanvas/Sell_Uprgade/Plane/btn_price";
constexpr const char* ClaimOffLineAward = "MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward";
constexpr const char* ClaimSignIn = "MenuCanvas/UISignIn/Plane/btn_get";
constexpr const char* SpeedUpButton = "MenuCanvas/UITop/plane/btn_speedUp";
constexpr const char* FreeSpeedUp = "MenuCanvas/SpeedUpPlane/Plane/btn_free";

// A farm at level 9 (two pastures open, the first at level 3), rich in coins and gems, its next level
// earned and its daily reward waiting.
class ActionCommitTest : public GameFixture {
public:
    using GameFixture::Store;
    using GameFixture::Tap;
    using GameFixture::Wait;

protected:
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("GameLevel", std::int32_t{9});
        store.Save("GameExp", 1e15);
        store.Save("AreaUnlockCount", std::int32_t{2});
        store.Save("AreaLevel1", std::int32_t{3});
        store.Save("Coin", 1e12);
        store.Save("Gems", 1e9);
        store.Save("SignIsTime", true);
    }

    std::optional<engine::StoredValue> Stored(const std::string& key) { return Store().Get(key); }
};

struct ActionCase {
    const char* m_Name;
    std::function<void(ActionCommitTest&)> m_Before;
    std::function<void(ActionCommitTest&)> m_Action;
    std::vector<std::string> m_Keys;
};

} // namespace

// Each player action and each award claimed is one commit that holds every key it changes, so a game
// killed at any moment has it whole or not at all. The actions run between frames, as the console's taps
// do, where no frame's commit gathers their saves.
TEST_F(ActionCommitTest, EveryActionStoresAllItsKeysInOneCommit) {
    using T = ActionCommitTest;
    const auto tap = [](const char* path) { return [path](T& t) { t.Tap(path); }; };
    const auto levelUp = [](T& t) { t.Tap(LevelUp); };
    const auto levelUpAndClaim = [](T& t) {
        t.Tap(LevelUp);
        t.Tap(ClaimLevelAward);
    };
    const ActionCase cases[] = {
        {"a level-up",
         [](T&) {},
         levelUp,
         {"GameLevel", "UnclaimedAwardLevel", "AreaUnlockCount", "GameExp"}},
        {"the level-up award", levelUp, tap(ClaimLevelAward), {"UnclaimedAwardLevel", "Gems"}},
        {"a talent",
         [&](T& t) {
             levelUpAndClaim(t);
             MVC::Send(Events::UIGenius);
             t.Wait(0.5f);
             t.Tap(TalentCell);
         },
         tap(BuyTalent),
         {"Gems", "GeniusLevel0"}},
        {"an early unlock",
         [](T&) {},
         [](T&) { MVC::Send(Events::VideoUnlockBack); },
         {"AreaVideoUnlockCount", "AreaUnlockCount"}},
        {"a pasture level", tap(PastureButton), tap(PasturePrice), {"AreaLevel1", "Coin"}},
        {"a warehouse level", tap(WarehouseButton), tap(WarehousePrice), {"MachineLevel", "Coin"}},
        {"a reset",
         [](T& t) {
             t.Store().Save("AreaLevel1", static_cast<std::int32_t>(Saver::GetAreaData(1).size()));
             t.Tap(PastureButton);
         },
         tap(PasturePrice),
         {"AreaResetLevel1", "AreaLevel1", "AllResetNum"}},
        {"the offline award",
         [](T& t) {
             t.Wait(1.6f);
             engine::World::Get().SetPaused(true);
             engine::Platform::Get().AdvanceClock(3600.0);
             engine::World::Get().SetPaused(false);
             t.Wait(1.6f);
         },
         tap(ClaimOffLineAward),
         {"UnclaimedOffLineAward", "Coin"}},
        {"the sign-in",
         [](T& t) {
             MVC::Send(Events::UISignIn);
             t.Wait(0.4f);
         },
         tap(ClaimSignIn),
         {"SignIn", "SignIsTime", "Coin"}},
        {"the free speed-up",
         [](T& t) {
             t.Tap(SpeedUpButton);
             t.Wait(0.3f);
         },
         tap(FreeSpeedUp),
         {"GetSpeedUpTime", "SpeedUpCloseTime"}},
        {"double income",
         [](T&) {},
         [](T&) { MVC::Send(Events::VideoDoubleBack); },
         {"DoubleVideoNum", "GetDoubleTime"}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        TearDown();
        SetUp();
        c.m_Before(*this);
        std::map<std::string, std::optional<engine::StoredValue>> before;
        for (const std::string& key : c.m_Keys)
            before[key] = Stored(key);
        const std::int64_t commits = Store().Commits();
        c.m_Action(*this);
        EXPECT_EQ(Store().Commits() - commits, 1);
        for (const std::string& key : c.m_Keys)
            EXPECT_NE(Stored(key), before[key]) << key << " did not change";
    }
}
