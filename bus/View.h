#pragma once

#include "bus/MVC.h"
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
}

// A component that receives bus events. RegisterEvents names the events it listens to, each with its
// handler (Listen). Views also carry the popup animation every panel opens and closes with: a panel's
// child "Plane" pops up from scale 0 and shrinks away before the panel is hidden; a panel that opens
// comes in front of its sibling panels.
class View : public engine::Component {
public:
    ~View() override;

    virtual std::string Name() const = 0;
    virtual void RegisterEvents() {}
    virtual void UnRegisterEvents() {}

    // The names of the events listened to, in the order the view began to listen; a name listened to
    // twice is there twice (its first handler runs, once per dispatch).
    std::vector<std::string> AttentionEvents() const;

    template <class T> T* GetModel() { return MVC::GetModel<T>(); }

    void OpenPopup(engine::Ease ease, float duration);
    void ClosePopup(engine::Ease ease, float duration);
    static void OpenSomePopup(engine::GameObject& panel, engine::Ease ease, float duration);
    static void CloseSomePopup(engine::GameObject& panel, engine::Ease ease, float duration);

protected:
    template <class Payload>
    void Listen(const Event<Payload>& event,
                std::type_identity_t<std::function<void(const Payload&)>> handler) {
        m_Listeners.push_back(
            {event.Name, std::make_shared<const Handler>([handler = std::move(handler)](const void* payload) {
                 handler(*static_cast<const Payload*>(payload));
             })});
    }
    void Listen(const Event<>& event, std::function<void()> handler);
    template <class Payload> void StopListening(const Event<Payload>& event) { Forget(event.Name); }

private:
    friend class MVC;

    using Handler = std::function<void(const void*)>;
    // The handler is shared, so that it runs to its end even if it stops the view listening.
    struct Listener {
        std::string m_Event;
        std::shared_ptr<const Handler> m_Handler;
    };

    // Runs the handler for the event, if the view still listens to it; `payload` is of its type.
    void Receive(std::string_view eventName, const void* payload);
    void Forget(const std::string& eventName);

    std::vector<Listener> m_Listeners;
};
