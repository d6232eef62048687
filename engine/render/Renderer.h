#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderMath.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Component;
class FontLibrary;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;

// Draws the live scene tree: every active object's images, labels and skeletons in tree order (parents
// before children, children in order), through the canvas camera. Objects off the screen cost only the
// test that finds them off it, and a subtree whose DrawBounds are off it is not walked at all; a scroll
// view clips what is inside it to its rectangle.
class Renderer : public SkeletonCanvas {
public:
    // Shown where the canvas does not reach.
    static constexpr Color LetterboxColor{38, 52, 44, 255};

    Renderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // Clears the screen and draws the world onto it (not yet presented); `screen` is the renderer's own
    // pixels when they can be written directly (see DrawList::Submit).
    void DrawFrame(int width, int height, SDL_Surface* screen = nullptr);

    // Of the last frame: the objects walked, and the drawing (what was drawn, what was left out as
    // hidden, the screen pixels reached).
    std::size_t WalkedCount() const { return m_Walked; }
    const DrawList& LastDrawing() const { return m_List; }

    void DrawPart(const Sprite& sprite, Vec2 offset, Vec2 size, float rotationDegrees, bool flipX,
                  Color tint) override;

private:
    struct Placement {
        ScreenRect m_Rect;
        bool m_FlipX = false;
        bool m_FlipY = false;
    };

    // An object being drawn: where it is in the world, its world scale, its rectangle (if any), and the
    // pulses of it and its ancestors.
    struct Node {
        const GameObject* m_Object = nullptr;
        Vec3 m_Position;
        Vec3 m_Scale = Vec3::One();
        const RectTransform* m_Rect = nullptr;
        DrawScale m_Pulse;
    };
    // What a component is to the drawing, found once for each type of component.
    enum class Part : std::uint8_t { Other, Image, Text, Skeleton, Animator, Scroll, Rect, Button, Bounds };

    Part KindOf(const Component& component);
    void DrawObject(const GameObject& object, const Node& parent);
    void DrawComponents(const Node& node);
    void DrawChildren(const Node& node, const ScrollRect* scroll);
    void DrawImage(const Node& node, const Image& image);
    void DrawText(const Node& node, const Text& text);
    // The label rendered for this size. A label that does not pulse is rendered at the whole pixel size
    // (`fit`: the largest not above it), `shrink` 1, and copied pixel for pixel; a pulsing one at a size
    // step, `shrink` being what the texture is scaled by to show it at this size.
    const TextRenderer::Rendered* RenderText(const Text& text, float exactPixels, float boxWidth, bool steady,
                                             bool fit, float& shrink);
    void DrawSkeleton(const Node& node, const SkeletonAnimation& skeleton);
    // Copies the picture's pieces inside `shown` (texture pixels) pixel for pixel, its top-left corner at
    // (left, top); opaque pieces without blending unless the tint fades them.
    void CopyPieces(const TextureCache::Picture& picture, const SDL_Rect& shown, int left, int top,
                    Color tint);
    void FillRect(const ScreenRect& rect, Color color);
    void FillTurnedRect(Vec2 centre, Vec2 size, float angleDegrees, Color color);

    Vec2 ToScreen(Vec3 world, const DrawScale& scale) const;
    Placement Place(const Node& node, Vec2 localSize) const;
    bool OnScreen(const ScreenRect& rect) const { return rect.w > 0 && rect.h > 0 && rect.Overlaps(m_Clip); }
    void SetClip(const ScreenRect& clip);

    SDL_Renderer* m_Renderer;
    DrawList m_List;
    TextureCache m_Textures;
    TextRenderer m_Texts;
    int m_Width = 0;
    int m_Height = 0;
    float m_PixelsPerWorldUnit = 1.0f;
    ScreenRect m_Clip;
    // The skeleton whose rig is drawing its parts.
    const Node* m_PartOwner = nullptr;
    std::size_t m_Walked = 0;
    std::unordered_map<const std::type_info*, Part> m_Kinds;
};

} // namespace engine
