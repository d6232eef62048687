#include "scenes/LayoutParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr engine::Vec2 CloseSize{90.0f, 90.0f};
constexpr engine::Vec2 RibbonSize{640.0f, 140.0f};

} // namespace

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size) {
    engine::GameObject& node = parent.CreateChild(name);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    node.AddComponent<engine::RectTransform>(size);
    return node;
}

engine::Image& AddImage(engine::GameObject& object, const std::string& sprite) {
    return object.AddComponent<engine::Image>(engine::Sprite{sprite});
}

engine::Image& ImageNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size, const std::string& sprite) {
    return AddImage(Node(parent, name, position, size), sprite);
}

engine::Text& TextNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, float fontSize, engine::Color color) {
    auto& label = Node(parent, name, position, size).AddComponent<engine::Text>(text, fontSize);
    label.SetColor(color);
    return label;
}

engine::Text& OutlinedText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& text, float fontSize, engine::Color color) {
    engine::Text& label = TextNode(parent, name, position, size, text, fontSize, color);
    label.SetOutline(PanelColors::Ink);
    return label;
}

engine::Text& CaptionText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& text, float fontSize) {
    engine::Text& label = OutlinedText(parent, name, position, size, text, fontSize);
    label.SetBold(true);
    return label;
}

engine::Button& ButtonNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& sprite) {
    engine::Image& face = ImageNode(parent, name, position, size, sprite);
    face.SetRaycastTarget(true);
    return face.Object().AddComponent<engine::Button>();
}

CaptionedButton CaptionButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size, const std::string& sprite, const std::string& captionName,
                              const CaptionStyle& caption) {
    engine::Button& button = ButtonNode(parent, name, position, size, sprite);
    return {button, CaptionText(button.Object(), captionName, caption.m_Position, caption.m_Size, "",
                                caption.m_FontSize)};
}

engine::Button& CloseButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position) {
    return ButtonNode(parent, name, position, CloseSize, "Sprites/UI/btn_close");
}

engine::Text& TitleRibbon(engine::GameObject& plane, const std::string& labelName, float y,
                          const CaptionStyle& title) {
    engine::GameObject& ribbon =
        ImageNode(plane, "img_ribbon", {0.0f, y}, RibbonSize, "Sprites/UI/ribbon").Object();
    return CaptionText(ribbon, labelName, title.m_Position, title.m_Size, "", title.m_FontSize);
}

engine::Animator& AddPulse(engine::GameObject& object) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetPulseParameter("IsCanUprgade");
    return animator;
}

void AddBackdrop(engine::GameObject& object, engine::Color color) {
    auto& backdrop = object.AddComponent<engine::Image>();
    backdrop.SetColor(color);
    backdrop.SetRaycastTarget(true);
}

engine::GameObject& PopupNode(engine::GameObject& parent, const std::string& name, engine::Vec2 veilSize,
                              engine::Color veil, engine::Vec2 planeSize, const std::string& sprite) {
    engine::GameObject& panel = Node(parent, name, {0.0f, 0.0f}, veilSize);
    AddBackdrop(panel, veil);
    ImageNode(panel, "Plane", {0.0f, 0.0f}, planeSize, sprite);
    return panel;
}

engine::GameObject& PlaneOf(engine::GameObject& panel) {
    return *panel.Find("Plane");
}

engine::GameObject& AddBoard(engine::GameObject& panel, engine::Vec2 size) {
    panel.AddComponent<engine::RectTransform>(ScreenSize);
    AddBackdrop(panel, PanelColors::Shade);
    return ImageNode(panel, "Plane", {0.0f, 0.0f}, size, "Sprites/UI/panel_large").Object();
}

void AddPanelFrame(engine::GameObject& object, engine::Vec2 size, float thickness) {
    const float halfX = (size.x - thickness) / 2.0f;
    const float halfY = (size.y - thickness) / 2.0f;
    const engine::Vec2 across{size.x, thickness};
    const engine::Vec2 upright{thickness, size.y};
    for (const auto& [position, edge] :
         {std::pair{engine::Vec2{0.0f, halfY}, across}, std::pair{engine::Vec2{0.0f, -halfY}, across},
          std::pair{engine::Vec2{-halfX, 0.0f}, upright}, std::pair{engine::Vec2{halfX, 0.0f}, upright}})
        ImageNode(object, "edge", position, edge, "").SetColor(PanelColors::Gold);
}
