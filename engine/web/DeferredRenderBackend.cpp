#include "engine/web/DeferredRenderBackend.h"

#include <utility>

namespace engine {

DeferredRenderBackend::DeferredRenderBackend(std::unique_ptr<Backend> inner) : m_Inner(std::move(inner)) {}

bool DeferredRenderBackend::Screenshot(const std::string& path, std::string& error) {
    m_Due = false;
    return m_Inner->Screenshot(path, error);
}

void DeferredRenderBackend::RenderIfDue() {
    if (!m_Due)
        return;
    m_Due = false;
    m_Inner->Render();
}

} // namespace engine
