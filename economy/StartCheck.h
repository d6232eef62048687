#pragma once

#include "engine/core/Component.h"

// The checks before the game plays: the balance tables as `flockstead-tables check` checks them, then
// the save against the ranges of its values. It stands in the start scene after the tables are loaded
// (the level ranges come from them) and before the clock, the first part of the game that writes.
class StartCheck : public engine::Component {
public:
    void Awake() override;
};
