#include "engine/render/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct FontFace {
    std::string m_File;
    int m_Index = 0;
};

#ifdef __EMSCRIPTEN__
// The web page has no fontconfig: its package carries the font, cut down to the game's characters.
FontFace FindChineseFace() {
    return {FLOCKSTEAD_PACKAGED_FONT, 0};
}
#else
// 羊, the sheep: a font that has it has the game's Chinese texts.
constexpr FcChar32 ProbeGlyph = 0x7F8A;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

FontFace FindChineseFace() {
    Config config(FcInitLoadConfigAndFonts());
    if (!config)
        throw std::runtime_error("fontconfig could not read its configuration");
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    FcCharSet* glyphs = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &glyphs) != FcResultMatch ||
        !FcCharSetHasChar(glyphs, ProbeGlyph))
        throw std::runtime_error(
            "no font with Chinese glyphs found; install the Debian package fonts-wqy-microhei");
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}
#endif

} // namespace

FontLibrary::FontLibrary() {
    const FontFace face = FindChineseFace();
    m_File = face.m_File;
    m_FaceIndex = face.m_Index;
}

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : m_Fonts)
        TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold, int outline) {
    const auto key = std::make_tuple(pixelSize, bold, outline);
    auto found = m_Fonts.find(key);
    if (found != m_Fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFontIndex(m_File.c_str(), pixelSize, m_FaceIndex);
    if (!font)
        return nullptr;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    m_Fonts.emplace(key, font);
    return font;
}

} // namespace engine
