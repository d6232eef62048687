#include "bus/Consts.h"
#include "bus/KeptNames.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "farm/Area.h"
#include "farm/GetPage.h"
#include "farm/GetWoolTips.h"
#include "farm/SellPage.h"
#include "farm/Sheep.h"
#include "farm/Spawner.h"
#include "farm/TipsEffect.h"
#include "farm/Truck.h"
#include "scenes/LayoutParts.h"
#include "scenes/Layouts.h"
#include "scenes/Rigs.h"
#include "services/Localization.h"
#include "ui/MenuCanvas.h"

#include <memory>
#include <stdexcept>
#include <string>

// The farm in canvas units (1080 x 1920, origin at the centre, Y up): under the top bar the sky, the
// warehouse, the road and the coin counter; below them the scrolling stack of pastures with their
// machines and the conveyor at the left edge. On a screen taller than 9:16 the header keeps to the top
// edge and the pastures fill the extra height.
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* AreaTemplate = "Farm/Area";
constexpr const char* MachineTemplate = "Farm/Machine";
constexpr engine::Color Invisible{255, 255, 255, 0};
// The farm's lettering, a shade warmer than the menu panels'.
constexpr engine::Color Ink{70, 52, 36, 255};
constexpr engine::Color Cream{255, 248, 225, 255};
// The lettering on the tan plates, the locked cover and the pasture's sign (#D08F52 to #E9B27A): dark
// enough for 5:1 and more.
constexpr engine::Color CoverInk{58, 36, 20, 255};
constexpr engine::Color CoverLevel{92, 18, 4, 255};
// The grass of the pastures' rims, showing between the bands and past the ends of the stack.
constexpr engine::Color Meadow{84, 168, 63, 255};

// The scroll view's viewport spans from just under the road (canvas Y 560 on a 9:16 screen) down to the
// bottom edge.
constexpr float ViewportTop = 560.0f;
constexpr float ViewportWidth = 1080.0f;
// Pasture bands sit this far below the content's origin, so that the band the farm scrolls to when a
// pasture opens shows whole at the top of the viewport.
constexpr float BandOffset = -160.0f;
// The sky's picture covers the header from the top edge of the screen down to the pastures.
constexpr Vec2 SkySize{1080.0f, 900.0f};
constexpr float SkyY = 510.0f;
// The locked pasture's lines: the title "Sheepcote 2:" centred inside the plaque's inner frame, and the
// level to reach at LevelX with the words around it.
constexpr float TitleY = 74.0f;
constexpr float LevelX = -25.0f;
// The conveyor runs up the left edge; each belt segment is drawn down from just above its origin.
constexpr float ConveyorX = -495.0f;
constexpr float MachineX = -380.0f;
// How far above and below its band a pasture's flock, coin offers, floating amounts and star flights
// may reach; past that the pasture is not drawn at all.
constexpr float PastureReach = 300.0f;

// The root of an object template: a named rectangle of that size.
std::unique_ptr<GameObject> TemplateRoot(const std::string& name, Vec2 size) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<engine::RectTransform>(size);
    return root;
}

std::unique_ptr<GameObject> BuildSheep() {
    auto root = TemplateRoot("Sheep", {140.0f, 110.0f});
    AddBackdrop(*root, Invisible);
    auto& sheep = root->AddComponent<Sheep>();
    sheep.img_shadow =
        &ImageNode(*root, "Shadow", {0.0f, -45.0f}, {120.0f, 30.0f}, "Sprites/Farm/shadow").Object();
    sheep.img_halo = &ImageNode(*root, "Halo", {0.0f, 0.0f}, {180.0f, 150.0f}, "Sprites/Farm/halo").Object();
    GameObject& body = Node(*root, "Body", {0.0f, -40.0f}, {140.0f, 110.0f});
    sheep.Skeleton = &body.AddComponent<engine::SkeletonAnimation>();
    sheep.Skeleton->SetRig(SheepRig());
    sheep.img_coins =
        &ImageNode(*root, "img_coins", {0.0f, 95.0f}, {64.0f, 64.0f}, "Sprites/UI/coins").Object();
    sheep.img_coins->SetActive(false);
    return root;
}

std::unique_ptr<GameObject> BuildWool() {
    auto root = TemplateRoot("Wool", {56.0f, 44.0f});
    root->AddComponent<engine::Image>();
    return root;
}

