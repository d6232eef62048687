#pragma once

#include "app/View.h"

// The top bar: player level, experience, level-up award, boosts and the shortcut buttons.
class UITop : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
