#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/LayoutParts.h"
#include "scenes/Layouts.h"
#include "services/Localization.h"
#include "ui/LevelUpNotice.h"
#include "ui/UITop.h"

#include <stdexcept>
#include <string>

// The top bar in canvas units (1080 x 1920, origin at the centre, Y up): a wooden strip along the top
// edge of the screen, however tall it is, with the level badge, the experience bar, the level-up button and
// the round shortcut buttons; the income readout and the double-income timer hang below it between the
// warehouse and the coin counter. The level-up notice and the speed-up offer are full-screen panels over the
// whole menu.
namespace {

using engine::GameObject;
using engine::Vec2;

// The level-up caption is cream on a dark outline, so that it reads on the pale bar: green when the
// level-up waits, grey otherwise.
constexpr engine::Color ReadyOutline{38, 110, 32, 255};
constexpr engine::Color IdleOutline{88, 88, 88, 255};
constexpr engine::Color Dim{40, 28, 20, 160};

constexpr Vec2 BarPosition{0.0f, 895.0f};
constexpr Vec2 BarSize{1080.0f, 130.0f};
constexpr Vec2 RoundButton{90.0f, 90.0f};
constexpr Vec2 WideButton{320.0f, 120.0f};
constexpr CaptionStyle WideCaption{{0.0f, 4.0f}, {290.0f, 80.0f}, 46.0f};
constexpr CaptionStyle TitleCaption{{0.0f, 10.0f}, {560.0f, 90.0f}, 60.0f};

// A position against the top edge of the screen, for the bar itself.
Vec2 AtTop(Vec2 position) {
    return {position.x, position.y + TopMargin()};
}

// A position under the bar, wherever the bar drops to.
Vec2 UnderBar(Vec2 position) {
    return {position.x, position.y + HeaderLift()};
}

// A round HUD button that pulses while its action waits for the player.
engine::Button& PulsingButton(GameObject& parent, const std::string& name, float x, const std::string& icon) {
    engine::Button& button = ButtonNode(parent, name, {x, 0.0f}, RoundButton, icon);
    AddPulse(button.Object());
    return button;
}

// A full-screen panel over the whole menu. It is built shown, so that its labels take the language the
// game starts in; the top bar hides it.
GameObject& BarPanel(GameObject& menuCanvas, const std::string& name, Vec2 planeSize) {
    GameObject& panel =
        PopupNode(menuCanvas, name, VisibleCanvas(), Dim, planeSize, "Sprites/UI/panel_medium");
    PlaneOf(panel).GetComponent<engine::Image>()->SetRaycastTarget(true);
    return panel;
}

void BuildLevel(GameObject& bar, UITop& top) {
    GameObject& badge =
        ImageNode(bar, "img_levelBadge", {-470.0f, 0.0f}, {112.0f, 112.0f}, "Sprites/UI/level_badge")
            .Object();
    top.txt_level = &CaptionText(badge, "txt_Level", {0.0f, -2.0f}, {108.0f, 50.0f}, "LV.1", 32.0f);
    GameObject& frame =
        ImageNode(bar, "img_expFrame", {-255.0f, 0.0f}, {320.0f, 44.0f}, "Sprites/UI/exp_frame").Object();
    top.img_fill = &ImageNode(frame, "fill", {0.0f, 0.0f}, {312.0f, 36.0f}, "Sprites/UI/exp_fill");
    top.img_fill->SetFillMethod(engine::FillMethod::Horizontal);
    top.img_fill->SetFillAmount(0.0f);
}

void BuildLevelUpButton(GameObject& bar, UITop& top) {
    top.UpgradeSprites = {engine::Sprite{"Sprites/UI/btn_levelup0"},
                          engine::Sprite{"Sprites/UI/btn_levelup1"}};
    top.Colors = {ReadyOutline, IdleOutline};
    // The button sits high in the bar, so that its caption below keeps clear of it.
    engine::Button& button =
        ButtonNode(bar, "btn_upgrade", {-25.0f, 14.0f}, {88.0f, 88.0f}, "Sprites/UI/btn_levelup1");
    AddPulse(button.Object());
    top.btn_upgrade = &button;
    top.txt_upgrade = &TextNode(button.Object(), "txt_upgrade", {0.0f, -68.0f}, {170.0f, 40.0f}, "", 32.0f,
                                PanelColors::Cream);
    top.txt_upgrade->SetOutline(IdleOutline);
    top.txt_upgrade->SetBold(true);
    top.txt_upgrade->Object().AddComponent<Localization>().LangKey = "Upgrade";
    top.img_upgrade =
        &ImageNode(button.Object(), "img_upgrade", {32.0f, 32.0f}, {40.0f, 40.0f}, "Effects/sparkle")
             .Object();
    top.img_upgrade->SetActive(false);
    button.AddListener([&top] { top.OnClickUpgrade(); });
}

void BuildBoostButtons(GameObject& bar, UITop& top) {
    top.btn_speedUp = &PulsingButton(bar, "btn_speedUp", 85.0f, "Sprites/UI/icon_speedup");
    top.txt_speedUpButtonTime = &OutlinedText(top.btn_speedUp->Object(), "txt_btn_speedUpTime",
                                              {0.0f, -44.0f}, {160.0f, 36.0f}, "", 28.0f);
    top.btn_doubleYield =
        &PulsingButton(bar, KeptNames::DoubleYieldButtonName, 185.0f, "Sprites/UI/icon_double");
    GameObject& double_ = top.btn_doubleYield->Object();
    top.txt_info = &OutlinedText(double_, "txt_info", {0.0f, 40.0f}, {150.0f, 34.0f}, "REV x2", 26.0f,
                                 PanelColors::Gold);
    top.txt_time = &OutlinedText(double_, "txt_time", {-30.0f, -44.0f}, {50.0f, 36.0f}, "5", 28.0f);
    top.txt_time->SetAlign(engine::TextAlign::Right);
    top.txt_time1 = &OutlinedText(double_, "txt_time1", {30.0f, -44.0f}, {90.0f, 36.0f}, " mins", 24.0f);
    top.txt_time1->SetAlign(engine::TextAlign::Left);
}

void BuildShortcuts(GameObject& bar, UITop& top) {
    top.btn_signIn = &PulsingButton(bar, "btn_SignIn", 285.0f, "Sprites/UI/icon_signin");
    top.btn_signIn->AddListener([&top] { top.OnClickSignIn(); });
    top.btn_genius = &PulsingButton(bar, "btn_Genius", 385.0f, "Sprites/UI/icon_talent");
    top.btn_genius->AddListener([&top] { top.OnClickGenius(); });
    ButtonNode(bar, "btn_Setting", {480.0f, 0.0f}, RoundButton, "Sprites/UI/icon_settings")
        .AddListener([&top] { top.OnClickSetting(); });
}

// The income readouts hang between the warehouse's buttons and the coin counter, clear of both.
constexpr float ReadoutX = -12.0f;

void BuildReadouts(GameObject& root, UITop& top) {
    top.Revenue =
        &ImageNode(root, "REV", UnderBar({ReadoutX, 790.0f}), {220.0f, 56.0f}, "Sprites/UI/notice").Object();
    // The caption ends and the multiplier starts a little either side of the plate's seam.
    top.txt_yield = &OutlinedText(*top.Revenue, "txt_yield", {-52.0f, 0.0f}, {100.0f, 44.0f}, "REV ", 32.0f);
    top.txt_yield->SetAlign(engine::TextAlign::Right);
    top.txt_buff =
        &OutlinedText(*top.Revenue, "txt_buff", {50.0f, 0.0f}, {104.0f, 44.0f}, "", 34.0f, PanelColors::Gold);
    top.txt_buff->SetAlign(engine::TextAlign::Left);
    top.txt_buff->SetShrinkToFit(true);
    top.Revenue->SetActive(false);
    top.img_countDownPlane = &ImageNode(root, "img_CountDownPlane", UnderBar({ReadoutX, 728.0f}),
                                        {210.0f, 52.0f}, "Sprites/UI/exp_frame")
                                  .Object();
    top.img_timeSlider = &ImageNode(*top.img_countDownPlane, "timeSlider", {0.0f, 0.0f}, {202.0f, 42.0f},
                                    "Sprites/UI/time_fill");
    top.img_timeSlider->SetFillMethod(engine::FillMethod::Horizontal);
    top.img_timeSlider->SetFillAmount(0.0f);
    top.txt_countDown =
        &OutlinedText(*top.img_countDownPlane, "txt_CountDown", {0.0f, 0.0f}, {200.0f, 44.0f}, "", 32.0f);
    top.img_countDownPlane->SetActive(false);
}

void BuildTopBar(GameObject& root, UITop& top) {
    top.Plane = &ImageNode(root, "plane", AtTop(BarPosition), BarSize, "Sprites/UI/topbar").Object();
    BuildLevel(*top.Plane, top);
    BuildLevelUpButton(*top.Plane, top);
    BuildBoostButtons(*top.Plane, top);
    BuildShortcuts(*top.Plane, top);
    BuildReadouts(root, top);
}

// A wide button with its caption label "txt_caption".
CaptionedButton WideButtonNode(GameObject& plane, const std::string& name, Vec2 position,
                               const std::string& sprite) {
    return CaptionButton(plane, name, position, WideButton, sprite, "txt_caption", WideCaption);
}

// A wide button whose caption follows the language by its key.
engine::Button& KeyedButton(GameObject& plane, const std::string& name, Vec2 position,
                            const std::string& sprite, const std::string& langKey) {
    const CaptionedButton button = WideButtonNode(plane, name, position, sprite);
    button.m_Caption.Object().AddComponent<Localization>().LangKey = langKey;
    return button.m_Button;
}

void BuildLevelUpNotice(GameObject& menuCanvas, UITop& top) {
    GameObject& panel = BarPanel(menuCanvas, KeptNames::LevelUpNoticeName,
                                 {LevelUpNotice::PlaneWidth, LevelUpNotice::PlaneHeight});
    top.LevelUpNotice = &panel;
    auto& notice = panel.AddComponent<LevelUpNotice>();
    GameObject& plane = PlaneOf(panel);
    notice.Plane = &plane;
    notice.txt_title = &TitleRibbon(plane, "txt_title", 400.0f, TitleCaption);
    notice.txt_unlockInfo =
        &TextNode(plane, "txt_unlockInfo", {0.0f, 280.0f}, {820.0f, 64.0f}, "", 44.0f, PanelColors::Ink);
    notice.txt_unlockInfo->SetOutline(PanelColors::Cream);
    notice.img_upgrade = &ImageNode(plane, KeptNames::LevelUpBadgeName, {0.0f, 100.0f}, {240.0f, 240.0f},
                                    "Sprites/UI/level_badge");
    notice.txt_badgeLevel = &CaptionText(notice.img_upgrade->Object(), "txt_badgeLevel", {0.0f, -4.0f},
                                         {150.0f, 100.0f}, "", 84.0f);
    notice.txt_badgeLevel->SetShrinkToFit(true);
    notice.img_under =
        &ImageNode(plane, "img_under", {0.0f, 100.0f}, {560.0f, 300.0f}, "Sprites/UI/panel_inset");
    notice.img_sheep = &ImageNode(notice.img_under->Object(), "img_sheep", {0.0f, 0.0f}, {260.0f, 260.0f},
                                  "Sprites/Sheep/sheep1");
    notice.txt_unlockSheep = &TextNode(plane, KeptNames::UnlockedSheepTextName, {0.0f, -90.0f},
                                       {840.0f, 60.0f}, "", 42.0f, PanelColors::Ink);
    notice.txt_unlockSheep->SetOutline(PanelColors::Cream);
    notice.txt_unlockSheep->SetShrinkToFit(true);
    // The award's figures start a little right of its icon.
    notice.img_coins = &ImageNode(plane, "img_coins", {-130.0f, -200.0f}, {96.0f, 96.0f}, "UI/img_coin");
    notice.txt_awardNum =
        &OutlinedText(plane, "txt_awardNum", {90.0f, -200.0f}, {300.0f, 90.0f}, "", 66.0f, PanelColors::Gold);
    notice.txt_awardNum->SetShrinkToFit(true);
    notice.txt_awardNum->SetAlign(engine::TextAlign::Left);
    notice.txt_awardNum->SetBold(true);
    KeyedButton(plane, "btn_GetAward", {0.0f, -340.0f}, "Sprites/UI/btn_price0", "Claim").AddListener([&top] {
        top.OnClickGetAward(1);
    });
    notice.btn_video = &KeyedButton(plane, "btn_video", {0.0f, -470.0f}, "Sprites/UI/btn_orange", "Double");
}

void BuildSpeedUpOffer(GameObject& menuCanvas, UITop& top) {
    GameObject& panel = BarPanel(menuCanvas, "SpeedUpPlane", {860.0f, 760.0f});
    top.SpeedUpPlane = &panel;
    GameObject& plane = PlaneOf(panel);
    top.txt_speedUpTitle = &TitleRibbon(plane, "txt_speedUpTitle", 340.0f, TitleCaption);
    ImageNode(plane, "img_icon", {0.0f, 140.0f}, {200.0f, 200.0f}, "Sprites/UI/icon_speedup");
    top.txt_info1 =
        &TextNode(plane, "txt_info1", {0.0f, -10.0f}, {760.0f, 60.0f}, "", 46.0f, PanelColors::Ink);
    top.txt_info1->SetOutline(PanelColors::Cream);
    top.txt_info2 =
        &TextNode(plane, "txt_info2", {0.0f, -85.0f}, {760.0f, 56.0f}, "", 40.0f, PanelColors::Ink);
    top.txt_info2->SetOutline(PanelColors::Cream);
    top.btn_free = &WideButtonNode(plane, "btn_free", {0.0f, -240.0f}, "Sprites/UI/btn_price0").m_Button;
    top.btn_free->AddListener([&top] { top.OnClickStartSpeedUp(0); });
    top.btn_video = &WideButtonNode(plane, "btn_video", {0.0f, -240.0f}, "Sprites/UI/btn_orange").m_Button;
    top.btn_video->AddListener([&top] { top.OnClickSpeedUpVideo(); });
    ButtonNode(plane, "btn_CloseSpeedUpPlane", {390.0f, 340.0f}, {80.0f, 80.0f}, "Sprites/UI/btn_close")
        .AddListener([&top] { top.CloseSpeedUpPlane(); });
}

} // namespace

void BuildTopBarLayout(GameObject& menuCanvas) {
    GameObject* root = menuCanvas.Find("UITop");
    UITop* top = root ? root->GetComponent<UITop>() : nullptr;
    if (top == nullptr)
        throw std::runtime_error("top bar layout: the menu canvas needs a \"UITop\" with the top bar view");
    BuildTopBar(*root, *top);
    BuildLevelUpNotice(menuCanvas, *top);
    BuildSpeedUpOffer(menuCanvas, *top);
}
