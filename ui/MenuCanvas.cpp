#include "ui/MenuCanvas.h"

#include "app/Consts.h"

std::string MenuCanvas::Name() const {
    return Consts::V_Canvas;
}

void MenuCanvas::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UpdateCoin);
    AttentionEvents.push_back(Consts::E_GoldFlyEffect);
    AttentionEvents.push_back(Consts::E_FingerTips);
    AttentionEvents.push_back(Consts::E_TipsEffect);
    AttentionEvents.push_back(Consts::E_VideoTips);
}

void MenuCanvas::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
