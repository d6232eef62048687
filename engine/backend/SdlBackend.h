#pragma once

#include "engine/core/Backend.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_WindowEvent;

namespace engine {

class FontLibrary;
class Renderer;

// The game in a resizable portrait window, drawn at the drawable (high-DPI) size: by the graphics card
// with vsync, or by SDL's software renderer where OpenGL would run on the processor. The mouse is the
// touch; losing focus or being minimised sends the app to the background.
class SdlBackend : public Backend {
public:
    // 0 x 0 picks a size that fits the display. Throws std::runtime_error when no window can be opened.
    SdlBackend(int width, int height, const std::string& title);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool IsHeadless() const override { return false; }
    bool PumpEvents() override;
    void Render() override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    // Starts SDL's video and the image and font libraries, and stops them after everything else.
    struct Session {
        Session();
        ~Session();
    };

    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetBackground(bool background);
    void UpdateScreenSize();
    Vec2 MouseToWorld(int x, int y) const;
    void DrawFrame();

    Session m_Session;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<Renderer> m_Drawer;
    int m_DrawableWidth = 0;
    int m_DrawableHeight = 0;
    bool m_Background = false;
    bool m_MouseDown = false;
    bool m_QuitRequested = false;
    bool m_Shown = false; // a frame has been presented
    bool m_SoundOpened = false;
    // SDL's software renderer draws into the window's own pixels, which the drawing may then write.
    bool m_DrawsIntoWindow = false;
};

// The SDL2 window (and its audio device), sized width x height pixels, under `title`; throws
// std::runtime_error when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(int width, int height, const std::string& title);

} // namespace engine
