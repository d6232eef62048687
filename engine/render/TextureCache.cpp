#include "engine/render/TextureCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/render/ScreenBlit.h"
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr int MaxSide = 0xFFFF;

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::size_t PixelBytes(int width, int height) {
    return std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::size_t LookPixels(const PictureLook& look) {
    const PixelSize bounds = LookBounds(look);
    return static_cast<std::size_t>(bounds.m_Width) * static_cast<std::size_t>(bounds.m_Height);
}

std::uint64_t KeyOf(const PictureLook& look) {
    return (static_cast<std::uint64_t>(look.m_Width) << 32) |
           (static_cast<std::uint64_t>(look.m_Height) << 16) |
           (static_cast<std::uint64_t>(look.m_Degrees) << 2) | (look.m_FlipX ? 2u : 0u) |
           (look.m_FlipY ? 1u : 0u);
}

// The largest texture the renderer makes (SDL's software renderer has no limit of its own; a graphics
// card's is often 4096 or 8192 on a side).
PixelSize MaxTextureSize(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return {MaxSide, MaxSide};
    const auto limit = [](int side) { return side > 0 ? std::min(side, MaxSide) : MaxSide; };
    return {limit(info.max_texture_width), limit(info.max_texture_height)};
}

// The pixel format of the window SDL's software renderer draws into (ARGB8888 when it draws elsewhere,
// and for a graphics card, which converts pictures as it draws them).
std::uint32_t ScreenFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    const bool software =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Window* window = software ? SDL_RenderGetWindow(renderer) : nullptr;
    const std::uint32_t format =
        window ? SDL_GetWindowPixelFormat(window) : std::uint32_t{SDL_PIXELFORMAT_UNKNOWN};
    const bool plain = SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format);
    return plain ? format : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
}

bool IsWhite(Color color) {
    return color.r == 255 && color.g == 255 && color.b == 255;
}

bool SameColour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Each channel multiplied by the tint's, as the renderer's colour modulation does.
void MultiplyColour(SDL_Surface& surface, Color tint) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t r = ((pixel >> 16) & 0xFF) * tint.r / 255;
            const std::uint32_t g = ((pixel >> 8) & 0xFF) * tint.g / 255;
            const std::uint32_t b = (pixel & 0xFF) * tint.b / 255;
            row[x] = (pixel & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

SDL_Surface* AsArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, std::size_t allowancePixels,
                           std::optional<PixelSize> maxTexture)
    : m_Renderer(renderer), m_ScreenFormat(ScreenFormat(renderer)),
      m_MaxTexture(maxTexture.value_or(MaxTextureSize(renderer))), m_Budget(budgetBytes),
      m_Allowance(allowancePixels) {}

TextureCache::~TextureCache() {
    for (Kept& kept : m_Pictures) {
        SDL_DestroyTexture(kept.m_Picture.m_Texture);
        if (kept.m_Picture.m_OpaqueTexture)
            SDL_DestroyTexture(kept.m_Picture.m_OpaqueTexture);
    }
}

std::optional<Vec2> TextureCache::NativeSize(const Sprite& sprite) {
    const Entry& entry = Load(sprite);
    if (entry.m_Missing)
        return std::nullopt;
    return Vec2{static_cast<float>(entry.m_NativeWidth), static_cast<float>(entry.m_NativeHeight)};
}

TextureCache::Found TextureCache::Get(const Sprite& sprite, const PictureLook& asked, const Sprite& overlay,
                                      Color backing, Color tint) {
    Entry& own = overlay.IsValid() || backing.a > 0 ? LoadLayered(sprite, overlay, backing) : Load(sprite);
    if (own.m_Missing)
        return {};
    Entry* tinted = IsWhite(tint) ? nullptr : TintedEntry(own, tint);
    Entry& entry = tinted ? *tinted : own;
    Found found = Find(entry, asked);
    found.m_Tinted = tinted != nullptr;
    return found;
}

