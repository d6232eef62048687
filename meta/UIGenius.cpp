#include "meta/UIGenius.h"

#include "app/Consts.h"

std::string UIGenius::Name() const {
    return Consts::V_UIGenius;
}

void UIGenius::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UIGenius);
    AttentionEvents.push_back(Consts::E_CheckGeniusUprgade);
}

void UIGenius::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
