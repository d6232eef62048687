#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/UIGenius.h"
#include "scenes/LayoutParts.h"
#include "scenes/Layouts.h"

#include <string>

// The talent panel in canvas units: a tall board with the two chains of five side by side, each talent's
// icon with its stars to the right and the links between the icons, and the detail panel at the foot
// with the selected talent's large icon, its description and the buy button.
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 BoardSize{960.0f, 1600.0f};
constexpr float TitleY = 692.0f;
constexpr Vec2 ClosePosition{430.0f, 745.0f};
constexpr Vec2 GemsPosition{-290.0f, 575.0f};
constexpr float ChainX[2] = {-344.0f, 136.0f};
constexpr float FirstCellY = 455.0f;
constexpr float CellPitch = 193.0f;
constexpr Vec2 CellSize{130.0f, 130.0f};
constexpr float StarsOffset = 180.0f;
constexpr Vec2 DetailPosition{0.0f, -600.0f};
constexpr Vec2 DetailSize{900.0f, 340.0f};

const std::string Genius = "Sprites/Genius/";

// Five empty stars in a row, `pitch` apart.
void BuildStars(GameObject& owner, Vec2 position, float size, float pitch) {
    GameObject& stars = Node(owner, "stars", position, {pitch * 5.0f, size});
    for (int star = 0; star < UIGenius::MaxLevel; ++star)
        ImageNode(stars, "star", {pitch * static_cast<float>(star - 2), 0.0f}, {size, size},
                  Genius + "star_lock");
}

GameObject& BuildCell(GameObject& board, UIGenius& genius, int id) {
    const int chain = id / 5;
    const int place = id % 5;
    const Vec2 position{ChainX[chain], FirstCellY - CellPitch * static_cast<float>(place)};
    engine::Button& cell = ButtonNode(board, "Genius", position, CellSize,
                                      Genius + (place == 0 ? "Genius_1_" : "Genius_0_") + std::to_string(id));
    cell.AddListener([&genius, id] { genius.OnClickGenius(id); });
    GameObject& pitchOn = Node(cell.Object(), "img_pitchOn", {0.0f, 0.0f}, {150.0f, 150.0f});
    AddPanelFrame(pitchOn, {150.0f, 150.0f}, 8.0f);
    pitchOn.SetActive(false);
    ImageNode(cell.Object(), "img_tips", {56.0f, 56.0f}, {48.0f, 48.0f}, "Effects/sparkle")
        .Object()
        .SetActive(false);
    BuildStars(cell.Object(), {StarsOffset, 0.0f}, 34.0f, 38.0f);
    if (place < 4)
        genius.img_indicate[static_cast<std::size_t>(id)] =
            &ImageNode(cell.Object(), "img_indicate", {0.0f, -CellPitch / 2.0f},
                       {28.0f, CellPitch - CellSize.y}, Genius + "indicate0");
    return cell.Object();
}

void BuildGemCounter(GameObject& board, UIGenius& genius) {
    GameObject& counter =
        ImageNode(board, "img_gems", GemsPosition, {300.0f, 76.0f}, "Sprites/UI/counter").Object();
    ImageNode(counter, "img_gem", {-112.0f, 0.0f}, {64.0f, 64.0f}, "UI/img_gem");
    genius.txt_coins =
        &TextNode(counter, "txt_coins", {30.0f, 0.0f}, {200.0f, 60.0f}, "0", 40.0f, PanelColors::Purple);
    genius.txt_coins->SetBold(true);
}

void BuildBuyButton(GameObject& detail, UIGenius& genius) {
    genius.btn_upgrade = &ButtonNode(detail, KeptNames::TalentUpgradeButtonName, {110.0f, -85.0f},
                                     {300.0f, 110.0f}, KeptNames::LockedUpgradeButtonSprite);
    GameObject& button = genius.btn_upgrade->Object();
    CaptionText(button, KeptNames::TalentUpgradeCaptionName, {0.0f, 20.0f}, {260.0f, 50.0f}, "", 38.0f);
    GameObject& price = Node(button, "pricePlane", {0.0f, -24.0f}, {200.0f, 46.0f});
    // The price starts just right of its gem, so that the two read as one.
    ImageNode(price, "img_gem", {-28.0f, 0.0f}, {40.0f, 40.0f}, "UI/img_gem");
    genius.txt_price = &OutlinedText(price, "txt_price", {58.0f, 0.0f}, {120.0f, 46.0f}, "", 34.0f);
    genius.txt_price->SetAlign(engine::TextAlign::Left);
}

void BuildDetail(GameObject& board, UIGenius& genius) {
    GameObject& detail = ImageNode(board, KeptNames::TalentUpgradePanelName, DetailPosition, DetailSize,
                                   "Sprites/UI/panel_inset")
                             .Object();
    genius.UpgradePanel = &detail;
    GameObject& icon =
        ImageNode(detail, "Genius", {-330.0f, 25.0f}, {170.0f, 170.0f}, Genius + "Genius_1_0").Object();
    BuildStars(icon, {0.0f, -115.0f}, 36.0f, 40.0f);
    genius.Genius[UIGenius::DetailIcon] = &icon;
    genius.txt_upgradeInfo = &TextNode(detail, KeptNames::TalentUpgradeInfoName, {110.0f, 112.0f},
                                       {600.0f, 100.0f}, "", 36.0f, PanelColors::Ink);
    genius.txt_info =
        &TextNode(detail, "txt_info", {110.0f, 34.0f}, {600.0f, 56.0f}, "", 40.0f, PanelColors::Purple);
    genius.txt_info->SetBold(true);
    BuildBuyButton(detail, genius);
    detail.SetActive(false);
}

} // namespace

void BuildGeniusLayout(GameObject& menuCanvas) {
    GameObject& panel = *menuCanvas.Find("UIGenius");
    auto& genius = *panel.GetComponent<UIGenius>();
    GameObject& board = AddBoard(panel, BoardSize);
    genius.txt_title = &CaptionText(board, "txt_title", {0.0f, TitleY}, {600.0f, 80.0f}, "", 60.0f);
    CloseButton(board, "btn_Hide", ClosePosition).AddListener([&genius] { genius.Hide(); });
    BuildGemCounter(board, genius);
    for (int id = 0; id < UIGenius::GeniusCount; ++id)
        genius.Genius[static_cast<std::size_t>(id)] = &BuildCell(board, genius, id);
    BuildDetail(board, genius);
    panel.SetActive(false);
}
