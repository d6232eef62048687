#include "economy/Wallet.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"

#include <algorithm>
#include <stdexcept>

namespace {

Wallet& TheWallet() {
    Wallet* wallet = Wallet::Instance();
    if (wallet == nullptr)
        throw std::logic_error("the wallet is not created");
    return *wallet;
}

} // namespace

void Wallet::Awake() {
    Singleton<Wallet>::Awake();
    MVC::RegisterCommand(Events::UpdateCoin,
                         [](const UpdateCoinArgs& change) { TheWallet().AddCoins(change.Coins); });
    MVC::RegisterCommand(Events::GoldFlyEffect, [](const GoldFlyArgs& award) {
        if (award.IsGenius)
            TheWallet().AddGems(award.Num);
        else
            TheWallet().AddCoins(award.Num);
    });
    m_Wool = Saver::GetWoolNum();
    ReturnUnsoldLoad();
}

double Wallet::Coins() const {
    return Saver::GetCoin();
}

void Wallet::AddCoins(double amount) {
    const double total = Saver::GetCoin() + amount;
    Saver::SetCoin(total);
    MVC::Send(Events::CheckUpgrade, {total});
}

double Wallet::Gems() const {
    return Saver::GetGems();
}

void Wallet::AddGems(double amount) {
    Saver::SetGems(Saver::GetGems() + amount);
}

bool Wallet::SpendGems(double price) {
    const double gems = Saver::GetGems();
    if (gems < price)
        return false;
    Saver::SetGems(gems - price);
    return true;
}

void Wallet::AddWool(double amount) {
    m_Wool += amount;
    SaveWool();
    WoolChanged();
}

// The load is stored before the stock shrinks, so a game ended on the road loses no wool.
double Wallet::LoadTruck(double capacity) {
    SaveAction action;
    if (m_Wool <= 0.0)
        return 0.0;
    const double load = std::min(m_Wool, capacity);
    Saver::SetTruckWoolNum(load);
    m_Wool -= load;
    SaveWool();
    WoolChanged();
    return load;
}

void Wallet::SellTruckLoad() {
    Saver::SetTruckWoolNum(0.0);
}

// A game that ended while the truck was on the road never sold its load: the wool goes back into stock.
void Wallet::ReturnUnsoldLoad() {
    SaveAction action;
    const double load = Saver::GetTruckWoolNum();
    if (load <= 0.0)
        return;
    m_Wool += load;
    SaveWool();
    Saver::SetTruckWoolNum(0.0);
}

void Wallet::SaveWool() {
    Saver::SetWoolNum(m_Wool);
}

int Wallet::SubscribeWool(std::function<void()> callback) {
    m_WoolSubscribers.emplace_back(m_NextSubscriber, std::move(callback));
    return m_NextSubscriber++;
}

void Wallet::UnsubscribeWool(int id) {
    std::erase_if(m_WoolSubscribers, [id](const auto& entry) { return entry.first == id; });
}

// Calls the subscribers of the moment in order, each from a copy of its callback, so that a callback may
// subscribe or unsubscribe while it runs; one unsubscribed meanwhile is not called. Nothing is allocated.
void Wallet::WoolChanged() const {
    const int end = m_NextSubscriber;
    int last = 0;
    while (true) {
        const auto next = std::find_if(m_WoolSubscribers.begin(), m_WoolSubscribers.end(),
                                       [last](const auto& entry) { return entry.first > last; });
        if (next == m_WoolSubscribers.end() || next->first >= end)
            return;
        last = next->first;
        const std::function<void()> callback = next->second;
        callback();
    }
}
