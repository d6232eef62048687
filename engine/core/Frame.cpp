#include "engine/core/Frame.h"

#include "engine/core/Backend.h"
#include "engine/core/Platform.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/World.h"
#include "engine/store/SaveFrame.h"

namespace engine {

bool RunFrame(Backend& backend, float deltaTime) {
    SaveFrame saves;
    if (!backend.PumpEvents()) {
        saves.End(true);
        return false;
    }
    Platform& platform = Platform::Get();
    if (platform.ClockIsFixed())
        platform.AdvanceClock(deltaTime);
    World& world = World::Get();
    if (!world.Paused())
        world.Step(deltaTime);
    // A scene built during the frame is drawn as its Start leaves it (panels hidden), never as built.
    world.StartPending();
    backend.Render();
    saves.End(world.Paused());
    if (SaveExchange* exchange = SaveExchange::Current())
        exchange->RunPending();
    return true;
}

} // namespace engine
