#include "services/RunState.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "data/StaticData.h"
#include "data/TableRow.h"
#include "economy/Saver.h"
#include "engine/core/Platform.h"

#include <string>

namespace {

constexpr float TallScreenRatio = 1.86f;
constexpr float CollectCarBaseSpeed = 180.0f;
constexpr float CollectCarBoostSpeed = 360.0f;
constexpr int BuffTalentSale = 4;
constexpr int BuffTalentReset = 6;

} // namespace

void RunState::Load(int screenWidth, int screenHeight) {
    engine::Platform& platform = engine::Platform::Get();
    ShowAreaCount = AreaCountForScreen(screenWidth, screenHeight);
    platform.Log("ShowAreaCount   :" + std::to_string(ShowAreaCount));
    AllResetNum = Saver::GetAllResetNum();
    TruckSpeed =
        TableRow(StaticData::Instance()->MachineInfo(), Saver::GetMachineLevel(), "Data/MachineInfo").Speed;
    CollectCarSpeed = CollectCarBaseSpeed;
    IsFirstEnterGame = Saver::GetIsFirstEnterGame();
    Talents.Load();
}

std::int32_t RunState::AreaCountForScreen(int width, int height) {
    return static_cast<float>(height) / static_cast<float>(width) >= TallScreenRatio ? 4 : 3;
}

void RunState::SetupLanguage(Language lg) {
    CurrentLanguage = lg;
    LanguageChanged.Invoke(lg);
}

void RunState::AddAllResetNum() {
    ++AllResetNum;
    engine::Platform::Get().Log("AllResetNum     :" + std::to_string(AllResetNum));
    Saver::SetAllResetNum(AllResetNum);
    MVC::Send(Events::UpdateBuffInfo);
}

void RunState::SetSheepSpeed(int areaID, int level) {
    const AreaInfo& row =
        TableRow(Saver::GetAreaData(areaID), level, "Data/Area" + std::to_string(areaID) + "Info");
    SheepMoveSpeeds.Set(areaID, IsSpeedUpAll ? row.Speed * 2.0f : row.Speed);
    SheepWoolTime.Set(areaID, row.WoolTime);
    SheepEatTime.Set(areaID, row.EatTime);
}

void RunState::SetTruckSpeed(int level) {
    const float speed = TableRow(StaticData::Instance()->MachineInfo(), level, "Data/MachineInfo").Speed;
    TruckSpeed = IsSpeedUpAll ? speed * 2.0f : speed;
}

void RunState::SetCollectCarSpeed(int /*level*/) {
    CollectCarSpeed = IsSpeedUpAll ? CollectCarBoostSpeed : CollectCarBaseSpeed;
}

void RunState::SetGeniusLevels(int id, int level) {
    Talents.SetLevel(id, level);
    if (id == BuffTalentSale || id == BuffTalentReset)
        MVC::Send(Events::UpdateBuffInfo);
}

void RunState::SetIsFirstEnterGame(bool B) {
    IsFirstEnterGame = B;
    if (!B)
        Saver::SetIsFirstEnterGame();
}

void RunState::SetCurrent(RunState* state) {
    s_Current = state;
    TalentBonuses::SetCurrent(state != nullptr ? &state->Talents : nullptr);
}
