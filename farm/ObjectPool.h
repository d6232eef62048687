#pragma once

#include "bus/Singleton.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <unordered_map>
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

// The copies of one template. An object is free while it is switched off; the pool never destroys an
// object or changes its parent.
class SubPool {
public:
    SubPool(engine::GameObject* parent, const engine::Template& objectTemplate);

    std::string Name() const;
    // The first free object in creation order, or a new top-level copy; switched on and told OnSpawn.
    // The walk stops at the first copy given back, so it passes only copies still out.
    engine::GameObject& Spawn();
    // Tells the object OnUnspawn and switches it off; an object this pool did not make is ignored.
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    bool Contains(const engine::GameObject& go) const;
    // Every object this pool made that still exists, in creation order.
    std::vector<engine::GameObject*> Objects() const;
    // How many times Spawn has handed out a copy.
    std::size_t SpawnCount() const { return m_Spawns; }

private:
    // A copy and the token that tells whether it still exists: pooled objects end up below the farm
    // scene, which may be destroyed while the pool lives on.
    struct Entry {
        engine::GameObject* m_Object;
        std::weak_ptr<const bool> m_Alive;
        bool Exists() const { return !m_Alive.expired(); }
    };

    engine::GameObject* FirstFree();
    void DropGone();

    engine::GameObject* m_Parent;
    const engine::Template* m_Template;
    std::vector<Entry> m_Objects;
    // Where each copy stands in m_Objects; a copy's address is reused only after it is gone.
    std::unordered_map<const engine::GameObject*, std::size_t> m_Places;
    // Places of the copies given back, a min-heap, whose first place bounds the walk for a free copy. A
    // place may stand twice, or for a copy since handed out or gone; those are passed over.
    std::vector<std::size_t> m_Free;
    std::size_t m_Spawns = 0;
};

// Hands out reusable scene objects by template name and takes them back, one sub-pool per template.
class ObjectPool : public Singleton<ObjectPool> {
public:
    // Folder of the object templates inside the resources; empty puts them at the top.
    std::string ResourceDir;

    // Throws std::runtime_error when no template exists under that name.
    engine::GameObject& Spawn(const std::string& name);
    // Gives an object back to the sub-pool that made it; an object no sub-pool made is ignored.
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    void RegisterNew(const std::string& name);

    // The sub-pool of a template name, or nullptr before its first Spawn.
    const SubPool* Pool(const std::string& name) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<SubPool>>> m_Pools;
};
