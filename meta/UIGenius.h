#pragma once

#include "bus/Consts.h"
#include "bus/View.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

struct GeniusInfo;

// The talent panel: ten talents in two chains of five, bought level by level with gems. The first talent
// of each chain is open from the start; every other one opens once its predecessor has a level. The
// panel also tells the top bar whether any open talent is affordable, so that its button can pulse.
class UIGenius : public View {
public:
    static constexpr std::int32_t GeniusCount = Consts::GeniusCount;
    static constexpr std::int32_t MaxLevel = 5;
    // Entry of Genius that is the large icon of the detail panel.
    static constexpr std::int32_t DetailIcon = 10;
    // The talent level from which a talent opens its successor.
    static constexpr std::int32_t UnlockLevel = 1;

    // Entries 0 to 9: the talent cells; entry 10: the detail panel's icon. Each has a child "stars" with
    // five star images; the cells also have "img_pitchOn" (selection frame) and "img_tips" (affordable).
    std::array<engine::GameObject*, GeniusCount + 1> Genius{};
    // Holds the upgrade button with its caption and its price area.
    engine::GameObject* UpgradePanel = nullptr;
    // Entry k: the link from talent k to talent k + 1; entry 4 stays empty (it would join the chains).
    std::array<engine::Image*, GeniusCount - 1> img_indicate{};
    engine::Button* btn_upgrade = nullptr;
    engine::Text* txt_info = nullptr;
    engine::Text* txt_price = nullptr;
    engine::Text* txt_upgradeInfo = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_coins = nullptr;
    // The selected talent, -1 before the first selection.
    std::int32_t CurrentGeniusId = -1;

    std::string Name() const override;
    void RegisterEvents() override;

    void Show();
    void Hide();
    void OnClickGenius(std::int32_t id);
    void OnClickUpgrade(std::int32_t id);
    // The gems that buy level `level` + 1 of talent `id` (from 0), after the talent discount. A level past
    // the talent's price list is a broken table (DataError).
    static double NextPrice(std::int32_t id, std::int32_t level);

private:
    void Loading();
    void SetImage(std::int32_t i);
    void AddCanUpgrade(std::int32_t i, std::int32_t level);
    void SetStars(std::int32_t id, std::int32_t level);
    void ShowUpgradeInfo(std::int32_t id);
    void SetPrice(std::int32_t id, std::int32_t level);
    void SetCanClick(std::int32_t id, std::int32_t level);
    void SetConNotClick();

    void SetCellIcon(std::int32_t id, bool open);
    void SetLink(std::int32_t id, bool open);
    void ShowChild(std::int32_t id, const char* child, bool show);
    void ShowButtonPart(const std::string& part, bool show);
    bool IsLocked(std::int32_t id) const;
    static const GeniusInfo& Row(std::int32_t id);
    static std::string Description(std::int32_t id, std::int32_t level);
    static void PlayButton();

    bool m_IsUpgrade = false;
    double m_Price = 0.0;
    double m_Coins = 0.0;
    // Where the panel rests once it has slid in.
    float m_PlaceY = 0.0f;
    bool m_HasPlace = false;
};
