#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::Click() {
    if (!m_Interactable || !IsActiveAndEnabled())
        return;
    // A handler may replace the listeners (or add some) while the click runs: run the ones it started with.
    const std::vector<std::function<void()>> handlers = m_OnClick;
    for (const auto& handler : handlers)
        handler();
}

Image* Button::TargetImage() const {
    return Object().GetComponent<Image>();
}

} // namespace engine
