#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

// A fresh world with a canvas root scaled to canvas units (100 to a world unit), and helpers that place
// user-interface objects on it by canvas position and size.
class UiSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        engine::Input::Get().Cancel();
        m_Canvas = &engine::World::Get().CreateRoot("Canvas");
        m_Canvas->SetLocalScale({0.01f, 0.01f, 1.0f});
    }

    void TearDown() override {
        engine::Input::Get().Cancel();
        engine::World::Reset();
    }

    engine::GameObject& Place(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 canvasPosition, engine::Vec2 size) {
        engine::GameObject& object = parent.CreateChild(name);
        object.SetLocalPosition({canvasPosition.x, canvasPosition.y, 0.0f});
        object.AddComponent<engine::RectTransform>(size);
        return object;
    }

    // A canvas point as the world point a touch there arrives at.
    static engine::Vec2 World(engine::Vec2 canvasPoint) { return canvasPoint * 0.01f; }

    engine::GameObject* m_Canvas = nullptr;
};