std::unique_ptr<GameObject> BuildTruck() {
    auto root = TemplateRoot("Truck", {300.0f, 150.0f});
    root->SetTag("Truck");
    AddBackdrop(*root, Invisible);
    root->AddComponent<Truck>();
    GameObject& body = Node(*root, "Body", {0.0f, -60.0f}, {300.0f, 150.0f});
    body.AddComponent<engine::SkeletonAnimation>().SetRig(TruckRig());
    return root;
}

std::unique_ptr<GameObject> BuildWoolTips() {
    auto root = TemplateRoot("GetWoolTips", {240.0f, 64.0f});
    auto& tips = root->AddComponent<GetWoolTips>();
    tips.img_icon = &ImageNode(*root, "img_icon", {-70.0f, 0.0f}, {52.0f, 52.0f}, "");
    tips.txt_num = &TextNode(*root, "txt_Num", {40.0f, 0.0f}, {170.0f, 60.0f}, "", 44.0f, Cream);
    tips.txt_num->SetOutline(Ink);
    tips.txt_num->SetAlign(engine::TextAlign::Left);
    return root;
}

std::unique_ptr<GameObject> BuildMachine() {
    auto root = TemplateRoot("Machine", {170.0f, 210.0f});
    GameObject& body = Node(*root, "Body", {0.0f, -80.0f}, {170.0f, 210.0f});
    body.AddComponent<engine::SkeletonAnimation>().SetRig(MachineRig());
    return root;
}

void BuildUpgradeButton(GameObject& parent, Area& area) {
    engine::Button& button =
        ButtonNode(parent, "btn_upgrade", {400.0f, 200.0f}, {210.0f, 96.0f}, "Sprites/UI/btn_upgrade");
    AddPulse(button.Object());
    area.btn_upgrade = &button;
    area.txt_upgrade =
        &TextNode(button.Object(), "txt_upgrade", {0.0f, 4.0f}, {190.0f, 70.0f}, "", 40.0f, Cream);
    area.txt_upgrade->SetOutline({120, 70, 20, 255});
    area.txt_upgrade->Object().AddComponent<Localization>();
    area.img_upgrade =
        &ImageNode(button.Object(), "img_upgrade", {90.0f, 40.0f}, {40.0f, 40.0f}, "Sprites/UI/badge")
             .Object();
    button.AddListener([&area] { area.OnClickUpgrade(); });
}

void BuildOpenPasture(GameObject& root, Area& area) {
    GameObject& other = Node(root, "other", {0.0f, 0.0f}, {1080.0f, 600.0f});
    area.Other = &other;
    ImageNode(other, "img_sign", {-300.0f, 240.0f}, {330.0f, 80.0f}, "Sprites/Farm/sign");
    area.txt_phases = &TextNode(other, "txt_phases", {-420.0f, 240.0f}, {60.0f, 60.0f}, "", 42.0f, CoverInk);
    area.txt_phases->SetBold(true);
    area.txt_name = &TextNode(other, "txt_name", {-280.0f, 240.0f}, {210.0f, 60.0f}, "", 36.0f, CoverInk);
    area.txt_name->SetShrinkToFit(true);
    area.txt_name->Object().AddComponent<Localization>();
    area.img_wool = &ImageNode(other, "img_wool", {80.0f, 240.0f}, {52.0f, 52.0f}, "");
    area.txt_speed = &TextNode(other, "txt_speed", {190.0f, 240.0f}, {160.0f, 60.0f}, "", 36.0f, Cream);
    area.txt_speed->SetOutline(Ink);
    area.txt_speed->SetAlign(engine::TextAlign::Left);
    BuildUpgradeButton(other, area);
    for (int i = 0; i < 3; ++i) {
        const float x = 340.0f + 60.0f * static_cast<float>(i);
        area.Stars.push_back(
            &ImageNode(other, "stars", {x, 130.0f}, {44.0f, 44.0f}, "Sprites/Genius/star_unlock").Object());
    }
    area.ActivityArea = &other.CreateChild("ActivityArea");
    area.ActivityArea->SetLocalPosition({0.0f, -60.0f, 0.0f});
    area.WoolEffect = &other.CreateChild("WoolEffect");
    area.WoolEffect->SetLocalPosition({-200.0f, 110.0f, 0.0f});
}

