#pragma once

#include "engine/core/Backend.h"

#include <memory>
#include <string>

namespace engine {

// A backend whose frames are drawn at most once per browser frame: while the console runs many frames in
// one command, only the last of them reaches the canvas, at the page's next animation frame.
class DeferredRenderBackend : public Backend {
public:
    explicit DeferredRenderBackend(std::unique_ptr<Backend> inner);

    bool IsHeadless() const override { return m_Inner->IsHeadless(); }
    bool PumpEvents() override { return m_Inner->PumpEvents(); }
    void Render() override { m_Due = true; }
    bool Screenshot(const std::string& path, std::string& error) override;
    // Draws the last frame if one was run since the last draw.
    void RenderIfDue();

private:
    std::unique_ptr<Backend> m_Inner;
    bool m_Due = false;
};

} // namespace engine