TextureCache::Found TextureCache::Find(Entry& entry, const PictureLook& asked) {
    PictureLook look = asked;
    look.m_Width = std::max(look.m_Width, 1);
    look.m_Height = std::max(look.m_Height, 1);
    // The best picture there can be: the look itself, or a plain one as large as a texture can be.
    const PictureLook best = Fits(look) ? look : FittedPlain(look);
    const bool exact = best == look;
    if (const auto found = entry.m_Pictures.find(KeyOf(best)); found != entry.m_Pictures.end())
        return {Drawn(found->second), exact};
    // In the frame a sprite is met, its pictures are made exact only when they fit in what is left.
    const bool affordable = entry.m_Met == m_Frame ? m_MadeThisFrame + LookPixels(best) <= m_Allowance
                                                   : m_MadeThisFrame < m_Allowance;
    if (affordable)
        if (const Picture* made = Make(entry, best))
            return {made, exact};
    if (const auto nearest = NearestPlain(entry, look))
        return {Drawn(*nearest), false};
    const PictureLook plain = FittedPlain(look);
    const PictureLook reduced =
        affordable ? plain : PictureLook{std::max(1, plain.m_Width / 2), std::max(1, plain.m_Height / 2)};
    return {Make(entry, reduced), reduced == look};
}

void TextureCache::EndFrame() {
    while (m_Bytes > m_Budget && !m_Pictures.empty() && m_Pictures.back().m_LastDrawn != m_Frame)
        Free(std::prev(m_Pictures.end()));
    ++m_Frame;
    m_MadeThisFrame = 0;
}

TextureCache::Entry& TextureCache::Load(const Sprite& sprite) {
    auto found = m_Entries.find(sprite.m_Path);
    if (found != m_Entries.end())
        return found->second;
    Entry& entry = m_Entries[sprite.m_Path];
    entry.m_Met = m_Frame;
    bool loaded = false;
    if (auto svg = Resources::FindFile(sprite.m_Path, {".svg"})) {
        entry.m_File = *svg;
        loaded = LoadVectorSize(entry);
    } else if (auto png = Resources::FindFile(sprite.m_Path, {".png"})) {
        entry.m_File = *png;
        loaded = LoadBitmapSize(entry);
    } else {
        SDL_SetError("no .svg or .png file");
    }
    if (!loaded) {
        entry.m_Missing = true;
        Platform::Get().Log("sprite not drawn: " + sprite.m_Path + " (" + SDL_GetError() + ")");
    }
    return entry;
}

// The sprite's file and size, with its pictures kept apart from those of the sprite alone.
TextureCache::Entry& TextureCache::LoadLayered(const Sprite& sprite, const Sprite& overlay, Color backing) {
    const std::string key = sprite.m_Path + '\n' + overlay.m_Path + '\n' + std::to_string(backing.r) + ',' +
                            std::to_string(backing.g) + ',' + std::to_string(backing.b) + ',' +
                            std::to_string(backing.a);
    if (const auto found = m_Entries.find(key); found != m_Entries.end())
        return found->second;
    const Entry& base = Load(sprite);
    const Entry* top = overlay.IsValid() ? &Load(overlay) : nullptr;
    Entry& entry = m_Entries[key];
    CopyFileFacts(base, entry);
    entry.m_Overlay = top && !top->m_Missing ? top : nullptr;
    entry.m_Backing = backing;
    return entry;
}

// The entry's pictures in the tint's colour, kept apart; nullptr when the entry has as many colours as
// it may.
TextureCache::Entry* TextureCache::TintedEntry(Entry& entry, Color tint) {
    for (Entry* tinted : entry.m_Tinted)
        if (SameColour(tinted->m_Tint, tint))
            return tinted;
    if (entry.m_Tinted.size() >= MaxTintsPerSprite)
        return nullptr;
    Entry& tinted = m_TintedEntries.emplace_back();
    CopyFileFacts(entry, tinted);
    tinted.m_Overlay = entry.m_Overlay;
    tinted.m_Backing = entry.m_Backing;
    tinted.m_Tint = {tint.r, tint.g, tint.b, 255};
    entry.m_Tinted.push_back(&tinted);
    return &tinted;
}

void TextureCache::CopyFileFacts(const Entry& base, Entry& entry) const {
    entry.m_Met = m_Frame;
    entry.m_Missing = base.m_Missing;
    entry.m_Vector = base.m_Vector;
    entry.m_File = base.m_File;
    entry.m_Data = base.m_Data;
    entry.m_NativeWidth = base.m_NativeWidth;
    entry.m_NativeHeight = base.m_NativeHeight;
}

