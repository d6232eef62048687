#pragma once

#include "engine/core/Component.h"

// Checks the balance tables at start as `flockstead-tables check` does, before the game loads them, so
// that it never starts on tables that would stop it later; every problem is listed with its file and
// line.
class TableCheck : public engine::Component {
public:
    void Awake() override;
};
