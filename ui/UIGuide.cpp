#include "ui/UIGuide.h"

#include "bus/Consts.h"

std::string UIGuide::Name() const {
    return Consts::V_UIGuide;
}

void UIGuide::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
