#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Sprite pixels by resource path, loaded once. PNG files become one texture; SVG files are rasterised at
// the size they are drawn, one texture per size step, again only when they are drawn notably larger.
class TextureCache {
public:
    struct Picture {
        SDL_Texture* m_Texture = nullptr;
        int m_Width = 0;
        int m_Height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's own size (its file's pixel size); nothing when its file is missing or unreadable.
    std::optional<Vec2> NativeSize(const Sprite& sprite);
    // A texture good for drawing the sprite at about this many pixels; nullptr when it has no file.
    const Picture* Get(const Sprite& sprite, float widthPixels, float heightPixels);

private:
    struct Entry {
        bool m_Missing = false;
        bool m_Vector = false;
        std::string m_Data; // the SVG document
        int m_NativeWidth = 0;
        int m_NativeHeight = 0;
        std::map<int, Picture> m_Sizes; // by long side in pixels
    };
    Entry& Load(const Sprite& sprite);
    bool LoadBitmap(Entry& entry, const std::string& file);
    bool LoadVector(Entry& entry, const std::string& file);
    const Picture* Rasterise(Entry& entry, int longSide);
    Picture MakePicture(SDL_Surface* surface);

    SDL_Renderer* m_Renderer;
    std::unordered_map<std::string, Entry> m_Entries;
};

} // namespace engine
