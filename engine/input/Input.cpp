#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace engine {

namespace {

// Visits the active objects below (and including) `object`, parents before children.
template <class Visit> void VisitActive(GameObject& object, const Visit& visit) {
    if (!object.ActiveSelf())
        return;
    visit(object);
    for (const auto& child : object.Children())
        VisitActive(*child, visit);
}

template <class Visit> void VisitActiveScene(const Visit& visit) {
    for (const auto& root : World::Get().Roots())
        VisitActive(*root, visit);
}

std::vector<IPointerDownHandler*> PressHandlers(const GameObject& object) {
    std::vector<IPointerDownHandler*> handlers;
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<IPointerDownHandler*>(component.get());
            handler && component->IsActiveAndEnabled())
            handlers.push_back(handler);
    return handlers;
}

Button* EnabledButton(const GameObject& object) {
    for (auto* button : object.GetComponents<Button>())
        if (button->IsActiveAndEnabled())
            return button;
    return nullptr;
}

void Press(const GameObject& target) {
    for (auto* handler : PressHandlers(target))
        handler->OnPointerDown();
}

void Click(const GameObject& target) {
    if (auto* button = EnabledButton(target))
        button->Click();
}

ScrollRect* EnabledScroll(const GameObject& object) {
    for (auto* scroll : object.GetComponents<ScrollRect>())
        if (scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

// The scroll view above the touched object, else the topmost one whose viewport holds the point.
ScrollRect* ScrollAt(GameObject* hit, Vec2 worldPoint) {
    for (GameObject* object = hit; object; object = object->Parent())
        if (auto* scroll = EnabledScroll(*object))
            return scroll;
    ScrollRect* found = nullptr;
    VisitActiveScene([&](GameObject& object) {
        auto* scroll = EnabledScroll(object);
        auto* rect = object.GetComponent<RectTransform>();
        if (scroll && rect && rect->Contains(worldPoint))
            found = scroll;
    });
    return found;
}

float CanvasDistance(Vec2 a, Vec2 b) {
    return Distance(a, b) * Camera::CanvasUnitsPerWorldUnit;
}

} // namespace

Input& Input::Get() {
    static Input input;
    return input;
}

GameObject* Input::Raycast(Vec2 worldPoint) {
    GameObject* topmost = nullptr;
    VisitActiveScene([&](GameObject& object) {
        for (auto* graphic : object.GetComponents<Graphic>())
            if (graphic->Enabled() && graphic->RaycastTarget() && graphic->IsRaycastHit(worldPoint)) {
                topmost = &object;
                return;
            }
    });
    return topmost;
}

GameObject* Input::TouchTarget(GameObject& hit) {
    for (GameObject* object = &hit; object; object = object->Parent())
        if (EnabledButton(*object) || !PressHandlers(*object).empty())
            return object;
    return nullptr;
}

bool Input::Tap(GameObject& object, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    World::Get().StartPending();
    if (!object.ActiveInHierarchy())
        return fail("'" + object.Name() + "' is not active");
    GameObject* target = TouchTarget(object);
    if (!target)
        return fail("nothing at '" + object.Name() + "' takes touches");
    Press(*target);
    Click(*target);
    return true;
}

GameObject* Input::PressedTarget() const {
    return m_PressedAlive.expired() ? nullptr : m_Pressed;
}

void Input::ShowPressed(bool pressed) const {
    GameObject* target = PressedTarget();
    Button* button = target ? EnabledButton(*target) : nullptr;
    if (button && (!pressed || button->Interactable()))
        button->SetPressed(pressed);
}

ScrollRect* Input::DraggedScroll() const {
    return m_ScrollAlive.expired() ? nullptr : m_Scroll;
}

void Input::TouchDown(Vec2 worldPoint) {
    Cancel();
    World::Get().StartPending();
    m_Down = true;
    m_DownPoint = worldPoint;
    m_LastPoint = worldPoint;
    GameObject* hit = Raycast(worldPoint);
    if (ScrollRect* scroll = ScrollAt(hit, worldPoint)) {
        m_Scroll = scroll;
        m_ScrollAlive = scroll->Object().AliveToken();
    }
    GameObject* target = hit ? TouchTarget(*hit) : nullptr;
    if (!target)
        return;
    m_Pressed = target;
    m_PressedAlive = target->AliveToken();
    ShowPressed(true);
    Press(*target);
}

void Input::TouchMove(Vec2 worldPoint) {
    if (!m_Down)
        return;
    ScrollRect* scroll = DraggedScroll();
    if (!m_Dragging && scroll && CanvasDistance(worldPoint, m_DownPoint) > DragThreshold) {
        m_Dragging = true;
        ShowPressed(false);
        m_Pressed = nullptr;
        m_PressedAlive.reset();
        scroll->BeginDrag();
    }
    if (m_Dragging && scroll)
        scroll->Drag((worldPoint.y - m_LastPoint.y) * Camera::CanvasUnitsPerWorldUnit);
    m_LastPoint = worldPoint;
}

void Input::TouchUp(Vec2 worldPoint) {
    if (!m_Down)
        return;
    TouchMove(worldPoint);
    GameObject* pressed = m_Dragging ? nullptr : PressedTarget();
    Cancel();
    if (!pressed)
        return;
    GameObject* hit = Raycast(worldPoint);
    if (hit && TouchTarget(*hit) == pressed)
        Click(*pressed);
}

void Input::Wheel(float deltaY, Vec2 worldPoint) {
    if (ScrollRect* scroll = ScrollAt(Raycast(worldPoint), worldPoint))
        scroll->Scroll(deltaY);
}

void Input::Cancel() {
    if (ScrollRect* scroll = DraggedScroll(); scroll && m_Dragging)
        scroll->EndDrag();
    ShowPressed(false);
    m_Pressed = nullptr;
    m_PressedAlive.reset();
    m_Scroll = nullptr;
    m_ScrollAlive.reset();
    m_Down = false;
    m_Dragging = false;
}

} // namespace engine
