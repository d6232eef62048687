#pragma once

#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

namespace engine {

// The one typeface every label uses: a font with Chinese glyphs found through fontconfig, opened once
// per pixel size, weight and outline. Each is set up once: changing a font's weight or outline throws
// away the glyphs it has drawn, so labels that share one reuse them.
class FontLibrary {
public:
    // Throws std::runtime_error naming the package to install when no such font is on the system.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::string& FontFile() const { return m_File; }
    // The font at this size in pixels (the em size), bold or not, drawing the outlines of its glyphs
    // `outline` pixels wide (0: the glyphs themselves); nullptr when it cannot be opened.
    TTF_Font* Font(int pixelSize, bool bold = false, int outline = 0);

private:
    std::string m_File;
    int m_FaceIndex = 0;
    std::map<std::tuple<int, bool, int>, TTF_Font*> m_Fonts;
};

} // namespace engine
