#include "farm/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <typeinfo>

namespace {

// Bits in one word of the free list.
constexpr std::size_t WordBits = 64;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

SubPool::SubPool(engine::GameObject* parent, const engine::Template& objectTemplate)
    : m_Parent(parent), m_Template(&objectTemplate) {}

// The copies outlive the pool when the world is torn down: they stop telling it.
SubPool::~SubPool() {
    for (engine::GameObject* go : m_Objects)
        if (go != nullptr)
            go->SetWatcher(nullptr);
}

std::string SubPool::Name() const {
    return m_Template->Name();
}

engine::GameObject& SubPool::Spawn(engine::GameObject* preferred) {
    if (m_Gone > 0)
        DropGone();
    const bool preferredFree = preferred != nullptr && Contains(*preferred) && !preferred->ActiveSelf();
    engine::GameObject* go = preferredFree ? preferred : FirstFree();
    if (go == nullptr) {
        go = &engine::Instantiate(*m_Template);
        Adopt(*go);
    }
    go->SetActive(true);
    ++m_Spawns;
    Tell(*go, true);
    return *go;
}

// A reserved copy is switched off before it joins the world, so that its components first wake when it
// is handed out, as a new copy's do. The world lists them at once: a first hand-out in play then costs
// no more than any other.
void SubPool::Reserve(std::size_t count, engine::GameObject* parent) {
    if (m_Gone > 0)
        DropGone();
    engine::World& world = engine::World::Get();
    while (m_Objects.size() < count) {
        std::unique_ptr<engine::GameObject> tree = m_Template->Build();
        if (!tree)
            throw std::runtime_error("object pool: the template \"" + m_Template->Path() +
                                     "\" built nothing");
        tree->SetActive(false);
        engine::GameObject& copy =
            parent != nullptr ? parent->AddChild(std::move(tree)) : world.AddRoot(std::move(tree));
        world.Prepare(copy);
        Adopt(copy);
    }
}

// Walks the components in place: a pool hands out and takes back many copies a second, thousands at a
// conveyor's wrap. Whether a kind of component is reusable is asked once a kind (by the address of its
// type's record: a kind met under two addresses is only asked twice).
void SubPool::Tell(engine::GameObject& go, bool spawned) {
    for (const auto& component : go.Components()) {
        const std::type_info* kind = &typeid(*component);
        const auto known = std::find_if(m_Kinds.begin(), m_Kinds.end(),
                                        [kind](const auto& entry) { return entry.first == kind; });
        if (known != m_Kinds.end() && !known->second)
            continue;
        auto* reusable = dynamic_cast<IReusable*>(component.get());
        if (known == m_Kinds.end())
            m_Kinds.emplace_back(kind, reusable != nullptr);
        if (reusable == nullptr)
            continue;
        if (spawned)
            reusable->OnSpawn();
        else
            reusable->OnUnspawn();
    }
}

void SubPool::Adopt(engine::GameObject& go) {
    const std::size_t place = m_Objects.size();
    m_Places[&go] = place;
    m_Objects.push_back(&go);
    if (m_FreeBits.size() * WordBits < m_Objects.size())
        m_FreeBits.push_back(0);
    go.SetWatcher(this);
    SetFree(place, !go.ActiveSelf());
}

void SubPool::SetFree(std::size_t place, bool free) {
    std::uint64_t& word = m_FreeBits[place / WordBits];
    const std::uint64_t bit = std::uint64_t{1} << (place % WordBits);
    if (((word & bit) != 0) == free)
        return;
    word ^= bit;
    if (free) {
        ++m_FreeCount;
        m_FirstFreeWord = std::min(m_FirstFreeWord, place / WordBits);
    } else {
        --m_FreeCount;
    }
}

void SubPool::OnActiveSelfChanged(engine::GameObject& object) {
    SetFree(m_Places.at(&object), !object.ActiveSelf());
}

void SubPool::OnDestroyed(engine::GameObject& object) {
    const auto place = m_Places.find(&object);
    if (place == m_Places.end())
        return;
    SetFree(place->second, false);
    m_Objects[place->second] = nullptr;
    m_Places.erase(place);
    ++m_Gone;
}

engine::GameObject* SubPool::FirstFree() {
    if (m_FreeCount == 0)
        return nullptr;
    while (m_FreeBits[m_FirstFreeWord] == 0)
        ++m_FirstFreeWord;
    const std::uint64_t word = m_FreeBits[m_FirstFreeWord];
    return m_Objects[m_FirstFreeWord * WordBits + static_cast<std::size_t>(std::countr_zero(word))];
}

void SubPool::DropGone() {
    std::erase(m_Objects, nullptr);
    m_Places.clear();
    m_FreeBits.assign((m_Objects.size() + WordBits - 1) / WordBits, 0);
    m_FirstFreeWord = 0;
    m_FreeCount = 0;
    m_Gone = 0;
    for (std::size_t place = 0; place < m_Objects.size(); ++place) {
        m_Places[m_Objects[place]] = place;
        SetFree(place, !m_Objects[place]->ActiveSelf());
    }
}

void SubPool::Unspawn(engine::GameObject& go) {
    if (!Contains(go))
        return;
    Tell(go, false);
    go.SetActive(false);
}

void SubPool::UnspawnAll() {
    for (engine::GameObject* go : Objects())
        if (go->ActiveSelf())
            Unspawn(*go);
}

// Every copy this pool made tells it, and only it, of its switches: asking the copy is asking no map.
bool SubPool::Contains(const engine::GameObject& go) const {
    return go.Watcher() == static_cast<const engine::ActivityWatcher*>(this);
}

std::vector<engine::GameObject*> SubPool::Objects() const {
    std::vector<engine::GameObject*> objects;
    for (engine::GameObject* go : m_Objects)
        if (go != nullptr)
            objects.push_back(go);
    return objects;
}

engine::GameObject& ObjectPool::Spawn(const std::string& name, engine::GameObject* preferred) {
    if (Pool(name) == nullptr)
        RegisterNew(name);
    for (auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            return pool->Spawn(preferred);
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

void ObjectPool::Reserve(const std::string& name, std::size_t count, engine::GameObject* parent) {
    if (Pool(name) == nullptr)
        RegisterNew(name);
    for (auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            pool->Reserve(count, parent);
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
