#include "data/StaticData.h"

#include "data/DataError.h"
#include "data/DataTools.h"

#include <string_view>
#include <vector>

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

// The entries of a "_"-joined list cell, each read by `parse` ("... cell \"价格\" entry 2 = ...").
template <class Parse>
auto NumberList(const std::string& list, std::string_view table, std::int32_t index, std::string_view column,
                Parse parse) {
    std::vector<decltype(parse(std::string_view(), std::string_view()))> values;
    for (const std::string& entry : DataTools::Split(list, '_'))
        values.push_back(parse(entry, DataTools::Where(table, index, column) + " entry " +
                                          std::to_string(values.size() + 1)));
    return values;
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
        info.Id = DataTools::GetAreaID(index);
        AddUnique(m_AreaInfo, info.Id, info, "AreaInfo", index, "id");
    }
}

void StaticData::InitAreaLevelInfo(std::int32_t areaID) {
    AreaInfoMap& levels = m_AreaLevelInfo[areaID - 1];
    levels.clear();
    const std::string table = "Area" + std::to_string(areaID) + "Info";
    for (std::int32_t index = 1; index <= DataTools::GetAreaLevelListLength(areaID); ++index) {
        ::AreaInfo info;
        info.Id = DataTools::GetAreaLevelID(areaID, index);
        info.Capacity = DataTools::GetAreaLevelCapacity(areaID, index);
        info.Speed = DataTools::GetAreaLevelSpeed(areaID, index);
        info.WoolTime = DataTools::GetAreaLevelWoolTime(areaID, index);
        info.EatTime = DataTools::GetAreaLevelEatTime(areaID, index);
        info.Yield = DataTools::GetAreaLevelYield(areaID, index);
        info.Price = DataTools::GetAreaLevelUpgradePrice(areaID, index);
        AddUnique(levels, info.Id, info, table, index, "id");
    }
}

void StaticData::InitGameLevelInfo() {
    m_GameLevelInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetGameLevelListLength(); ++index) {
        ::GameLevelInfo info;
        info.Id = DataTools::GetGameLevelID(index);
        info.Exp = DataTools::GetGameLevelEXP(index);
        info.Award = DataTools::GetGameLevelAward(index);
        AddUnique(m_GameLevelInfo, info.Id, info, "GameLevelInfo", index, "id");
    }
}

void StaticData::InitMachineInfo() {
    m_MachineInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetMachineListLength(); ++index) {
        ::MachineInfo info;
        info.Id = DataTools::GetMachineID(index);
        info.Speed = DataTools::GetMachineSheep(index);
        info.Capacity = DataTools::GetMachineCapacity(index);
        info.Price = DataTools::GetMachineUpgradePrice(index);
        AddUnique(m_MachineInfo, info.Id, info, "MachineInfo", index, "id");
    }
}

void StaticData::InitSheepInfo() {
    m_SheepInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetSheepListLength(); ++index) {
        ::SheepInfo info;
        info.Id = DataTools::GetSheepID(index);
        info.Name = DataTools::GetSheepName(index);
        info.UsName = DataTools::GetSheepUsName(index);
        info.CoinsTop = DataTools::GetSheepCoins(index);
        info.Text = DataTools::GetSheepText(index);
        // The coins a tapped sheep gives are divided by this.
        if (info.CoinsTop <= 0)
            throw DataError(DataTools::Where("SheepInfo", index, "头顶金币系数") + " = " +
                            std::to_string(info.CoinsTop) + " must be above 0");
        AddUnique(m_SheepInfo, info.Id, info, "SheepInfo", index, "id");
    }
}

void StaticData::InitGeniusInfo() {
    m_GeniusInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetGeniusListLength(); ++index) {
        ::GeniusInfo info;
        info.Id = DataTools::GetGeniusID(index);
        info.Info = DataTools::GetGeniusInfo(index);
        info.InfoUs = DataTools::GetGeniusInfo_US(index);
        info.IsAdd = DataTools::GetGeniusYield(index);
        info.Prices =
            NumberList(DataTools::GetGeniusPrice(index), "GeniusInfo", index, "价格", DataTools::ParseLong);
        info.Bonuses = NumberList(DataTools::GetGeniusAddition(index), "GeniusInfo", index, "加成",
                                  DataTools::ParseFloat);
        AddUnique(m_GeniusInfo, info.Id, info, "GeniusInfo", index, "id");
    }
}

void StaticData::InitLanguageInfo() {
    m_LanguageInfo.clear();
    for (std::int32_t index = 1; index <= DataTools::GetLanguageListLength(); ++index) {
        ::LanguageInfo info;
        info.Id = DataTools::GetLanguageID(index);
        info.LangKey = DataTools::GetLanguageName(index);
        info.NameCn = DataTools::GetLanguageCN(index);
        info.NameUs = DataTools::GetLanguageUS(index);
        AddUnique(m_LanguageInfo, info.LangKey, info, "LanguageInfo", index, "名字");
    }
}
