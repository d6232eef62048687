#include "economy/Saver.h"

#include "bus/Consts.h"
#include "data/DataError.h"
#include "data/StaticData.h"
#include "data/TableRow.h"
#include "economy/NumberText.h"
#include "economy/SaveKeys.h"
#include "economy/TalentBonuses.h"
#include "engine/core/Platform.h"
#include "engine/store/SaveStore.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

namespace {

// One look into the store: a value of another type is refused as Load refuses it.
template <class T> T Read(const std::string& key, T fallback) {
    const engine::SaveStore& store = engine::SaveStore::Current();
    const std::optional<engine::StoredValue> stored = store.Get(key);
    if (!stored)
        return fallback;
    if (const T* value = std::get_if<T>(&*stored))
        return *value;
    return store.Load<T>(key);
}

template <class T> void Write(const std::string& key, T value) {
    engine::SaveStore::Current().Save(key, value);
}

std::string KeyOf(const char* name, std::int32_t id) {
    return name + std::to_string(id);
}

const StaticData& Tables() {
    const StaticData* data = StaticData::Instance();
    if (data == nullptr)
        throw std::logic_error("the balance tables are not loaded");
    return *data;
}

// Talent bonus k as a fraction (0 while the talent is not bought), from the current talent bonuses.
float Genius(std::size_t k) {
    const TalentBonuses* talents = TalentBonuses::Current();
    if (talents == nullptr)
        throw std::logic_error("no talent bonuses are current");
    return talents->Bonus(k);
}

double Widened(float fraction) {
    return static_cast<double>(fraction);
}

double Round(double value) {
    return NumberText::RoundWhole(value);
}

// A pasture's level; the table's name is written out only to report a missing row.
const AreaInfo& Row(std::int32_t id, std::int32_t level) {
    const AreaInfoMap& table = Saver::GetAreaData(id);
    if (const auto row = table.find(level); row != table.end())
        return row->second;
    return TableRow(table, level, "Data/Area" + std::to_string(id) + "Info");
}

const GameLevelInfo& PlayerLevel(std::int32_t level) {
    return TableRow(Tables().GameLevelInfo(), level, "Data/GameLevelInfo");
}

const MachineInfo& Machine(std::int32_t level) {
    return TableRow(Tables().MachineInfo(), level, "Data/MachineInfo");
}

std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::int32_t Saver::GetGameLevel() {
    return Read<std::int32_t>(SaveKeys::GameLevel, 1);
}
void Saver::SetGameLevel(std::int32_t level) {
    Write(SaveKeys::GameLevel, level);
}
double Saver::GetGameExp() {
    return Read<double>(SaveKeys::GameExp, 0.0);
}
void Saver::SetGameExp(double count) {
    Write(SaveKeys::GameExp, count);
}
std::int32_t Saver::GetAreaUnlockCount() {
    return Read<std::int32_t>(SaveKeys::AreaUnlockCount, 1);
}
void Saver::SetAreaUnlockCount(std::int32_t count) {
    Write(SaveKeys::AreaUnlockCount, count);
}
std::int32_t Saver::GetAreaVideoUnlockCount() {
    return Read<std::int32_t>(SaveKeys::AreaVideoUnlockCount, 0);
}
void Saver::SetAreaVideoUnlockCount(std::int32_t count) {
    Write(SaveKeys::AreaVideoUnlockCount, count);
}
std::int32_t Saver::GetAreaLevel(std::int32_t id) {
    return Read<std::int32_t>(KeyOf(SaveKeys::AreaLevel, id), 1);
}
void Saver::SetAreaLevel(std::int32_t id, std::int32_t level) {
    Write(KeyOf(SaveKeys::AreaLevel, id), level);
}
std::int32_t Saver::GetAreaResetLevel(std::int32_t id) {
    return Read<std::int32_t>(KeyOf(SaveKeys::AreaResetLevel, id), 0);
}
void Saver::SetAreaResetLevel(std::int32_t id, std::int32_t level) {
    Write(KeyOf(SaveKeys::AreaResetLevel, id), level);
}
std::int32_t Saver::GetAllResetNum() {
    return Read<std::int32_t>(SaveKeys::AllResetNum, 0);
}
void Saver::SetAllResetNum(std::int32_t num) {
    Write(SaveKeys::AllResetNum, num);
}
std::int32_t Saver::GetMachineLevel() {
    return Read<std::int32_t>(SaveKeys::MachineLevel, 1);
}
void Saver::SetMachineLevel(std::int32_t level) {
    Write(SaveKeys::MachineLevel, level);
}
double Saver::GetWoolNum() {
    return Read<double>(SaveKeys::WoolNum, 0.0);
}
// Every fleece shorn stores the stock: the key is looked up once.
void Saver::SetWoolNum(double num) {
    static engine::SaveStore::Key key(SaveKeys::WoolNum);
    engine::SaveStore::Current().Save(key, num);
}
double Saver::GetTruckWoolNum() {
    return Read<double>(SaveKeys::TruckWoolNum, 0.0);
}

void Saver::SetTruckWoolNum(double num) {
    Write(SaveKeys::TruckWoolNum, num);
}

double Saver::GetCoin() {
    return Read<double>(SaveKeys::Coin, Consts::DefaultCoins);
}
void Saver::SetCoin(double num) {
    Write(SaveKeys::Coin, num);
}
double Saver::GetGems() {
    return Read<double>(SaveKeys::Gems, 0.0);
}
void Saver::SetGems(double num) {
    Write(SaveKeys::Gems, num);
}
std::int64_t Saver::GetSpeedUpTime() {
    return Read<std::int64_t>(SaveKeys::SpeedUpTime, Consts::InitialTime);
}
void Saver::SetSpeedUpTime(std::int64_t time) {
    Write(SaveKeys::SpeedUpTime, time);
}
std::int32_t Saver::GetFreeSpeedUpNum() {
    return Read<std::int32_t>(SaveKeys::FreeSpeedUpNum, 0);
}
void Saver::SetFreeSpeedUpNum(std::int32_t num) {
    Write(SaveKeys::FreeSpeedUpNum, num);
}
std::int64_t Saver::GetSpeedUpShowTime() {
    return Read<std::int64_t>(SaveKeys::SpeedUpShowTime, Consts::InitialTime);
}
void Saver::SetSpeedUpShowTime(std::int64_t time) {
    Write(SaveKeys::SpeedUpShowTime, time);
}
void Saver::SetSpeedUpCloseTime(std::int64_t time) {
    Write(SaveKeys::SpeedUpCloseTime, time);
}
std::int64_t Saver::GetDoubleTime() {
    return Read<std::int64_t>(SaveKeys::DoubleTime, Consts::InitialTime);
}

void Saver::SetDoubleTime(std::int64_t time) {
    Write(SaveKeys::DoubleTime, time);
}
std::int32_t Saver::GetDoubleVideoNum() {
    return Read<std::int32_t>(SaveKeys::DoubleVideoNum, 0);
}
void Saver::SetDoubleVideoNum(std::int32_t num) {
    Write(SaveKeys::DoubleVideoNum, num);
}
std::int32_t Saver::GetSignIn() {
    return Read<std::int32_t>(SaveKeys::SignIn, 0);
}
void Saver::SetSignIn(std::int32_t days) {
    Write(SaveKeys::SignIn, days);
}
bool Saver::GetSignIsTime() {
    return Read<bool>(SaveKeys::SignIsTime, false);
}
void Saver::SetSignIsTime(bool b) {
    Write(SaveKeys::SignIsTime, b);
}
std::int32_t Saver::GetGeniusLevel(std::int32_t id) {
    return Read<std::int32_t>(KeyOf(SaveKeys::GeniusLevel, id), 0);
}
void Saver::SetGeniusLevel(std::int32_t id, std::int32_t level) {
    Write(KeyOf(SaveKeys::GeniusLevel, id), level);
}
bool Saver::GetIsChinese() {
    return Read<bool>(SaveKeys::IsChinese, engine::Platform::Get().SystemLanguage() == "Chinese");
}
void Saver::SetIsChinese(bool b) {
    Write(SaveKeys::IsChinese, b);
}
bool Saver::GetIsFirstEnterGame() {
    return Read<bool>(SaveKeys::FirstEnterGame, true);
}
void Saver::SetIsFirstEnterGame() {
    Write(SaveKeys::FirstEnterGame, false);
}
std::int64_t Saver::GetExitAppTime() {
    const engine::SaveStore& store = engine::SaveStore::Current();
    return store.HasKey(SaveKeys::ExitAppTime) ? store.Load<std::int64_t>(SaveKeys::ExitAppTime)
                                               : GetNowTime();
}
void Saver::SetExitAppTime(std::int64_t num) {
    Write(SaveKeys::ExitAppTime, num);
}
std::int64_t Saver::GetUpdateTime() {
    return Read<std::int64_t>(SaveKeys::UpdateTime, Consts::InitialTime);
}
void Saver::SetUpdateTime(std::int64_t time) {
    Write(SaveKeys::UpdateTime, time);
}
std::int32_t Saver::GetUnclaimedAwardLevel() {
    return Read<std::int32_t>(SaveKeys::UnclaimedAwardLevel, 0);
}

void Saver::SetUnclaimedAwardLevel(std::int32_t level) {
    Write(SaveKeys::UnclaimedAwardLevel, level);
}

double Saver::GetUnclaimedOffLineAward() {
    return Read<double>(SaveKeys::UnclaimedOffLineAward, 0.0);
}

void Saver::SetUnclaimedOffLineAward(double award) {
    Write(SaveKeys::UnclaimedOffLineAward, award);
}

bool Saver::GetSwitchOfBgSound() {
    return Read<bool>(SaveKeys::SwitchOfBgSound, true);
}
void Saver::SetSwitchOfBgSound(bool b) {
    Write(SaveKeys::SwitchOfBgSound, b);
}
bool Saver::GetSwitchOfEffectSound() {
    return Read<bool>(SaveKeys::SwitchOfEffectSound, true);
}
void Saver::SetSwitchOfEffectSound(bool b) {
    Write(SaveKeys::SwitchOfEffectSound, b);
}

const AreaInfoMap& Saver::GetAreaData(std::int32_t areaID) {
    return Tables().AreaLevelInfo(areaID);
}

double Saver::GetWoolYield(std::int32_t id, std::int32_t level, std::int32_t resetLevel) {
    const double multiple = resetLevel == 1 ? 2.0 : resetLevel == 2 ? 4.0 : resetLevel == 3 ? 8.0 : 1.0;
    const double yield = Row(id, level).Yield;
    return Round(multiple * yield * Widened(GetWoolYieldBonus() + 1.0f));
}

float Saver::GetWoolYieldBonus() {
    return Genius(9);
}

double Saver::GetWoolSpeed(std::int32_t areaID, std::int32_t level, std::int32_t resetLevel) {
    const double wool = GetWoolYield(areaID, level, resetLevel);
    const AreaInfo& row = Row(areaID, level);
    const float cycle = row.WoolTime + row.EatTime + 10.0f;
    return Round(wool * row.Capacity / Widened(cycle));
}

double Saver::GetOffLineAward(std::int32_t time) {
    double perSecond = 0.0;
    for (std::int32_t id = 1; id <= GetAreaUnlockCount(); ++id)
        perSecond += GetWoolSpeed(id, GetAreaLevel(id), GetAreaResetLevel(id));
    const double award = perSecond * time / 10.0;
    return Round(award + award * Widened(Genius(8)));
}

float Saver::GetResetYield() {
    return Genius(6);
}

float Saver::GetSellYieldBuff(std::int32_t resetNum) {
    const float perReset = GetResetYield() + static_cast<float>(Consts::ResetGain);
    const float buff = (perReset * static_cast<float>(resetNum) + 1.0f) * (Genius(4) + 1.0f);
    return NumberText::RoundTwoDecimals(buff);
}

double Saver::GetSellYield(double num, std::int32_t resetNum) {
    return Round(Widened(GetSellYieldBuff(resetNum)) * num);
}

double Saver::GetPrice(std::int32_t areaID, std::int32_t level) {
    const double price = Row(areaID, level).Price;
    return Round(price - price * Widened(Genius(0)));
}

double Saver::NeedExp(std::int32_t level) {
    const double exp = PlayerLevel(level).Exp;
    return Round(exp - exp * Widened(Genius(1)));
}

double Saver::GetAward(std::int32_t level) {
    const double award = PlayerLevel(level).Award;
    return Round(award + award * Widened(Genius(2)));
}

double Saver::GetTruckCapacity(std::int32_t level) {
    const double capacity = Machine(level).Capacity;
    return Round(capacity + capacity * Widened(Genius(3)));
}

double Saver::GetMachinePrice(std::int32_t level) {
    const double price = Machine(level).Price;
    return Round(price - price * Widened(Genius(5)));
}

double Saver::GetGeniusPrice(std::int64_t price) {
    const float single = static_cast<float>(price);
    const float discounted = single - Genius(7) * single;
    return Round(Widened(discounted));
}

double Saver::GetCoinsInSheep(std::int32_t areaID) {
    const std::int32_t level = GetAreaLevel(areaID);
    const double price = Row(areaID, level).Price;
    return Round(price / TableRow(Tables().SheepInfo(), areaID, "Data/SheepInfo").CoinsTop);
}

std::int64_t Saver::GetNowTime() {
    return static_cast<std::int64_t>(std::nearbyint(engine::Platform::Get().NowSeconds()));
}

std::string Saver::TimeCycle(std::int64_t time) {
    if (time < 0)
        return "00:00:00";
    return TwoDigits(time / 3600) + ":" + TwoDigits(time % 3600 / 60) + ":" + TwoDigits(time % 60);
}
