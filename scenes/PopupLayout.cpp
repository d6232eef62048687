#include "app/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/SellUprgade.h"
#include "scenes/Layouts.h"
#include "ui/GoodComment.h"
#include "ui/Setting.h"
#include "ui/UIPopupManage.h"
#include "ui/UITop.h"
#include "ui/UpgradePlane.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

// The panels that pop up over the farm, in canvas units (1080 x 1920, origin at the centre, Y up). Each
// sits centred on a dimming veil that takes the touches meant for the farm below; its content is the
// child "Plane", a cream paper sheet in a wooden frame with a title ribbon across its top edge.
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color Ink{90, 61, 43, 255};
constexpr engine::Color Cream{255, 247, 230, 255};
constexpr engine::Color Gain{59, 154, 50, 255};
constexpr engine::Color Gold{255, 210, 63, 255};
constexpr engine::Color Veil{40, 26, 16, 176};
// The veil reaches past the canvas so that taller or wider screens are covered too.
constexpr Vec2 VeilSize{1800.0f, 2800.0f};
constexpr Vec2 RibbonSize{640.0f, 140.0f};
constexpr Vec2 CloseSize{90.0f, 90.0f};
constexpr Vec2 PriceSize{320.0f, 120.0f};
constexpr Vec2 RowSize{800.0f, 140.0f};
constexpr const char* PriceFaceOn = "Sprites/UI/btn_price0";
constexpr const char* PriceFaceOff = "Sprites/UI/btn_price1";

GameObject& Node(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& node = parent.CreateChild(name);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    node.AddComponent<engine::RectTransform>(size);
    return node;
}

engine::Image& ImageNode(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                         const std::string& sprite) {
    return Node(parent, name, position, size).AddComponent<engine::Image>(engine::Sprite{sprite});
}

engine::Text& TextNode(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                       engine::Color color = Ink, std::string text = "") {
    auto& label = Node(parent, name, position, size).AddComponent<engine::Text>(std::move(text), fontSize);
    label.SetColor(color);
    return label;
}

// A caption in cream with a brown outline, for ribbons and button faces.
engine::Text& CaptionNode(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          float fontSize) {
    engine::Text& label = TextNode(parent, name, position, size, fontSize, Cream);
    label.SetOutline(Ink);
    label.SetBold(true);
    return label;
}

engine::Button& ButtonNode(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                           const std::string& sprite) {
    GameObject& node = Node(parent, name, position, size);
    node.AddComponent<engine::Image>(engine::Sprite{sprite}).SetRaycastTarget(true);
    return node.AddComponent<engine::Button>();
}

// A panel: the veil at the root, the paper sheet "Plane" centred on it.
GameObject& PanelNode(GameObject& parent, const std::string& name, Vec2 planeSize,
                      const std::string& sprite) {
    GameObject& panel = Node(parent, name, {0.0f, 0.0f}, VeilSize);
    auto& veil = panel.AddComponent<engine::Image>();
    veil.SetColor(Veil);
    veil.SetRaycastTarget(true);
    ImageNode(panel, "Plane", {0.0f, 0.0f}, planeSize, sprite);
    return panel;
}

GameObject& PlaneOf(GameObject& panel) {
    return *panel.Find("Plane");
}

// The title ribbon across the top edge of a sheet `height` units tall, with its label.
engine::Text& TitleRibbon(GameObject& plane, const std::string& labelName, float height) {
    GameObject& ribbon =
        ImageNode(plane, "img_ribbon", {0.0f, height / 2.0f - 20.0f}, RibbonSize, "Sprites/UI/ribbon")
            .Object();
    return CaptionNode(ribbon, labelName, {0.0f, 8.0f}, {520.0f, 90.0f}, 54.0f);
}

engine::Button& CloseButton(GameObject& plane, const std::string& name, Vec2 planeSize) {
    return ButtonNode(plane, name, {planeSize.x / 2.0f - 60.0f, planeSize.y / 2.0f - 60.0f}, CloseSize,
                      "Sprites/UI/btn_close");
}

// A row of figures on an inset strip: the caption on the left, the value now, and its gain in green.
struct FigureRow {
    engine::Text* m_Caption;
    engine::Text* m_Now;
    engine::Text* m_Next;
};

