#include "engine/render/TextureCache.h"

#include "engine/core/Platform.h"
#include "engine/render/RenderMath.h"
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Steps between each doubling of a rasterised side: at most an eighth larger than needed.
constexpr int StepsPerOctave = 8;
// A texture up to this many times larger than needed (on each side) is scaled down rather than
// rasterised anew.
constexpr int ReuseFactor = 2;
constexpr int MaxSide = 4096;

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

int RasterSide(float pixels) {
    return std::min(SizeBucket(pixels, StepsPerOctave), MaxSide);
}

bool Serves(int have, int wanted) {
    return have >= wanted && have <= wanted * ReuseFactor;
}

std::size_t PixelBytes(const TextureCache::Picture& picture) {
    return std::size_t{4} * static_cast<std::size_t>(picture.m_Width) *
           static_cast<std::size_t>(picture.m_Height);
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : m_Renderer(renderer), m_Budget(budgetBytes) {}

TextureCache::~TextureCache() {
    for (Kept& kept : m_Pictures)
        SDL_DestroyTexture(kept.m_Picture.m_Texture);
}

std::optional<Vec2> TextureCache::NativeSize(const Sprite& sprite) {
    const Entry& entry = Load(sprite);
    if (entry.m_Missing)
        return std::nullopt;
    return Vec2{static_cast<float>(entry.m_NativeWidth), static_cast<float>(entry.m_NativeHeight)};
}

const TextureCache::Picture* TextureCache::Get(const Sprite& sprite, float widthPixels, float heightPixels) {
    Entry& entry = Load(sprite);
    if (entry.m_Missing)
        return nullptr;
    const int width = entry.m_Vector ? RasterSide(widthPixels) : entry.m_NativeWidth;
    const int height = entry.m_Vector ? RasterSide(heightPixels) : entry.m_NativeHeight;
    if (const auto usable = FindUsable(entry, width, height))
        return Drawn(*usable);
    return Make(entry, width, height);
}

void TextureCache::EndFrame() {
    while (m_Bytes > m_Budget && !m_Pictures.empty() && m_Pictures.back().m_LastDrawn != m_Frame)
        Free(std::prev(m_Pictures.end()));
    ++m_Frame;
}

TextureCache::Entry& TextureCache::Load(const Sprite& sprite) {
    auto found = m_Entries.find(sprite.m_Path);
    if (found != m_Entries.end())
        return found->second;
    Entry& entry = m_Entries[sprite.m_Path];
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

std::optional<TextureCache::KeptList::iterator> TextureCache::FindUsable(const Entry& entry, int width,
                                                                         int height) const {
    std::optional<KeptList::iterator> best;
    for (const KeptList::iterator& kept : entry.m_Pictures) {
        const Picture& picture = kept->m_Picture;
        if (!Serves(picture.m_Width, width) || !Serves(picture.m_Height, height))
            continue;
        if (!best || PixelBytes(picture) < PixelBytes((*best)->m_Picture))
            best = kept;
    }
    return best;
}

const TextureCache::Picture* TextureCache::Make(Entry& entry, int width, int height) {
    SDL_Surface* surface = entry.m_Vector ? Rasterise(entry, width, height) : IMG_Load(entry.m_File.c_str());
    Picture picture;
    if (surface) {
        picture = {SDL_CreateTextureFromSurface(m_Renderer, surface), surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    if (!picture.m_Texture)
        return entry.m_Pictures.empty() ? nullptr : Drawn(entry.m_Pictures.front());
    SDL_SetTextureBlendMode(picture.m_Texture, SDL_BLENDMODE_BLEND);
    ++m_Made;
    // The new texture serves the draws of those at most ReuseFactor smaller than it on each side.
    const std::vector<KeptList::iterator> kept = entry.m_Pictures;
    for (const KeptList::iterator& old : kept)
        if (Serves(picture.m_Width, old->m_Picture.m_Width) &&
            Serves(picture.m_Height, old->m_Picture.m_Height))
            Free(old);
    Keep(entry, picture);
    return &m_Pictures.front().m_Picture;
}

SDL_Surface* TextureCache::Rasterise(const Entry& entry, int width, int height) const {
    const PixelSize native{entry.m_NativeWidth, entry.m_NativeHeight};
    const std::string document = native == PixelSize{width, height}
                                     ? entry.m_Data
                                     : SvgStretchedTo(entry.m_Data, native, {width, height});
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return surface;
}

void TextureCache::Keep(Entry& entry, const Picture& picture) {
    m_Pictures.push_front({picture, &entry, m_Frame});
    entry.m_Pictures.push_back(m_Pictures.begin());
    m_Bytes += PixelBytes(picture);
}

void TextureCache::Free(KeptList::iterator kept) {
    std::erase(kept->m_Owner->m_Pictures, kept);
    m_Bytes -= PixelBytes(kept->m_Picture);
    SDL_DestroyTexture(kept->m_Picture.m_Texture);
    m_Pictures.erase(kept);
}

const TextureCache::Picture* TextureCache::Drawn(KeptList::iterator kept) {
    kept->m_LastDrawn = m_Frame;
    m_Pictures.splice(m_Pictures.begin(), m_Pictures, kept);
    return &kept->m_Picture;
}

} // namespace engine
