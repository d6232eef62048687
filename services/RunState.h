#pragma once

#include "bus/Consts.h"
#include "economy/TalentBonuses.h"
#include "services/LanguageChangedEvent.h"
#include "services/PastureTable.h"

#include <cstdint>

// The run-time state the farm, the screens and the talents share: boosts, speeds, the pasture count
// of the screen, the reset count, the talent bonuses and the language. The game root owns it and makes
// it current; its talent bonuses are the ones the formulas read while it is current.
class RunState {
public:
    bool IsFirstEnterGame = false;
    bool IsDoubleYield = false;
    bool IsSpeedUpAll = false;
    float TruckSpeed = 0.0f;
    float CollectCarSpeed = 0.0f;
    std::int32_t ShowAreaCount = 0;
    std::int32_t AllResetNum = 0;
    PastureTable SheepMoveSpeeds;
    PastureTable SheepWoolTime;
    PastureTable SheepEatTime;
    TalentBonuses Talents;
    Language CurrentLanguage = Language::Chinese;
    LanguageChangedEvent LanguageChanged;

    // Fills the state from the save and the tables for a screen of this size.
    void Load(int screenWidth, int screenHeight);

    void SetupLanguage(Language lg);
    void AddAllResetNum();
    void SetSheepSpeed(int areaID, int level);
    void SetTruckSpeed(int level);
    void SetCollectCarSpeed(int level);
    // Sets a talent's bonus; the sale and reset talents announce the new sale bonus.
    void SetGeniusLevels(int id, int level);
    void SetIsFirstEnterGame(bool B);

    // Pastures that fit on one screen of this size: 4 on tall screens, else 3.
    static std::int32_t AreaCountForScreen(int width, int height);

    // The state made current by its owner, or nullptr.
    static RunState* Current() { return s_Current; }
    // Makes `state` current, with its talent bonuses; nullptr clears both.
    static void SetCurrent(RunState* state);

private:
    static inline RunState* s_Current = nullptr;
};
