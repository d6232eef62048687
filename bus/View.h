#pragma once

#include "bus/MVC.h"
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// A component that receives bus events. RegisterEvents appends the names it attends to AttentionEvents.
// Views also carry the popup animation every panel opens and closes with: a panel's child "Plane" pops
// up from scale 0 and shrinks away before the panel is hidden.
class View : public engine::Component {
public:
    ~View() override;

    std::vector<std::string> AttentionEvents;

    virtual std::string Name() const = 0;
    virtual void RegisterEvents() {}
    virtual void UnRegisterEvents() {}
    virtual void HandleEvent(const std::string& eventName, const EventData& data) = 0;

    template <class T> T* GetModel() { return MVC::GetModel<T>(); }
    void SendEvent(const std::string& eventName, const EventData& data = {}) {
        MVC::SendEvent(eventName, data);
    }

    void OpenPopup(engine::Ease ease, float duration);
    void ClosePopup(engine::Ease ease, float duration);
    static void OpenSomePopup(engine::GameObject& panel, engine::Ease ease, float duration);
    static void CloseSomePopup(engine::GameObject& panel, engine::Ease ease, float duration);
};
