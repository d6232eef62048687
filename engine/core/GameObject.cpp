#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

Vec3 Multiply(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// A flattened axis (scale 0) maps every point to 0 on that axis.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vec3 Divide(Vec3 a, Vec3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

} // namespace

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

GameObject::~GameObject() {
    *m_Alive = false;
    if (m_Watcher != nullptr)
        m_Watcher->OnDestroyed(*this);
}

void GameObject::WorkOutActivity() const {
    RememberActivity(m_ActiveSelf && (m_Parent == nullptr || m_Parent->ActiveInHierarchy()));
}

void GameObject::RememberActivity(bool activeInHierarchy) const {
    m_ActiveInHierarchy = activeInHierarchy;
    m_ActivitySeen = s_TreeChanges;
}

void GameObject::RememberSubtreeActivity(bool activeInHierarchy) const {
    RememberActivity(activeInHierarchy);
    for (const auto& child : m_Children)
        if (child->m_ActiveSelf)
            child->RememberSubtreeActivity(activeInHierarchy);
}

// A switch changes the activity of the object and of the part of its subtree that its own switches leave
// on, and nothing else: only those are told their new activity, and what every other object remembers
// stays true.
void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    const bool parentActive = m_Parent == nullptr || m_Parent->ActiveInHierarchy();
    const bool wasActive = m_Live && m_ActiveSelf && parentActive;
    m_ActiveSelf = active;
    if (parentActive)
        RememberSubtreeActivity(active);
    if (m_Watcher != nullptr)
        m_Watcher->OnActiveSelfChanged(*this);
    const bool isActive = m_Live && ActiveInHierarchy();
    if (wasActive != isActive)
        NotifyActivation(isActive);
}

void GameObject::DontDestroyOnLoad() {
    m_SurvivesSceneLoad = true;
    GameObject* root = this;
    while (root->m_Parent != nullptr)
        root = root->m_Parent;
    root->m_SurvivesSceneLoad = true;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child)
        throw std::invalid_argument("AddChild: no object given");
    GameObject& added = *child;
    added.m_Parent = this;
    TreeChanged();
    m_Children.push_back(std::move(child));
    if (m_Destroyed)
        added.MarkDestroyed();
    if (m_Live) {
        added.SetLive(true);
        if (added.CanWake())
            added.NotifyActivation(true);
    }
    return added;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == m_Parent && (parent != nullptr || m_Live))
        return;
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this)))
        throw std::invalid_argument("SetParent: '" + m_Name + "' cannot go below itself");
    const bool wasActive = CanWake();
    const Vec3 worldPosition = Position();
    std::unique_ptr<GameObject> self = Detach();
    if (!self)
        throw std::invalid_argument("SetParent: '" + m_Name + "' is the root of a detached tree");
    if (parent != nullptr) {
        m_Parent = parent;
        TreeChanged();
        parent->m_Children.push_back(std::move(self));
        if (parent->m_Destroyed)
            MarkDestroyed();
    } else {
        World::Get().m_Roots.push_back(std::move(self));
    }
    SetLive(parent == nullptr || parent->m_Live);
    if (keepWorldPosition)
        SetPosition(worldPosition);
    const bool isActive = CanWake();
    if (wasActive != isActive)
        NotifyActivation(isActive);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : World::Get().Roots();
    for (std::size_t index = 0; index < siblings.size(); ++index)
        if (siblings[index].get() == this)
            return static_cast<int>(index);
    return 0;
}

void GameObject::BringToFront() {
    auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : World::Get().m_Roots;
    const auto self = std::find_if(siblings.begin(), siblings.end(),
                                   [this](const auto& child) { return child.get() == this; });
    if (self == siblings.end())
        return;
    auto front = siblings.end();
    if (!m_KeptInFront)
        while (front - 1 != self && (*(front - 1))->m_KeptInFront)
            --front;
    std::rotate(self, self + 1, front);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty())
            return nullptr;
        auto found = std::find_if(current->m_Children.begin(), current->m_Children.end(),
                                  [name](const auto& child) { return child->m_Name == name; });
        if (found == current->m_Children.end())
            return nullptr;
        current = found->get();
        if (slash == std::string_view::npos)
            return const_cast<GameObject*>(current);
        path.remove_prefix(slash + 1);
    }
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* object = m_Parent; object != nullptr; object = object->m_Parent)
        if (object == &ancestor)
            return true;
    return false;
}

