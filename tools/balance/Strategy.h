#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the simulated player plays: never taps and only claims offline awards (idle), checks in a few
// times a day and buys the cheapest upgrade while it can (casual), or plays on without a break and buys
// by the best return per coin (active).
enum class Strategy { Idle, Casual, Active };

std::optional<Strategy> ParseStrategy(const std::string& name);
std::string StrategyName(Strategy strategy);

// Something coins can buy now or later: a level of pasture `m_Area` (1 to 15) or of the warehouse
// (m_Area 0), its price and the coins per second it adds.
struct Offer {
    std::int32_t m_Area = 0;
    double m_Price = 0.0;
    double m_Gain = 0.0;
};

// The offer the strategy buys with `coins`, or nothing when it buys nothing now. Casual takes the
// cheapest affordable offer. Active takes the affordable offer with the best gain per coin, unless saving
// for a better one is worth it: an offer out of reach whose gain per coin is higher and whose price the
// income meets within `patience` seconds.
std::optional<Offer> ChooseOffer(Strategy strategy, const std::vector<Offer>& offers, double coins,
                                 double income, double patience);
