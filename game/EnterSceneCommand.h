#pragma once

#include "bus/EventArgs.h"
#include "bus/MVC.h"

// Registers the farm scene's seven views, in dispatch order, when scene 1 has loaded.
class EnterSceneCommand : public Command<SceneArgs> {
public:
    void Execute(const SceneArgs& scene) override;
};
