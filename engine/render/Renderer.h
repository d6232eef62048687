#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RenderMath.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;

namespace engine {

class FontLibrary;
class GameObject;
class Image;
class Text;

// Draws the live scene tree: every active object's images, labels and skeletons in tree order (parents
// before children, children in order), through the canvas camera. Objects off the screen cost only the
// test that finds them off it; a scroll view clips what is inside it to its rectangle.
class Renderer : public SkeletonCanvas {
public:
    // Shown where the canvas does not reach.
    static constexpr Color LetterboxColor{38, 52, 44, 255};

    Renderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // Clears the screen and draws the world onto it (not yet presented).
    void DrawFrame(int width, int height);

    void DrawPart(const Sprite& sprite, Vec2 offset, Vec2 size, float rotationDegrees, bool flipX,
                  Color tint) override;

private:
    struct Placement {
        ScreenRect m_Rect;
        bool m_FlipX = false;
        bool m_FlipY = false;
    };

    void DrawObject(const GameObject& object, DrawScale scale);
    void DrawChildren(const GameObject& object, const DrawScale& scale);
    void DrawImage(const GameObject& object, const Image& image, const DrawScale& scale);
    void DrawText(const GameObject& object, const Text& text, const DrawScale& scale);
    void DrawSkeleton(const GameObject& object, const SkeletonAnimation& skeleton, const DrawScale& scale);
    // Copies the picture's pieces inside `shown` (texture pixels) pixel for pixel, its top-left corner at
    // (left, top); opaque pieces without blending unless the tint fades them.
    void CopyPieces(const TextureCache::Picture& picture, const SDL_Rect& shown, int left, int top,
                    Color tint);
    void FillRect(const ScreenRect& rect, Color color);
    void FillTurnedRect(Vec2 centre, Vec2 size, float angleDegrees, Color color);

    Vec2 ToScreen(Vec3 world, const DrawScale& scale) const;
    Placement Place(const GameObject& object, Vec2 localSize, const DrawScale& scale) const;
    bool OnScreen(const ScreenRect& rect) const { return rect.w > 0 && rect.h > 0 && rect.Overlaps(m_Clip); }
    void SetClip(const ScreenRect& clip);

    SDL_Renderer* m_Renderer;
    TextureCache m_Textures;
    TextRenderer m_Texts;
    int m_Width = 0;
    int m_Height = 0;
    float m_PixelsPerWorldUnit = 1.0f;
    ScreenRect m_Clip;
    // The skeleton whose rig is drawing its parts.
    const GameObject* m_PartOwner = nullptr;
    DrawScale m_PartScale;
};

} // namespace engine