// "Reach 10 to unlock": the words keep to the level's edges however many figures it has.
void BuildLockedLevel(GameObject& mask, Area& area) {
    area.txt_reach = &TextNode(mask, "txt_reach", {LevelX, 10.0f}, {240.0f, 60.0f}, "", 40.0f, CoverInk);
    area.txt_reach->SetAlign(engine::TextAlign::Right);
    area.txt_level = &TextNode(mask, "txt_level", {LevelX, 10.0f}, {120.0f, 60.0f}, "", 44.0f, CoverLevel);
    area.txt_level->SetBold(true);
    area.txt_lockInfo =
        &TextNode(mask, "txt_lockInfo", {LevelX, 10.0f}, {260.0f, 60.0f}, "", 40.0f, CoverInk);
    area.txt_lockInfo->SetAlign(engine::TextAlign::Left);
    area.txt_level->Object().AddComponent<FlankedNumber>(*area.txt_reach, *area.txt_lockInfo);
}

void BuildLockedPasture(GameObject& root, Area& area) {
    GameObject& mask = Node(root, "mask", {0.0f, 0.0f}, {1080.0f, 600.0f});
    AddImage(mask, "Sprites/Farm/lock_cover");
    area.Mask = &mask;
    area.txt_area = &TextNode(mask, "txt_area", {0.0f, TitleY}, {500.0f, 70.0f}, "", 52.0f, CoverInk);
    area.txt_area->SetShrinkToFit(true);
    BuildLockedLevel(mask, area);
    // The free opening of the next pasture: its sheep and what the button does, "Open now".
    engine::Button& unlock =
        ButtonNode(mask, "VideoUnlock", {0.0f, -130.0f}, {400.0f, 110.0f}, "Sprites/UI/btn_orange");
    area.VideoUnlock = &unlock.Object();
    ImageNode(unlock.Object(), "img_icon", {-135.0f, 0.0f}, {96.0f, 96.0f}, "");
    engine::Text& caption =
        TextNode(unlock.Object(), "txt_open", {50.0f, 4.0f}, {260.0f, 70.0f}, "", 44.0f, Cream);
    caption.SetOutline(Ink);
    caption.SetBold(true);
    caption.SetShrinkToFit(true);
    unlock.AddListener([&area] { area.OnClickUnlock(); });
}

std::unique_ptr<GameObject> BuildPasture() {
    auto root = TemplateRoot("Area", {1080.0f, 600.0f});
    root->AddComponent<engine::DrawBounds>(Vec2{1080.0f, 600.0f + 2.0f * PastureReach});
    auto& area = root->AddComponent<Area>();
    // The fence is drawn into the lawn's picture, and the lawn lies on the meadow of the scroll view.
    area.img_lawn = &ImageNode(*root, "img_Lawn", {0.0f, 0.0f}, {1080.0f, 600.0f}, "Sprites/lawn0");
    area.img_lawn->SetOverlay({"Sprites/rail"});
    area.img_lawn->SetBacking(Meadow);
    BuildOpenPasture(*root, area);
    BuildLockedPasture(*root, area);
    return root;
}

std::unique_ptr<GameObject> BuildImageTemplate(const std::string& name, Vec2 size,
                                               const std::string& sprite) {
    auto root = TemplateRoot(name, size);
    AddImage(*root, sprite);
    return root;
}

std::unique_ptr<GameObject> BuildVideoTips() {
    auto root = BuildImageTemplate("videoTips", {620.0f, 120.0f}, "Sprites/UI/ribbon");
    TextNode(*root, "txt_info", {0.0f, 0.0f}, {560.0f, 80.0f}, "", 44.0f, Cream).SetOutline(Ink);
    return root;
}

std::unique_ptr<GameObject> BuildTips() {
    auto root = BuildImageTemplate("Tips", {640.0f, 110.0f}, "Sprites/UI/ribbon");
    auto& tips = root->AddComponent<TipsEffect>();
    tips.txt_tipsInfo = &TextNode(*root, "txt_tipsInfo", {-30.0f, 0.0f}, {520.0f, 80.0f}, "", 42.0f, Cream);
    tips.txt_tipsInfo->SetOutline(Ink);
    tips.ResItem = &ImageNode(*root, "resItem", {260.0f, 0.0f}, {60.0f, 60.0f}, "UI/img_coin").Object();
    return root;
}

std::unique_ptr<GameObject> BuildFinger() {
    auto root = TemplateRoot("Finger", {10.0f, 10.0f});
    ImageNode(*root, "img_finger", {40.0f, -60.0f}, {110.0f, 130.0f}, "Sprites/UI/finger");
    return root;
}

