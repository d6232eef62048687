#include "farm/Spawner.h"

#include "app/Consts.h"

std::string Spawner::Name() const {
    return Consts::V_Spanwner;
}

void Spawner::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_EnterScene);
    AttentionEvents.push_back(Consts::E_SpawnSpeep);
    AttentionEvents.push_back(Consts::E_UpdateAreaLevel);
    AttentionEvents.push_back(Consts::E_UpdateAreaInfo);
    AttentionEvents.push_back(Consts::E_UpdateMachineInfo);
    AttentionEvents.push_back(Consts::E_UnlockArea);
    AttentionEvents.push_back(Consts::E_RollArea);
    AttentionEvents.push_back(Consts::E_CheckUprgade);
}

void Spawner::HandleEvent(const std::string& /*eventName*/, const EventData& /*data*/) {}
