#include "engine/render/DrawList.h"

#include "engine/render/ScreenBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {

namespace {

// A copy or fill at least this large is drawn only in the parts of it that may show, in at most
// MaxParts rectangles; smaller ones cost more in copies than the pixels they save.
constexpr int PartedPixels = 128 * 128;
constexpr std::size_t MaxParts = 24;

std::size_t Area(const SDL_Rect& rect) {
    return static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h);
}

SDL_Rect Clipped(const SDL_Rect& rect, const SDL_Rect& clip) {
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&rect, &clip, &inside))
        return {0, 0, 0, 0};
    return inside;
}

// The whole pixels a stretched, turned copy may touch: the box around its turned corners, one pixel wider.
SDL_Rect Reach(const SDL_FRect& target, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::fabs(std::cos(radians)));
    const float sine = static_cast<float>(std::fabs(std::sin(radians)));
    const float width = target.w * cosine + target.h * sine;
    const float height = target.w * sine + target.h * cosine;
    const float centreX = target.x + target.w * 0.5f;
    const float centreY = target.y + target.h * 0.5f;
    const int left = static_cast<int>(std::floor(centreX - width * 0.5f)) - 1;
    const int top = static_cast<int>(std::floor(centreY - height * 0.5f)) - 1;
    return {left, top, static_cast<int>(std::ceil(centreX + width * 0.5f)) + 1 - left,
            static_cast<int>(std::ceil(centreY + height * 0.5f)) + 1 - top};
}

// The pixels SDL's software renderer fills for a rectangle in floating point (it cuts off the fractions).
SDL_Rect Truncated(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
            static_cast<int>(rect.h)};
}

} // namespace

void DrawList::Begin(int width, int height) {
    m_Width = width;
    m_Height = height;
    m_Clip = {0, 0, width, height};
    m_Commands.clear();
    m_Quads.clear();
    m_Parts.clear();
}

void DrawList::SetClip(const SDL_Rect& clip) {
    m_Clip = Clipped(clip, {0, 0, m_Width, m_Height});
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect& source, int left, int top, Color tint, bool opaque,
                    const SDL_Rect& hides) {
    Command command;
    command.m_Kind = Kind::Copy;
    command.m_Opaque = opaque;
    command.m_Tint = tint;
    command.m_Texture = texture;
    command.m_Source = source;
    command.m_Target = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(source.w),
                        static_cast<float>(source.h)};
    Add(command, {left, top, source.w, source.h}, tint.a == 255 ? hides : SDL_Rect{0, 0, 0, 0});
}

void DrawList::CopyScaled(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                          double degrees, SDL_RendererFlip flip, Color tint) {
    Command command;
    command.m_Kind = Kind::CopyScaled;
    command.m_Tint = tint;
    command.m_Texture = texture;
    command.m_WholeSource = source == nullptr;
    command.m_Source = source ? *source : SDL_Rect{0, 0, 0, 0};
    command.m_Target = target;
    command.m_Degrees = degrees;
    command.m_Flip = flip;
    Add(command, Reach(target, degrees), {0, 0, 0, 0});
}

void DrawList::Fill(const SDL_FRect& rect, Color color) {
    Command command;
    command.m_Kind = Kind::Fill;
    command.m_Opaque = color.a == 255;
    command.m_Tint = color;
    command.m_Target = rect;
    const SDL_Rect pixels = Truncated(rect);
    Add(command, pixels, command.m_Opaque ? pixels : SDL_Rect{0, 0, 0, 0});
}

void DrawList::FillQuad(const std::array<SDL_Vertex, 4>& corners) {
    float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
    for (const SDL_Vertex& corner : corners) {
        left = std::min(left, corner.position.x);
        right = std::max(right, corner.position.x);
        top = std::min(top, corner.position.y);
        bottom = std::max(bottom, corner.position.y);
    }
    Command command;
    command.m_Kind = Kind::Quad;
    command.m_Quad = m_Quads.size();
    m_Quads.push_back(corners);
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    Add(command,
        {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y},
        {0, 0, 0, 0});
}

void DrawList::Add(Command command, const SDL_Rect& reach, const SDL_Rect& hides) {
    command.m_Clip = m_Clip;
    command.m_Bounds = Clipped(reach, m_Clip);
    if (command.m_Bounds.w <= 0 || command.m_Bounds.h <= 0)
        return;
    command.m_Hides = Clipped(hides, m_Clip);
    m_Commands.push_back(command);
}

// From the last command back: one whose pixels are all under opaque ones drawn after it is dropped.
void DrawList::DropHidden() {
    m_Coverage.Reset(m_Width, m_Height);
    m_Hidden = 0;
    for (auto command = m_Commands.rbegin(); command != m_Commands.rend(); ++command) {
        command->m_Hidden = m_Coverage.Covers(command->m_Bounds);
        if (command->m_Hidden) {
            ++m_Hidden;
            continue;
        }
        KeepShownParts(*command);
        m_Coverage.Cover(command->m_Hides);
    }
    m_Cleared = !m_Coverage.Covers({0, 0, m_Width, m_Height});
}

