#include "ui/UIPopupManage.h"

#include "app/Consts.h"

std::string UIPopupManage::Name() const {
    return Consts::V_UIPopup;
}

void UIPopupManage::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_CheckUprgade);
    AttentionEvents.push_back(Consts::E_UIOffLineAward);
    AttentionEvents.push_back(Consts::E_GoodComment);
    AttentionEvents.push_back(Consts::S_VideoUnlockBack);
    AttentionEvents.push_back(Consts::S_VideoResetBack);
    AttentionEvents.push_back(Consts::S_VideoLineOffBack);
    AttentionEvents.push_back(Consts::E_UIPopup);
}

void UIPopupManage::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
