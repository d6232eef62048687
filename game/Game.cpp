#include "game/Game.h"

#include "bus/EventArgs.h"
#include "clock/Timer.h"
#include "data/DataError.h"
#include "data/StaticData.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "farm/ObjectPool.h"
#include "game/EnterSceneCommand.h"
#include "services/Sound.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr float TallScreenRatio = 1.86f;
constexpr float CollectCarBaseSpeed = 180.0f;
constexpr float CollectCarBoostSpeed = 360.0f;
constexpr int BuffTalentSale = 4;
constexpr int BuffTalentReset = 6;

template <class Map> const auto& Row(const Map& table, std::int32_t key, const std::string& tableName) {
    auto it = table.find(key);
    if (it == table.end())
        throw DataError(tableName + ": no row " + std::to_string(key));
    return it->second;
}

// Bonus at `level` (1 up) of a talent, from its "_"-separated list of whole percents, as a fraction.
float TalentBonus(const GeniusInfo& talent, int level) {
    std::vector<std::string> steps;
    std::string::size_type begin = 0;
    for (;;) {
        const auto end = talent.add.find('_', begin);
        steps.push_back(talent.add.substr(begin, end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    const std::string where = "Data/GeniusInfo row " + std::to_string(talent.id) + ": ";
    if (level < 1 || level > static_cast<int>(steps.size()))
        throw DataError(where + "no bonus for level " + std::to_string(level) + " in \"" + talent.add + "\"");
    const std::string& text = steps[static_cast<std::size_t>(level - 1)];
    float percent = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || end != text.data() + text.size())
        throw DataError(where + "bonus \"" + text + "\" is not a number");
    return percent / 100.0f;
}

} // namespace

int LanguageChangedEvent::Add(Callback callback) {
    m_Callbacks.emplace_back(m_NextId, std::move(callback));
    return m_NextId++;
}

void LanguageChangedEvent::Remove(int id) {
    std::erase_if(m_Callbacks, [id](const auto& entry) { return entry.first == id; });
}

void LanguageChangedEvent::Invoke(Language language) const {
    // A callback may unsubscribe itself or others; those removed on the way are not called.
    std::vector<int> ids;
    for (const auto& entry : m_Callbacks)
        ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(m_Callbacks.begin(), m_Callbacks.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != m_Callbacks.end()) {
            Callback callback = it->second;
            callback(language);
        }
    }
}

void Game::Awake() {
    ApplicationBase<Game>::Awake();
    Saver::CheckSavedTypes();
}

void Game::Start() {
    engine::Platform& platform = engine::Platform::Get();
    Object().DontDestroyOnLoad();
    ObjectPool = ::ObjectPool::Instance();
    Sound = ::Sound::Instance();
    StaticData = ::StaticData::Instance();
    Timer = ::Timer::Instance();
    RegisterController(Consts::E_EnterScene, [] { return std::make_unique<EnterSceneCommand>(); });
    engine::World::Get().LoadScene(Consts::FarmScene);
    ShowAreaCount = AreaCountForScreen(platform.ScreenWidth(), platform.ScreenHeight());
    platform.Log("ShowAreaCount   :" + std::to_string(ShowAreaCount));
    AllResetNum = Saver::GetAllResetNum();
    TruckSpeed = Row(StaticData->MachineInfo(), Saver::GetMachineLevel(), "Data/MachineInfo").speed;
    CollectCarSpeed = CollectCarBaseSpeed;
    IsFirstEnterGame = Saver::GetIsFirstEnterGame();
    LoadingGeniusLevels();
    platform.Log("language   :" + platform.SystemLanguage());
}

void Game::OnSceneLoaded(int buildIndex) {
    engine::Platform::Get().Log("OnSceneLoaded   :" + std::to_string(buildIndex));
    SendEvent(Consts::E_EnterScene, SceneArgs{buildIndex});
}

std::int32_t Game::AreaCountForScreen(int width, int height) {
    return static_cast<float>(height) / static_cast<float>(width) >= TallScreenRatio ? 4 : 3;
}

void Game::SetupLanguage(Language lg) {
    CurrentLanguage = lg;
    LanguageChanged.Invoke(lg);
}

void Game::AddAllResetNum() {
    ++AllResetNum;
    engine::Platform::Get().Log("AllResetNum     :" + std::to_string(AllResetNum));
    Saver::SetAllResetNum(AllResetNum);
    SendEvent(Consts::E_UpdateBuffInfo);
}

void Game::SetSheepSpeed(int areaID, int level) {
    const AreaInfo& row =
        Row(Saver::GetAreaData(areaID), level, "Data/Area" + std::to_string(areaID) + "Info");
    SheepMoveSpeeds[areaID] = IsSpeedUpAll ? row.speed * 2.0f : row.speed;
    SheepWoolTime[areaID] = row.woolTime;
    SheepEatTime[areaID] = row.eatTime;
}

void Game::SetTruckSpeed(int level) {
    const float speed = Row(StaticData->MachineInfo(), level, "Data/MachineInfo").speed;
    TruckSpeed = IsSpeedUpAll ? speed * 2.0f : speed;
}

void Game::SetCollectCarSpeed(int /*level*/) {
    CollectCarSpeed = IsSpeedUpAll ? CollectCarBoostSpeed : CollectCarBaseSpeed;
}

void Game::SetGeniusLevels(int id, int level) {
    const float bonus = TalentBonus(Row(StaticData->GeniusInfo(), id + 1, "Data/GeniusInfo"), level);
    if (id < 0 || id >= static_cast<int>(GeniusLevels.size()))
        throw DataError("Data/GeniusInfo: no talent " + std::to_string(id + 1) + " was loaded");
    GeniusLevels[static_cast<std::size_t>(id)] = bonus;
    if (id == BuffTalentSale || id == BuffTalentReset)
        SendEvent(Consts::E_UpdateBuffInfo);
}

void Game::SetIsFirstEnterGame(bool B) {
    IsFirstEnterGame = B;
    if (!B)
        Saver::SetIsFirstEnterGame();
}

void Game::TimeBack(const std::string& time) {
    engine::Platform::Get().Log("-----TimeBack  :" + time);
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), seconds);
    if (error != std::errc() || end != time.data() + time.size() || time.empty()) {
        engine::Platform::Get().Log("TimeBack: \"" + time + "\" is not a time in whole seconds");
        return;
    }
    if (Timer != nullptr)
        Timer->SetGameTime(seconds);
}

void Game::LoadingGeniusLevels() {
    GeniusLevels.clear();
    const int talents = static_cast<int>(StaticData->GeniusInfo().size());
    for (int id = 0; id < talents; ++id) {
        const std::int32_t level = Saver::GetGeniusLevel(id);
        GeniusLevels.push_back(
            level < 1 ? 0.0f : TalentBonus(Row(StaticData->GeniusInfo(), id + 1, "Data/GeniusInfo"), level));
    }
}