void RegisterTemplates() {
    engine::Resources::RegisterTemplate("Sheep", BuildSheep);
    engine::Resources::RegisterTemplate("Wool", BuildWool);
    engine::Resources::RegisterTemplate("Truck", BuildTruck);
    engine::Resources::RegisterTemplate("GetWoolTips", BuildWoolTips);
    engine::Resources::RegisterTemplate(AreaTemplate, BuildPasture);
    engine::Resources::RegisterTemplate(MachineTemplate, BuildMachine);
    engine::Resources::RegisterTemplate("Effects/UITips/StarFly", [] {
        return BuildImageTemplate("StarFly", {80.0f, 80.0f}, "Effects/star_flight");
    });
    engine::Resources::RegisterTemplate(MenuCanvas::GoldFlyPre, [] {
        return BuildImageTemplate("GoldFlyPre", {64.0f, 64.0f}, "UI/img_coin");
    });
    engine::Resources::RegisterTemplate(MenuCanvas::GeniusFlyPre, [] {
        return BuildImageTemplate("GeniusFlyPre", {64.0f, 64.0f}, "UI/img_gem");
    });
    engine::Resources::RegisterTemplate(MenuCanvas::VideoTipsPre, BuildVideoTips);
    engine::Resources::RegisterTemplate(MenuCanvas::TipsPre, BuildTips);
    engine::Resources::RegisterTemplate(MenuCanvas::FingerPre, BuildFinger);
}

const engine::Template& TemplateAt(const char* path) {
    const engine::Template* found = engine::Resources::LoadTemplate(path);
    if (found == nullptr)
        throw std::runtime_error(std::string("farm layout: no template \"") + path + "\"");
    return *found;
}

GetPage& BuildConveyor(GameObject& content) {
    GameObject& conveyor = content.CreateChild("GetPage");
    conveyor.SetLocalPosition({ConveyorX, BandOffset, 0.0f});
    auto& page = conveyor.AddComponent<GetPage>();
    for (std::size_t i = 0; i < page.CrawlerBelts.size(); ++i) {
        GameObject& belt = conveyor.CreateChild("CrawlerBelts");
        belt.SetLocalPosition({0.0f, i == 0 ? 0.0f : -GetPage::PosY, 0.0f});
        ImageNode(belt, "img_belt", {0.0f, GetPage::BeltDrawOffset}, {70.0f, GetPage::PosY},
                  "Sprites/Farm/belt");
        page.CrawlerBelts[i] = &belt;
        page.WoolGrids[i] = &belt.CreateChild("WoolGrids");
    }
    return page;
}

// A position in the header, which keeps to the top edge of the screen under the top bar.
Vec2 InHeader(Vec2 position) {
    return {position.x, position.y + HeaderLift()};
}

void BuildScrollView(GameObject& background, Spawner& spawner) {
    const float top = InHeader({0.0f, ViewportTop}).y;
    const float bottom = -VisibleCanvas().y / 2.0f;
    GameObject& view =
        Node(background, "ScrollView", {0.0f, (top + bottom) / 2.0f}, {ViewportWidth, top - bottom});
    // Content Y at which pasture 1's top edge meets the viewport's top edge.
    const float contentTop = (top - bottom) / 2.0f - BandOffset - Spawner::AreaHeight / 2.0f;
    GameObject& content = Node(view, "CollectRegion", {0.0f, contentTop}, {ViewportWidth, 0.0f});
    AddImage(view, "").SetColor(Meadow);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetTopPosition(contentTop);
    spawner.CollectRegion = content.GetComponent<engine::RectTransform>();
    spawner.AreaGroup = &content.CreateChild("AreaGroup");
    spawner.AreaGroup->SetLocalPosition({0.0f, BandOffset, 0.0f});
    spawner.GetPage = &BuildConveyor(content);
    spawner.MachineGroup = &content.CreateChild("MachineGroup");
    spawner.MachineGroup->SetLocalPosition({MachineX, BandOffset, 0.0f});
}

