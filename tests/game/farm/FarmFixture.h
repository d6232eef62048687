#pragma once

#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "farm/Area.h"
#include "farm/ObjectPool.h"
#include "farm/SellPage.h"
#include "farm/Sheep.h"
#include "farm/Spawner.h"
#include "farm/Truck.h"
#include "services/RunState.h"
#include "tests/game/GameFixture.h"
#include "ui/MenuCanvas.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

// The started game seen from the farm: its view, pastures, sheep, truck, warehouse and coin counter.
class FarmFixture : public GameFixture {
protected:
    Spawner& Farm() const { return *Find("MenuCanvas/UIBG")->GetComponent<Spawner>(); }
    MenuCanvas& Canvas() const { return *Find("MenuCanvas")->GetComponent<MenuCanvas>(); }
    Area& AreaAt(int id) const { return *Farm().Areas().at(static_cast<std::size_t>(id - 1)); }
    SellPage& Warehouse() const { return *Farm().SellPage; }
    Wallet& TheWallet() const { return *Wallet::Instance(); }
    Truck& TheTruck() const { return *Farm().Truck; }
    RunState& TheState() const { return *RunState::Current(); }
    ObjectPool& Pool() const { return *ObjectPool::Instance(); }
    engine::GameObject& Content() const { return Farm().CollectRegion->Object(); }
    double Now() const { return engine::World::Get().Time(); }

    std::vector<Sheep*> SheepOf(int id) const {
        std::vector<Sheep*> flock;
        for (const auto& child : AreaAt(id).ActivityArea->Children())
            if (auto* sheep = child->GetComponent<Sheep>())
                flock.push_back(sheep);
        return flock;
    }

    // Adds one sheep to pasture `id` on lane `lane`, as the pasture's upgrade would.
    Sheep& SpawnSheep(int id, int lane) {
        MVC::Send(Events::SpawnSheep, SpawnSheepArgs{id, lane, 1});
        return *SheepOf(id).back();
    }

    void SetSheepTimings(int id, float speed, float woolTime, float eatTime) {
        TheState().SheepMoveSpeeds.Set(id, speed);
        TheState().SheepWoolTime.Set(id, woolTime);
        TheState().SheepEatTime.Set(id, eatTime);
    }

    void SetContentY(float y) {
        engine::Vec3 position = Content().LocalPosition();
        position.y = y;
        Content().SetLocalPosition(position);
    }

    // Drained bus events whose line starts with `name`.
    std::vector<std::string> EventsNamed(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : DrainEvents())
            if (line == name || line.rfind(name + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

    std::size_t PoolSize(const std::string& name) const {
        const SubPool* pool = Pool().Pool(name);
        return pool ? pool->Objects().size() : 0;
    }

    int EffectsPlayed(const std::string& clip) const {
        const auto& played = engine::AudioDevice::Get().Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const std::string& line) {
            return line.rfind("effect " + clip + " ", 0) == 0;
        }));
    }

    static std::string Amount(double value) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};
