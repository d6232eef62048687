#include "data/StaticData.h"

#include "data/DataError.h"
#include "data/DataTools.h"

#include <string_view>

namespace {

// Adds a record under its key; a second record with the same key is a table error.
template <class Map, class Key>
void AddUnique(Map& map, const Key& key, typename Map::mapped_type record, std::string_view table,
               std::int32_t index, std::string_view column) {
    if (!map.emplace(key, std::move(record)).second) {
        std::string shown;
        if constexpr (std::is_same_v<Key, std::string>)
            shown = "\"" + key + "\"";
        else
            shown = std::to_string(key);
        throw DataError(DataTools::Where(table, index, column) + " = " + shown +
                        " is used by an earlier row too");
    }
}

// Each entry of a "_"-joined list must be a number; talents read them by level.
void CheckNumberList(const std::string& list, std::string_view table, std::int32_t index,
                     std::string_view column, bool whole) {
    std::size_t start = 0;
    for (int entry = 1;; ++entry) {
        const auto end = list.find('_', start);
        const std::string item =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string what = DataTools::Where(table, index, column) + " entry " + std::to_string(entry);
        if (whole)
            DataTools::ParseInt(item, what);
        else
            DataTools::ParseDouble(item, what);
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

} // namespace

void StaticData::Awake() {
    Singleton<StaticData>::Awake();
    LoadAll();
}

void StaticData::LoadAll() {
    DataTools::Init();
    InitAreaInfo();
    for (std::int32_t areaID = 1; areaID <= static_cast<std::int32_t>(m_AreaLevelInfo.size()); ++areaID)
        InitAreaLevelInfo(areaID);
    InitGameLevelInfo();
    InitMachineInfo();
    InitSheepInfo();
    InitGeniusInfo();
    InitLanguageInfo();
}

const AreaInfoMap& StaticData::AreaLevelInfo(std::int32_t areaID) const {
    static const AreaInfoMap Empty;
    if (areaID < 1 || areaID > static_cast<std::int32_t>(m_AreaLevelInfo.size()))
        return Empty;
    return m_AreaLevelInfo[areaID - 1];
}

void StaticData::InitAreaInfo() {
    m_AreaInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetAreaListLength(); ++index) {
        ::AreaInfo info;
        info.id = DataTools::GetAreaID(index);
        AddUnique(m_AreaInfo, info.id, info, "AreaInfo", index, "id");
    }
}

void StaticData::InitAreaLevelInfo(std::int32_t areaID) {
    AreaInfoMap& levels = m_AreaLevelInfo[areaID - 1];
    levels.clear();
    const std::string table = "Area" + std::to_string(areaID) + "Info";
    for (std::int32_t index = 1; index <= DataTools::GetAreaLevelListLength(areaID); ++index) {
        ::AreaInfo info;
        info.id = DataTools::GetAreaLevelID(areaID, index);
        info.capacity = DataTools::GetAreaLevelCapacity(areaID, index);
        info.speed = DataTools::GetAreaLevelSpeed(areaID, index);
        info.woolTime = DataTools::GetAreaLevelWoolTime(areaID, index);
        info.eatTime = DataTools::GetAreaLevelEatTime(areaID, index);
        info.yield = DataTools::GetAreaLevelYield(areaID, index);
        info.price = DataTools::GetAreaLevelUpgradePrice(areaID, index);
        AddUnique(levels, info.id, info, table, index, "id");
    }
}

void StaticData::InitGameLevelInfo() {
    m_GameLevelInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetGameLevelListLength(); ++index) {
        ::GameLevelInfo info;
        info.id = DataTools::GetGameLevelID(index);
        info.exp = DataTools::GetGameLevelEXP(index);
        info.award = DataTools::GetGameLevelAward(index);
        AddUnique(m_GameLevelInfo, info.id, info, "GameLevelInfo", index, "id");
    }
}

void StaticData::InitMachineInfo() {
    m_MachineInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetMachineListLength(); ++index) {
        ::MachineInfo info;
        info.id = DataTools::GetMachineID(index);
        info.speed = DataTools::GetMachineSheep(index);
        info.capacity = DataTools::GetMachineCapacity(index);
        info.price = DataTools::GetMachineUpgradePrice(index);
        AddUnique(m_MachineInfo, info.id, info, "MachineInfo", index, "id");
    }
}

void StaticData::InitSheepInfo() {
    m_SheepInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetSheepListLength(); ++index) {
        ::SheepInfo info;
        info.id = DataTools::GetSheepID(index);
        info.name = DataTools::GetSheepName(index);
        info.US_Name = DataTools::GetSheepUsName(index);
        info.coins_top = DataTools::GetSheepCoins(index);
        info.text = DataTools::GetSheepText(index);
        // The coins a tapped sheep gives are divided by this.
        if (info.coins_top <= 0)
            throw DataError(DataTools::Where("SheepInfo", index, "头顶金币系数") + " = " +
                            std::to_string(info.coins_top) + " must be above 0");
        AddUnique(m_SheepInfo, info.id, info, "SheepInfo", index, "id");
    }
}

void StaticData::InitGeniusInfo() {
    m_GeniusInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetGeniusListLength(); ++index) {
        ::GeniusInfo info;
        info.id = DataTools::GetGeniusID(index);
        info.info = DataTools::GetGeniusInfo(index);
        info.info_US = DataTools::GetGeniusInfo_US(index);
        info.isAdd = DataTools::GetGeniusYield(index);
        info.price = DataTools::GetGeniusPrice(index);
        info.add = DataTools::GetGeniusAddition(index);
        CheckNumberList(info.price, "GeniusInfo", index, "价格", true);
        CheckNumberList(info.add, "GeniusInfo", index, "加成", false);
        AddUnique(m_GeniusInfo, info.id, info, "GeniusInfo", index, "id");
    }
}

void StaticData::InitLanguageInfo() {
    m_LanguageInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetLanguageListLength(); ++index) {
        ::LanguageInfo info;
        info.id = DataTools::GetLanguageID(index);
        info.langKey = DataTools::GetLanguageName(index);
        info.name_CN = DataTools::GetLanguageCN(index);
        info.name_US = DataTools::GetLanguageUS(index);
        AddUnique(m_LanguageInfo, info.langKey, info, "LanguageInfo", index, "名字");
    }
}
