/*
 * Fills the upgrade panel of one pasture and handles buying a level, resetting the pasture and
 * closing. Show loads the pasture's table, level and resets into the members the other methods
 * rely on, so it has to come first. ChangeInfo then picks the next-level or the top-level layout,
 * and OnClickUpgrade buys a level below the top and hands over to VideoBack at the top. Reaching
 * the top level or resetting closes the panel through OnClickClose, which compares the level with
 * the one at opening to choose the event to send.
 */
#include "ui/UpgradePlane.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/PurchaseFeedback.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <cmath>
#include <string>

namespace {

constexpr float PlaneWidth = 928.0f;
constexpr float NextLevelHeight = 1050.0f;
constexpr float TopLevelHeight = 1250.0f;
// The talent that raises what each reset adds to the sale price.
constexpr std::size_t ResetTalent = 6;
constexpr float ResetGainPercent = 2.0f;
// The price sits right of its coin icon; the reset caption, which has no icon, sits in the middle.
constexpr float PriceBesideIconX = 30.0f;

void PlayEffect(const char* clip) {
    Sound::Instance()->PlayEffect(clip);
}

std::string Amount(double value) {
    return NumberHelper::DoubleToStringScientific(value);
}

// Percentage points of the level-1 speed, to the nearest whole number (halves to even).
float Percent(float gain, float firstSpeed) {
    return std::nearbyint(gain / firstSpeed * 100.0f);
}

void SetActive(engine::Image* image, bool active) {
    image->Object().SetActive(active);
}

void PlaceCaption(engine::Text& caption, float x) {
    engine::Vec3 position = caption.Object().LocalPosition();
    position.x = x;
    caption.Object().SetLocalPosition(position);
}

} // namespace

void UpgradePlane::Show(int id) {
    m_AreaID = id;
    // The panel keeps a pointer, not a copy, so the table has to outlive its use here. It is set
    // before ChangeInfo because TopLevel reads its size.
    m_AreaInfo = &Saver::GetAreaData(id);
    m_Level = m_TempLevel = Saver::GetAreaLevel(id);
    m_ResetLevel = Saver::GetAreaResetLevel(id);
    engine::GameObject* plane = Object().Find("Plane");
    m_PlaneRect = plane ? plane->GetComponent<engine::RectTransform>() : nullptr;
    const std::string number = std::to_string(id);
    Localization::Show(*txt_title, [number] { return Localization::Format("Sheepcote N", {number}); });
    Localization::Show(*txt_level1, "Level");
    Localization::Show(*txt_item1, "Quantity");
    Localization::Show(*txt_item2, "Speed");
    Localization::Show(*txt_item3, "Output");
    ChangeInfo(m_Level, m_ResetLevel);
    CheckIsCanUpgrade(Wallet::Instance()->Coins());
}

// The table is read with levels from 1 up to its size, so a level below the top has an entry at
// level + 1. ShowNextLevel and ShowSpeed count on that when they look one level ahead.
int UpgradePlane::TopLevel() const {
    return static_cast<int>(m_AreaInfo->size());
}

void UpgradePlane::ChangeInfo(int lv, int resetLevel) {
    if (lv < TopLevel())
        ShowNextLevel(lv, resetLevel);
    else
        ShowTopLevel(lv, resetLevel);
}

void UpgradePlane::ShowNextLevel(int lv, int resetLevel) {
    StarsItems->SetActive(false);
    SetPlaneHeight(NextLevelHeight);
    const int capacity = m_AreaInfo->at(lv).Capacity;
    txt_level->SetText(std::to_string(lv));
    txt_currentNum->SetText(std::to_string(capacity));
    txt_nextNum->SetText("+" + std::to_string(m_AreaInfo->at(lv + 1).Capacity - capacity));
    ShowSpeed(lv, true);
    const double wool = Saver::GetWoolYield(m_AreaID, lv, resetLevel);
    txt_currentPrice->SetText(Amount(wool));
    txt_nextPrice->SetText("+" + Amount(Saver::GetWoolYield(m_AreaID, lv + 1, resetLevel) - wool));
    txt_upgradePrice->SetText(Amount(Saver::GetPrice(m_AreaID, lv)));
    // ShowTopLevel centres this caption, hides the icon and fills the tip, so each of them is set
    // back here when the panel next shows a lower level.
    PlaceCaption(*txt_upgradePrice, PriceBesideIconX);
    img_priceIcon->SetSprite(engine::Sprite{"Sprites/UI/coins"});
    SetActive(img_priceIcon, true);
    if (engine::GameObject* ads = img_priceIcon->Object().Find("img_ADS"))
        ads->SetActive(false);
    txt_tips->SetText("");
}