// The warehouse stands on the road's edge with its stock on a plate at its foot, clear of the picture;
// the truck drives behind both.
SellPage& BuildWarehouse(GameObject& background) {
    GameObject& node = Node(background, "SellPage", InHeader({-400.0f, 735.0f}), {250.0f, 190.0f});
    ImageNode(node, "img_warehouse", {0.0f, 10.0f}, {224.0f, 170.0f}, "Sprites/Farm/warehouse");
    auto& page = node.AddComponent<SellPage>();
    page.txt_level = &TextNode(node, "txt_level", {0.0f, 72.0f}, {200.0f, 44.0f}, "", 34.0f, Cream);
    page.txt_level->SetOutline(Ink);
    ImageNode(node, "img_stockPlate", {0.0f, -101.0f}, {230.0f, 50.0f}, "Sprites/UI/notice");
    ImageNode(node, "img_stock", {-82.0f, -101.0f}, {40.0f, 40.0f}, "Sprites/NewUI/Wool0");
    page.txt_woolNum = &TextNode(node, "txt_woolNum", {22.0f, -101.0f}, {160.0f, 44.0f}, "", 34.0f, Cream);
    page.txt_woolNum->SetOutline(Ink);
    page.txt_woolNum->SetAlign(engine::TextAlign::Left);
    page.txt_woolNum->SetShrinkToFit(true);
    engine::Button& upgrade =
        ButtonNode(node, "btn_upgrade", {200.0f, 40.0f}, {130.0f, 70.0f}, "Sprites/UI/btn_arrow");
    AddPulse(upgrade.Object());
    page.btn_upgrade = &upgrade;
    page.img_upgrade =
        &ImageNode(upgrade.Object(), "img_upgrade", {55.0f, 28.0f}, {36.0f, 36.0f}, "Sprites/UI/badge")
             .Object();
    upgrade.AddListener([&page] { page.OnClickUpgradeMachine(); });
    engine::Button& speedUp =
        ButtonNode(node, "btn_SpeedUp", {200.0f, -40.0f}, {76.0f, 76.0f}, "Sprites/UI/icon_speedup");
    speedUp.AddListener([&page] { page.OnClickSpeedUp(); });
    return page;
}

void BuildFarmBackground(GameObject& background, Spawner& spawner) {
    ImageNode(background, "img_sky", {0.0f, SkyY + TopMargin()}, SkySize, "Sprites/Farm/sky");
    BuildScrollView(background, spawner);
    ImageNode(background, "img_road", InHeader({0.0f, 595.0f}), {1080.0f, 90.0f}, "Sprites/Farm/road");
    // The truck drives on the road, behind the warehouse's counter and buttons.
    spawner.TruckStartPos = &background.CreateChild("TruckStartPos");
    const Vec2 truckStart = InHeader({-560.0f, 620.0f});
    spawner.TruckStartPos->SetLocalPosition({truckStart.x, truckStart.y, 0.0f});
    spawner.SellPage = &BuildWarehouse(background);
    background.CreateChild("SheepGrid").SetTag("SheepGrid");
    spawner.EffectGrid = &background.CreateChild("EffectGrid");
    spawner.AreaPre = &TemplateAt(AreaTemplate);
    spawner.MachinePre = &TemplateAt(MachineTemplate);
    spawner.Wools.emplace_back(engine::Sprite{"Sprites/NewUI/Wool0"});
    for (int id = 1; id <= Consts::MaxAreaCount; ++id)
        spawner.Wools.emplace_back(engine::Sprite{"Sprites/NewUI/Wool" + std::to_string(id)});
    spawner.CoinsSprite = engine::Sprite{"Sprites/UI/coins"};
}

void BuildCoinCounter(GameObject& menuCanvas, MenuCanvas& canvas) {
    GameObject& bar = Node(menuCanvas, "CoinBar", InHeader({270.0f, 770.0f}), {330.0f, 84.0f});
    AddImage(bar, "Sprites/UI/counter");
    canvas.CoinIcon =
        &ImageNode(bar, "coinIcon", {-130.0f, 0.0f}, {72.0f, 72.0f}, "Sprites/UI/coins").Object();
    canvas.txt_coin = &TextNode(bar, "txt_coin", {30.0f, 0.0f}, {230.0f, 64.0f}, "", 44.0f, Cream);
    canvas.txt_coin->SetOutline(Ink);
    canvas.EffectGrid = &menuCanvas.CreateChild(KeptNames::EffectGridName);
    canvas.VideoTipsEffect = &menuCanvas.CreateChild("videoTips_Effect");
}

} // namespace

void BuildFarmLayout(GameObject& menuCanvas) {
    RegisterTemplates();
    GameObject* background = menuCanvas.Find("UIBG");
    Spawner* spawner = background ? background->GetComponent<Spawner>() : nullptr;
    MenuCanvas* canvas = menuCanvas.GetComponent<MenuCanvas>();
    if (spawner == nullptr || canvas == nullptr)
        throw std::runtime_error(
            "farm layout: the menu canvas needs its view and a \"UIBG\" with the farm view");
    BuildFarmBackground(*background, *spawner);
    BuildCoinCounter(menuCanvas, *canvas);
}
