#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// Building blocks of the scene layouts, in canvas units (1080 x 1920, origin at the centre, Y up):
// every part gets a rectangle of its size, and an image or a text label so that it is drawn.

// The menu layer's palette.
struct PanelColors {
    static constexpr engine::Color Ink{90, 61, 43, 255};
    static constexpr engine::Color Cream{255, 247, 230, 255};
    static constexpr engine::Color Gold{255, 210, 63, 255};
    static constexpr engine::Color Wood{156, 98, 54, 255};
    static constexpr engine::Color Purple{106, 60, 192, 255};
    static constexpr engine::Color Shade{30, 20, 10, 150};
};

// The canvas area the screen shows when the scene is built: the reference canvas, or more of it in the
// direction the screen is longer. A window resized later keeps the layout it was built with.
engine::Vec2 VisibleCanvas();
// How far the visible canvas reaches above the reference canvas's top edge (0 at 9:16 and wider).
float TopMargin();
// How far what hangs under the top bar (the farm's header, the income readouts) sits above its place on
// a 9:16 screen: it keeps to the top edge, and below the bar wherever the bar drops to on a tall screen.
float HeaderLift();

// Where a caption sits on the part that carries it, and how large it is written.
struct CaptionStyle {
    engine::Vec2 m_Position;
    engine::Vec2 m_Size;
    float m_FontSize;
};

// A button and the caption on its face.
struct CaptionedButton {
    engine::Button& m_Button;
    engine::Text& m_Caption;
};

// An empty part: a named rectangle at a local position.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size);
engine::Image& AddImage(engine::GameObject& object, const std::string& sprite);
engine::Image& ImageNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                         engine::Vec2 size, const std::string& sprite);
engine::Text& TextNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, const std::string& text, float fontSize,
                       engine::Color color = PanelColors::Ink);
// Lettering on an ink outline.
engine::Text& OutlinedText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& text, float fontSize,
                           engine::Color color = PanelColors::Cream);
// Bold cream lettering on an ink outline: titles and the captions of button faces.
engine::Text& CaptionText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, const std::string& text, float fontSize);
// A pressable control whose face is an image.
engine::Button& ButtonNode(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, const std::string& sprite);
// A button with a caption label named `captionName` on its face.
CaptionedButton CaptionButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                              engine::Vec2 size, const std::string& sprite, const std::string& captionName,
                              const CaptionStyle& caption);
// The round close control in a panel's corner.
engine::Button& CloseButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position);
// The ribbon across the top of a panel at height `y`, with its title label.
engine::Text& TitleRibbon(engine::GameObject& plane, const std::string& labelName, float y,
                          const CaptionStyle& title);
// Makes an object pulse while its KeptNames::CanUpgradeParameter parameter is on.
engine::Animator& AddPulse(engine::GameObject& object);
// A plain rectangle of colour over the object's whole area that takes the touches meant for it.
void AddBackdrop(engine::GameObject& object, engine::Color color);
// A popup panel: a veil of that size and colour that keeps the touches from what lies below, and the
// panel's body "Plane" centred on it.
engine::GameObject& PopupNode(engine::GameObject& parent, const std::string& name, engine::Vec2 veilSize,
                              engine::Color veil, engine::Vec2 planeSize, const std::string& sprite);
engine::GameObject& PlaneOf(engine::GameObject& panel);
// Turns a view's object into a panel: the whole screen dimmed behind it and its board "Plane".
engine::GameObject& AddBoard(engine::GameObject& panel, engine::Vec2 size);
// A thin gold frame drawn around a rectangle of the given size.
void AddPanelFrame(engine::GameObject& object, engine::Vec2 size, float thickness);

// Keeps the labels before and after a number label against the number's edges, so that the three read
// as one line however many digits the number has. The label before is right-aligned, the one after
// left-aligned; any spacing between the words is their own.
class FlankedNumber : public engine::Component {
public:
    // The width of one figure in ems: the game's typefaces set their figures on one width.
    static constexpr float FigureWidth = 0.55f;

    FlankedNumber(engine::Text& before, engine::Text& after);
    void Update(float deltaTime) override;

private:
    void Place(const engine::Text& number);

    engine::Text& m_Before;
    engine::Text& m_After;
    // The figure count the labels were last placed for; none yet.
    std::size_t m_Figures = static_cast<std::size_t>(-1);
};
