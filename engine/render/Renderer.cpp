#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace engine {

namespace {
// Label sizes come in finer steps than pictures: at most a sixteenth is scaled away.
constexpr int TextStepsPerOctave = 16;
// Larger labels are rendered at this size and scaled up, to keep their textures within bounds.
constexpr int MaxFontPixels = 400;

SDL_FRect ToSdl(const ScreenRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

SDL_Rect ToSdlPixels(const ScreenRect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
}

// The whole pixels between the rectangle's rounded edges.
SDL_Rect ToSdlEdges(const ScreenRect& rect) {
    const long left = std::lround(rect.x);
    const long top = std::lround(rect.y);
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(std::lround(rect.x + rect.w) - left),
            static_cast<int>(std::lround(rect.y + rect.h) - top)};
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Mirrors `part` inside `whole` (a flipped picture keeps its filled part on the mirrored side).
ScreenRect Mirror(const ScreenRect& part, const ScreenRect& whole, bool flipX, bool flipY) {
    ScreenRect mirrored = part;
    if (flipX)
        mirrored.x = whole.x + whole.w - (part.x - whole.x) - part.w;
    if (flipY)
        mirrored.y = whole.y + whole.h - (part.y - whole.y) - part.h;
    return mirrored;
}

SDL_RendererFlip Flip(bool flipX, bool flipY) {
    return static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
}

Vec3 Multiplied(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_Renderer(renderer), m_Textures(renderer), m_Texts(renderer, fonts) {}

void Renderer::DrawFrame(int width, int height, SDL_Surface* screen) {
    m_Width = width;
    m_Height = height;
    m_PixelsPerWorldUnit = Camera::PixelsPerCanvasUnit(width, height) * Camera::CanvasUnitsPerWorldUnit;
    m_List.Begin(width, height);
    m_Clip = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    m_Walked = 0;
    const Node world;
    for (const auto& root : World::Get().Roots())
        DrawObject(*root, world);
    m_List.Submit(m_Renderer, LetterboxColor, screen);
    m_Textures.EndFrame();
    m_Texts.EndFrame();
}

Renderer::Part Renderer::KindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (const auto known = m_Kinds.find(type); known != m_Kinds.end())
        return known->second;
    Part part = Part::Other;
    if (dynamic_cast<const Image*>(&component))
        part = Part::Image;
    else if (dynamic_cast<const Text*>(&component))
        part = Part::Text;
    else if (dynamic_cast<const SkeletonAnimation*>(&component))
        part = Part::Skeleton;
    else if (dynamic_cast<const Animator*>(&component))
        part = Part::Animator;
    else if (dynamic_cast<const ScrollRect*>(&component))
        part = Part::Scroll;
    else if (dynamic_cast<const RectTransform*>(&component))
        part = Part::Rect;
    else if (dynamic_cast<const Button*>(&component))
        part = Part::Button;
    else if (dynamic_cast<const DrawBounds*>(&component))
        part = Part::Bounds;
    m_Kinds.emplace(type, part);
    return part;
}

void Renderer::DrawObject(const GameObject& object, const Node& parent) {
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    Node node{&object, parent.m_Position + Multiplied(object.LocalPosition(), parent.m_Scale),
              Multiplied(object.LocalScale(), parent.m_Scale), nullptr, parent.m_Pulse};
    const Animator* animator = nullptr;
    const ScrollRect* scroll = nullptr;
    const Button* button = nullptr;
    const DrawBounds* bounds = nullptr;
    bool drawsAnything = false;
    for (const auto& component : object.Components()) {
        switch (KindOf(*component)) {
        case Part::Animator:
            animator = animator ? animator : static_cast<const Animator*>(component.get());
            break;
        case Part::Scroll:
            scroll = scroll ? scroll : static_cast<const ScrollRect*>(component.get());
            break;
        case Part::Rect:
            node.m_Rect = node.m_Rect ? node.m_Rect : static_cast<const RectTransform*>(component.get());
            break;
        case Part::Button:
            button = button ? button : static_cast<const Button*>(component.get());
            break;
        case Part::Bounds:
            bounds = bounds ? bounds : static_cast<const DrawBounds*>(component.get());
            break;
        case Part::Image:
        case Part::Text:
        case Part::Skeleton:
            drawsAnything = true;
            break;
        case Part::Other:
            break;
        }
    }
    if (animator && animator->Enabled())
        if (const float pulse = animator->PulseScale(); pulse != 1.0f)
            node.m_Pulse =
                node.m_Pulse.Around(Camera::WorldToScreen(node.m_Position.XY(), m_Width, m_Height), pulse);
    if (button && button->Enabled() && button->IsPressed()) {
        node.m_Pulse = node.m_Pulse.Around(Camera::WorldToScreen(node.m_Position.XY(), m_Width, m_Height),
                                           Button::PressedScale);
        node.m_Pulse.m_Shade *= Button::PressedShade;
    }
    if (bounds && bounds->Enabled() && !OnScreen(Place(node, bounds->Size()).m_Rect))
        return;
    ++m_Walked;
    if (drawsAnything)
        DrawComponents(node);
    DrawChildren(node, scroll);
}

void Renderer::DrawComponents(const Node& node) {
    for (const auto& component : node.m_Object->Components()) {
        if (!component->Enabled())
            continue;
        switch (KindOf(*component)) {
        case Part::Image:
            DrawImage(node, static_cast<const Image&>(*component));
            break;
        case Part::Text:
            DrawText(node, static_cast<const Text&>(*component));
            break;
        case Part::Skeleton:
            DrawSkeleton(node, static_cast<const SkeletonAnimation&>(*component));
            break;
        default:
            break;
        }
    }
}

void Renderer::DrawChildren(const Node& node, const ScrollRect* scroll) {
    const GameObject& object = *node.m_Object;
    if (!scroll || !scroll->Enabled() || !node.m_Rect) {
        for (const auto& child : object.Children())
            DrawObject(*child, node);
        return;
    }
    const ScreenRect outer = m_Clip;
    SetClip(Intersect(outer, Place(node, node.m_Rect->Size()).m_Rect));
    if (m_Clip.w > 0 && m_Clip.h > 0)
        for (const auto& child : object.Children())
            DrawObject(*child, node);
    SetClip(outer);
}

void Renderer::SetClip(const ScreenRect& clip) {
    m_Clip = clip;
    m_List.SetClip(ToSdlPixels(clip));
}

Vec2 Renderer::ToScreen(Vec3 world, const DrawScale& scale) const {
    return scale.Apply(Camera::WorldToScreen(world.XY(), m_Width, m_Height));
}

Renderer::Placement Renderer::Place(const Node& node, Vec2 localSize) const {
    const Vec2 centre = ToScreen(node.m_Position, node.m_Pulse);
    const Vec3 lossy = node.m_Scale;
    const float pixels = m_PixelsPerWorldUnit * node.m_Pulse.m_Factor;
    const float width = std::fabs(localSize.x * lossy.x) * pixels;
    const float height = std::fabs(localSize.y * lossy.y) * pixels;
    return {
        {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height}, lossy.x < 0.0f, lossy.y < 0.0f};
}

void Renderer::DrawImage(const Node& node, const Image& image) {
    const Color color = node.m_Pulse.Shaded(image.GetColor());
    if (color.a == 0)
        return;
    const Sprite& sprite = image.GetSprite();
    std::optional<Vec2> size;
    if (node.m_Rect)
        size = node.m_Rect->Size();
    else if (sprite.IsValid())
        size = m_Textures.NativeSize(sprite);
    if (!size)
        return;
    const Placement placement = Place(node, *size);
    if (!OnScreen(placement.m_Rect))
        return;
    const SDL_Rect box = ToSdlPixels(placement.m_Rect);
    const TextureCache::Found found =
        sprite.IsValid() ? m_Textures.Get(sprite, {box.w, box.h, placement.m_FlipX, placement.m_FlipY, 0},
                                          image.Overlay(), image.Backing(), color)
                         : TextureCache::Found{};
    const Color tint = found.CopyColor(color);
    if (found.m_Exact) {
        const ScreenRect whole{0.0f, 0.0f, static_cast<float>(box.w), static_cast<float>(box.h)};
        const FilledQuad quad = ApplyFill(whole, whole, image.GetFillMethod(), image.FillAmount());
        const SDL_Rect shown = ToSdlEdges(Mirror(quad.m_Source, whole, placement.m_FlipX, placement.m_FlipY));
        CopyPieces(*found.m_Picture, shown, box.x, box.y, tint);
        return;
    }
    const TextureCache::Picture* picture = found.m_Picture;
    const ScreenRect whole{0.0f, 0.0f, picture ? static_cast<float>(picture->m_Width) : 0.0f,
                           picture ? static_cast<float>(picture->m_Height) : 0.0f};
    const FilledQuad quad = ApplyFill(whole, placement.m_Rect, image.GetFillMethod(), image.FillAmount());
    const ScreenRect destination =
        Mirror(quad.m_Destination, placement.m_Rect, placement.m_FlipX, placement.m_FlipY);
    if (destination.w <= 0.0f || destination.h <= 0.0f)
        return;
    if (!picture) {
        FillRect(destination, color);
        return;
    }
    const SDL_Rect source = ToSdlPixels(quad.m_Source);
    m_List.CopyScaled(picture->m_Texture, &source, ToSdl(destination), 0.0,
                      Flip(placement.m_FlipX, placement.m_FlipY), tint);
}

void Renderer::CopyPieces(const TextureCache::Picture& picture, const SDL_Rect& shown, int left, int top,
                          Color tint) {
    const CoverPiece& core = picture.m_Core;
    const SDL_Rect coreRect{core.m_X, core.m_Y, core.m_Width, core.m_Height};
    for (const CoverPiece& piece : picture.m_Pieces) {
        const SDL_Rect whole{piece.m_X, piece.m_Y, piece.m_Width, piece.m_Height};
        SDL_Rect part;
        if (!SDL_IntersectRect(&whole, &shown, &part))
            continue;
        SDL_Rect hides{0, 0, 0, 0};
        if (piece.m_Opaque)
            hides = part;
        else if (!SDL_IntersectRect(&coreRect, &part, &hides))
            hides = {0, 0, 0, 0};
        hides.x += left;
        hides.y += top;
        const bool opaque = piece.m_Opaque && tint.a == 255;
        SDL_Texture* texture =
            opaque && picture.m_OpaqueTexture ? picture.m_OpaqueTexture : picture.m_Texture;
        m_List.Copy(texture, part, left + part.x, top + part.y, tint, opaque, hides);
    }
}

const TextRenderer::Rendered* Renderer::RenderText(const Text& text, float exactPixels, float boxWidth,
                                                   bool steady, bool fit, float& shrink) {
    int renderPixels = std::min(SizeBucket(exactPixels, TextStepsPerOctave), MaxFontPixels);
    shrink = exactPixels / static_cast<float>(renderPixels);
    if (steady && exactPixels <= static_cast<float>(MaxFontPixels)) {
        renderPixels = std::max(1, static_cast<int>(fit ? std::floor(exactPixels) : std::round(exactPixels)));
        shrink = 1.0f;
    }
    const int wrapWidth = boxWidth > 0.0f && !text.ShrinksToFit() ? static_cast<int>(boxWidth / shrink) : 0;
    return m_Texts.Get(MakeTextKey(text, renderPixels, wrapWidth));
}

void Renderer::DrawText(const Node& node, const Text& text) {
    const Color color = text.GetColor();
    if (color.a == 0 || text.GetText().empty())
        return;
    float exactPixels =
        text.FontSize() * std::fabs(node.m_Scale.y) * m_PixelsPerWorldUnit * node.m_Pulse.m_Factor;
    if (exactPixels < 1.0f)
        return;
    const ScreenRect box = Place(node, node.m_Rect ? node.m_Rect->Size() : Vec2{}).m_Rect;
    const bool steady = node.m_Pulse.m_Factor == 1.0f;
    float shrink = 1.0f;
    const TextRenderer::Rendered* rendered =
        RenderText(text, exactPixels, node.m_Rect ? box.w : 0.0f, steady, false, shrink);
    if (rendered && node.m_Rect && text.ShrinksToFit()) {
        const float natural = static_cast<float>(rendered->m_Width) * shrink;
        if (natural > box.w) {
            exactPixels *= box.w / natural;
            if (exactPixels < 1.0f)
                return;
            rendered = RenderText(text, exactPixels, box.w, steady, true, shrink);
            // A font's widths do not follow its size exactly: what still overhangs is scaled in.
            if (rendered && static_cast<float>(rendered->m_Width) * shrink > box.w)
                shrink = box.w / static_cast<float>(rendered->m_Width);
        }
    }
    if (!rendered)
        return;
    const float width = static_cast<float>(rendered->m_Width) * shrink;
    const float height = static_cast<float>(rendered->m_Height) * shrink;
    float left = box.x + (box.w - width) * 0.5f;
    if (text.Align() == TextAlign::Left)
        left = box.x;
    else if (text.Align() == TextAlign::Right)
        left = box.x + box.w - width;
    const ScreenRect target{std::round(left), std::round(box.y + (box.h - height) * 0.5f), width, height};
    if (!OnScreen(target))
        return;
    const Color tint = node.m_Pulse.Shaded({255, 255, 255, color.a});
    if (shrink == 1.0f) {
        m_List.Copy(rendered->m_Texture, {0, 0, rendered->m_Width, rendered->m_Height},
                    static_cast<int>(target.x), static_cast<int>(target.y), tint, false, {0, 0, 0, 0});
        return;
    }
    m_List.CopyScaled(rendered->m_Texture, nullptr, ToSdl(target), 0.0, SDL_FLIP_NONE, tint);
}

void Renderer::DrawSkeleton(const Node& node, const SkeletonAnimation& skeleton) {
    const SkeletonRig* rig = skeleton.Rig();
    if (!rig)
        return;
    m_PartOwner = &node;
    rig->Draw(skeleton, *this);
    m_PartOwner = nullptr;
}

void Renderer::DrawPart(const Sprite& sprite, Vec2 offset, Vec2 size, float rotationDegrees, bool flipX,
                        Color tint) {
    if (!m_PartOwner || tint.a == 0)
        return;
    tint = m_PartOwner->m_Pulse.Shaded(tint);
    const Vec3 lossy = m_PartOwner->m_Scale;
    const Vec2 centre = ToScreen(m_PartOwner->m_Position + Multiplied({offset.x, offset.y, 0.0f}, lossy),
                                 m_PartOwner->m_Pulse);
    const float pixels = m_PixelsPerWorldUnit * m_PartOwner->m_Pulse.m_Factor;
    const Vec2 extent{std::fabs(size.x * lossy.x) * pixels, std::fabs(size.y * lossy.y) * pixels};
    const float reach = extent.Length() * 0.5f;
    if (!OnScreen({centre.x - reach, centre.y - reach, reach * 2.0f, reach * 2.0f}))
        return;
    const bool mirrorX = lossy.x < 0.0f;
    const bool mirrorY = lossy.y < 0.0f;
    // Parts turn counter-clockwise with Y up; the screen turns clockwise with Y down, and a mirrored
    // skeleton turns the other way.
    const double angle = (mirrorX != mirrorY) ? rotationDegrees : -rotationDegrees;
    const PictureLook look{static_cast<int>(std::lround(extent.x)), static_cast<int>(std::lround(extent.y)),
                           flipX != mirrorX, mirrorY, WholeDegrees(angle)};
    const TextureCache::Found found =
        sprite.IsValid() ? m_Textures.Get(sprite, look, {}, {0, 0, 0, 0}, tint) : TextureCache::Found{};
    const Color copyTint = found.CopyColor(tint);
    if (found.m_Exact) {
        const TextureCache::Picture& picture = *found.m_Picture;
        const SDL_Rect whole{0, 0, picture.m_Width, picture.m_Height};
        CopyPieces(picture, whole, static_cast<int>(std::lround(centre.x - picture.m_Width * 0.5f)),
                   static_cast<int>(std::lround(centre.y - picture.m_Height * 0.5f)), copyTint);
        return;
    }
    if (!found.m_Picture) {
        FillTurnedRect(centre, extent, static_cast<float>(angle), tint);
        return;
    }
    const SDL_FRect target{centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
    m_List.CopyScaled(found.m_Picture->m_Texture, nullptr, target, angle, Flip(look.m_FlipX, look.m_FlipY),
                      copyTint);
}

void Renderer::FillRect(const ScreenRect& rect, Color color) {
    m_List.Fill(ToSdl(rect), color);
}

void Renderer::FillTurnedRect(Vec2 centre, Vec2 size, float angleDegrees, Color color) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    std::array<SDL_Vertex, 4> corners;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = signs[i][0] * size.x * 0.5f;
        const float y = signs[i][1] * size.y * 0.5f;
        corners[i] = {
            {centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine}, vertexColor, {0, 0}};
    }
    m_List.FillQuad(corners);
}

} // namespace engine
