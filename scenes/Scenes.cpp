#include "scenes/Scenes.h"

#include "bus/Consts.h"
#include "clock/Timer.h"
#include "data/StaticData.h"
#include "data/TableCheck.h"
#include "economy/SaveCheck.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "farm/ObjectPool.h"
#include "farm/Spawner.h"
#include "meta/UIGenius.h"
#include "meta/UISignIn.h"
#include "scenes/Layouts.h"
#include "services/Sound.h"
#include "ui/MenuCanvas.h"
#include "ui/UIGuide.h"
#include "ui/UIPopupManager.h"
#include "ui/UITop.h"

#include <memory>

namespace {

constexpr int StartScene = 0;
// The menu canvas is laid out in canvas units; a hundred of them make one world unit.
constexpr float CanvasScale = 0.01f;

} // namespace

// The game root and the five singletons, each on its own object below the root so that all of them
// survive the change to the farm scene with it. The tables are checked before they load, the save once
// they have loaded (its level ranges come from them).
void BuildStartScene(const GameRootSetup& addGameRoot) {
    auto root = std::make_unique<engine::GameObject>("Game");
    addGameRoot(*root);
    root->CreateChild("ObjectPool").AddComponent<ObjectPool>();
    root->CreateChild("Sound").AddComponent<Sound>().ResourceDir = "Audio";
    root->CreateChild("TableCheck").AddComponent<TableCheck>();
    root->CreateChild("StaticData").AddComponent<StaticData>();
    root->CreateChild("SaveCheck").AddComponent<SaveCheck>();
    root->CreateChild("Timer").AddComponent<Timer>();
    root->CreateChild("Wallet").AddComponent<Wallet>();
    engine::World::Get().AddRoot(std::move(root));
}

// The menu canvas with its areas, drawn in child order: the farm at the back, then the top bar, the
// popup panels and the sign-in and talent panels (each panel comes to the front as it opens), and kept
// in front of them all the flying rewards and tips, the video notice and the guide.
void BuildFarmScene() {
    auto canvas = std::make_unique<engine::GameObject>("MenuCanvas");
    canvas->SetLocalScale({CanvasScale, CanvasScale, 1.0f});
    const MenuCanvas& menu = canvas->AddComponent<MenuCanvas>();
    canvas->AddComponent<UIPopupManager>();
    canvas->CreateChild("UIBG").AddComponent<Spawner>();
    canvas->CreateChild("UITop").AddComponent<UITop>();
    BuildFarmLayout(*canvas);
    BuildTopBarLayout(*canvas);
    BuildPopupLayout(*canvas);
    canvas->CreateChild("UISignIn").AddComponent<UISignIn>();
    canvas->CreateChild("UIGenius").AddComponent<UIGenius>();
    engine::GameObject& guide = canvas->CreateChild("UIGuide");
    guide.AddComponent<UIGuide>();
    BuildSignInLayout(*canvas);
    BuildGeniusLayout(*canvas);
    BuildGuideLayout(*canvas);
    for (engine::GameObject* layer : {menu.EffectGrid, menu.VideoTipsEffect, &guide}) {
        layer->SetKeptInFront(true);
        layer->BringToFront();
    }
    engine::World::Get().AddRoot(std::move(canvas));
}

void RegisterScenes(const GameRootSetup& addGameRoot) {
    engine::World::Get().RegisterScene(StartScene, [addGameRoot] { BuildStartScene(addGameRoot); });
    engine::World::Get().RegisterScene(Consts::FarmScene, BuildFarmScene);
}
