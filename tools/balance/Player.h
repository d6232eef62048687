#pragma once

#include "tools/balance/FarmState.h"
#include "tools/balance/Strategy.h"

#include <vector>

class GameSession;

// The simulated player's hands and eyes: reads the farm through console queries and acts by tapping the
// game's own controls (the pasture and warehouse upgrade panels, the level-up claim, the coin sheep, the
// talents, the sign-in and the offline award). Prices and yields come from the game's formulas.
class Player {
public:
    Player(GameSession& session, Strategy strategy);

    FarmState Read();
    // One look at the farm while present: claims what waits, then buys what the strategy buys; returns
    // the farm as it is afterwards.
    FarmState Act();
    // Taps the sheep that show coins in the pastures on screen.
    void TapCoinSheep(const FarmState& state);
    // What coins can buy now or later, and the coins per second the farm earns.
    std::vector<Offer> Offers(const FarmState& state) const;
    double Income(const FarmState& state) const;
    // Whether the cheapest offer is affordable.
    bool CanBuy(const FarmState& state) const;
    // Seconds of coin income the active player saves up for a better offer.
    static constexpr double Patience = 60.0;

private:
    // The pasture levels, resets and talent levels change only by the player's own hands or when a
    // pasture opens, so they are read again only then.
    void ReadHoldings(FarmState& state);
    void ClosePopups();
    void ClaimOffline();
    void ClaimSignIn();
    // Each returns whether it changed the farm.
    bool LevelUp(const FarmState& state);
    bool Buy(const Offer& offer);
    bool ResetPastures(const FarmState& state);
    bool BuyTalents(const FarmState& state);

    GameSession& m_Session;
    Strategy m_Strategy;
    FarmState m_Holdings;
    bool m_HoldingsKnown = false;
};
