#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {

class Image;

// A pressable control: a touch that goes down and up on it (without dragging) runs its click handlers.
// While a finger is on it the button is pressed, and the window draws it a little smaller and darker.
class Button : public Component {
public:
    // How the window draws a pressed button and everything on it.
    static constexpr float PressedScale = 0.93f;
    static constexpr float PressedShade = 0.8f;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    void AddListener(std::function<void()> handler) { m_OnClick.push_back(std::move(handler)); }
    void RemoveAllListeners() { m_OnClick.clear(); }
    std::size_t ListenerCount() const { return m_OnClick.size(); }
    // Runs the click handlers, if the button is interactable and active.
    void Click();
    // The image on the button's own object (its face), if any.
    Image* TargetImage() const;
    bool IsPressed() const { return m_Pressed; }
    void SetPressed(bool pressed) { m_Pressed = pressed; }
    void OnDisable() override { m_Pressed = false; }

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
    std::vector<std::function<void()>> m_OnClick;
};

} // namespace engine
