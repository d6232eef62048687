#include "engine/render/TextureCache.h"

#include "engine/core/Platform.h"
#include "engine/render/RenderMath.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Steps between each doubling of a rasterised size: at most an eighth larger than needed.
constexpr int StepsPerOctave = 8;
// A texture up to this many times larger than needed is scaled down rather than rasterised anew.
constexpr int ReuseFactor = 2;
constexpr int MaxLongSide = 4096;

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_Renderer(renderer) {}

TextureCache::~TextureCache() {
    for (auto& [path, entry] : m_Entries)
        for (auto& [size, picture] : entry.m_Sizes)
            SDL_DestroyTexture(picture.m_Texture);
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
    if (!entry.m_Vector)
        return &entry.m_Sizes.begin()->second;
    const float scale = std::max(widthPixels / static_cast<float>(entry.m_NativeWidth),
                                 heightPixels / static_cast<float>(entry.m_NativeHeight));
    const float nativeLong = static_cast<float>(std::max(entry.m_NativeWidth, entry.m_NativeHeight));
    const int wanted = std::min(SizeBucket(scale * nativeLong, StepsPerOctave), MaxLongSide);
    auto usable = entry.m_Sizes.lower_bound(wanted);
    if (usable != entry.m_Sizes.end() && usable->first <= wanted * ReuseFactor)
        return &usable->second;
    return Rasterise(entry, wanted);
}

TextureCache::Entry& TextureCache::Load(const Sprite& sprite) {
    auto found = m_Entries.find(sprite.m_Path);
    if (found != m_Entries.end())
        return found->second;
    Entry& entry = m_Entries[sprite.m_Path];
    bool loaded = false;
    if (auto svg = Resources::FindFile(sprite.m_Path, {".svg"}))
        loaded = LoadVector(entry, *svg);
    else if (auto png = Resources::FindFile(sprite.m_Path, {".png"}))
        loaded = LoadBitmap(entry, *png);
    else
        SDL_SetError("no .svg or .png file");
    if (!loaded) {
        entry.m_Missing = true;
        Platform::Get().Log("sprite not drawn: " + sprite.m_Path + " (" + SDL_GetError() + ")");
    }
    return entry;
}

bool TextureCache::LoadBitmap(Entry& entry, const std::string& file) {
    const Picture picture = MakePicture(IMG_Load(file.c_str()));
    if (!picture.m_Texture)
        return false;
    entry.m_NativeWidth = picture.m_Width;
    entry.m_NativeHeight = picture.m_Height;
    entry.m_Sizes.emplace(std::max(picture.m_Width, picture.m_Height), picture);
    return true;
}

bool TextureCache::LoadVector(Entry& entry, const std::string& file) {
    auto data = ReadFile(file);
    if (!data) {
        SDL_SetError("cannot read %s", file.c_str());
        return false;
    }
    entry.m_Data = std::move(*data);
    entry.m_Vector = true;
    SDL_RWops* stream = SDL_RWFromConstMem(entry.m_Data.data(), static_cast<int>(entry.m_Data.size()));
    const Picture picture = MakePicture(IMG_LoadSVG_RW(stream));
    SDL_RWclose(stream);
    if (!picture.m_Texture)
        return false;
    entry.m_NativeWidth = picture.m_Width;
    entry.m_NativeHeight = picture.m_Height;
    entry.m_Sizes.emplace(std::max(picture.m_Width, picture.m_Height), picture);
    return true;
}

const TextureCache::Picture* TextureCache::Rasterise(Entry& entry, int longSide) {
    const float nativeLong = static_cast<float>(std::max(entry.m_NativeWidth, entry.m_NativeHeight));
    const float scale = static_cast<float>(longSide) / nativeLong;
    const int width = std::max(1, static_cast<int>(std::lround(entry.m_NativeWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(entry.m_NativeHeight * scale)));
    SDL_RWops* stream = SDL_RWFromConstMem(entry.m_Data.data(), static_cast<int>(entry.m_Data.size()));
    const Picture picture = MakePicture(IMG_LoadSizedSVG_RW(stream, width, height));
    SDL_RWclose(stream);
    if (!picture.m_Texture)
        return entry.m_Sizes.empty() ? nullptr : &entry.m_Sizes.rbegin()->second;
    return &entry.m_Sizes.emplace(longSide, picture).first->second;
}

TextureCache::Picture TextureCache::MakePicture(SDL_Surface* surface) {
    if (!surface)
        return {};
    Picture picture{SDL_CreateTextureFromSurface(m_Renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (picture.m_Texture)
        SDL_SetTextureBlendMode(picture.m_Texture, SDL_BLENDMODE_BLEND);
    return picture;
}

} // namespace engine
