#pragma once

#include "app/View.h"

// Opens and refreshes the panels that pop up over the farm.
class UIPopupManage : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
