#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Sprite pixels by resource path. A PNG file becomes one texture. An SVG file is rasterised at the size
// it is drawn, its width and height each in size steps (a stretched picture stays sharp), and a raster
// serves every draw up to a few times smaller; a sprite drawn larger than its rasters gets a new one,
// which replaces those it makes needless. The textures are kept within a byte budget: past it, the ones
// drawn longest ago are freed at the end of a frame (never one drawn in that frame), and made again
// when they are next drawn.
class TextureCache {
public:
    struct Picture {
        SDL_Texture* m_Texture = nullptr;
        int m_Width = 0;
        int m_Height = 0;
    };

    // About four full screens of a tall phone.
    static constexpr std::size_t DefaultBudgetBytes = std::size_t{48} << 20;

    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = DefaultBudgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's own size (its file's pixel size); nothing when its file is missing or unreadable.
    std::optional<Vec2> NativeSize(const Sprite& sprite);
    // A texture good for drawing the sprite at about this many pixels; nullptr when it has no file.
    const Picture* Get(const Sprite& sprite, float widthPixels, float heightPixels);
    // Frees the textures drawn longest ago while the cache holds more than its budget.
    void EndFrame();

    // The pixel bytes of the textures kept (four a pixel), and their number.
    std::size_t Bytes() const { return m_Bytes; }
    std::size_t PictureCount() const { return m_Pictures.size(); }
    // Textures made since the cache was opened, those made again after being freed included.
    std::size_t MadeCount() const { return m_Made; }

private:
    struct Entry;
    struct Kept {
        Picture m_Picture;
        Entry* m_Owner = nullptr;
        std::uint64_t m_LastDrawn = 0;
    };
    using KeptList = std::list<Kept>;
    struct Entry {
        bool m_Missing = false;
        bool m_Vector = false;
        std::string m_File;
        std::string m_Data; // the SVG document
        int m_NativeWidth = 0;
        int m_NativeHeight = 0;
        std::vector<KeptList::iterator> m_Pictures;
    };

    Entry& Load(const Sprite& sprite);
    bool LoadBitmapSize(Entry& entry);
    bool LoadVectorSize(Entry& entry);
    std::optional<KeptList::iterator> FindUsable(const Entry& entry, int width, int height) const;
    const Picture* Make(Entry& entry, int width, int height);
    SDL_Surface* Rasterise(const Entry& entry, int width, int height) const;
    void Keep(Entry& entry, const Picture& picture);
    void Free(KeptList::iterator kept);
    const Picture* Drawn(KeptList::iterator kept);

    SDL_Renderer* m_Renderer;
    std::size_t m_Budget;
    std::unordered_map<std::string, Entry> m_Entries;
    KeptList m_Pictures; // the most recently drawn first
    std::size_t m_Bytes = 0;
    std::size_t m_Made = 0;
    std::uint64_t m_Frame = 0;
};

} // namespace engine
