#pragma once

#include "bus/Singleton.h"
#include "data/Records.h"

#include <array>
#include <cstdint>

// The balance tables as typed records, loaded once at the start of the game and read-only afterwards.
// Lives on a scene object of the start scene that survives the change to the farm scene.
class StaticData : public Singleton<StaticData> {
public:
    // The creation step: registers the instance, then LoadAll.
    void Awake() override;
    // Loads every table (DataTools::Init) and builds the records, reading every number of every cell and
    // list once. Throws DataError on a table that is missing or malformed, or on two records with the
    // same key.
    void LoadAll();

    const SheepInfoMap& SheepInfo() const { return m_SheepInfo; }
    const AreaInfoMap& AreaInfo() const { return m_AreaInfo; }
    // The level table of pasture areaID, 1 to 15; any other ID gives an empty table.
    const AreaInfoMap& AreaLevelInfo(std::int32_t areaID) const;
    const GameLevelInfoMap& GameLevelInfo() const { return m_GameLevelInfo; }
    const MachineInfoMap& MachineInfo() const { return m_MachineInfo; }
    const GeniusInfoMap& GeniusInfo() const { return m_GeniusInfo; }
    const LanguageInfoMap& LanguageInfo() const { return m_LanguageInfo; }

private:
    void InitAreaInfo();
    void InitAreaLevelInfo(std::int32_t areaID);
    void InitGameLevelInfo();
    void InitMachineInfo();
    void InitSheepInfo();
    void InitGeniusInfo();
    void InitLanguageInfo();

    GameLevelInfoMap m_GameLevelInfo;
    MachineInfoMap m_MachineInfo;
    SheepInfoMap m_SheepInfo;
    GeniusInfoMap m_GeniusInfo;
    LanguageInfoMap m_LanguageInfo;
    AreaInfoMap m_AreaInfo;
    std::array<AreaInfoMap, 15> m_AreaLevelInfo;
};
