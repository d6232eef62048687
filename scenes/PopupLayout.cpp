#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/SellUpgrade.h"
#include "scenes/LayoutParts.h"
#include "scenes/Layouts.h"
#include "services/Localization.h"
#include "ui/GoodComment.h"
#include "ui/Setting.h"
#include "ui/UIPopupManager.h"
#include "ui/UITop.h"
#include "ui/UpgradePlane.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

// The panels that pop up over the farm, in canvas units (1080 x 1920, origin at the centre, Y up). Each
// sits centred on a dimming veil that takes the touches meant for the farm below; its content is the
// child "Plane", a cream paper sheet in a wooden frame with a title ribbon across its top edge.
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color Gain{38, 110, 32, 255};
constexpr engine::Color Veil{40, 26, 16, 176};
// The veil reaches past the canvas so that taller or wider screens are covered too.
constexpr Vec2 VeilSize{1800.0f, 2800.0f};
constexpr Vec2 PriceSize{320.0f, 120.0f};
constexpr Vec2 RowSize{800.0f, 140.0f};
constexpr CaptionStyle TitleCaption{{0.0f, 8.0f}, {520.0f, 90.0f}, 54.0f};
constexpr CaptionStyle PriceCaption{{0.0f, 6.0f}, {280.0f, 80.0f}, 48.0f};
constexpr const char* PriceFaceOn = "Sprites/UI/btn_price0";
constexpr const char* PriceFaceOff = "Sprites/UI/btn_price1";

// A panel: the veil at the root, the paper sheet "Plane" centred on it.
GameObject& PanelNode(GameObject& parent, const std::string& name, Vec2 planeSize,
                      const std::string& sprite) {
    return PopupNode(parent, name, VeilSize, Veil, planeSize, sprite);
}

// The title ribbon across the top edge of a sheet of that size, with its label.
engine::Text& Title(GameObject& plane, const std::string& labelName, Vec2 planeSize) {
    return TitleRibbon(plane, labelName, planeSize.y / 2.0f - 20.0f, TitleCaption);
}

engine::Button& Close(GameObject& plane, const std::string& name, Vec2 planeSize) {
    return CloseButton(plane, name, {planeSize.x / 2.0f - 60.0f, planeSize.y / 2.0f - 60.0f});
}

// A row of figures on an inset strip: the caption on the left, the value now, and its gain in green.
std::tuple<engine::Text*, engine::Text*, engine::Text*> Figures(GameObject& plane, float y,
                                                                const std::string& caption,
                                                                const std::string& now,
                                                                const std::string& next) {
    GameObject& row = ImageNode(plane, "img_row", {0.0f, y}, RowSize, "Sprites/UI/panel_inset").Object();
    engine::Text& label = TextNode(row, caption, {-220.0f, 0.0f}, {300.0f, 70.0f}, "", 44.0f);
    label.SetAlign(engine::TextAlign::Left);
    engine::Text& current = TextNode(row, now, {60.0f, 0.0f}, {220.0f, 80.0f}, "", 50.0f);
    current.SetBold(true);
    engine::Text& gain = TextNode(row, next, {270.0f, 0.0f}, {200.0f, 70.0f}, "", 44.0f, Gain);
    gain.SetBold(true);
    return {&label, &current, &gain};
}

// The level of an upgrade panel at height `y`: its caption, and the number on a badge.
std::pair<engine::Text*, engine::Text*> LevelBadge(GameObject& plane, float y) {
    engine::Text& caption = TextNode(plane, "txt_level1", {-160.0f, y}, {260.0f, 70.0f}, "", 48.0f);
    GameObject& badge =
        ImageNode(plane, "img_badge", {120.0f, y}, {130.0f, 130.0f}, "Sprites/UI/level_badge").Object();
    engine::Text& level = CaptionText(badge, "txt_level", {0.0f, 0.0f}, {100.0f, 80.0f}, "", 50.0f);
    level.SetShrinkToFit(true);
    return {&caption, &level};
}

std::array<engine::Sprite, 2> PriceFaces() {
    return {engine::Sprite{PriceFaceOn}, engine::Sprite{PriceFaceOff}};
}

// The buy button of an upgrade panel at height `y`, its face showing whether the price can be paid.
engine::Button& BuyButton(GameObject& plane, float y) {
    return ButtonNode(plane, "btn_price", {0.0f, y}, PriceSize, PriceFaceOn);
}

engine::Text& PriceLabel(engine::Button& buy) {
    return CaptionText(buy.Object(), KeptNames::UpgradePriceName, {30.0f, 6.0f}, {220.0f, 80.0f}, "", 48.0f);
}

