#include "tools/balance/Player.h"

#include "bus/Consts.h"
#include "bus/KeptNames.h"
#include "data/StaticData.h"
#include "economy/Saver.h"
#include "meta/UIGenius.h"
#include "tools/balance/GameSession.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* Farm = "MenuCanvas/UIBG/ScrollView/CollectRegion/AreaGroup/Area";
constexpr std::int32_t MaxResets = 3;
constexpr std::int32_t TalentLevels = 5;
constexpr int MaxBuysPerLook = 40;
constexpr int MaxSheepPerPasture = 30;
// The player taps the coins of the pastures on screen: the newest ones, which pay the most.
constexpr std::int32_t PasturesOnScreen = 3;

std::string AreaPath(std::int32_t area) {
    return Farm + std::to_string(area);
}

std::int32_t TopLevel(std::int32_t area) {
    return static_cast<std::int32_t>(Saver::GetAreaData(area).size());
}

} // namespace

Player::Player(GameSession& session, Strategy strategy) : m_Session(session), m_Strategy(strategy) {}

FarmState Player::Read() {
    FarmState state;
    state.m_Time = m_Session.Elapsed();
    state.m_Coins = m_Session.Number("Coin", 100.0);
    state.m_Wool = m_Session.Number("WoolNum", 0.0);
    state.m_Gems = m_Session.Number("Gems", 0.0);
    state.m_Level = static_cast<std::int32_t>(m_Session.Number("GameLevel", 1.0));
    state.m_OpenPastures = static_cast<std::int32_t>(m_Session.Number("AreaUnlockCount", 1.0));
    state.m_Warehouse = static_cast<std::int32_t>(m_Session.Number("MachineLevel", 1.0));
    state.m_AllResets = static_cast<std::int32_t>(m_Session.Number("AllResetNum", 0.0));
    ReadHoldings(state);
    return state;
}

void Player::ReadHoldings(FarmState& state) {
    if (!m_HoldingsKnown || m_Holdings.m_OpenPastures != state.m_OpenPastures) {
        for (std::int32_t area = 1; area <= FarmState::Pastures; ++area) {
            const bool open = area <= state.m_OpenPastures;
            const std::string id = std::to_string(area);
            m_Holdings.m_AreaLevels[area - 1] =
                open ? static_cast<std::int32_t>(m_Session.Number("AreaLevel" + id, 1.0)) : 0;
            m_Holdings.m_Resets[area - 1] =
                open ? static_cast<std::int32_t>(m_Session.Number("AreaResetLevel" + id, 0.0)) : 0;
        }
        for (std::int32_t talent = 0; talent < FarmState::Talents; ++talent)
            m_Holdings.m_TalentLevels[talent] =
                static_cast<std::int32_t>(m_Session.Number("GeniusLevel" + std::to_string(talent), 0.0));
        m_Holdings.m_OpenPastures = state.m_OpenPastures;
        m_HoldingsKnown = true;
    }
    state.m_AreaLevels = m_Holdings.m_AreaLevels;
    state.m_Resets = m_Holdings.m_Resets;
    state.m_TalentLevels = m_Holdings.m_TalentLevels;
}

FarmState Player::Act() {
    ClosePopups();
    ClaimOffline();
    FarmState state = Read();
    if (m_Strategy == Strategy::Idle)
        return state;
    ClaimSignIn();
    if (LevelUp(state) || (m_Strategy == Strategy::Active && (ResetPastures(state) || BuyTalents(state))))
        state = Read();
    for (int buy = 0; buy < MaxBuysPerLook; ++buy) {
        const auto offer = ChooseOffer(m_Strategy, Offers(state), state.m_Coins, Income(state), Patience);
        if (!offer || !Buy(*offer))
            break;
        state = Read();
    }
    return state;
}

void Player::ClosePopups() {
    const std::string levelUp = std::string("MenuCanvas/") + KeptNames::LevelUpNoticeName;
    const std::string unlock = std::string("MenuCanvas/") + KeptNames::UnlockSheepPanelName;
    const std::pair<std::string, std::string> popups[] = {
        {"MenuCanvas/GoodComment", "MenuCanvas/GoodComment/Plane/btn_Close"},
        {unlock, unlock + "/Plane/btn_CloseUnlockSheep"},
        {"MenuCanvas/SpeedUpPlane", "MenuCanvas/SpeedUpPlane/Plane/btn_CloseSpeedUpPlane"},
        {levelUp, levelUp + "/Plane/btn_GetAward"},
    };
    for (const auto& [popup, button] : popups)
        if (m_Session.Active(popup))
            m_Session.Try(std::string("tap ") + button);
}

void Player::ClaimOffline() {
    if (m_Session.Active("MenuCanvas/Off_LineAward"))
        m_Session.Try("tap MenuCanvas/Off_LineAward/Plane/btn_GetFreeOffLineAward");
}

void Player::ClaimSignIn() {
    if (m_Session.Number("SignIsTime", 0.0) == 0.0 || !m_Session.Active("MenuCanvas/UITop/plane/btn_SignIn"))
        return;
    m_Session.Try("tap MenuCanvas/UITop/plane/btn_SignIn");
    if (m_Session.Active("MenuCanvas/UISignIn/Plane/btn_get"))
        m_Session.Try("tap MenuCanvas/UISignIn/Plane/btn_get");
    m_Session.Try("tap MenuCanvas/UISignIn/Plane/btn_Hide");
}

bool Player::LevelUp(const FarmState& state) {
    std::int32_t level = state.m_Level;
    while (m_Session.Active("MenuCanvas/UITop/plane/btn_upgrade/img_upgrade")) {
        if (!m_Session.Try("tap MenuCanvas/UITop/plane/btn_upgrade"))
            break;
        ClosePopups();
        const auto reached = static_cast<std::int32_t>(m_Session.Number("GameLevel", 1.0));
        if (reached == level)
            break;
        level = reached;
    }
    return level != state.m_Level;
}

