#include "ui/UpgradePlane.h"

#include "app/EventArgs.h"
#include "app/Game.h"
#include "app/MVC.h"
#include "app/Sound.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace {

constexpr float PlaneWidth = 928.0f;
constexpr float NextLevelHeight = 1050.0f;
constexpr float TopLevelHeight = 1250.0f;
// The talent that raises what each reset adds to the sale price.
constexpr std::size_t ResetTalent = 6;
constexpr float ResetGainPercent = 2.0f;

bool InEnglish() {
    return Game::Instance()->language == Language::English;
}

void PlayEffect(const char* clip) {
    Game::Instance()->Sound->PlayEffect(clip);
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

} // namespace

void UpgradePlane::Show(int id) {
    m_areaID = id;
    areaInfo = &Saver::GetAreaData(id);
    level = tempLevel = Saver::GetAreaLevel(id);
    resetlevel = Saver::GetAreaResetLevel(id);
    engine::GameObject* plane = Object().Find("Plane");
    rPlaneRect = plane ? plane->GetComponent<engine::RectTransform>() : nullptr;
    const bool english = InEnglish();
    txt_titlt->SetText((english ? "Sheepcote " : "羊圈") + std::to_string(id));
    txt_level1->SetText(english ? "Level" : "等级");
    txt_item1->SetText(english ? "Quantity" : "数量");
    txt_item2->SetText(english ? "Speed" : "速度");
    txt_item3->SetText(english ? "Output" : "产量");
    ChangeInfo(level, resetlevel);
    CheckIsCanUprgade(Saver::GetCoin());
}

int UpgradePlane::TopLevel() const {
    return static_cast<int>(areaInfo->size());
}

void UpgradePlane::ChangeInfo(int lv, int resetlv) {
    if (lv < TopLevel())
        ShowNextLevel(lv, resetlv);
    else
        ShowTopLevel(lv, resetlv);
}

void UpgradePlane::ShowNextLevel(int lv, int resetlv) {
    starsItems->SetActive(false);
    SetPlaneHeight(NextLevelHeight);
    const int capacity = areaInfo->at(lv).capacity;
    txt_level->SetText(std::to_string(lv));
    txt_cruuNum->SetText(std::to_string(capacity));
    txt_nextNum->SetText("+" + std::to_string(areaInfo->at(lv + 1).capacity - capacity));
    ShowSpeed(lv, true);
    const double wool = Saver::GetWoolYield(m_areaID, lv, resetlv);
    txt_cruuPirce->SetText(Amount(wool));
    txt_nextPirce->SetText("+" + Amount(Saver::GetWoolYield(m_areaID, lv + 1, resetlv) - wool));
    txt_upgradePirce->SetText(Amount(Saver::GetPrice(m_areaID, lv)));
    btn_Image->SetSprite(engine::Sprite{"Sprites/UI/coins"});
    SetActive(btn_Image, true);
    if (engine::GameObject* ads = btn_Image->Object().Find("img_ADS"))
        ads->SetActive(false);
    txt_tips->SetText("");
}

void UpgradePlane::ShowTopLevel(int lv, int resetlv) {
    starsItems->SetActive(true);
    SetStars(resetlv);
    SetPlaneHeight(TopLevelHeight);
    txt_cruuNum->SetText(std::to_string(areaInfo->at(lv).capacity));
    ShowSpeed(lv, false);
    txt_cruuPirce->SetText(Amount(Saver::GetWoolYield(m_areaID, lv, resetlv)));
    const float talent = Game::Instance()->GeniusLevels.at(ResetTalent);
    const std::string bonus = NumberText::ShortestFloat(100.0f * talent + ResetGainPercent);
    const bool english = InEnglish();
    const char* full = english ? "Full" : "满级";
    txt_level->SetText(english ? "Max" : "最大");
    txt_nextNum->SetText(full);
    txt_nextSpeed->SetText(full);
    txt_nextPirce->SetText(full);
    txt_upgradePirce->SetText(english ? "  Reset" : "  重置");
    txt_tips->SetText(english ? "Reset the sheepcote back to level 1\n<color=#D94132>Double wool</color>  "
                                "Revenues <color=#D94132>+" +
                                    bonus + "%</color>"
                              : "重置使该羊圈回到1级\n羊毛产量<color=#D94132>翻倍</color> "
                                "出售收益<color=#D94132>+" +
                                    bonus + "%</color>");
    SetActive(btn_Image, false);
    if (engine::GameObject* ads = btn_Image->Object().Find("img_ADS"))
        ads->SetActive(false);
}

