#pragma once

#include "engine/core/ActivityWatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// A node of the scene tree. A parent owns its children; the world owns the root objects. An object is
// "live" once it is part of the world (directly or through its ancestors); objects being assembled by a
// template or a scene builder are not live, and their components wake up when the tree is attached.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Worked out once after each move anywhere in the world, then remembered (a burst of objects switched
    // on asks it of every object and component it wakes); a switch tells the objects it changes.
    bool ActiveInHierarchy() const {
        if (m_ActivitySeen != s_TreeChanges)
            WorkOutActivity();
        return m_ActiveInHierarchy;
    }
    void SetActive(bool active);

    // The one watcher told of this object's switch and destruction (nullptr: none), and the number it
    // knows the object by (a pool's place of its copy), so that it finds the object without a lookup.
    void SetWatcher(ActivityWatcher* watcher, std::size_t watcherPlace = 0) {
        m_Watcher = watcher;
        m_WatcherPlace = watcherPlace;
    }
    ActivityWatcher* Watcher() const { return m_Watcher; }
    std::size_t WatcherPlace() const { return m_WatcherPlace; }

    bool IsLive() const { return m_Live; }
    // True from the moment its destruction begins (during its OnDisable and OnDestroy).
    bool IsDestroyed() const { return m_Destroyed; }
    // Keeps this object's root, and so its whole tree, alive across scene loads.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return m_SurvivesSceneLoad; }

    // Hierarchy. Children are kept in order; new children go last.
    GameObject* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_Children; }
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    GameObject* Child(int index) const;
    // Creates a named child at the end of the children (live at once when this object is live).
    GameObject& CreateChild(std::string name);
    // Adopts a detached tree as the last child.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // Makes room for `count` children in all, so that children coming up to that many (new ones, or
    // objects moved here) ask the heap for nothing.
    void ReserveChildren(std::size_t count) { m_Children.reserve(count); }
    // Moves this object under `parent` (nullptr: a root of the world). With keepWorldPosition the
    // world position stays and the local position is recomputed. Moving an object under itself or one
    // of its descendants, or moving the root of a detached tree (its owner holds it), throws
    // std::invalid_argument.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    // Reorders the children, keeping the order of those `before` does not tell apart. Children are
    // drawn in order, so this sets which of them is drawn in front. Made for children kept in order
    // frame after frame: each one out of place moves into place, one that comes after the child before
    // it stays without a search, and nothing is allocated.
    template <class Before> void SortChildren(Before before) {
        const auto order = [&before](const std::unique_ptr<GameObject>& a,
                                     const std::unique_ptr<GameObject>& b) { return before(*a, *b); };
        for (auto next = std::is_sorted_until(m_Children.begin(), m_Children.end(), order);
             next != m_Children.end(); ++next)
            if (order(*next, *(next - 1)))
                std::rotate(std::upper_bound(m_Children.begin(), next, *next, order), next, next + 1);
    }
    // Moves this object in front of its siblings (a root in front of the other roots): after every one
    // of them but those kept in front at the end of the list, which stay in front of it; the others keep
    // their order. An object kept in front itself goes last. Children are drawn and touched in order.
    void BringToFront();
    // Keeps this object in front of siblings brought to the front later (a layer over every panel).
    void SetKeptInFront(bool kept) { m_KeptInFront = kept; }
    bool KeptInFront() const { return m_KeptInFront; }
    // A descendant by path of child names, "Plane/btn_close"; nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Transform: local position and scale relative to the parent; no rotation.
    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 position) { m_LocalPosition = position; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale) { m_LocalScale = scale; }
    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    // Moves the object to a world point in x and y; its world z stays as it is (one walk up the parents).
    void SetPositionXY(Vec2 worldPoint);
    Vec3 LossyScale() const;
    // World position of a point given in this object's local space.
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    // Where the object stands in an ancestor's space and how large it is there.
    struct Placement {
        Vec3 m_Position;
        Vec3 m_Scale;
        // A point of the ancestor's space in the object's own; a flattened axis maps every point to 0.
        Vec3 Local(Vec3 point) const;
    };
    // The placement in `ancestor`'s space (the world's for nullptr), from one walk up the parents as far as
    // it, each sum taken as Position and LossyScale take it.
    Placement PlacementIn(const GameObject* ancestor = nullptr) const;

    // Components, in the order they were added.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), UpdatesOf<T>(), ImplementsFixedUpdate<T>());
        return ref;
    }
    // The first component that is a T (a subclass counts), or nullptr. A final T has no subclass: its
    // components are told by their type alone, much quicker than a cast.
    template <class T> T* GetComponent() const {
        for (const auto& owned : m_Components) {
            Component& component = *owned;
            if constexpr (std::is_final_v<T>) {
                if (typeid(component) == typeid(T))
                    return static_cast<T*>(&component);
            } else if (auto* typed = dynamic_cast<T*>(&component)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    // Depth first, this object first.
    template <class T> T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : m_Children)
            if (auto* found = child->GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Offers a message to every component of this object and then of each ancestor in turn.
    // Nobody answering is no error. Returns whether any component handled it.
    bool SendMessageUpwards(std::string_view message, int argument);

    // Token that turns false when the object is destroyed; lets tweens and routines outlive nothing.
    std::weak_ptr<const bool> AliveToken() const { return m_Alive; }

private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component, UpdateRun updates, bool hasFixedUpdate);
    void SetLive(bool live);
    void NotifyActivation(bool becameActive);
    void MarkDestroyed();
    bool CanWake() const { return m_Live && !m_Destroyed && ActiveInHierarchy(); }
    std::unique_ptr<GameObject> Detach();
    // Every change of parent makes each object's remembered activity out of date.
    static void TreeChanged() { ++s_TreeChanges; }
    void RememberActivity(bool activeInHierarchy) const;
    // This object's activity and that of every descendant whose own switches are on.
    void RememberSubtreeActivity(bool activeInHierarchy) const;
    void WorkOutActivity() const;

    static inline std::uint64_t s_TreeChanges = 1;

    // The transform and the activity first, together: what a frame reads of an object and its parents.
    GameObject* m_Parent = nullptr;
    Vec3 m_LocalPosition;
    Vec3 m_LocalScale = Vec3::One();
    bool m_ActiveSelf = true;
    bool m_Live = false;
    bool m_Destroyed = false;
    bool m_SurvivesSceneLoad = false;
    bool m_KeptInFront = false;
    // ActiveInHierarchy as it stood at s_TreeChanges == m_ActivitySeen.
    mutable bool m_ActiveInHierarchy = false;
    mutable std::uint64_t m_ActivitySeen = 0;
    std::string m_Name;
    std::string m_Tag;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    ActivityWatcher* m_Watcher = nullptr;
    std::size_t m_WatcherPlace = 0;
};

} // namespace engine