// A button with a caption, bound to `handler`.
CaptionedButton PriceButton(GameObject& parent, const std::string& name, Vec2 position,
                            const std::string& captionName, std::function<void()> handler,
                            const std::string& sprite = PriceFaceOn) {
    const CaptionedButton button =
        CaptionButton(parent, name, position, PriceSize, sprite, captionName, PriceCaption);
    button.m_Button.AddListener(std::move(handler));
    return button;
}

void BuildResetStars(GameObject& plane, UpgradePlane& upgrade) {
    GameObject& row = Node(plane, "starsItems", {0.0f, -550.0f}, {360.0f, 90.0f});
    upgrade.StarsItems = &row;
    for (int i = 0; i < UpgradePlane::MaxResetLevel; ++i)
        ImageNode(row, "img_starBase", {120.0f * static_cast<float>(i - 1), 0.0f}, {80.0f, 80.0f},
                  "Sprites/Genius/star_lock");
    for (int i = 0; i < UpgradePlane::MaxResetLevel; ++i)
        upgrade.img_stars.push_back(&ImageNode(row, "stars", {120.0f * static_cast<float>(i - 1), 0.0f},
                                               {80.0f, 80.0f}, "Sprites/Genius/star_unlock"));
}

void BuildUpgradePrice(GameObject& plane, UpgradePlane& upgrade) {
    engine::Button& price = BuyButton(plane, -420.0f);
    upgrade.btn_price = &price;
    upgrade.UpgradeFaces = PriceFaces();
    upgrade.img_priceIcon =
        &ImageNode(price.Object(), "btn_Image", {-100.0f, 4.0f}, {64.0f, 64.0f}, "Sprites/UI/coins");
    ImageNode(upgrade.img_priceIcon->Object(), "img_ADS", {26.0f, 26.0f}, {40.0f, 40.0f},
              "Sprites/UI/icon_double")
        .Object()
        .SetActive(false);
    upgrade.txt_upgradePrice = &PriceLabel(price);
    price.AddListener([&upgrade] { upgrade.OnClickUpgrade(); });
}

