#include "bus/View.h"

#include "engine/core/GameObject.h"

namespace {

constexpr float PopupDelay = 0.1f;
constexpr const char* PlaneName = "Plane";

} // namespace

View::~View() {
    MVC::ForgetView(this);
}

void View::OpenPopup(engine::Ease ease, float duration) {
    OpenSomePopup(Object(), ease, duration);
}

void View::ClosePopup(engine::Ease ease, float duration) {
    CloseSomePopup(Object(), ease, duration);
}

// Each opening or closing takes the content over from any animation still running on it, so a panel
// reopened while it shrinks away stays open.
void View::OpenSomePopup(engine::GameObject& panel, engine::Ease ease, float duration) {
    panel.SetActive(true);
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
