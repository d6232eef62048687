#include "tools/balance/Strategy.h"

#include <algorithm>

std::optional<Strategy> ParseStrategy(const std::string& name) {
    if (name == "idle")
        return Strategy::Idle;
    if (name == "casual")
        return Strategy::Casual;
    if (name == "active")
        return Strategy::Active;
    return std::nullopt;
}

std::string StrategyName(Strategy strategy) {
    switch (strategy) {
    case Strategy::Idle:
        return "idle";
    case Strategy::Casual:
        return "casual";
    case Strategy::Active:
        return "active";
    }
    return "";
}

namespace {

double Return(const Offer& offer) {
    return offer.m_Price > 0.0 ? offer.m_Gain / offer.m_Price : offer.m_Gain;
}

} // namespace

std::optional<Offer> ChooseOffer(Strategy strategy, const std::vector<Offer>& offers, double coins,
                                 double income, double patience) {
    std::vector<Offer> affordable;
    std::copy_if(offers.begin(), offers.end(), std::back_inserter(affordable),
                 [&](const Offer& offer) { return offer.m_Price <= coins; });
    if (strategy == Strategy::Idle || affordable.empty())
        return std::nullopt;
    if (strategy == Strategy::Casual)
        return *std::min_element(affordable.begin(), affordable.end(),
                                 [](const Offer& a, const Offer& b) { return a.m_Price < b.m_Price; });
    const auto byReturn = [](const Offer& a, const Offer& b) {
        return Return(a) < Return(b) || (Return(a) == Return(b) && a.m_Price > b.m_Price);
    };
    const Offer best = *std::max_element(affordable.begin(), affordable.end(), byReturn);
    for (const Offer& offer : offers)
        if (offer.m_Price > coins && Return(offer) > Return(best) && income > 0.0 &&
            (offer.m_Price - coins) / income <= patience)
            return std::nullopt;
    return best;
}
