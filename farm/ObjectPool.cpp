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

// The first copy in creation order that is off. The first copy given back that is still off bounds the
// walk: only a copy before it that was switched off without being given back can come first. Places
// that stand for a copy handed out since, or gone, are passed over; gone copies are dropped once met.
engine::GameObject* SubPool::FirstFree() {
    bool sawGone = false;
    std::size_t bound = m_Objects.size();
    while (!m_Free.empty()) {
        const Entry& entry = m_Objects[m_Free.front()];
        if (entry.Exists() && !entry.m_Object->ActiveSelf()) {
            bound = m_Free.front();
            break;
        }
        sawGone = sawGone || !entry.Exists();
        std::pop_heap(m_Free.begin(), m_Free.end(), std::greater<>{});
        m_Free.pop_back();
    }
    engine::GameObject* free = nullptr;
    for (std::size_t index = 0; free == nullptr && index < bound; ++index) {
        const Entry& entry = m_Objects[index];
        if (!entry.Exists())
            sawGone = true;
        else if (!entry.m_Object->ActiveSelf())
            free = entry.m_Object;
    }
    if (free == nullptr && bound < m_Objects.size()) {
        free = m_Objects[bound].m_Object;
        std::pop_heap(m_Free.begin(), m_Free.end(), std::greater<>{});
        m_Free.pop_back();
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
