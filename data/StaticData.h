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
    // Loads every table (DataTools::Init) and builds the dictionaries. Throws DataError on a table that
    // is missing or malformed, or on two records with the same key.
    void LoadAll();

    const SheepInfoMap& SheepInfo() const { return m_SheepInfo; }
    const AreaInfoMap& AreaInfo() const { return m_AreaInfo; }
    // The level table of pasture areaID, 1 to 15; any other ID gives an empty table.
    const AreaInfoMap& AreaLevelInfo(std::int32_t areaID) const;
    const AreaInfoMap& Area1Info() const { return m_AreaLevelInfo[0]; }
    const AreaInfoMap& Area2Info() const { return m_AreaLevelInfo[1]; }
    const AreaInfoMap& Area3Info() const { return m_AreaLevelInfo[2]; }
    const AreaInfoMap& Area4Info() const { return m_AreaLevelInfo[3]; }
    const AreaInfoMap& Area5Info() const { return m_AreaLevelInfo[4]; }
    const AreaInfoMap& Area6Info() const { return m_AreaLevelInfo[5]; }
    const AreaInfoMap& Area7Info() const { return m_AreaLevelInfo[6]; }
    const AreaInfoMap& Area8Info() const { return m_AreaLevelInfo[7]; }
    const AreaInfoMap& Area9Info() const { return m_AreaLevelInfo[8]; }
    const AreaInfoMap& Area10Info() const { return m_AreaLevelInfo[9]; }
    const AreaInfoMap& Area11Info() const { return m_AreaLevelInfo[10]; }
    const AreaInfoMap& Area12Info() const { return m_AreaLevelInfo[11]; }
    const AreaInfoMap& Area13Info() const { return m_AreaLevelInfo[12]; }
    const AreaInfoMap& Area14Info() const { return m_AreaLevelInfo[13]; }
    const AreaInfoMap& Area15Info() const { return m_AreaLevelInfo[14]; }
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
