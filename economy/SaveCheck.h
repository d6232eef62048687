#pragma once

#include "engine/core/Component.h"

// Holds the save to the ranges of its values at start. It stands in the start scene after the balance
// tables are loaded (the level ranges come from them) and before the clock, the first part of the game
// that writes.
class SaveCheck : public engine::Component {
public:
    void Awake() override;
};
