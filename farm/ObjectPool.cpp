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
    for (const Copy& copy : m_Copies)
        if (copy.m_Object != nullptr)
            copy.m_Object->SetWatcher(nullptr);
}

std::string SubPool::Name() const {
    return m_Template->Name();
}

engine::GameObject& SubPool::Spawn(engine::GameObject* preferred) {
    if (m_Gone > 0)
        DropGone();
    const bool preferredFree = preferred != nullptr && Contains(*preferred) && !preferred->ActiveSelf();
    std::size_t place = preferredFree ? preferred->WatcherPlace() : FirstFree();
    if (place == m_Copies.size()) {
        Adopt(engine::Instantiate(*m_Template));
        place = m_Copies.size() - 1;
    }
    engine::GameObject& go = *m_Copies[place].m_Object;
    go.SetActive(true);
    ++m_Spawns;
    Tell(go, place, true);
    return go;
}

// A reserved copy is switched off before it joins the world, so that its components first wake when it
// is handed out, as a new copy's do. The world lists them at once: a first hand-out in play then costs
// no more than any other.
void SubPool::Reserve(std::size_t count, engine::GameObject* parent) {
    if (m_Gone > 0)
        DropGone();
    engine::World& world = engine::World::Get();
    while (m_Copies.size() < count) {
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

// The copy may have been given components since it was last told. A component told may spawn other
// copies, which may move the records but not the places: a copy is destroyed only at a frame's end or a
// scene load, never while one is told, so none is dropped meanwhile.
void SubPool::Tell(engine::GameObject& go, std::size_t place, bool spawned) {
    if (m_Copies[place].m_Checked != go.Components().size())
        FindReusables(m_Copies[place]);
    for (std::size_t index = 0; index < m_Copies[place].m_Reusables.size(); ++index) {
        IReusable& reusable = *m_Copies[place].m_Reusables[index];
        if (spawned)
            reusable.OnSpawn();
        else
            reusable.OnUnspawn();
    }
}

// Whether a kind of component is reusable is asked once a kind (by the address of its type's record: a
// kind met under two addresses is only asked twice), so that reserving thousands of copies is quick.
void SubPool::FindReusables(Copy& copy) {
    const auto& components = copy.m_Object->Components();
    for (; copy.m_Checked < components.size(); ++copy.m_Checked) {
        engine::Component* component = components[copy.m_Checked].get();
        const std::type_info* kind = &typeid(*component);
        const auto known = std::find_if(m_Kinds.begin(), m_Kinds.end(),
                                        [kind](const auto& entry) { return entry.first == kind; });
        if (known != m_Kinds.end() && !known->second)
            continue;
        auto* reusable = dynamic_cast<IReusable*>(component);
        if (known == m_Kinds.end())
            m_Kinds.emplace_back(kind, reusable != nullptr);
        if (reusable != nullptr)
            copy.m_Reusables.push_back(reusable);
    }
}

void SubPool::Adopt(engine::GameObject& go) {
    const std::size_t place = m_Copies.size();
    m_Copies.push_back({&go, 0, {}});
    FindReusables(m_Copies.back());
    if (m_FreeBits.size() * WordBits < m_Copies.size())
        m_FreeBits.push_back(0);
    go.SetWatcher(this, place);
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
    SetFree(object.WatcherPlace(), !object.ActiveSelf());
}

void SubPool::OnDestroyed(engine::GameObject& object) {
    if (!Contains(object))
        return;
    SetFree(object.WatcherPlace(), false);
    m_Copies[object.WatcherPlace()] = {};
    ++m_Gone;
}

// The place of the first free copy in creation order; the number of copies when none is free.
std::size_t SubPool::FirstFree() {
    if (m_FreeCount == 0)
        return m_Copies.size();
    while (m_FreeBits[m_FirstFreeWord] == 0)
        ++m_FirstFreeWord;
    const std::uint64_t word = m_FreeBits[m_FirstFreeWord];
    return m_FirstFreeWord * WordBits + static_cast<std::size_t>(std::countr_zero(word));
}

void SubPool::DropGone() {
    std::erase_if(m_Copies, [](const Copy& copy) { return copy.m_Object == nullptr; });
    m_FreeBits.assign((m_Copies.size() + WordBits - 1) / WordBits, 0);
    m_FirstFreeWord = 0;
    m_FreeCount = 0;
    m_Gone = 0;
    for (std::size_t place = 0; place < m_Copies.size(); ++place) {
        m_Copies[place].m_Object->SetWatcher(this, place);
        SetFree(place, !m_Copies[place].m_Object->ActiveSelf());
    }
}

void SubPool::Unspawn(engine::GameObject& go) {
    if (!Contains(go))
        return;
    Tell(go, go.WatcherPlace(), false);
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
    for (const Copy& copy : m_Copies)
        if (copy.m_Object != nullptr)
            objects.push_back(copy.m_Object);
    return objects;
}

engine::GameObject& ObjectPool::Spawn(std::string_view name, engine::GameObject* preferred) {
    return SubPoolOf(name).Spawn(preferred);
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

void ObjectPool::Reserve(std::string_view name, std::size_t count, engine::GameObject* parent) {
    SubPoolOf(name).Reserve(count, parent);
}

SubPool& ObjectPool::SubPoolOf(std::string_view name) {
    for (auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            return *pool;
    RegisterNew(std::string(name));
    return *m_Pools.back().second;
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

const SubPool* ObjectPool::Pool(std::string_view name) const {
    for (const auto& [poolName, pool] : m_Pools)
        if (poolName == name)
            return pool.get();
    return nullptr;
}
