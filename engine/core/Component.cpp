#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

} // namespace

Component::Component() : m_Serial(NextSerial()) {}

Component::~Component() {
    if (!World::Exists())
        return;
    World& world = World::Get();
    world.StopRoutines(*this);
    world.UnregisterComponent(*this);
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (m_Object == nullptr || !m_Object->CanWake())
        return;
    if (enabled)
        World::Get().Wake(*this);
    else
        World::Get().Disable(*this);
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Object != nullptr && m_Object->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    World::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    World::Get().StopRoutines(*this);
}

} // namespace engine