bool Player::Buy(const Offer& offer) {
    const double before = m_Session.Number("Coin", 0.0);
    const std::string opener = offer.m_Area == 0 ? "tap MenuCanvas/UIBG/SellPage/btn_upgrade"
                                                 : "tap " + AreaPath(offer.m_Area) + "/other/btn_upgrade";
    const std::string panel = offer.m_Area == 0 ? std::string("MenuCanvas/") + KeptNames::SellUpgradePanelName
                                                : "MenuCanvas/UpgradePlane";
    const std::string closer = offer.m_Area == 0 ? "btn_Close" : "btn_close";
    if (!m_Session.Try(opener) || !m_Session.Active(panel))
        return false;
    m_Session.Try("tap " + panel + "/Plane/btn_price");
    m_Session.Try("tap " + panel + "/Plane/" + closer);
    m_HoldingsKnown = false;
    return m_Session.Number("Coin", 0.0) < before;
}

bool Player::ResetPastures(const FarmState& state) {
    bool reset = false;
    for (std::int32_t area = 1; area <= state.m_OpenPastures; ++area) {
        if (state.m_AreaLevels[area - 1] < TopLevel(area) || state.m_Resets[area - 1] >= MaxResets)
            continue;
        if (!m_Session.Try("tap " + AreaPath(area) + "/other/btn_upgrade"))
            continue;
        m_Session.Try("tap MenuCanvas/UpgradePlane/Plane/btn_price");
        if (m_Session.Active("MenuCanvas/UpgradePlane"))
            m_Session.Try("tap MenuCanvas/UpgradePlane/Plane/btn_close");
        reset = true;
        m_HoldingsKnown = false;
    }
    return reset;
}

bool Player::BuyTalents(const FarmState& state) {
    if (state.m_Level < Consts::UnlockGeniusLevel || !m_Session.Active("MenuCanvas/UITop/plane/btn_Genius"))
        return false;
    bool bought = false;
    double gems = state.m_Gems;
    for (std::int32_t talent = 0; talent < FarmState::Talents; ++talent) {
        const std::int32_t level = state.m_TalentLevels[talent];
        if (level >= TalentLevels || UIGenius::NextPrice(talent, level) > gems)
            continue;
        m_Session.Try("tap MenuCanvas/UITop/plane/btn_Genius");
        m_Session.Try("tap MenuCanvas/UIGenius/Plane/Genius[" + std::to_string(talent) + "]");
        m_Session.Try(std::string("tap MenuCanvas/UIGenius/Plane/") + KeptNames::TalentUpgradePanelName +
                      "/" + KeptNames::TalentUpgradeButtonName);
        m_Session.Try("tap MenuCanvas/UIGenius/Plane/btn_Hide");
        gems = m_Session.Number("Gems", 0.0);
        bought = true;
        m_HoldingsKnown = false;
    }
    return bought;
}

void Player::TapCoinSheep(const FarmState& state) {
    if (m_Strategy == Strategy::Idle)
        return;
    const std::int32_t first = std::max(1, state.m_OpenPastures - PasturesOnScreen + 1);
    for (std::int32_t area = first; area <= state.m_OpenPastures; ++area) {
        // A pasture at its top level offers no coins.
        if (state.m_AreaLevels[area - 1] >= TopLevel(area))
            continue;
        const std::string flock = AreaPath(area) + "/other/ActivityArea/Sheep[";
        for (int sheep = 0; sheep < MaxSheepPerPasture; ++sheep) {
            const std::string path = flock + std::to_string(sheep) + "]";
            bool exists = false;
            if (m_Session.Active(path + "/img_coins", exists)) {
                m_Session.Try("tap " + path);
                break;
            }
            if (!exists)
                break;
        }
    }
}

std::vector<Offer> Player::Offers(const FarmState& state) const {
    std::vector<Offer> offers;
    const double buff = Saver::GetSellYieldBuff(state.m_AllResets);
    for (std::int32_t area = 1; area <= state.m_OpenPastures; ++area) {
        const std::int32_t level = state.m_AreaLevels[area - 1];
        if (level >= TopLevel(area))
            continue;
        const std::int32_t resets = state.m_Resets[area - 1];
        const double gain =
            Saver::GetWoolSpeed(area, level + 1, resets) - Saver::GetWoolSpeed(area, level, resets);
        offers.push_back({area, Saver::GetPrice(area, level), gain * buff});
    }
    const auto warehouses = static_cast<std::int32_t>(StaticData::Instance()->MachineInfo().size());
    if (state.m_Warehouse < warehouses) {
        const double load = Saver::GetTruckCapacity(state.m_Warehouse);
        // The truck only limits the income while wool piles up in the warehouse.
        const double gain =
            state.m_Wool > load
                ? (Saver::GetTruckCapacity(state.m_Warehouse + 1) / load - 1.0) * Income(state)
                : 0.0;
        offers.push_back({0, Saver::GetMachinePrice(state.m_Warehouse), gain});
    }
    return offers;
}

double Player::Income(const FarmState& state) const {
    double wool = 0.0;
    for (std::int32_t area = 1; area <= state.m_OpenPastures; ++area)
        wool += Saver::GetWoolSpeed(area, state.m_AreaLevels[area - 1], state.m_Resets[area - 1]);
    return wool * Saver::GetSellYieldBuff(state.m_AllResets);
}

bool Player::CanBuy(const FarmState& state) const {
    for (const Offer& offer : Offers(state))
        if (offer.m_Price <= state.m_Coins)
            return true;
    return false;
}
