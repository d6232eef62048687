#pragma once

#include "app/View.h"

// The farm: builds the pastures, machines and truck and runs the wool trade.
class Spawner : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
