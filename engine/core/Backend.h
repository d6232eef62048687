#pragma once

#include <string>

namespace engine {

// What a frame loop runs on: headless (no window, no audio device) or the SDL2 window.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    // Handles pending window and input events; false once the player asked to close the game.
    virtual bool PumpEvents() = 0;
    virtual void Render() = 0;
    // Saves the last drawn frame as PNG; false with a reason when that is not possible.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

class HeadlessBackend : public Backend {
public:
    bool IsHeadless() const override { return true; }
    bool PumpEvents() override { return true; }
    void Render() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "screenshots need the window (run without --headless)";
        return false;
    }
};

} // namespace engine
