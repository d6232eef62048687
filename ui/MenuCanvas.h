#pragma once

#include "app/View.h"

// The farm scene's menu canvas: the coin counter, flying rewards, floating tips and the guide finger.
class MenuCanvas : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
