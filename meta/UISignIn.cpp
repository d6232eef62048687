#include "meta/UISignIn.h"

#include "app/Consts.h"

std::string UISignIn::Name() const {
    return Consts::V_UISignIn;
}

void UISignIn::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UISignIn);
    AttentionEvents.push_back(Consts::S_VideoSignBack);
}

void UISignIn::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
