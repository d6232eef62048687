#pragma once

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/MVC.h"
#include "clock/Timer.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A started game whose save is laid out beforehand (talent levels, gems, sign-in state), seen from the
// talent and sign-in panels.
class MetaFixture : public GameFixture {
protected:
    using Stored = std::variant<std::int32_t, std::int64_t, double, bool>;

    // Saved values written before the game starts, by key.
    std::map<std::string, Stored> m_Save;

    void PrepareStore(engine::SaveStore& store) override {
        for (const auto& [key, value] : m_Save)
            std::visit([&store, &key](auto stored) { store.Save(key, stored); }, value);
    }

    // Ends the running game and starts it again on the same save.
    void Restart() {
        engine::World::Reset();
        MVC::Clear();
        engine::Resources::ClearTemplates();
        StartGame();
    }

    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = Find(path);
        if (object == nullptr)
            throw std::runtime_error("no object " + path);
        return *object;
    }
    std::string TextAt(const std::string& path) const {
        return Object(path).GetComponent<engine::Text>()->GetText();
    }
    std::string SpriteAt(const std::string& path) const {
        return Object(path).GetComponent<engine::Image>()->GetSprite().m_Path;
    }
    bool ActiveAt(const std::string& path) const { return Object(path).ActiveInHierarchy(); }

    // Drained bus events whose line starts with `name`.
    std::vector<std::string> EventsNamed(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : DrainEvents())
            if (line == name || line.rfind(name + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

    static std::int64_t GameTime() { return Timer::Instance()->GameTime(); }
};