// Copies and fills change exactly the pixels inside their clip, so one cut to the parts not hidden by
// what comes after it leaves the same screen.
void DrawList::KeepShownParts(Command& command) {
    if ((command.m_Kind != Kind::Copy && command.m_Kind != Kind::Fill) ||
        Area(command.m_Bounds) < static_cast<std::size_t>(PartedPixels))
        return;
    std::vector<SDL_Rect> parts = m_Coverage.Uncovered(command.m_Bounds, MaxParts);
    if (parts.size() == 1 && SDL_RectEquals(&parts.front(), &command.m_Bounds))
        return;
    command.m_FirstPart = m_Parts.size();
    command.m_PartCount = parts.size();
    m_Parts.insert(m_Parts.end(), parts.begin(), parts.end());
}

void DrawList::Submit(SDL_Renderer* renderer, Color background, SDL_Surface* screen) {
    DropHidden();
    m_Screen = screen && screen->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(screen) ? screen
                                                                                                   : nullptr;
    m_RendererBehind = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (m_Cleared) {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer);
    }
    SDL_Rect clip{0, 0, m_Width, m_Height};
    m_Drawn = 0;
    m_DrawnPixels = 0;
    const auto drawIn = [&](const Command& command, const SDL_Rect& within, const SDL_Rect& reach) {
        if (!SDL_RectEquals(&clip, &within)) {
            clip = within;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        Draw(renderer, command, clip);
        m_DrawnPixels += Area(reach);
    };
    for (const Command& command : m_Commands) {
        if (command.m_Hidden)
            continue;
        ++m_Drawn;
        if (command.m_PartCount == 0) {
            drawIn(command, command.m_Clip, command.m_Bounds);
            continue;
        }
        for (std::size_t part = 0; part < command.m_PartCount; ++part) {
            const SDL_Rect& shown = m_Parts[command.m_FirstPart + part];
            drawIn(command, shown, shown);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::Draw(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip) {
    if (command.m_Kind == Kind::Copy && CopyDirect(renderer, command, clip))
        return;
    m_RendererBehind = true;
    const Color tint = command.m_Tint;
    const SDL_BlendMode blend = command.m_Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    switch (command.m_Kind) {
    case Kind::Copy:
    case Kind::CopyScaled: {
        SDL_SetTextureColorMod(command.m_Texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(command.m_Texture, tint.a);
        SDL_SetTextureBlendMode(command.m_Texture, blend);
        const SDL_Rect* source = command.m_WholeSource ? nullptr : &command.m_Source;
        if (command.m_Kind == Kind::Copy) {
            const SDL_Rect target = Truncated(command.m_Target);
            SDL_RenderCopy(renderer, command.m_Texture, source, &target);
        } else {
            SDL_RenderCopyExF(renderer, command.m_Texture, source, &command.m_Target, command.m_Degrees,
                              nullptr, command.m_Flip);
        }
        break;
    }
    case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &command.m_Target);
        break;
    case Kind::Quad: {
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, m_Quads[command.m_Quad].data(), 4, indices, 6);
        break;
    }
    }
}

bool DrawList::CopyDirect(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip) {
    const Color tint = command.m_Tint;
    if (!m_Screen || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255)
        return false;
    std::uint32_t format = 0;
    int access = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    if (SDL_QueryTexture(command.m_Texture, &format, &access, &textureWidth, &textureHeight) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        format != (command.m_Opaque ? m_Screen->format->format : std::uint32_t{SDL_PIXELFORMAT_ARGB8888}))
        return false;
    // The source's place on the screen, cut to the clip, the screen and the texture.
    const SDL_Rect placed = Truncated(command.m_Target);
    const int shiftX = command.m_Source.x - placed.x;
    const int shiftY = command.m_Source.y - placed.y;
    const SDL_Rect texture{-shiftX, -shiftY, textureWidth, textureHeight};
    SDL_Rect shown = Clipped(Clipped(Clipped(placed, clip), {0, 0, m_Screen->w, m_Screen->h}), texture);
    if (shown.w <= 0 || shown.h <= 0)
        return true;
    const SDL_Rect source{shown.x + shiftX, shown.y + shiftY, shown.w, shown.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(command.m_Texture, &source, &pixels, &pitch) != 0)
        return false;
    if (m_RendererBehind) {
        SDL_RenderFlush(renderer);
        m_RendererBehind = false;
    }
    auto* target = static_cast<std::uint8_t*>(m_Screen->pixels) +
                   static_cast<std::ptrdiff_t>(shown.y) * m_Screen->pitch +
                   static_cast<std::ptrdiff_t>(shown.x) * 4;
    const auto* from = static_cast<const std::uint8_t*>(pixels);
    if (command.m_Opaque)
        CopyRows(from, pitch, target, m_Screen->pitch, shown.w, shown.h);
    else
        BlendRows(from, pitch, target, m_Screen->pitch, shown.w, shown.h);
    SDL_UnlockTexture(command.m_Texture);
    return true;
}

} // namespace engine