// A bitmap tells its size only when loaded; its texture is made when it is first drawn.
bool TextureCache::LoadBitmapSize(Entry& entry) {
    SDL_Surface* surface = IMG_Load(entry.m_File.c_str());
    if (!surface)
        return false;
    entry.m_NativeWidth = surface->w;
    entry.m_NativeHeight = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

bool TextureCache::LoadVectorSize(Entry& entry) {
    auto data = ReadFile(entry.m_File);
    if (!data) {
        SDL_SetError("cannot read %s", entry.m_File.c_str());
        return false;
    }
    const auto size = SvgNativeSize(*data);
    if (!size) {
        SDL_SetError("%s gives no size in pixels on its <svg> element", entry.m_File.c_str());
        return false;
    }
    entry.m_Data = std::move(*data);
    entry.m_Vector = true;
    entry.m_NativeWidth = size->m_Width;
    entry.m_NativeHeight = size->m_Height;
    return true;
}

bool TextureCache::Fits(const PictureLook& look) const {
    const PixelSize bounds = LookBounds(look);
    return bounds.m_Width <= m_MaxTexture.m_Width && bounds.m_Height <= m_MaxTexture.m_Height &&
           PixelBytes(bounds.m_Width, bounds.m_Height) <= MaxPictureBytes;
}

// The look's size, made smaller in proportion until its picture fits.
PictureLook TextureCache::FittedPlain(const PictureLook& look) const {
    const double bytes = static_cast<double>(PixelBytes(look.m_Width, look.m_Height));
    const double over = std::max({std::sqrt(bytes / static_cast<double>(MaxPictureBytes)),
                                  static_cast<double>(look.m_Width) / m_MaxTexture.m_Width,
                                  static_cast<double>(look.m_Height) / m_MaxTexture.m_Height});
    if (over <= 1.0)
        return {look.m_Width, look.m_Height};
    return {std::max(1, static_cast<int>(look.m_Width / over)),
            std::max(1, static_cast<int>(look.m_Height / over))};
}

// The smallest plain picture at least as large as the look on both sides, else the largest.
std::optional<TextureCache::KeptList::iterator> TextureCache::NearestPlain(const Entry& entry,
                                                                           const PictureLook& look) const {
    std::optional<KeptList::iterator> best;
    bool bestCovers = false;
    for (const auto& [key, kept] : entry.m_Pictures) {
        const Picture& picture = kept->m_Picture;
        if (!picture.m_Look.IsPlain())
            continue;
        const bool covers = picture.m_Width >= look.m_Width && picture.m_Height >= look.m_Height;
        const std::size_t bytes = PixelBytes(picture.m_Width, picture.m_Height);
        const std::size_t bestBytes =
            best ? PixelBytes((*best)->m_Picture.m_Width, (*best)->m_Picture.m_Height) : 0;
        if (!best || (covers && (!bestCovers || bytes < bestBytes)) ||
            (!covers && !bestCovers && bytes > bestBytes)) {
            best = kept;
            bestCovers = covers;
        }
    }
    return best;
}

const TextureCache::Picture* TextureCache::Make(Entry& entry, const PictureLook& look) {
    SDL_Surface* raster = Raster(entry, look.m_Width, look.m_Height);
    if (!raster)
        return nullptr;
    m_MadeThisFrame += static_cast<std::size_t>(raster->w) * static_cast<std::size_t>(raster->h);
    const bool sized = raster->w == look.m_Width && raster->h == look.m_Height;
    if (sized && look.IsPlain()) {
        const Picture* picture = Keep(entry, look, *raster);
        SDL_FreeSurface(raster);
        return picture;
    }
    SDL_Surface* shaped = TransformedCopy(*raster, look);
    // Kept as well when the sprite has no plain picture, for frames that cannot make their own.
    if (sized && !NearestPlain(entry, look))
        Keep(entry, {look.m_Width, look.m_Height}, *raster);
    SDL_FreeSurface(raster);
    if (!shaped)
        return nullptr;
    m_MadeThisFrame += static_cast<std::size_t>(shaped->w) * static_cast<std::size_t>(shaped->h);
    const Picture* picture = Keep(entry, look, *shaped);
    SDL_FreeSurface(shaped);
    return picture;
}

// The sprite's pixels in ARGB8888, its overlay's drawn over them, its backing under them, all in its
// colour.
SDL_Surface* TextureCache::Raster(const Entry& entry, int width, int height) const {
    SDL_Surface* surface = RasterOwn(entry, width, height);
    if (surface && entry.m_Overlay)
        DrawOverlay(*surface, *entry.m_Overlay);
    if (surface && entry.m_Backing.a > 0)
        surface = Backed(surface, entry.m_Backing);
    if (surface && !IsWhite(entry.m_Tint))
        MultiplyColour(*surface, entry.m_Tint);
    return surface;
}

// The surface laid on its backing colour (the surface is freed).
SDL_Surface* TextureCache::Backed(SDL_Surface* surface, Color backing) {
    SDL_Surface* backed =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (backed) {
        SDL_FillRect(backed, nullptr,
                     (std::uint32_t{backing.a} << 24) | (std::uint32_t{backing.r} << 16) |
                         (std::uint32_t{backing.g} << 8) | backing.b);
        BlendOver(*backed, *surface, 0, 0);
    }
    SDL_FreeSurface(surface);
    return backed;
}

void TextureCache::DrawOverlay(SDL_Surface& surface, const Entry& overlay) {
    SDL_Surface* top = RasterOwn(overlay, surface.w, surface.h);
    if (top && (top->w != surface.w || top->h != surface.h)) {
        SDL_Surface* fitted = TransformedCopy(*top, {surface.w, surface.h});
        SDL_FreeSurface(top);
        top = fitted;
    }
    if (top)
        BlendOver(surface, *top, 0, 0);
    SDL_FreeSurface(top);
}

// The entry's own pixels in ARGB8888: an SVG rasterised at this size, a bitmap at its own.
SDL_Surface* TextureCache::RasterOwn(const Entry& entry, int width, int height) {
    if (!entry.m_Vector)
        return AsArgb(IMG_Load(entry.m_File.c_str()));
    const PixelSize native{entry.m_NativeWidth, entry.m_NativeHeight};
    const std::string document = native == PixelSize{width, height}
                                     ? entry.m_Data
                                     : SvgStretchedTo(entry.m_Data, native, {width, height});
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return AsArgb(surface);
}

const TextureCache::Picture* TextureCache::Keep(Entry& entry, const PictureLook& look, SDL_Surface& pixels) {
    SDL_Texture* texture = CreatePictureTexture(m_Renderer, pixels);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++m_Made;
    const std::uint64_t key = KeyOf(look);
    std::vector<CoverPiece> pieces = PictureCover(pixels);
    const CoverPiece core =
        pieces.size() == 1 && !pieces.front().m_Opaque ? OpaqueCore(pixels) : CoverPiece{};
    SDL_Texture* opaque = MakeOpaqueTexture(pixels, pieces);
    m_Pictures.push_front(
        {{texture, pixels.w, pixels.h, look, std::move(pieces), core, opaque}, &entry, key, m_Frame});
    entry.m_Pictures[key] = m_Pictures.begin();
    m_Bytes += PixelBytes(pixels.w, pixels.h) * (opaque ? 2 : 1);
    return &m_Pictures.front().m_Picture;
}

// Opaque pixels copied from a texture of the screen's own format are copied row by row as they are.
SDL_Texture* TextureCache::MakeOpaqueTexture(SDL_Surface& pixels,
                                             const std::vector<CoverPiece>& pieces) const {
    const bool anyOpaque =
        std::any_of(pieces.begin(), pieces.end(), [](const CoverPiece& piece) { return piece.m_Opaque; });
    if (!anyOpaque || m_ScreenFormat == SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(&pixels, m_ScreenFormat, 0);
    if (!converted)
        return nullptr;
    // Streaming: SDL would run-length encode a static texture without alpha, and cutting pieces out of
    // encoded rows is slower than copying them. Rows whose length is a multiple of 16 bytes would have
    // SDL copy aligned rows with stores that bypass the cache, slower than plain copies (several times
    // so for narrow rows) and leaving the pixels to be read again from memory by what is blended over
    // them: such a picture gets a column more that is never drawn.
    const int width = converted->w % 4 == 0 ? converted->w + 1 : converted->w;
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, m_ScreenFormat, SDL_TEXTUREACCESS_STREAMING, width, converted->h);
    const SDL_Rect filled{0, 0, converted->w, converted->h};
    if (texture && SDL_UpdateTexture(texture, &filled, converted->pixels, converted->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(converted);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void TextureCache::Free(KeptList::iterator kept) {
    kept->m_Owner->m_Pictures.erase(kept->m_Key);
    const bool opaque = kept->m_Picture.m_OpaqueTexture != nullptr;
    m_Bytes -= PixelBytes(kept->m_Picture.m_Width, kept->m_Picture.m_Height) * (opaque ? 2 : 1);
    SDL_DestroyTexture(kept->m_Picture.m_Texture);
    if (opaque)
        SDL_DestroyTexture(kept->m_Picture.m_OpaqueTexture);
    m_Pictures.erase(kept);
}

const TextureCache::Picture* TextureCache::Drawn(KeptList::iterator kept) {
    kept->m_LastDrawn = m_Frame;
    m_Pictures.splice(m_Pictures.begin(), m_Pictures, kept);
    return &kept->m_Picture;
}

} // namespace engine
