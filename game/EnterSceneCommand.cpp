#include "game/EnterSceneCommand.h"

#include "bus/Consts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "farm/Spawner.h"
#include "meta/UIGenius.h"
#include "meta/UISignIn.h"
#include "ui/MenuCanvas.h"
#include "ui/UIGuide.h"
#include "ui/UIPopupManager.h"
#include "ui/UITop.h"

#include <stdexcept>

namespace {

template <class T> T& ViewOn(engine::GameObject* object, const char* path) {
    if (object == nullptr)
        throw std::runtime_error(std::string("farm scene: no object \"") + path + "\"");
    T* view = object->GetComponent<T>();
    if (view == nullptr)
        throw std::runtime_error(std::string("farm scene: \"") + path + "\" carries no view of its kind");
    return *view;
}

} // namespace

void EnterSceneCommand::Execute(const SceneArgs& scene) {
    if (scene.SceneIndex != Consts::FarmScene)
        return;
    engine::GameObject* canvas = engine::World::Get().FindRoot("MenuCanvas");
    auto child = [&](const char* name) { return canvas ? canvas->Find(name) : nullptr; };
    RegisterView(&ViewOn<MenuCanvas>(canvas, "MenuCanvas"));
    RegisterView(&ViewOn<UIPopupManager>(canvas, "MenuCanvas"));
    RegisterView(&ViewOn<UITop>(child("UITop"), "MenuCanvas/UITop"));
    RegisterView(&ViewOn<Spawner>(child("UIBG"), "MenuCanvas/UIBG"));
    RegisterView(&ViewOn<UISignIn>(child("UISignIn"), "MenuCanvas/UISignIn"));
    RegisterView(&ViewOn<UIGenius>(child("UIGenius"), "MenuCanvas/UIGenius"));
    RegisterView(&ViewOn<UIGuide>(child("UIGuide"), "MenuCanvas/UIGuide"));
}
