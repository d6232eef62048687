#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// Building blocks of the menu panels, in canvas units: every part gets a rectangle of its size, and an
// image or a text label so that it is drawn.

// The menu layer's palette.
struct PanelColors {
    static constexpr engine::Color Ink{90, 61, 43, 255};
    static constexpr engine::Color Cream{255, 247, 230, 255};
    static constexpr engine::Color Gold{255, 210, 63, 255};
    static constexpr engine::Color Wood{156, 98, 54, 255};
    static constexpr engine::Color Purple{122, 75, 208, 255};
    static constexpr engine::Color Shade{30, 20, 10, 150};
};

// An empty part: a named rectangle at a local position.
engine::GameObject& PanelNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size);
engine::Image& PanelImage(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& sprite);
engine::Text& PanelText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Color color);
// A pressable control whose face is an image.
engine::Button& PanelButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, const std::string& sprite);
// The whole screen dimmed behind a panel; it takes the touches the panel does not, so nothing below
// the panel can be pressed while it is open.
void AddPanelShade(engine::GameObject& panel);
// A thin gold frame drawn around a rectangle of the given size.
void AddPanelFrame(engine::GameObject& object, engine::Vec2 size, float thickness);
