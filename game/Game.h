#pragma once

#include "bus/Singleton.h"
#include "services/RunState.h"

#include <string>

// The application root: starts the game, loads the farm scene, announces each loaded scene on the bus
// and owns the run-time state many components share, current while the root lives.
class Game : public Singleton<Game> {
public:
    ~Game() override;

    // Registers the game's scenes, with this root on the start scene, on an empty event bus: the engine
    // calls it again to start the game afresh on a save taken in.
    static void RegisterScenes();

    void Awake() override;
    void Start() override;
    void OnSceneLoaded(int buildIndex) override;

    RunState& State() { return m_State; }

    // Sets the game clock from decimal text; text that is not a whole number of seconds within the clock's
    // range (the years 2000 to 9999) is logged and ignored.
    void TimeBack(const std::string& time);

private:
    RunState m_State;
};
