#include "ui/UITop.h"

#include "app/Consts.h"

std::string UITop::Name() const {
    return Consts::V_UITop;
}

void UITop::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UpdateGameLevel);
    AttentionEvents.push_back(Consts::E_SignTipsClose);
    AttentionEvents.push_back(Consts::E_GeniusTips);
    AttentionEvents.push_back(Consts::E_UpdateBuffInfo);
    AttentionEvents.push_back(Consts::S_VideoSpeedUpBack);
    AttentionEvents.push_back(Consts::S_VideoDoubleBack);
    AttentionEvents.push_back(Consts::S_VideoUpgradeBack);
}

void UITop::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
