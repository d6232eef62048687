#pragma once

#include <SDL_ttf.h>
#include <map>
#include <string>

namespace engine {

// The one typeface every label uses: a font with Chinese glyphs found through fontconfig, opened once
// per pixel size.
class FontLibrary {
public:
    // Throws std::runtime_error naming the package to install when no such font is on the system.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::string& FontFile() const { return m_File; }
    // The font at this size in pixels (the em size); nullptr when it cannot be opened.
    TTF_Font* Font(int pixelSize);

private:
    std::string m_File;
    int m_FaceIndex = 0;
    std::map<int, TTF_Font*> m_Fonts;
};

} // namespace engine
