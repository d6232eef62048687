#include "engine/core/Frame.h"

#include "engine/core/Backend.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

bool RunFrame(Backend& backend, float deltaTime) {
    if (!backend.PumpEvents())
        return false;
    Platform& platform = Platform::Get();
    if (platform.ClockIsFixed())
        platform.AdvanceClock(deltaTime);
    World& world = World::Get();
    if (!world.Paused())
        world.Step(deltaTime);
    backend.Render();
    return true;
}

} // namespace engine