FigureRow Figures(GameObject& plane, float y, const std::string& caption, const std::string& now,
                  const std::string& next) {
    GameObject& row = ImageNode(plane, "img_row", {0.0f, y}, RowSize, "Sprites/UI/panel_inset").Object();
    engine::Text& label = TextNode(row, caption, {-220.0f, 0.0f}, {300.0f, 70.0f}, 44.0f);
    label.SetAlign(engine::TextAlign::Left);
    engine::Text& current = TextNode(row, now, {60.0f, 0.0f}, {220.0f, 80.0f}, 50.0f);
    current.SetBold(true);
    engine::Text& gain = TextNode(row, next, {270.0f, 0.0f}, {200.0f, 70.0f}, 44.0f, Gain);
    gain.SetBold(true);
    return {&label, &current, &gain};
}

std::array<engine::Sprite, 2> PriceFaces() {
    return {engine::Sprite{PriceFaceOn}, engine::Sprite{PriceFaceOff}};
}

// A green button with a caption, bound to `handler`.
engine::Button& CaptionButton(GameObject& parent, const std::string& name, Vec2 position,
                              const std::string& captionName, std::function<void()> handler,
                              const std::string& sprite = PriceFaceOn) {
    engine::Button& button = ButtonNode(parent, name, position, PriceSize, sprite);
    CaptionNode(button.Object(), captionName, {0.0f, 6.0f}, {280.0f, 80.0f}, 48.0f);
    button.AddListener(std::move(handler));
    return button;
}

void BuildResetStars(GameObject& plane, UpgradePlane& upgrade) {
    GameObject& row = Node(plane, "starsItems", {0.0f, -550.0f}, {360.0f, 90.0f});
    upgrade.starsItems = &row;
    for (int i = 0; i < UpgradePlane::MaxResetLevel; ++i)
        ImageNode(row, "img_starBase", {120.0f * static_cast<float>(i - 1), 0.0f}, {80.0f, 80.0f},
                  "Sprites/Genius/star_lock");
    for (int i = 0; i < UpgradePlane::MaxResetLevel; ++i)
        upgrade.stars.push_back(&ImageNode(row, "stars", {120.0f * static_cast<float>(i - 1), 0.0f},
                                           {80.0f, 80.0f}, "Sprites/Genius/star_unlock"));
}

void BuildUpgradePrice(GameObject& plane, UpgradePlane& upgrade) {
    engine::Button& price = ButtonNode(plane, "btn_price", {0.0f, -420.0f}, PriceSize, PriceFaceOn);
    upgrade.btn_price = &price;
    upgrade.Popup_Uprgade = PriceFaces();
    upgrade.btn_Image =
        &ImageNode(price.Object(), "btn_Image", {-100.0f, 4.0f}, {64.0f, 64.0f}, "Sprites/UI/coins");
    ImageNode(upgrade.btn_Image->Object(), "img_ADS", {26.0f, 26.0f}, {40.0f, 40.0f},
              "Sprites/UI/icon_double")
        .Object()
        .SetActive(false);
    upgrade.txt_upgradePirce =
        &CaptionNode(price.Object(), "txt_upgradePirce", {30.0f, 6.0f}, {220.0f, 80.0f}, 48.0f);
    price.AddListener([&upgrade] { upgrade.OnClickUprgade(); });
}

