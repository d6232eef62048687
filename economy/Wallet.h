#pragma once

#include "bus/Singleton.h"

#include <functional>
#include <utility>
#include <vector>

// The player's coins, gems and wool: the one keeper of their totals, which it changes, stores and
// announces. Screens only show them.
//
// Coins and gems are stored the moment they change, so a counter that counts up shows less than the
// store for a moment, never more. The wallet is the command of "E_UpdateCoin" (a gain, or with a
// negative amount a purchase) and of "E_GoldFlyEffect" (an award that flies to its counter), so the
// total is stored before any screen hears of the change; each new coin total is announced with
// "E_CheckUprgade". Wool shorn into the warehouse is stored too, so the frame of the shearing commits
// it (once a frame however many fleeces come in); the truck's load is stored before the stock shrinks.
class Wallet : public Singleton<Wallet> {
public:
    // Registers the wallet's commands and takes the wool stock from the store, with any load a game
    // that ended on the road never sold.
    void Awake() override;

    double Coins() const;
    // Adds `amount` coins (a negative amount takes them) and announces the new total.
    void AddCoins(double amount);
    double Gems() const;
    void AddGems(double amount);
    // Takes `price` gems if there are that many; otherwise takes nothing and says so.
    bool SpendGems(double price);

    double Wool() const { return m_Wool; }
    // Shorn wool comes into the warehouse.
    void AddWool(double amount);
    // Moves up to `capacity` wool from the warehouse onto the truck; returns the load (0 from an empty
    // warehouse).
    double LoadTruck(double capacity);
    // The truck's load is sold and leaves the store.
    void SellTruckLoad();

    // Calls `callback` after every change of the wool stock until Unsubscribe with the returned id.
    int SubscribeWool(std::function<void()> callback);
    void UnsubscribeWool(int id);

private:
    void ReturnUnsoldLoad();
    void SaveWool();
    void WoolChanged() const;

    double m_Wool = 0.0;
    std::vector<std::pair<int, std::function<void()>>> m_WoolSubscribers;
    int m_NextSubscriber = 1;
};