Vec3 GameObject::Position() const {
    return m_Parent != nullptr ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void GameObject::SetPosition(Vec3 worldPosition) {
    m_LocalPosition = m_Parent != nullptr ? m_Parent->InverseTransformPoint(worldPosition) : worldPosition;
}

// As SetPosition({x, y, Position().z}), each sum taken in the same order, in one walk.
void GameObject::SetPositionXY(Vec2 worldPoint) {
    if (m_Parent == nullptr) {
        m_LocalPosition = {worldPoint.x, worldPoint.y, m_LocalPosition.z};
        return;
    }
    float depth = m_Parent->m_LocalPosition.z + m_LocalPosition.z * m_Parent->m_LocalScale.z;
    Vec3 parentPosition = m_Parent->m_LocalPosition;
    Vec3 parentScale = m_Parent->m_LocalScale;
    for (const GameObject* object = m_Parent->m_Parent; object != nullptr; object = object->m_Parent) {
        depth = object->m_LocalPosition.z + depth * object->m_LocalScale.z;
        parentPosition = object->m_LocalPosition + Multiply(parentPosition, object->m_LocalScale);
        parentScale = Multiply(parentScale, object->m_LocalScale);
    }
    m_LocalPosition = Divide(Vec3{worldPoint.x, worldPoint.y, depth} - parentPosition, parentScale);
}

Vec3 GameObject::LossyScale() const {
    Vec3 scale = m_LocalScale;
    for (const GameObject* object = m_Parent; object != nullptr; object = object->m_Parent)
        scale = Multiply(scale, object->m_LocalScale);
    return scale;
}

Vec3 GameObject::TransformPoint(Vec3 localPoint) const {
    Vec3 point = localPoint;
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent)
        point = object->m_LocalPosition + Multiply(point, object->m_LocalScale);
    return point;
}

Vec3 GameObject::InverseTransformPoint(Vec3 worldPoint) const {
    return PlacementIn().Local(worldPoint);
}

GameObject::Placement GameObject::PlacementIn(const GameObject* ancestor) const {
    Placement placement{m_LocalPosition, m_LocalScale};
    for (const GameObject* object = m_Parent; object != ancestor && object != nullptr;
         object = object->m_Parent) {
        placement.m_Position = object->m_LocalPosition + Multiply(placement.m_Position, object->m_LocalScale);
        placement.m_Scale = Multiply(placement.m_Scale, object->m_LocalScale);
    }
    return placement;
}

Vec3 GameObject::Placement::Local(Vec3 point) const {
    return Divide(point - m_Position, m_Scale);
}

bool GameObject::SendMessageUpwards(std::string_view message, int argument) {
    bool handled = false;
    for (GameObject* object = this; object != nullptr; object = object->m_Parent)
        for (std::size_t index = 0; index < object->m_Components.size(); ++index)
            handled = object->m_Components[index]->OnMessage(message, argument) || handled;
    return handled;
}

void GameObject::Attach(std::unique_ptr<Component> component, UpdateRun updates, bool hasFixedUpdate) {
    if (!component)
        throw std::invalid_argument("AddComponent: no component given");
    component->m_Object = this;
    component->m_UpdateRun = updates;
    component->m_HasFixedUpdate = hasFixedUpdate;
    Component& attached = *component;
    m_Components.push_back(std::move(component));
    if (CanWake())
        World::Get().Wake(attached);
}

void GameObject::SetLive(bool live) {
    m_Live = live;
    for (const auto& child : m_Children)
        child->SetLive(live);
}

// Walks the subtree that just entered (or left) the active hierarchy. A callback may change the
// activity again; the walk then stops, as that change brings its own notices.
void GameObject::NotifyActivation(bool becameActive) {
    World& world = World::Get();
    for (std::size_t index = 0; index < m_Components.size(); ++index) {
        if (CanWake() != becameActive)
            return;
        Component& component = *m_Components[index];
        if (becameActive) {
            world.Wake(component);
        } else {
            world.StopRoutines(component);
            world.Disable(component);
        }
    }
    for (std::size_t index = 0; index < m_Children.size(); ++index) {
        if (CanWake() != becameActive)
            return;
        GameObject& child = *m_Children[index];
        if (child.m_ActiveSelf)
            child.NotifyActivation(becameActive);
    }
}

void GameObject::MarkDestroyed() {
    m_Destroyed = true;
    for (const auto& child : m_Children)
        child->MarkDestroyed();
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (m_Parent == nullptr)
        return World::Get().TakeRoot(*this);
    auto& siblings = m_Parent->m_Children;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    m_Parent = nullptr;
    TreeChanged();
    return self;
}

} // namespace engine
