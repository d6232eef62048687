#pragma once

#include "bus/Singleton.h"
#include "engine/core/ActivityWatcher.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Template;
} // namespace engine

// Components that want to know when their pooled object is handed out and given back.
class IReusable {
public:
    virtual ~IReusable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

// Base of the components on pooled objects (sheep, truck, floating tips).
class ReusableObject : public engine::Component, public IReusable {
public:
    void OnSpawn() override = 0;
    void OnUnspawn() override = 0;
};

// The copies of one template. An object is free while it is switched off, however it came to be off;
// the pool hears every switch (engine::ActivityWatcher), so it knows at once whether a copy is free and
// which is the first. The pool never destroys an object or changes its parent.
class SubPool : private engine::ActivityWatcher {
public:
    SubPool(engine::GameObject* parent, const engine::Template& objectTemplate);
    SubPool(const SubPool&) = delete;
    SubPool& operator=(const SubPool&) = delete;
    ~SubPool();

    std::string Name() const;
    // The first free object in creation order (or `preferred`, when it is a free copy of this pool), or
    // a new top-level copy; switched on and told OnSpawn.
    engine::GameObject& Spawn(engine::GameObject* preferred = nullptr);
    // Makes switched-off copies under `parent` until the pool holds `count`, so that play reaching
    // that many copies in use makes none.
    void Reserve(std::size_t count, engine::GameObject* parent);
    // Tells the object OnUnspawn and switches it off; an object this pool did not make is ignored.
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    bool Contains(const engine::GameObject& go) const;
    // Every object this pool made that still exists, in creation order.
    std::vector<engine::GameObject*> Objects() const;
    std::size_t FreeCount() const { return m_FreeCount; }
    // How many times Spawn has handed out a copy.
    std::size_t SpawnCount() const { return m_Spawns; }

private:
    // A copy and its reusable components, found once: a pool hands out and takes back many copies a
    // second. Components are only ever added, so those after the first m_Checked are the ones to look at.
    struct Copy {
        engine::GameObject* m_Object = nullptr;
        std::size_t m_Checked = 0;
        std::vector<IReusable*> m_Reusables;
    };

    void OnActiveSelfChanged(engine::GameObject& object) override;
    void OnDestroyed(engine::GameObject& object) override;
    void Tell(engine::GameObject& go, std::size_t place, bool spawned);
    void FindReusables(Copy& copy);
    void Adopt(engine::GameObject& go);
    void SetFree(std::size_t place, bool free);
    std::size_t FirstFree();
    void DropGone();

    engine::GameObject* m_Parent;
    const engine::Template* m_Template;
    // The copies in creation order; a gone one has no object until the next Spawn drops it. Each copy
    // knows its place here (GameObject::WatcherPlace).
    std::vector<Copy> m_Copies;
    // One bit a place, set while its copy is free; words before m_FirstFreeWord hold none.
    std::vector<std::uint64_t> m_FreeBits;
    std::size_t m_FirstFreeWord = 0;
    std::size_t m_FreeCount = 0;
    std::size_t m_Gone = 0;
    std::size_t m_Spawns = 0;
    // The kinds of component met on the copies, and whether each is reusable.
    std::vector<std::pair<const std::type_info*, bool>> m_Kinds;
};

// Hands out reusable scene objects by template name and takes them back, one sub-pool per template.
class ObjectPool : public Singleton<ObjectPool> {
public:
    // Folder of the object templates inside the resources; empty puts them at the top.
    std::string ResourceDir;

    // Throws std::runtime_error when no template exists under that name. A caller that shows the same
    // thing again may ask for the copy it had last (`preferred`): that one is handed out while it is free.
    engine::GameObject& Spawn(std::string_view name, engine::GameObject* preferred = nullptr);
    // Gives an object back to the sub-pool that made it; an object no sub-pool made is ignored.
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    void RegisterNew(const std::string& name);
    // Makes switched-off copies of a template under `parent` until its sub-pool holds `count`.
    void Reserve(std::string_view name, std::size_t count, engine::GameObject* parent);

    // The sub-pool of a template name, or nullptr before its first Spawn.
    const SubPool* Pool(std::string_view name) const;

private:
    // The sub-pool of a template name, registered at its first use: one look through the pools.
    SubPool& SubPoolOf(std::string_view name);

    std::vector<std::pair<std::string, std::unique_ptr<SubPool>>> m_Pools;
};
