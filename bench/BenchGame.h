#pragma once

#include "bus/MVC.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <memory>
#include <string>

// A fresh world and device for a measured game: a fixed clock and seed, no log, silent audio, the
// source assets and an empty bus.
inline void ResetGameForBench(double clock) {
    engine::World::Reset();
    engine::Platform::Reset();
    engine::Platform::Get().FixClock(clock);
    engine::Platform::Get().Seed(7);
    engine::Platform::Get().SetLogSink([](const std::string&) {});
    engine::AudioDevice::Set(std::make_unique<engine::SilentAudioDevice>());
    engine::Resources::SetRoot(FLOCKSTEAD_SOURCE_ASSETS);
    engine::Resources::ClearTemplates();
    MVC::Clear();
}
