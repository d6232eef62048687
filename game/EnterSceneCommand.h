#pragma once

#include "bus/MVC.h"

// Registers the farm scene's seven views, in dispatch order, when scene 1 has loaded.
class EnterSceneCommand : public Controller {
public:
    void Execute(const EventData& data) override;
};
