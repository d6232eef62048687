#pragma once

#include "app/View.h"

// The seven-day sign-in calendar.
class UISignIn : public View {
public:
    std::string Name() const override;
    void RegisterEvents() override;
    void HandleEvent(const std::string& eventName, const EventData& data) override;
};
