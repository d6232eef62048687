#include "farm/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Walks the components in place: a pool hands out and takes back many copies a second.
void TellSpawned(engine::GameObject& go) {
    for (const auto& component : go.Components())
        if (auto* reusable = dynamic_cast<IReusable*>(component.get()))
            reusable->OnSpawn();
}

void TellUnspawned(engine::GameObject& go) {
    for (const auto& component : go.Components())
        if (auto* reusable = dynamic_cast<IReusable*>(component.get()))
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
    : m_Parent(parent), m_Template(&objectTemplate) {}

std::string SubPool::Name() const {
    return m_Template->Name();
}

engine::GameObject& SubPool::Spawn() {
    engine::GameObject* go = FirstFree();
    if (go == nullptr) {
        go = &engine::Instantiate(*m_Template);
        m_Places[go] = m_Objects.size();
        m_Objects.push_back({go, go->AliveToken()});
    }
    go->SetActive(true);
    ++m_Spawns;
    TellSpawned(*go);
    return *go;
}

// The copy given back that was made first and is still off; when none waits, the first copy switched
// off some other way. Copies that are gone are passed over, and dropped once one is met.
engine::GameObject* SubPool::FirstFree() {
    bool sawGone = false;
    engine::GameObject* free = nullptr;
    while (free == nullptr && !m_Free.empty()) {
        std::pop_heap(m_Free.begin(), m_Free.end(), std::greater<>{});
        const Entry& entry = m_Objects[m_Free.back()];
        m_Free.pop_back();
        if (!entry.Exists())
            sawGone = true;
        else if (!entry.m_Object->ActiveSelf())
            free = entry.m_Object;
    }
    for (auto entry = m_Objects.begin(); free == nullptr && entry != m_Objects.end(); ++entry) {
        if (!entry->Exists())
            sawGone = true;
        else if (!entry->m_Object->ActiveSelf())
            free = entry->m_Object;
    }
    if (sawGone)
        DropGone();
    return free;
}

void SubPool::DropGone() {
    std::erase_if(m_Objects, [](const Entry& entry) { return !entry.Exists(); });
    m_Places.clear();
    m_Free.clear();
    for (std::size_t index = 0; index < m_Objects.size(); ++index) {
        m_Places[m_Objects[index].m_Object] = index;
        if (!m_Objects[index].m_Object->ActiveSelf())
            m_Free.push_back(index);
    }
    std::make_heap(m_Free.begin(), m_Free.end(), std::greater<>{});
}

void SubPool::Unspawn(engine::GameObject& go) {
    if (!Contains(go))
        return;
    const bool wasInUse = go.ActiveSelf();
    TellUnspawned(go);
    go.SetActive(false);
    // A copy returned again while free (the conveyor does this) already waits, or is found by the walk.
    if (wasInUse) {
        m_Free.push_back(m_Places.at(&go));
        std::push_heap(m_Free.begin(), m_Free.end(), std::greater<>{});
    }
}

void SubPool::UnspawnAll() {
    for (engine::GameObject* go : Objects())
        if (go->ActiveSelf())
            Unspawn(*go);
}

bool SubPool::Contains(const engine::GameObject& go) const {
    const auto place = m_Places.find(&go);
    return place != m_Places.end() && m_Objects[place->second].Exists();
}

std::vector<engine::GameObject*> SubPool::Objects() const {
    std::vector<engine::GameObject*> objects;
    for (const Entry& entry : m_Objects)
        if (entry.Exists())
            objects.push_back(entry.m_Object);
    return objects;
}

engine::GameObject& ObjectPool::Spawn(const std::string& name) {
    if (Pool(name) == nullptr)
        RegisterNew(name);
    for (auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            return pool->Spawn();
    throw std::logic_error("object pool: no sub-pool \"" + name + "\" after registering it");
}

void ObjectPool::Unspawn(engine::GameObject& go) {
    for (auto& [name, pool] : m_Pools)
        if (pool->Contains(go)) {
            pool->Unspawn(go);
            return;
        }
}

void ObjectPool::UnspawnAll() {
    for (auto& [name, pool] : m_Pools)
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
    m_Pools.emplace_back(name, std::make_unique<SubPool>(&Object(), *objectTemplate));
}

const SubPool* ObjectPool::Pool(const std::string& name) const {
    for (const auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            return pool.get();
    return nullptr;
}
