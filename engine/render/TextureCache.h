#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureCover.h"
#include "engine/render/PixelTransform.h"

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

// Sprite pixels by resource path. Each picture is made for one look (a size in whole pixels, a mirroring
// and a turn in whole degrees) so that it is copied to the screen pixel for pixel: an SVG file is
// rasterised at that size, a PNG file scaled to it. A picture knows which of its parts are opaque and
// which show nothing (see PictureCover). Making pictures takes time, so a frame makes exact pictures
// only until it has made a set number of pixels (in the frame a sprite is met, only those that fit in
// what is left); past that the nearest plain picture of the sprite is drawn scaled instead, and a
// sprite that has none yet gets a plain one at half its size on each side (a quarter of the pixels),
// until a later frame makes the exact one. So the first frame, which meets every sprite it shows,
// shows them all for about the allowance. No
// picture is larger than the renderer's textures can be: a sprite drawn larger is drawn scaled up. The
// textures are kept within a byte budget: past it, the ones drawn longest ago are freed at the end of
// a frame (never one drawn in that frame), and made again when they are next drawn. A sprite drawn in a
// colour of its own (a tint other than white) has that colour multiplied into its pictures, for its
// first few colours: a tinted copy costs the software renderer twice an untinted one.
class TextureCache {
public:
    struct Picture {
        SDL_Texture* m_Texture = nullptr;
        // The texture's size: the look's bounds (for a scaled drawing, the plain picture's size).
        int m_Width = 0;
        int m_Height = 0;
        PictureLook m_Look;
        std::vector<CoverPiece> m_Pieces;
        // Opaque pixels inside a picture of one see-through piece (empty when none are known).
        CoverPiece m_Core;
        // The same pixels in the screen's own format, for SDL's software renderer to copy the opaque
        // pieces without converting each pixel; nullptr when there are none, the screen's format is the
        // texture's or a graphics card draws.
        SDL_Texture* m_OpaqueTexture = nullptr;
    };

    // The picture for the look asked (m_Exact), or a plain picture of another size to be scaled,
    // mirrored and turned as it is drawn; m_Tinted when the tint's colour is in its pixels.
    struct Found {
        const Picture* m_Picture = nullptr;
        bool m_Exact = false;
        bool m_Tinted = false;

        // The colour to copy the picture in for `tint`: white at the tint's alpha when the colour is in
        // its pixels already.
        Color CopyColor(Color tint) const { return m_Tinted ? Color{255, 255, 255, tint.a} : tint; }
    };

    // About four full screens of a tall phone.
    static constexpr std::size_t DefaultBudgetBytes = std::size_t{48} << 20;
    // About a quarter of a tall phone's screen a frame.
    static constexpr std::size_t DefaultAllowancePixels = std::size_t{1} << 19;
    // No picture is made larger than this; a sprite drawn larger is drawn scaled up.
    static constexpr std::size_t MaxPictureBytes = std::size_t{16} << 20;
    // The colours of a sprite that are made into pictures of their own; a sprite drawn in more (a colour
    // that changes from frame to frame) is drawn in the others with the renderer's colour.
    static constexpr std::size_t MaxTintsPerSprite = 4;

    // Textures are made no larger than `maxTexture`, by default the largest the renderer can make.
    explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = DefaultBudgetBytes,
                          std::size_t allowancePixels = DefaultAllowancePixels,
                          std::optional<PixelSize> maxTexture = std::nullopt);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's own size (its file's pixel size); nothing when its file is missing or unreadable.
    std::optional<Vec2> NativeSize(const Sprite& sprite);
    // A picture for drawing the sprite with this look, with `overlay` (when valid) drawn over it in the
    // same rectangle, on `backing` (when not see-through), in the colour of `tint` when it can be made
    // (its alpha is left to the copy); no picture when the sprite has no file.
    Found Get(const Sprite& sprite, const PictureLook& look, const Sprite& overlay = {},
              Color backing = {0, 0, 0, 0}, Color tint = {255, 255, 255, 255});
    // Frees the textures drawn longest ago while the cache holds more than its budget, and renews the
    // frame's allowance of pixels to make.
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
        std::uint64_t m_Key = 0;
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
        std::uint64_t m_Met = 0; // the frame it was first asked for
        // Drawn over this entry's pixels in every picture made of it, and laid under them, and the
        // colour multiplied into them.
        const Entry* m_Overlay = nullptr;
        Color m_Backing{0, 0, 0, 0};
        Color m_Tint{255, 255, 255, 255};
        // The same sprite in other colours.
        std::vector<Entry*> m_Tinted;
        std::unordered_map<std::uint64_t, KeptList::iterator> m_Pictures;
    };

    Entry& Load(const Sprite& sprite);
    Entry& LoadLayered(const Sprite& sprite, const Sprite& overlay, Color backing);
    Entry* TintedEntry(Entry& entry, Color tint);
    void CopyFileFacts(const Entry& base, Entry& entry) const;
    bool LoadBitmapSize(Entry& entry);
    bool LoadVectorSize(Entry& entry);
    Found Find(Entry& entry, const PictureLook& look);
    bool Fits(const PictureLook& look) const;
    PictureLook FittedPlain(const PictureLook& look) const;
    std::optional<KeptList::iterator> NearestPlain(const Entry& entry, const PictureLook& look) const;
    const Picture* Make(Entry& entry, const PictureLook& look);
    SDL_Surface* Raster(const Entry& entry, int width, int height) const;
    static SDL_Surface* RasterOwn(const Entry& entry, int width, int height);
    static SDL_Surface* Backed(SDL_Surface* surface, Color backing);
    static void DrawOverlay(SDL_Surface& surface, const Entry& overlay);
    const Picture* Keep(Entry& entry, const PictureLook& look, SDL_Surface& pixels);
    SDL_Texture* MakeOpaqueTexture(SDL_Surface& pixels, const std::vector<CoverPiece>& pieces) const;
    void Free(KeptList::iterator kept);
    const Picture* Drawn(KeptList::iterator kept);

    SDL_Renderer* m_Renderer;
    std::uint32_t m_ScreenFormat;
    PixelSize m_MaxTexture;
    std::size_t m_Budget;
    std::size_t m_Allowance;
    std::size_t m_MadeThisFrame = 0;
    std::unordered_map<std::string, Entry> m_Entries;
    std::list<Entry> m_TintedEntries;
    KeptList m_Pictures; // the most recently drawn first
    std::size_t m_Bytes = 0;
    std::size_t m_Made = 0;
    std::uint64_t m_Frame = 0;
};

} // namespace engine
