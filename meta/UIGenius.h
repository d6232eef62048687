#pragma once

#include "app/View.h"

// The talent panel, where gems buy talents.
class UIGenius : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