void UpgradePlane::ShowSpeed(int lv, bool withGain) {
    const float first = areaInfo->at(1).speed;
    const float now = areaInfo->at(lv).speed;
    txt_cruuSpeed->SetText(NumberText::ShortestFloat(Percent(now - first, first) + 100.0f) + "%");
    if (withGain)
        txt_nextSpeed->SetText(
            "+" + NumberText::ShortestFloat(Percent(areaInfo->at(lv + 1).speed - now, first)) + "%");
}

void UpgradePlane::SetStars(int resetlv) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        SetActive(stars[i], static_cast<int>(i) < resetlv);
}

void UpgradePlane::SetPlaneHeight(float height) {
    if (rPlaneRect != nullptr)
        rPlaneRect->SetSize({PlaneWidth, height});
}

void UpgradePlane::CheckIsCanUprgade(double num) {
    if (level >= TopLevel()) {
        SetFace(0);
        return;
    }
    SetFace(num >= Saver::GetPrice(m_areaID, level) ? 0 : 1);
}

void UpgradePlane::SetFace(int face) {
    if (engine::Image* image = btn_price->TargetImage())
        image->SetSprite(Popup_Uprgade[static_cast<std::size_t>(face)]);
}

// Each level bought is stored at once, as its price is: a game that ends with the panel still open
// keeps the levels it paid for.
void UpgradePlane::OnClickUprgade() {
    if (level >= TopLevel()) {
        if (resetlevel < MaxResetLevel)
            VideoBack();
        return;
    }
    const double coins = Saver::GetCoin();
    const double price = Saver::GetPrice(m_areaID, level);
    if (coins < price)
        return;
    PlayEffect("upgrade");
    level += 1;
    Saver::SetAreaLevel(m_areaID, level);
    ChangeInfo(level, resetlevel);
    MVC::SendEvent(Consts::E_UpdateAreaLevel, UpdateAreaArgs{m_areaID, level, resetlevel});
    MVC::SendEvent(Consts::E_UpdateCoin, UpdateCoinArgs{-price});
    if (Game::Instance()->IsFirstEnterGame)
        MVC::SendEvent(Consts::E_FingerTips, FingerTipsArgs{1, Object().Find("Plane/btn_close")});
    CheckIsCanUprgade(coins - price);
    if (level >= TopLevel())
        OnClickClose();
}

// A pasture reset a fourth time would lose the doubled wool of its three resets, so the reset stops
// at the third, whoever asks for it.
void UpgradePlane::VideoBack() {
    if (resetlevel >= MaxResetLevel)
        return;
    resetlevel += 1;
    level = 1;
    Saver::SetAreaResetLevel(m_areaID, resetlevel);
    Saver::SetAreaLevel(m_areaID, level);
    Game::Instance()->AddAllResetNum();
    MVC::SendEvent(Consts::E_UpdateAreaLevel, UpdateAreaArgs{m_areaID, 1, resetlevel});
    OnClickClose();
}

void UpgradePlane::OnClickClose() {
    Saver::SetAreaLevel(m_areaID, level);
    PlayEffect("button");
    Object().SetActive(false);
    if (level != tempLevel)
        MVC::SendEvent(Consts::E_UpdateAreaInfo, UpdateAreaArgs{m_areaID, resetlevel, 0});
}
