#include "scenes/PanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr engine::Vec2 ScreenSize{1080.0f, 1920.0f};

} // namespace

engine::GameObject& PanelNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size) {
    engine::GameObject& node = parent.CreateChild(name);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    node.AddComponent<engine::RectTransform>(size);
    return node;
}

engine::Image& PanelImage(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& sprite) {
    return PanelNode(parent, name, position, size).AddComponent<engine::Image>(engine::Sprite{sprite});
}

engine::Text& PanelText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Color color) {
    auto& label = PanelNode(parent, name, position, size).AddComponent<engine::Text>(text, fontSize);
    label.SetColor(color);
    return label;
}

engine::Button& PanelButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, const std::string& sprite) {
    engine::Image& face = PanelImage(parent, name, position, size, sprite);
    face.SetRaycastTarget(true);
    return face.Object().AddComponent<engine::Button>();
}

void AddPanelShade(engine::GameObject& panel) {
    panel.AddComponent<engine::RectTransform>(ScreenSize);
    auto& shade = panel.AddComponent<engine::Image>();
    shade.SetColor(PanelColors::Shade);
    shade.SetRaycastTarget(true);
}

void AddPanelFrame(engine::GameObject& object, engine::Vec2 size, float thickness) {
    const float halfX = (size.x - thickness) / 2.0f;
    const float halfY = (size.y - thickness) / 2.0f;
    const engine::Vec2 across{size.x, thickness};
    const engine::Vec2 upright{thickness, size.y};
    for (const auto& [position, edge] :
         {std::pair{engine::Vec2{0.0f, halfY}, across}, std::pair{engine::Vec2{0.0f, -halfY}, across},
          std::pair{engine::Vec2{-halfX, 0.0f}, upright}, std::pair{engine::Vec2{halfX, 0.0f}, upright}})
        PanelImage(object, "edge", position, edge, "").SetColor(PanelColors::Gold);
}
