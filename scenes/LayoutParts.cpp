#include "scenes/LayoutParts.h"

#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITop.h"

#include <algorithm>
#include <utility>

namespace {

constexpr engine::Vec2 CloseSize{90.0f, 90.0f};
constexpr engine::Vec2 RibbonSize{640.0f, 140.0f};

// Moves a label sideways so that its edge on the given side (-1 left, +1 right) lies at `x`.
void PutEdgeAt(engine::Text& label, float x, float side) {
    engine::GameObject& object = label.Object();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const float halfWidth = rect ? rect->Size().x / 2.0f : 0.0f;
    engine::Vec3 position = object.LocalPosition();
    position.x = x - side * halfWidth;
    object.SetLocalPosition(position);
}

} // namespace

engine::Vec2 VisibleCanvas() {
    const engine::Platform& platform = engine::Platform::Get();
    return engine::Camera::VisibleCanvasSize(platform.ScreenWidth(), platform.ScreenHeight());
}

float TopMargin() {
    return (VisibleCanvas().y - engine::Camera::ReferenceHeight) / 2.0f;
}

float HeaderLift() {
    return std::max(0.0f, TopMargin() + UITop::TallScreenDrop);
}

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
    animator.SetPulseParameter(KeptNames::CanUpgradeParameter);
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
    panel.AddComponent<engine::RectTransform>(VisibleCanvas());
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

FlankedNumber::FlankedNumber(engine::Text& before, engine::Text& after) : m_Before(before), m_After(after) {}

void FlankedNumber::Update(float /*deltaTime*/) {
    const auto* number = Object().GetComponent<engine::Text>();
    if (number != nullptr && number->GetText().size() != m_Figures)
        Place(*number);
}

void FlankedNumber::Place(const engine::Text& number) {
    m_Figures = number.GetText().size();
    const float halfWidth = FigureWidth * number.FontSize() * static_cast<float>(m_Figures) / 2.0f;
    const float centre = Object().LocalPosition().x;
    PutEdgeAt(m_Before, centre - halfWidth, 1.0f);
    PutEdgeAt(m_After, centre + halfWidth, -1.0f);
}