void UpgradePlane::ShowTopLevel(int lv, int resetLevel) {
    StarsItems->SetActive(true);
    SetStars(resetLevel);
    SetPlaneHeight(TopLevelHeight);
    txt_currentNum->SetText(std::to_string(m_AreaInfo->at(lv).Capacity));
    // No gain is asked for, since the table has no level above this one; txt_nextSpeed gets its
    // Full caption below instead.
    ShowSpeed(lv, false);
    txt_currentPrice->SetText(Amount(Saver::GetWoolYield(m_AreaID, lv, resetLevel)));
    const float talent = RunState::Current()->Talents.Bonuses.at(ResetTalent);
    // The talent is a fraction while the base gain is already in percent: a talent of 0.25 gives
    // 25 + 2 = 27.
    const std::string bonus = NumberText::ShortestFloat(100.0f * talent + ResetGainPercent);
    Localization::Show(*txt_level, "Max");
    Localization::Show(*txt_nextNum, "Full");
    Localization::Show(*txt_nextSpeed, "Full");
    Localization::Show(*txt_nextPrice, "Full");
    Localization::Show(*txt_upgradePrice, "Reset");
    PlaceCaption(*txt_upgradePrice, 0.0f);
    Localization::Show(*txt_tips, [bonus] { return Localization::Format("Reset Tips", {bonus}); });
    SetActive(img_priceIcon, false);
    if (engine::GameObject* ads = img_priceIcon->Object().Find("img_ADS"))
        ads->SetActive(false);
}

void UpgradePlane::ShowSpeed(int lv, bool withGain) {
    const float first = m_AreaInfo->at(1).Speed;
    const float now = m_AreaInfo->at(lv).Speed;
    // Both figures are measured against level 1. With a first speed of 2, a current one of 2.5 and
    // a next one of 3, the panel shows 125% and +25%.
    txt_currentSpeed->SetText(NumberText::ShortestFloat(Percent(now - first, first) + 100.0f) + "%");
    if (withGain)
        txt_nextSpeed->SetText(
            "+" + NumberText::ShortestFloat(Percent(m_AreaInfo->at(lv + 1).Speed - now, first)) + "%");
}

void UpgradePlane::SetStars(int resetLevel) {
    for (std::size_t i = 0; i < img_stars.size(); ++i)
        SetActive(img_stars[i], static_cast<int>(i) < resetLevel);
}

void UpgradePlane::SetPlaneHeight(float height) {
    if (m_PlaneRect != nullptr)
        m_PlaneRect->SetSize({PlaneWidth, height});
}

// The argument is the coin balance. At the top level the button stands for the reset, which costs
// no coins, so the balance is not compared; below it, a balance equal to the price is enough.
void UpgradePlane::CheckIsCanUpgrade(double num) {
    if (m_Level >= TopLevel()) {
        SetFace(0);
        return;
    }
    SetFace(num >= Saver::GetPrice(m_AreaID, m_Level) ? 0 : 1);
}

void UpgradePlane::SetFace(int face) {
    if (engine::Image* image = btn_price->TargetImage())
        image->SetSprite(UpgradeFaces[static_cast<std::size_t>(face)]);
}

// Each level bought is stored at once, as its price is: a game that ends with the panel still open
// keeps the levels it paid for.
void UpgradePlane::OnClickUpgrade() {
    SaveAction action;
    if (m_Level >= TopLevel()) {
        if (m_ResetLevel < MaxResetLevel)
            VideoBack();
        return;
    }
    // Coins and price are read before the level and the balance change. With 500 coins and a price
    // of 200, UpdateCoin gets -200 and CheckIsCanUpgrade gets 300, which it compares with the
    // price at the new level.
    const double coins = Wallet::Instance()->Coins();
    const double price = Saver::GetPrice(m_AreaID, m_Level);
    if (coins < price) {
        PurchaseFeedback::Refuse(*btn_price, "Coins Short", price - coins);
        return;
    }
    PlayEffect("upgrade");
    PurchaseFeedback::Celebrate(*btn_price, txt_level);
    m_Level += 1;
    Saver::SetAreaLevel(m_AreaID, m_Level);
    ChangeInfo(m_Level, m_ResetLevel);
    MVC::Send(Events::UpdateAreaLevel, {m_AreaID, m_Level, m_ResetLevel});
    MVC::Send(Events::UpdateCoin, {-price});
    if (RunState::Current()->IsFirstEnterGame)
        MVC::Send(Events::FingerTips, {1, Object().Find("Plane/btn_close")});
    CheckIsCanUpgrade(coins - price);
    if (m_Level >= TopLevel())
        OnClickClose();
}

// A pasture reset a fourth time would lose the doubled wool of its three resets, so the reset stops
// at the third, whoever asks for it.
void UpgradePlane::VideoBack() {
    SaveAction action;
    if (m_ResetLevel >= MaxResetLevel)
        return;
    m_ResetLevel += 1;
    // The member changes along with the save because OnClickClose stores m_Level again; a top
    // level left in it would undo the reset.
    m_Level = 1;
    Saver::SetAreaResetLevel(m_AreaID, m_ResetLevel);
    Saver::SetAreaLevel(m_AreaID, m_Level);
    RunState::Current()->AddAllResetNum();
    MVC::Send(Events::UpdateAreaLevel, {m_AreaID, 1, m_ResetLevel});
    OnClickClose();
}

void UpgradePlane::OnClickClose() {
    Saver::SetAreaLevel(m_AreaID, m_Level);
    PlayEffect("button");
    Object().SetActive(false);
    // Opened at level 4 and raised to 6, the panel sends UpdateAreaInfo. Closed with the level
    // unchanged, it sends GuideBack while IsFirstEnterGame is set and nothing otherwise.
    if (m_Level != m_TempLevel)
        MVC::Send(Events::UpdateAreaInfo, {m_AreaID, m_ResetLevel, 0});
    else if (RunState::Current()->IsFirstEnterGame)
        MVC::Send(Events::GuideBack, {m_AreaID, m_Level, m_ResetLevel});
}