GameObject& BuildUpgradePlane(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{928.0f, 1050.0f};
    GameObject& panel = PanelNode(menuCanvas, "UpgradePlane", planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& upgrade = panel.AddComponent<UpgradePlane>();
    upgrade.txt_title = &Title(plane, KeptNames::PastureTitleName, planeSize);
    Close(plane, "btn_close", planeSize).AddListener([&upgrade] { upgrade.OnClickClose(); });
    std::tie(upgrade.txt_level1, upgrade.txt_level) = LevelBadge(plane, 330.0f);
    std::tie(upgrade.txt_item1, upgrade.txt_currentNum, upgrade.txt_nextNum) =
        Figures(plane, 180.0f, "txt_item1", KeptNames::CurrentNumName, "txt_nextNum");
    std::tie(upgrade.txt_item2, upgrade.txt_currentSpeed, upgrade.txt_nextSpeed) =
        Figures(plane, 30.0f, "txt_item2", KeptNames::CurrentSpeedName, "txt_nextSpeed");
    std::tie(upgrade.txt_item3, upgrade.txt_currentPrice, upgrade.txt_nextPrice) =
        Figures(plane, -120.0f, "txt_item3", KeptNames::CurrentPriceName, KeptNames::NextPriceName);
    upgrade.txt_tips = &TextNode(plane, "txt_tips", {0.0f, -270.0f}, {820.0f, 130.0f}, "", 38.0f);
    BuildUpgradePrice(plane, upgrade);
    BuildResetStars(plane, upgrade);
    return panel;
}

GameObject& BuildSellUpgrade(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{900.0f, 900.0f};
    GameObject& panel =
        PanelNode(menuCanvas, KeptNames::SellUpgradePanelName, planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& sell = panel.AddComponent<SellUpgrade>();
    sell.txt_title = &Title(plane, "txt_title", planeSize);
    Close(plane, "btn_Close", planeSize).AddListener([&sell] { sell.OnClickClose(); });
    std::tie(sell.txt_level1, sell.txt_level) = LevelBadge(plane, 250.0f);
    std::tie(sell.txt_speed, sell.txt_currentSpeed, sell.txt_nextSpeed) =
        Figures(plane, 90.0f, "txt_speed", KeptNames::CurrentSpeedName, "txt_nextSpeed");
    std::tie(sell.txt_capacity, sell.txt_currentCapacity, sell.txt_nextCapacity) =
        Figures(plane, -70.0f, "txt_Capacity", KeptNames::CurrentCapacityName, "txt_nextCapacity");
    engine::Button& price = BuyButton(plane, -290.0f);
    sell.btn_price = &price;
    sell.UpgradeFaces = PriceFaces();
    sell.txt_upgradePrice = &PriceLabel(price);
    ImageNode(sell.txt_upgradePrice->Object(), "img_coins", {-130.0f, -2.0f}, {64.0f, 64.0f},
              "Sprites/UI/coins");
    price.AddListener([&sell] { sell.OnClickUpgrade(); });
    return panel;
}

GameObject& BuildOffLineAward(GameObject& menuCanvas, UIPopupManager& popup) {
    constexpr Vec2 planeSize{860.0f, 800.0f};
    GameObject& panel = PanelNode(menuCanvas, "Off_LineAward", planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    popup.txt_title = &Title(plane, "txt_title", planeSize);
    ImageNode(plane, "img_offline", {0.0f, 200.0f}, {170.0f, 170.0f}, "Sprites/UI/icon_offline");
    popup.txt_awardInfo = &TextNode(plane, "txt_awardInfo", {0.0f, 40.0f}, {760.0f, 110.0f}, "", 40.0f);
    GameObject& award =
        ImageNode(plane, "img_award", {0.0f, -90.0f}, {500.0f, 110.0f}, "Sprites/UI/counter").Object();
    ImageNode(award, "img_coin", {-170.0f, 0.0f}, {80.0f, 80.0f}, "UI/img_coin");
    popup.txt_freeAwardNum = &OutlinedText(award, "txt_freeAwardNum", {40.0f, 0.0f}, {360.0f, 90.0f}, "",
                                           60.0f, PanelColors::Gold);
    popup.txt_freeAwardNum->SetBold(true);
    PriceButton(plane, "btn_GetFreeOffLineAward", {0.0f, -270.0f}, "txt_Claim",
                [&popup] { popup.GetFreeOffLineAward(1); })
        .m_Caption.Object()
        .AddComponent<Localization>()
        .LangKey = "Claim";
    engine::Button& video =
        ButtonNode(plane, "btn_videoOff_Line", {220.0f, -270.0f}, PriceSize, "Sprites/UI/btn_orange");
    video.AddListener([&popup] { popup.OnClickOffLineVideo(); });
    popup.btn_videoOffLine = &video;
    popup.txt_videoAwardNum =
        &CaptionText(video.Object(), "txt_videoAwardNum", {0.0f, 6.0f}, {280.0f, 80.0f}, "", 44.0f);
    video.Object().SetActive(false);
    return panel;
}

GameObject& BuildUnlockSheep(GameObject& menuCanvas, UIPopupManager& popup) {
    constexpr Vec2 planeSize{780.0f, 820.0f};
    GameObject& panel =
        PanelNode(menuCanvas, KeptNames::UnlockSheepPanelName, planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    popup.txt_unlockTitle = &Title(plane, "txt_unlockTitle", planeSize);
    ImageNode(plane, "img_glow", {0.0f, 110.0f}, {300.0f, 300.0f}, "Effects/coin_burst");
    popup.img_sheep =
        &ImageNode(plane, "img_sheep", {0.0f, 110.0f}, {260.0f, 260.0f}, "Sprites/Sheep/sheep2");
    popup.txt_info = &TextNode(plane, "txt_info", {0.0f, -110.0f}, {700.0f, 90.0f}, "", 46.0f);
    popup.txt_info->SetBold(true);
    popup.txt_ok = &PriceButton(plane, "btn_CloseUnlockSheep", {0.0f, -280.0f}, "txt_ok", [&popup] {
                        popup.CloseUnlockSheep();
                    }).m_Caption;
    return panel;
}

GameObject& BuildGoodComment(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{860.0f, 760.0f};
    GameObject& panel = PanelNode(menuCanvas, "GoodComment", planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    auto& comment = panel.AddComponent<GoodComment>();
    comment.Plane = &plane;
    comment.txt_title = &Title(plane, "txt_title", planeSize);
    comment.txt_like = &TextNode(plane, "txt_like", {0.0f, 180.0f}, {760.0f, 90.0f}, "", 46.0f);
    comment.txt_like->SetBold(true);
    comment.Box = &Node(plane, "box", {0.0f, 20.0f}, {700.0f, 130.0f});
    for (int star = 1; star <= 5; ++star) {
        engine::Button& toggle =
            ButtonNode(*comment.Box, "tog_types", {130.0f * static_cast<float>(star - 3), 0.0f},
                       {116.0f, 116.0f}, "Sprites/Genius/star_lock");
        comment.btn_types.push_back(&toggle);
        comment.img_light.push_back(&ImageNode(toggle.Object(), "img_light", {0.0f, 0.0f}, {116.0f, 116.0f},
                                               "Sprites/Genius/star_unlock")
                                         .Object());
        toggle.AddListener([&comment, star] { comment.OnClickStar(star); });
    }
    comment.txt_later = &PriceButton(
                             plane, "btn_Close", {-190.0f, -230.0f}, "txt_later",
                             [&comment] { comment.OnClickClose(); }, "Sprites/UI/btn_blue")
                             .m_Caption;
    comment.txt_now = &PriceButton(plane, "btn_Ok", {190.0f, -230.0f}, "txt_now", [&comment] {
                           comment.OnClickOk();
                       }).m_Caption;
    return panel;
}

// A settings line: its icon, its caption and the control on the right.
engine::Text& SettingLine(GameObject& plane, float y, const std::string& icon, const std::string& caption) {
    ImageNode(plane, "img_icon", {-300.0f, y}, {96.0f, 96.0f}, icon);
    engine::Text& label = TextNode(plane, caption, {-60.0f, y}, {320.0f, 80.0f}, "", 48.0f);
    label.SetAlign(engine::TextAlign::Left);
    label.SetBold(true);
    return label;
}

// An on-off switch: the grey face, and over it the green face "img_ok" shown while it is on.
engine::Button& SwitchNode(GameObject& plane, const std::string& name, float y,
                           std::function<void()> handler) {
    engine::Button& toggle = ButtonNode(plane, name, {260.0f, y}, {150.0f, 74.0f}, "Sprites/UI/switch_off");
    ImageNode(toggle.Object(), "img_ok", {0.0f, 0.0f}, {150.0f, 74.0f}, "Sprites/UI/switch_on");
    toggle.AddListener(std::move(handler));
    return toggle;
}

engine::Button& LanguageButton(GameObject& plane, const std::string& name, float y,
                               const std::string& caption, std::function<void()> handler) {
    engine::Button& button = ButtonNode(plane, name, {0.0f, y}, {460.0f, 120.0f}, "Sprites/UI/btn_blue");
    CaptionText(button.Object(), "txt_name", {-20.0f, 6.0f}, {300.0f, 80.0f}, caption, 48.0f);
    ImageNode(button.Object(), "img_ok", {170.0f, 4.0f}, {70.0f, 70.0f}, "Sprites/UI/check");
    button.AddListener(std::move(handler));
    return button;
}

void BuildLanguagePlane(GameObject& settings, Setting& setting) {
    constexpr Vec2 planeSize{760.0f, 560.0f};
    GameObject& panel = PanelNode(settings, "LanguagePlane", planeSize, "Sprites/UI/panel_small");
    setting.LanguagePlane = &panel;
    GameObject& plane = PlaneOf(panel);
    setting.txt_languageTitle = &Title(plane, "txt_languageTitle", planeSize);
    Close(plane, "btn_CloseLanguage", planeSize).AddListener([&setting] { setting.CloseLanguage(); });
    setting.btn_chinese =
        &LanguageButton(plane, "btn_Chinese", 40.0f, "中文", [&setting] { setting.OnClickChinese(); });
    setting.btn_english =
        &LanguageButton(plane, "btn_English", -130.0f, "English", [&setting] { setting.OnClickEnglish(); });
}

// A button whose caption follows the language table's row `key`.
engine::Button& TableButton(GameObject& plane, const std::string& name, Vec2 position,
                            const std::string& captionName, const std::string& key,
                            std::function<void()> handler, const std::string& sprite) {
    const CaptionedButton button =
        PriceButton(plane, name, position, captionName, std::move(handler), sprite);
    button.m_Caption.SetShrinkToFit(true);
    button.m_Caption.Object().AddComponent<Localization>().LangKey = key;
    return button.m_Button;
}

// The question asked before a chosen file replaces the save.
void BuildImportPlane(GameObject& settings, Setting& setting) {
    constexpr Vec2 planeSize{800.0f, 600.0f};
    GameObject& panel = PanelNode(settings, "ImportPlane", planeSize, "Sprites/UI/panel_small");
    setting.ImportPlane = &panel;
    GameObject& plane = PlaneOf(panel);
    Title(plane, "txt_importTitle", planeSize).Object().AddComponent<Localization>().LangKey = "Import Save";
    engine::Text& question =
        TextNode(plane, "txt_importQuestion", {0.0f, 60.0f}, {680.0f, 220.0f}, "", 44.0f);
    question.SetShrinkToFit(true);
    question.Object().AddComponent<Localization>().LangKey = "Import Question";
    TableButton(
        plane, "btn_importCancel", {-180.0f, -170.0f}, "txt_importCancel", "Cancel",
        [&setting] { setting.OnClickImportCancel(); }, "Sprites/UI/btn_blue");
    TableButton(
        plane, "btn_importReplace", {180.0f, -170.0f}, "txt_importReplace", "Replace",
        [&setting] { setting.OnClickImportReplace(); }, PriceFaceOn);
}

// The save taken out as a file and a file taken in, with the line that tells how it went.
void BuildSaveTransfer(GameObject& plane, Setting& setting) {
    setting.btn_exportSave = &TableButton(
        plane, "btn_exportSave", {-190.0f, -230.0f}, "txt_exportSave", "Export Save",
        [&setting] { setting.OnClickExportSave(); }, "Sprites/UI/btn_blue");
    setting.btn_importSave = &TableButton(
        plane, "btn_importSave", {190.0f, -230.0f}, "txt_importSave", "Import Save",
        [&setting] { setting.OnClickImportSave(); }, "Sprites/UI/btn_blue");
    setting.txt_saveTip = &TextNode(plane, "txt_saveTip", {0.0f, -325.0f}, {780.0f, 70.0f}, "", 30.0f);
    setting.txt_saveTip->SetShrinkToFit(true);
}

GameObject& BuildSetting(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{860.0f, 900.0f};
    GameObject& panel = PanelNode(menuCanvas, "Setting", planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& setting = panel.AddComponent<Setting>();
    setting.txt_title = &Title(plane, "txt_title", planeSize);
    Close(plane, "btn_SettingClose", planeSize).AddListener([&setting] { setting.OnClickSettingClose(); });
    setting.txt_bgInfo = &SettingLine(plane, 220.0f, "Sprites/UI/icon_music", "txt_bgInfo");
    setting.btn_backgroundSound =
        &SwitchNode(plane, "Sound_BG", 220.0f, [&setting] { setting.OnBgValueChanged(); });
    setting.txt_effectInfo = &SettingLine(plane, 60.0f, "Sprites/UI/icon_effects", "txt_effectInfo");
    setting.btn_effectSound =
        &SwitchNode(plane, "Sound_Effect", 60.0f, [&setting] { setting.OnEffectValueChanged(); });
    ImageNode(plane, "img_icon", {-300.0f, -100.0f}, {96.0f, 96.0f}, "Sprites/UI/icon_language");
    setting.txt_language = &PriceButton(
                                plane, "btn_Language", {100.0f, -100.0f}, "txt_language",
                                [&setting] { setting.OnClickLanguage(); }, "Sprites/UI/btn_blue")
                                .m_Caption;
    setting.txt_language->Object().AddComponent<Localization>().LangKey = "Language";
    BuildSaveTransfer(plane, setting);
    setting.txt_version = &TextNode(plane, "txt_version", {0.0f, -395.0f}, {600.0f, 40.0f}, "", 30.0f);
    BuildLanguagePlane(panel, setting);
    BuildImportPlane(panel, setting);
    return panel;
}

template <class T> T& ViewOf(GameObject& menuCanvas, const char* child) {
    GameObject* holder = child ? menuCanvas.Find(child) : &menuCanvas;
    T* view = holder ? holder->GetComponent<T>() : nullptr;
    if (view == nullptr)
        throw std::runtime_error(std::string("popup layout: the menu canvas lacks the view of \"") +
                                 (child ? child : "MenuCanvas") + "\"");
    return *view;
}

} // namespace

void BuildPopupLayout(GameObject& menuCanvas) {
    auto& popup = ViewOf<UIPopupManager>(menuCanvas, nullptr);
    popup.UpgradePlane = &BuildUpgradePlane(menuCanvas);
    popup.SellUpgradePanel = &BuildSellUpgrade(menuCanvas);
    popup.OffLineAwardPanel = &BuildOffLineAward(menuCanvas, popup);
    popup.UnlockSheepPanel = &BuildUnlockSheep(menuCanvas, popup);
    popup.GoodComment = &BuildGoodComment(menuCanvas);
    ViewOf<UITop>(menuCanvas, "UITop").Setting = &BuildSetting(menuCanvas);
}
