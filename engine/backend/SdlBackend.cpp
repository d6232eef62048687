#include "engine/backend/SdlBackend.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {
// Used when the display cannot tell its usable size.
constexpr int FallbackUsableWidth = 1280;
constexpr int FallbackUsableHeight = 1024;

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

WindowSize ChooseWindowSize(int width, int height) {
    if (width > 0 && height > 0)
        return {width, height};
    SDL_Rect usable{0, 0, FallbackUsableWidth, FallbackUsableHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, FallbackUsableWidth, FallbackUsableHeight};
    return DefaultWindowSize(usable.w, usable.h);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// What OpenGL drivers that rasterise on the processor call themselves (GL_RENDERER).
constexpr std::string_view SoftwareOpenGlNames[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"};
constexpr unsigned GlRendererName = 0x1F01;

// Without a graphics device OpenGL can only be drawn by the processor.
bool HasGraphicsDevice() {
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
}

bool DrawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRendererName) : nullptr;
    if (!name)
        return false;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    return std::any_of(
        std::begin(SoftwareOpenGlNames), std::end(SoftwareOpenGlNames),
        [driver](std::string_view software) { return driver.find(software) != std::string_view::npos; });
}

// The graphics card when there is one. OpenGL drawn by the processor (a virtual X server, a machine
// without a graphics card) costs about 80 MB of compiler and a tenth of a second to start, and its memory
// grows while it runs; SDL's own software renderer draws these sprites straight into the window's pixels
// for a fraction of that. A renderer named in SDL_RENDER_DRIVER is used as it is.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = driver != nullptr;
    // The software renderer's pixels are shown as they are, not copied once more through OpenGL.
    if (named && std::string_view(driver) == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (named || HasGraphicsDevice()) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && (named || !DrawsOnProcessor(renderer)))
            return renderer;
        if (renderer)
            SDL_DestroyRenderer(renderer);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
} // namespace

SdlBackend::Session::Session() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlFailure("cannot start the window system");
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlFailure("cannot start the font renderer");
    }
}

SdlBackend::Session::~Session() {
    TTF_Quit();
    IMG_Quit();
    // Everything SDL started for the window goes, its desktop-bus connection too.
    SDL_Quit();
}

SdlBackend::SdlBackend(int width, int height, const std::string& title) {
    m_Fonts = std::make_unique<FontLibrary>();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Pictures are drawn back to front: no depth buffer to make and clear.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const WindowSize size = ChooseWindowSize(width, height);
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.m_Width,
                                size.m_Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window)
        throw SdlFailure("cannot open the game window");
    m_Renderer = CreateRenderer(m_Window);
    if (!m_Renderer) {
        SDL_DestroyWindow(m_Window);
        throw SdlFailure("cannot draw into the game window");
    }
    SDL_RendererInfo info;
    m_DrawsIntoWindow =
        SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_Drawer = std::make_unique<Renderer>(m_Renderer, *m_Fonts);
    UpdateScreenSize();
    // The sound opens once the first frame is shown: opening it (and loading the first music) takes a
    // tenth of a second in a browser.
    AudioDevice::Set(std::make_unique<MixerAudioDevice>(MixerAudioDevice::Opening::Later));
}

SdlBackend::~SdlBackend() {
    AudioDevice::Set(std::make_unique<SilentAudioDevice>());
    m_Drawer.reset();
    m_Fonts.reset();
    SDL_DestroyRenderer(m_Renderer);
    SDL_DestroyWindow(m_Window);
}

bool SdlBackend::PumpEvents() {
    // The events waiting now, gathered once: polling them one by one has SDL push an event of its own
    // at the end of each batch, and in a browser that costs a call to the page's clock every frame.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        HandleEvent(event);
    return !m_QuitRequested;
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        m_QuitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            m_MouseDown = true;
            Input::Get().TouchDown(MouseToWorld(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_MouseDown)
            Input::Get().TouchMove(MouseToWorld(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_MouseDown) {
            m_MouseDown = false;
            Input::Get().TouchUp(MouseToWorld(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL: {
        const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::Get().Wheel(event.wheel.preciseY * direction,
                           MouseToWorld(event.wheel.mouseX, event.wheel.mouseY));
        break;
    }
    default:
        break;
    }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        SetBackground(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        SetBackground(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize();
        break;
    default:
        break;
    }
}

void SdlBackend::SetBackground(bool background) {
    if (background == m_Background)
        return;
    m_Background = background;
    World::Get().SetPaused(background);
}

void SdlBackend::UpdateScreenSize() {
    if (SDL_GetRendererOutputSize(m_Renderer, &m_DrawableWidth, &m_DrawableHeight) != 0)
        SDL_GetWindowSize(m_Window, &m_DrawableWidth, &m_DrawableHeight);
    Platform::Get().SetScreenSize(m_DrawableWidth, m_DrawableHeight);
}

Vec2 SdlBackend::MouseToWorld(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    const float toDrawableX = windowWidth > 0 ? static_cast<float>(m_DrawableWidth) / windowWidth : 1.0f;
    const float toDrawableY = windowHeight > 0 ? static_cast<float>(m_DrawableHeight) / windowHeight : 1.0f;
    return Camera::ScreenToWorld({static_cast<float>(x) * toDrawableX, static_cast<float>(y) * toDrawableY},
                                 m_DrawableWidth, m_DrawableHeight);
}

void SdlBackend::Render() {
    // A browser shows a frame once the page's frame callback has returned: the next one opens the sound.
    if (m_Shown && !m_SoundOpened) {
        m_SoundOpened = true;
        if (auto* mixer = dynamic_cast<MixerAudioDevice*>(&AudioDevice::Get()))
            mixer->Open();
    }
    DrawFrame();
    SDL_RenderPresent(m_Renderer);
    m_Shown = true;
}

void SdlBackend::DrawFrame() {
    m_Drawer->DrawFrame(m_DrawableWidth, m_DrawableHeight,
                        m_DrawsIntoWindow ? SDL_GetWindowSurface(m_Window) : nullptr);
}

bool SdlBackend::Screenshot(const std::string& path, std::string& error) {
    // What was presented may be gone from the back buffer: draw the same frame again and read that.
    DrawFrame();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> frame(
        SDL_CreateRGBSurfaceWithFormat(0, m_DrawableWidth, m_DrawableHeight, 24, SDL_PIXELFORMAT_RGB24));
    bool saved = false;
    if (!frame)
        error = std::string("cannot make room for the screenshot: ") + SDL_GetError();
    else if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels, frame->pitch) !=
             0)
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    else if (IMG_SavePNG(frame.get(), path.c_str()) != 0)
        error = "cannot write " + path + ": " + SDL_GetError();
    else
        saved = true;
    SDL_RenderPresent(m_Renderer);
    return saved;
}

std::unique_ptr<Backend> CreateWindowBackend(int width, int height, const std::string& title) {
    return std::make_unique<SdlBackend>(width, height, title);
}

} // namespace engine
