#pragma once

#include "app/View.h"

// The first-play guide's view; the guide itself runs through the finger events of the menu canvas.
class UIGuide : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