GameObject& BuildUpgradePlane(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{928.0f, 1050.0f};
    GameObject& panel = PanelNode(menuCanvas, "UpgradePlane", planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& upgrade = panel.AddComponent<UpgradePlane>();
    upgrade.txt_titlt = &TitleRibbon(plane, "txt_titlt", planeSize.y);
    CloseButton(plane, "btn_close", planeSize).AddListener([&upgrade] { upgrade.OnClickClose(); });
    upgrade.txt_level1 = &TextNode(plane, "txt_level1", {-160.0f, 330.0f}, {260.0f, 70.0f}, 48.0f);
    GameObject& badge =
        ImageNode(plane, "img_badge", {120.0f, 330.0f}, {130.0f, 130.0f}, "Sprites/UI/level_badge").Object();
    upgrade.txt_level = &CaptionNode(badge, "txt_level", {0.0f, 0.0f}, {200.0f, 80.0f}, 50.0f);
    const FigureRow sheep = Figures(plane, 180.0f, "txt_item1", "txt_cruuNum", "txt_nextNum");
    upgrade.txt_item1 = sheep.m_Caption;
    upgrade.txt_cruuNum = sheep.m_Now;
    upgrade.txt_nextNum = sheep.m_Next;
    const FigureRow speed = Figures(plane, 30.0f, "txt_item2", "txt_cruuSpeed", "txt_nextSpeed");
    upgrade.txt_item2 = speed.m_Caption;
    upgrade.txt_cruuSpeed = speed.m_Now;
    upgrade.txt_nextSpeed = speed.m_Next;
    const FigureRow output = Figures(plane, -120.0f, "txt_item3", "txt_cruuPirce", "txt_nextPirce");
    upgrade.txt_item3 = output.m_Caption;
    upgrade.txt_cruuPirce = output.m_Now;
    upgrade.txt_nextPirce = output.m_Next;
    upgrade.txt_tips = &TextNode(plane, "txt_tips", {0.0f, -270.0f}, {820.0f, 130.0f}, 38.0f);
    BuildUpgradePrice(plane, upgrade);
    BuildResetStars(plane, upgrade);
    return panel;
}

GameObject& BuildSellUprgade(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{900.0f, 900.0f};
    GameObject& panel = PanelNode(menuCanvas, "Sell_Uprgade", planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& sell = panel.AddComponent<SellUprgade>();
    sell.txt_title = &TitleRibbon(plane, "txt_title", planeSize.y);
    CloseButton(plane, "btn_Close", planeSize).AddListener([&sell] { sell.OnClickClose(); });
    sell.txt_level1 = &TextNode(plane, "txt_level1", {-160.0f, 250.0f}, {260.0f, 70.0f}, 48.0f);
    GameObject& badge =
        ImageNode(plane, "img_badge", {120.0f, 250.0f}, {130.0f, 130.0f}, "Sprites/UI/level_badge").Object();
    sell.txt_level = &CaptionNode(badge, "txt_level", {0.0f, 0.0f}, {200.0f, 80.0f}, 50.0f);
    const FigureRow speed = Figures(plane, 90.0f, "txt_speed", "txt_cruuSpeed", "txt_nextSpeed");
    sell.txt_speed = speed.m_Caption;
    sell.txt_cruuSpeed = speed.m_Now;
    sell.txt_nextSpeed = speed.m_Next;
    const FigureRow load = Figures(plane, -70.0f, "txt_Capacity", "txt_cruuCapacity", "txt_nextCapacity");
    sell.txt_Capacity = load.m_Caption;
    sell.txt_cruuCapacity = load.m_Now;
    sell.txt_nextCapacity = load.m_Next;
    engine::Button& price = ButtonNode(plane, "btn_price", {0.0f, -290.0f}, PriceSize, PriceFaceOn);
    sell.btn_price = &price;
    sell.Popup_Uprgade = PriceFaces();
    sell.txt_upgradePirce =
        &CaptionNode(price.Object(), "txt_upgradePirce", {30.0f, 6.0f}, {220.0f, 80.0f}, 48.0f);
    ImageNode(sell.txt_upgradePirce->Object(), "img_coins", {-130.0f, -2.0f}, {64.0f, 64.0f},
              "Sprites/UI/coins");
    price.AddListener([&sell] { sell.OnClickUprgade(); });
    return panel;
}

GameObject& BuildOffLineAward(GameObject& menuCanvas, UIPopupManage& popup) {
    constexpr Vec2 planeSize{860.0f, 800.0f};
    GameObject& panel = PanelNode(menuCanvas, "Off_LineAward", planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    popup.txt_title = &TitleRibbon(plane, "txt_title", planeSize.y);
    ImageNode(plane, "img_offline", {0.0f, 200.0f}, {170.0f, 170.0f}, "Sprites/UI/icon_offline");
    popup.txt_awardInfo = &TextNode(plane, "txt_awardInfo", {0.0f, 40.0f}, {760.0f, 110.0f}, 40.0f);
    GameObject& award =
        ImageNode(plane, "img_award", {0.0f, -90.0f}, {500.0f, 110.0f}, "Sprites/UI/counter").Object();
    ImageNode(award, "img_coin", {-170.0f, 0.0f}, {80.0f, 80.0f}, "UI/img_coin");
    popup.txt_freeAwardNum =
        &TextNode(award, "txt_freeAwardNum", {40.0f, 0.0f}, {360.0f, 90.0f}, 60.0f, Gold);
    popup.txt_freeAwardNum->SetOutline(Ink);
    popup.txt_freeAwardNum->SetBold(true);
    CaptionButton(plane, "btn_GetFreeOffLineAward", {0.0f, -270.0f}, "txt_Claim",
                  [&popup] { popup.GetFreeOffLineAward(1); })
        .Object()
        .Find("txt_Claim")
        ->AddComponent<Localization>()
        .LangKey = "Claim";
    engine::Button& video =
        ButtonNode(plane, "btn_videoOff_Line", {220.0f, -270.0f}, PriceSize, "Sprites/UI/btn_orange");
    video.AddListener([&popup] { popup.OnClickOffLineVideo(); });
    popup.btn_videoOff_Line = &video;
    popup.txt_videoAwardNum =
        &CaptionNode(video.Object(), "txt_videoAwardNum", {0.0f, 6.0f}, {280.0f, 80.0f}, 44.0f);
    video.Object().SetActive(false);
    return panel;
}

GameObject& BuildNulockSheep(GameObject& menuCanvas, UIPopupManage& popup) {
    constexpr Vec2 planeSize{780.0f, 820.0f};
    GameObject& panel = PanelNode(menuCanvas, "NulockSheep", planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    popup.txt_unlockTitle = &TitleRibbon(plane, "txt_unlockTitle", planeSize.y);
    ImageNode(plane, "img_glow", {0.0f, 110.0f}, {300.0f, 300.0f}, "Effects/coin_burst");
    popup.img_sheep =
        &ImageNode(plane, "img_sheep", {0.0f, 110.0f}, {260.0f, 260.0f}, "Sprites/Sheep/sheep2");
    popup.txt_info = &TextNode(plane, "txt_info", {0.0f, -110.0f}, {700.0f, 90.0f}, 46.0f);
    popup.txt_info->SetBold(true);
    engine::Button& ok = CaptionButton(plane, "btn_CloseUnlockSheep", {0.0f, -280.0f}, "txt_ok",
                                       [&popup] { popup.CloseUnlockSheep(); });
    popup.txt_ok = ok.Object().Find("txt_ok")->GetComponent<engine::Text>();
    return panel;
}

GameObject& BuildGoodComment(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{860.0f, 760.0f};
    GameObject& panel = PanelNode(menuCanvas, "GoodComment", planeSize, "Sprites/UI/panel_medium");
    GameObject& plane = PlaneOf(panel);
    auto& comment = panel.AddComponent<GoodComment>();
    comment.plane = &plane;
    comment.txt_title = &TitleRibbon(plane, "txt_title", planeSize.y);
    comment.txt_like = &TextNode(plane, "txt_like", {0.0f, 180.0f}, {760.0f, 90.0f}, 46.0f);
    comment.txt_like->SetBold(true);
    comment.box = &Node(plane, "box", {0.0f, 20.0f}, {700.0f, 130.0f});
    for (int star = 1; star <= 5; ++star) {
        engine::Button& toggle =
            ButtonNode(*comment.box, "tog_types", {130.0f * static_cast<float>(star - 3), 0.0f},
                       {116.0f, 116.0f}, "Sprites/Genius/star_lock");
        comment.tog_types.push_back(&toggle);
        comment.img_light.push_back(&ImageNode(toggle.Object(), "img_light", {0.0f, 0.0f}, {116.0f, 116.0f},
                                               "Sprites/Genius/star_unlock")
                                         .Object());
        toggle.AddListener([&comment, star] { comment.OnClickStar(star); });
    }
    engine::Button& later = CaptionButton(
        plane, "btn_Close", {-190.0f, -230.0f}, "txt_later", [&comment] { comment.OnClickClose(); },
        "Sprites/UI/btn_blue");
    comment.txt_later = later.Object().Find("txt_later")->GetComponent<engine::Text>();
    engine::Button& now =
        CaptionButton(plane, "btn_Ok", {190.0f, -230.0f}, "txt_now", [&comment] { comment.OnClickOk(); });
    comment.txt_now = now.Object().Find("txt_now")->GetComponent<engine::Text>();
    return panel;
}

// A settings line: its icon, its caption and the control on the right.
engine::Text& SettingLine(GameObject& plane, float y, const std::string& icon, const std::string& caption) {
    ImageNode(plane, "img_icon", {-300.0f, y}, {96.0f, 96.0f}, icon);
    engine::Text& label = TextNode(plane, caption, {-60.0f, y}, {320.0f, 80.0f}, 48.0f);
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
    CaptionNode(button.Object(), "txt_name", {-20.0f, 6.0f}, {300.0f, 80.0f}, 48.0f).SetText(caption);
    ImageNode(button.Object(), "img_ok", {170.0f, 4.0f}, {70.0f, 70.0f}, "Sprites/UI/check");
    button.AddListener(std::move(handler));
    return button;
}

void BuildLanguagePlane(GameObject& settings, Setting& setting) {
    constexpr Vec2 planeSize{760.0f, 560.0f};
    GameObject& panel = PanelNode(settings, "LanguagePlane", planeSize, "Sprites/UI/panel_small");
    setting.LanguagePlane = &panel;
    GameObject& plane = PlaneOf(panel);
    setting.txt_languageTitle = &TitleRibbon(plane, "txt_languageTitle", planeSize.y);
    CloseButton(plane, "btn_CloseLanguage", planeSize).AddListener([&setting] { setting.CloseLanguage(); });
    setting.btn_Chinese =
        &LanguageButton(plane, "btn_Chinese", 40.0f, "中文", [&setting] { setting.OnClickChinese(); });
    setting.btn_English =
        &LanguageButton(plane, "btn_English", -130.0f, "English", [&setting] { setting.OnClickEnglish(); });
}

GameObject& BuildSetting(GameObject& menuCanvas) {
    constexpr Vec2 planeSize{860.0f, 900.0f};
    GameObject& panel = PanelNode(menuCanvas, "Setting", planeSize, "Sprites/UI/panel_large");
    GameObject& plane = PlaneOf(panel);
    auto& setting = panel.AddComponent<Setting>();
    setting.txt_title = &TitleRibbon(plane, "txt_title", planeSize.y);
    CloseButton(plane, "btn_SettingClose", planeSize).AddListener([&setting] {
        setting.OnClickSettingClose();
    });
    setting.txt_bgInfo = &SettingLine(plane, 220.0f, "Sprites/UI/icon_music", "txt_bgInfo");
    setting.Sound_BG = &SwitchNode(plane, "Sound_BG", 220.0f, [&setting] { setting.OnBgValueChanged(); });
    setting.txt_effectInfo = &SettingLine(plane, 60.0f, "Sprites/UI/icon_effects", "txt_effectInfo");
    setting.Sound_Effect =
        &SwitchNode(plane, "Sound_Effect", 60.0f, [&setting] { setting.OnEffectValueChanged(); });
    ImageNode(plane, "img_icon", {-300.0f, -100.0f}, {96.0f, 96.0f}, "Sprites/UI/icon_language");
    engine::Button& language = CaptionButton(
        plane, "btn_Language", {100.0f, -100.0f}, "txt_language", [&setting] { setting.OnClickLanguage(); },
        "Sprites/UI/btn_blue");
    setting.txt_language = language.Object().Find("txt_language")->GetComponent<engine::Text>();
    setting.txt_language->Object().AddComponent<Localization>().LangKey = "Language";
    setting.txt_version = &TextNode(plane, "txt_version", {0.0f, -360.0f}, {600.0f, 50.0f}, 32.0f);
    BuildLanguagePlane(panel, setting);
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
    auto& popup = ViewOf<UIPopupManage>(menuCanvas, nullptr);
    popup.UpgradePlane = &BuildUpgradePlane(menuCanvas);
    popup.Sell_Uprgade = &BuildSellUprgade(menuCanvas);
    popup.Off_LineAward = &BuildOffLineAward(menuCanvas, popup);
    popup.NulockSheep = &BuildNulockSheep(menuCanvas, popup);
    popup.GoodComment = &BuildGoodComment(menuCanvas);
    ViewOf<UITop>(menuCanvas, "UITop").Setting = &BuildSetting(menuCanvas);
}
