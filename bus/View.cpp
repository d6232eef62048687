#include "bus/View.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

constexpr float PopupDelay = 0.1f;
constexpr const char* PlaneName = "Plane";

} // namespace

View::~View() {
    MVC::ForgetView(this);
}

std::vector<std::string> View::AttentionEvents() const {
    std::vector<std::string> names;
    for (const Listener& listener : m_Listeners)
        names.push_back(listener.m_Event);
    return names;
}

void View::Listen(const Event<>& event, std::function<void()> handler) {
    m_Listeners.push_back({event.Name, std::make_shared<const Handler>(
                                           [handler = std::move(handler)](const void*) { handler(); })});
}

void View::Forget(const std::string& eventName) {
    std::erase_if(m_Listeners, [&](const Listener& listener) { return listener.m_Event == eventName; });
}

// The handler runs from a share of its own, so that it may stop the view listening while it runs.
void View::Receive(std::string_view eventName, const void* payload) {
    const auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(),
                                 [&](const Listener& listener) { return listener.m_Event == eventName; });
    if (it == m_Listeners.end())
        return;
    const std::shared_ptr<const Handler> handler = it->m_Handler;
    (*handler)(payload);
}

void View::OpenPopup(engine::Ease ease, float duration) {
    OpenSomePopup(Object(), ease, duration);
}

void View::ClosePopup(engine::Ease ease, float duration) {
    CloseSomePopup(Object(), ease, duration);
}

// Each opening or closing takes the content over from any animation still running on it, so a panel
// reopened while it shrinks away stays open. The panel opened last is drawn and touched in front of
// the panels already open, whoever opened it: the player, or an award coming in meanwhile.
void View::OpenSomePopup(engine::GameObject& panel, engine::Ease ease, float duration) {
    panel.SetActive(true);
    panel.BringToFront();
    engine::GameObject* plane = panel.Find(PlaneName);
    if (plane == nullptr)
        return;
    engine::KillTweens(*plane);
    const engine::Vec3 scale = plane->LocalScale();
    const engine::Vec3 open{1.0f, 1.0f, scale.z};
    plane->SetLocalScale(open);
    engine::ScaleTo(*plane, open, duration).From({0.0f, 0.0f, scale.z}).SetEase(ease).SetDelay(PopupDelay);
}

void View::CloseSomePopup(engine::GameObject& panel, engine::Ease ease, float duration) {
    engine::GameObject* plane = panel.Find(PlaneName);
    if (plane == nullptr) {
        panel.SetActive(false);
        return;
    }
    engine::KillTweens(*plane);
    const engine::Vec3 scale = plane->LocalScale();
    std::weak_ptr<const bool> alive = panel.AliveToken();
    engine::GameObject* target = &panel;
    engine::ScaleTo(*plane, {0.0f, 0.0f, scale.z}, duration)
        .SetEase(ease)
        .SetDelay(PopupDelay)
        .OnComplete([alive, target] {
            if (!alive.expired() && *alive.lock())
                target->SetActive(false);
        });
}
