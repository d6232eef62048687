#pragma once

#include "bus/ApplicationBase.h"
#include "bus/Consts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ObjectPool;
class Sound;
class StaticData;
class Timer;

// Callbacks told of every language change, in subscription order. A subscriber that goes away
// unsubscribes with the id it was given.
class LanguageChangedEvent {
public:
    using Callback = std::function<void(Language)>;

    int Add(Callback callback);
    void Remove(int id);
    void Invoke(Language language) const;
    std::size_t Count() const { return m_Callbacks.size(); }

private:
    std::vector<std::pair<int, Callback>> m_Callbacks;
    int m_NextId = 1;
};

// The application root: starts the game, loads the farm scene, announces each loaded scene on the bus
// and holds the run-time state many components share.
class Game : public ApplicationBase<Game> {
public:
    bool IsFirstEnterGame = false;
    bool IsDoubleYield = false;
    bool IsSpeedUpAll = false;
    float TruckSpeed = 0.0f;
    float CollectCarSpeed = 0.0f;
    std::int32_t ShowAreaCount = 0;
    std::int32_t AllResetNum = 0;
    std::map<int, float> SheepMoveSpeeds;
    std::map<int, float> SheepWoolTime;
    std::map<int, float> SheepEatTime;
    // Per talent (index = talent ID - 1): its current bonus as a fraction.
    std::vector<float> GeniusLevels;
    Language CurrentLanguage = Language::Chinese;
    LanguageChangedEvent LanguageChanged;

    ::ObjectPool* ObjectPool = nullptr;
    ::Sound* Sound = nullptr;
    ::StaticData* StaticData = nullptr;
    ::Timer* Timer = nullptr;

    // Checks the save before any other part of the game reads or writes it.
    void Awake() override;
    void Start() override;
    void OnSceneLoaded(int buildIndex) override;

    void SetupLanguage(Language lg);
    void AddAllResetNum();
    void SetSheepSpeed(int areaID, int level);
    void SetTruckSpeed(int level);
    void SetCollectCarSpeed(int level);
    void SetGeniusLevels(int id, int level);
    void SetIsFirstEnterGame(bool B);
    // Sets the game clock from decimal text; text that is not a whole number is logged and ignored.
    void TimeBack(const std::string& time);

    // Pastures that fit on one screen of this size: 4 on tall screens, else 3.
    static std::int32_t AreaCountForScreen(int width, int height);

private:
    void LoadingGeniusLevels();
};
