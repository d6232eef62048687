#include "farm/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <stdexcept>

namespace {

void TellSpawned(engine::GameObject& go) {
    for (IReusable* reusable : go.GetComponents<IReusable>())
        reusable->OnSpawn();
}

void TellUnspawned(engine::GameObject& go) {
    for (IReusable* reusable : go.GetComponents<IReusable>())
        reusable->OnUnspawn();
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

SubPool::SubPool(engine::GameObject* parent, const engine::Template& objectTemplate)
    : m_parent(parent), m_template(&objectTemplate) {}

std::string SubPool::Name() const {
    return m_template->Name();
}

engine::GameObject& SubPool::Spawn() {
    std::erase_if(m_objects, [](const Entry& entry) { return !entry.Exists(); });
    auto free = std::find_if(m_objects.begin(), m_objects.end(),
                             [](const Entry& entry) { return !entry.m_Object->ActiveSelf(); });
    engine::GameObject* go = nullptr;
    if (free != m_objects.end()) {
        go = free->m_Object;
    } else {
        go = &engine::Instantiate(*m_template);
        m_objects.push_back({go, go->AliveToken()});
    }
    go->SetActive(true);
    TellSpawned(*go);
    return *go;
}

void SubPool::Unspawn(engine::GameObject& go) {
    if (!Contains(go))
        return;
    TellUnspawned(go);
    go.SetActive(false);
}

void SubPool::UnspawnAll() {
    for (engine::GameObject* go : Objects())
        if (go->ActiveSelf())
            Unspawn(*go);
}

bool SubPool::Contains(const engine::GameObject& go) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&](const Entry& entry) { return entry.m_Object == &go && entry.Exists(); });
}

std::vector<engine::GameObject*> SubPool::Objects() const {
    std::vector<engine::GameObject*> objects;
    for (const Entry& entry : m_objects)
        if (entry.Exists())
            objects.push_back(entry.m_Object);
    return objects;
}

engine::GameObject& ObjectPool::Spawn(const std::string& name) {
    if (Pool(name) == nullptr)
        RegisterNew(name);
    for (auto& [poolName, pool] : m_pools)
        if (poolName == name)
            return pool->Spawn();
    throw std::logic_error("object pool: no sub-pool \"" + name + "\" after registering it");
}

void ObjectPool::Unspawn(engine::GameObject& go) {
    for (auto& [name, pool] : m_pools)
        if (pool->Contains(go)) {
            pool->Unspawn(go);
            return;
        }
}

void ObjectPool::UnspawnAll() {
    for (auto& [name, pool] : m_pools)
        pool->UnspawnAll();
}

void ObjectPool::RegisterNew(const std::string& name) {
    const std::string path = Trimmed(ResourceDir).empty() ? name : ResourceDir + "/" + name;
    const engine::Template* objectTemplate = engine::Resources::LoadTemplate(path);
    if (objectTemplate == nullptr)
        throw std::runtime_error("object pool: no object template at \"" + path + "\"");
    if (objectTemplate->Name() != name)
        throw std::runtime_error("object pool: the template at \"" + path + "\" is named \"" +
                                 objectTemplate->Name() + "\", not \"" + name + "\"");
    m_pools.emplace_back(name, std::make_unique<SubPool>(&Object(), *objectTemplate));
}

const SubPool* ObjectPool::Pool(const std::string& name) const {
    for (const auto& [poolName, pool] : m_pools)
        if (poolName == name)
            return pool.get();
    return nullptr;
}
