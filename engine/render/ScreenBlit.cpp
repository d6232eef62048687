/*
 * Turns surfaces into textures and moves rows of 32-bit pixels between buffers in memory, copied
 * as they are or blended by alpha. Blending takes each row in two stages: a vector pass handles
 * groups of four pixels and reports how many it finished, then a scalar loop does the rest. Both
 * stages must give identical results, or the last few pixels of a row would differ in shade from
 * their neighbours. Without SSE2 the vector pass reports zero and the scalar loop does the whole
 * row. No state is kept between calls.
 */
#include "engine/render/ScreenBlit.h"

#include <SDL.h>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Keeps the target's top byte and blends the three colour bytes. With source 200, alpha 128 and
// target 100 a channel becomes (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149. The two terms add up
// to at most 254, so no channel carries into the next.
std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0)
        return target;
    // The formula would turn an opaque 255 into 65025 >> 8 = 254, so full alpha is handled apart
    // to keep the colour exact.
    if (alpha == 0xFF)
        return (source & 0xFFFFFFu) | (target & 0xFF000000u);
    std::uint32_t blended = target & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t from = (source >> shift) & 0xFF;
        const std::uint32_t onto = (target >> shift) & 0xFF;
        blended |= (((from * alpha) >> 8) + ((onto * (0xFF - alpha)) >> 8)) << shift;
    }
    return blended;
}

#if defined(__SSE2__)
// Four pixels at a time; the same arithmetic as BlendPixel in 16-bit lanes.
int BlendFours(const std::uint32_t* source, std::uint32_t* target, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i full = _mm_set1_epi16(0xFF);
    int x = 0;
    // Stops before a group that would run past the row: a width of 10 handles 8 pixels and returns
    // 8, and a width under 4 returns 0.
    for (; x + 4 <= width; x += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i alpha = _mm_and_si128(from, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // Four fully transparent pixels leave the target as it is, so its load and store are
        // skipped.
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            continue;
        const __m128i onto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        // Each pixel's alpha in its four 16-bit lanes.
        __m128i lanes = _mm_srli_epi32(from, 24);
        // Copies the alpha into the upper half of its pixel as well: 0x00000080 becomes
        // 0x00800080. The unpacks below then double each pixel, giving one alpha for each of its
        // four channels.
        lanes = _mm_or_si128(lanes, _mm_slli_epi32(lanes, 16));
        const __m128i alphaLow = _mm_unpacklo_epi32(lanes, lanes);
        const __m128i alphaHigh = _mm_unpackhi_epi32(lanes, lanes);
        // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, which is why
        // the low half of the multiplication and a logical shift are enough.
        const auto blend = [&](__m128i fromLanes, __m128i ontoLanes, __m128i alphaLanes) {
            return _mm_add_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(fromLanes, alphaLanes), 8),
                _mm_srli_epi16(_mm_mullo_epi16(ontoLanes, _mm_sub_epi16(full, alphaLanes)), 8));
        };
        __m128i blended =
            _mm_packus_epi16(blend(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(onto, zero), alphaLow),
                             blend(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(onto, zero), alphaHigh));
        // The blend ran over the top byte too, so the target's own is put back, as in BlendPixel.
        blended = _mm_or_si128(_mm_and_si128(blended, colourMask), _mm_andnot_si128(colourMask, onto));
        const __m128i replaced =
            _mm_or_si128(_mm_and_si128(from, colourMask), _mm_andnot_si128(colourMask, onto));
        // Chooses per pixel by mask, since one group may mix all three cases: the target where
        // alpha is 0, the replaced colour where it is 255, the blend elsewhere. The plain formula
        // would darken a target of 100 under a transparent pixel to 99.
        blended = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), blended),
                               _mm_or_si128(_mm_and_si128(clear, onto), _mm_and_si128(opaque, replaced)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), blended);
    }
    return x;
}
#else
int BlendFours(const std::uint32_t*, std::uint32_t*, int) {
    return 0;
}
#endif

} // namespace

SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer, SDL_Surface& pixels) {
    SDL_RendererInfo info;
    // A renderer that cannot be queried is treated like one that is not software.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return SDL_CreateTextureFromSurface(renderer, &pixels);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             pixels.w, pixels.h);
    // The bytes are uploaded without conversion, so the surface must already hold ARGB8888 pixels.
    // A failed upload destroys the texture before returning, so that it does not leak. The surface
    // stays the caller's.
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// Pitches are in bytes while the width is in pixels. The two areas must not overlap, because
// memcpy does not allow it, and the width must not be negative.
void CopyRows(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width,
              int rows) {
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(target + static_cast<std::ptrdiff_t>(y) * targetPitch,
                    source + static_cast<std::ptrdiff_t>(y) * sourcePitch, bytes);
}

void BlendRows(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width,
               int rows) {
    for (int y = 0; y < rows; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(source + static_cast<std::ptrdiff_t>(y) * sourcePitch);
        auto* onto = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetPitch);
        // Starts at the first pixel the vector pass left over, at most three from the end of the
        // row when SSE2 is in use.
        for (int x = BlendFours(from, onto, width); x < width; ++x)
            onto[x] = BlendPixel(from[x], onto[x]);
    }
}

} // namespace engine
