#include "meta/UIGenius.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/KeptNames.h"
#include "data/StaticData.h"
#include "data/TableRow.h"
#include "economy/NumberHelper.h"
#include "economy/NumberText.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/PurchaseFeedback.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float SlideFromY = -2000.0f;
constexpr float SlideTime = 0.36f;
constexpr const char* Stars = "stars";
constexpr const char* PitchOn = "img_pitchOn";
constexpr const char* Tips = "img_tips";
const std::string Caption =
    std::string(KeptNames::TalentUpgradeButtonName) + "/" + KeptNames::TalentUpgradeCaptionName;
const std::string PricePlane = std::string(KeptNames::TalentUpgradeButtonName) + "/pricePlane";
constexpr const char* GeniusTable = "Data/GeniusInfo";

const std::string SpriteDir = "Sprites/Genius/";
// The next value goes on a line of its own, so that a wrap never leaves the amount alone on the last line.
const std::string RedOpen = "\n<color=#B0301F>>>";
const std::string RedClose = "%</color>";

bool IsChainStart(std::int32_t id) {
    return id == 0 || id == 5;
}

bool IsChainEnd(std::int32_t id) {
    return id == 4 || id == 9;
}

// The entry of a talent's list for `index` (from 0); a missing entry is a broken table.
template <class T>
T Step(const std::vector<T>& steps, std::int32_t index, const GeniusInfo& row, const char* column) {
    return ListEntry(steps, index,
                     std::string(GeniusTable) + " row " + std::to_string(row.Id) + ": " + column);
}

// A bonus in whole percent as the table writes it ("5").
std::string Percent(const std::vector<float>& bonuses, std::int32_t index, const GeniusInfo& row) {
    return NumberText::ShortestFloat(Step(bonuses, index, row, "bonus"));
}

std::string Sign(const GeniusInfo& row) {
    if (row.IsAdd == 0)
        return " -";
    if (row.IsAdd == 1)
        return " +";
    return "";
}

} // namespace

std::string UIGenius::Name() const {
    return Consts::V_UIGenius;
}

void UIGenius::RegisterEvents() {
    Listen(Events::UIGenius, [this] { Show(); });
    Listen(Events::CheckGeniusUpgrade, [this] { Loading(); });
}

void UIGenius::Show() {
    engine::GameObject& panel = Object();
    if (!m_HasPlace) {
        m_PlaceY = panel.LocalPosition().y;
        m_HasPlace = true;
    }
    panel.SetActive(true);
    panel.BringToFront();
    engine::Vec3 position = panel.LocalPosition();
    position.y = m_PlaceY;
    panel.SetLocalPosition(position);
    engine::MoveLocalY(panel, m_PlaceY, SlideTime).From({0.0f, SlideFromY, 0.0f});
    Localization::Show(*txt_title, "Talent");
    ShowUpgradeInfo(0);
    Loading();
}

void UIGenius::Hide() {
    PlayButton();
    if (CurrentGeniusId >= 0)
        ShowChild(CurrentGeniusId, PitchOn, false);
    Object().SetActive(false);
}

void UIGenius::OnClickGenius(std::int32_t id) {
    PlayButton();
    ShowUpgradeInfo(id);
}

// The button is only enabled for an open talent below the top level, and its handler is installed
// together with m_Price; a talent that is locked or full is never charged, however the call arrives.
// The wallet pays from its current gems, so gems credited since the last reload are not overwritten.
void UIGenius::OnClickUpgrade(std::int32_t id) {
    SaveAction action;
    PlayButton();
    const std::int32_t current = Saver::GetGeniusLevel(id);
    if (current >= MaxLevel || IsLocked(id))
        return;
    Wallet& wallet = *Wallet::Instance();
    if (wallet.Gems() < m_Price) {
        PurchaseFeedback::Refuse(*btn_upgrade, "Gems Short", m_Price - wallet.Gems());
        return;
    }
    if (!wallet.SpendGems(m_Price))
        return;
    PurchaseFeedback::Celebrate(*btn_upgrade, txt_upgradeInfo);
    m_Coins = wallet.Gems();
    txt_coins->SetText(NumberHelper::DoubleToStringScientific(m_Coins));
    const std::int32_t level = current + 1;
    Saver::SetGeniusLevel(id, level);
    RunState::Current()->SetGeniusLevels(id, level);
    m_IsUpgrade = false;
    Loading();
    SetPrice(id, level);
    MVC::Send(Events::GeniusTips, {m_IsUpgrade});
}

void UIGenius::Loading() {
    m_Coins = Wallet::Instance()->Gems();
    txt_coins->SetText(NumberHelper::DoubleToStringScientific(m_Coins));
    m_IsUpgrade = false;
    for (std::int32_t i = 0; i < GeniusCount; ++i)
        SetImage(i);
    MVC::Send(Events::GeniusTips, {m_IsUpgrade});
}

void UIGenius::SetImage(std::int32_t i) {
    const std::int32_t level = Saver::GetGeniusLevel(i);
    if (level >= 1)
        SetStars(i, level);
    if (IsChainStart(i))
        AddCanUpgrade(i, level);
    if (IsChainEnd(i))
        return;
    const bool opensNext = level >= UnlockLevel;
    SetCellIcon(i + 1, opensNext);
    SetLink(i, opensNext);
    if (opensNext)
        AddCanUpgrade(i + 1, Saver::GetGeniusLevel(i + 1));
}

void UIGenius::AddCanUpgrade(std::int32_t i, std::int32_t level) {
    if (level >= MaxLevel)
        return;
    const bool affordable = m_Coins >= NextPrice(i, level);
    ShowChild(i, Tips, affordable);
    if (affordable)
        m_IsUpgrade = true;
}

void UIGenius::SetStars(std::int32_t id, std::int32_t level) {
    engine::GameObject* stars = Genius.at(static_cast<std::size_t>(id))->Find(Stars);
    const std::int32_t shown = std::min(level, stars->ChildCount());
    for (std::int32_t star = 0; star < shown; ++star)
        stars->Child(star)->GetComponent<engine::Image>()->SetSprite({SpriteDir + "star_unlock"});
}

void UIGenius::ShowUpgradeInfo(std::int32_t id) {
    if (CurrentGeniusId >= 0)
        ShowChild(CurrentGeniusId, PitchOn, false);
    CurrentGeniusId = id;
    ShowChild(id, PitchOn, true);
    UpgradePanel->SetActive(true);
    engine::GameObject* stars = Genius[DetailIcon]->Find(Stars);
    for (const auto& star : stars->Children())
        star->GetComponent<engine::Image>()->SetSprite({SpriteDir + "star_lock"});
    SetPrice(id, Saver::GetGeniusLevel(id));
}

void UIGenius::SetPrice(std::int32_t id, std::int32_t level) {
    SetStars(DetailIcon, level);
    engine::Image* icon = Genius[DetailIcon]->GetComponent<engine::Image>();
    const bool locked = level == 0 && IsLocked(id);
    icon->SetSprite({SpriteDir + (locked ? "Genius_0_" : "Genius_1_") + std::to_string(id)});
    txt_upgradeInfo->SetText(Description(id, level));
    if (level >= MaxLevel) {
        SetConNotClick();
        ShowChild(id, Tips, false);
        Localization::Show(*txt_info, "Full");
    } else if (locked) {
        SetConNotClick();
        Localization::Show(*txt_info, "Locked");
    } else {
        SetCanClick(id, level);
    }
}

void UIGenius::SetCanClick(std::int32_t id, std::int32_t level) {
    m_Price = NextPrice(id, level);
    const bool affordable = Wallet::Instance()->Gems() >= m_Price;
    btn_upgrade->SetInteractable(true);
    btn_upgrade->TargetImage()->SetSprite(
        {affordable ? KeptNames::OpenUpgradeButtonSprite : KeptNames::LockedUpgradeButtonSprite});
    ShowButtonPart(Caption, true);
    Localization::Show(*UpgradePanel->Find(Caption)->GetComponent<engine::Text>(), "Upgrade");
    ShowButtonPart(PricePlane, true);
    btn_upgrade->RemoveAllListeners();
    btn_upgrade->AddListener([this, id] { OnClickUpgrade(id); });
    txt_price->SetText(NumberHelper::DoubleToStringScientific(m_Price));
    txt_info->SetText("");
}

void UIGenius::SetConNotClick() {
    btn_upgrade->SetInteractable(false);
    btn_upgrade->TargetImage()->SetSprite({KeptNames::LockedUpgradeButtonSprite});
    ShowButtonPart(Caption, false);
    ShowButtonPart(PricePlane, false);
}

void UIGenius::SetCellIcon(std::int32_t id, bool open) {
    Genius[static_cast<std::size_t>(id)]->GetComponent<engine::Image>()->SetSprite(
        {SpriteDir + (open ? "Genius_1_" : "Genius_0_") + std::to_string(id)});
}

void UIGenius::SetLink(std::int32_t id, bool open) {
    img_indicate[static_cast<std::size_t>(id)]->SetSprite({SpriteDir + (open ? "indicate1" : "indicate0")});
}

void UIGenius::ShowChild(std::int32_t id, const char* child, bool show) {
    Genius.at(static_cast<std::size_t>(id))->Find(child)->SetActive(show);
}

void UIGenius::ShowButtonPart(const std::string& part, bool show) {
    UpgradePanel->Find(part)->SetActive(show);
}

bool UIGenius::IsLocked(std::int32_t id) const {
    return !IsChainStart(id) && Saver::GetGeniusLevel(id - 1) < UnlockLevel;
}

const GeniusInfo& UIGenius::Row(std::int32_t id) {
    return TableRow(StaticData::Instance()->GeniusInfo(), id + 1, GeniusTable);
}

// The price of level `level` + 1, in gems after the talent discount.
double UIGenius::NextPrice(std::int32_t id, std::int32_t level) {
    const GeniusInfo& row = Row(id);
    return Saver::GetGeniusPrice(Step(row.Prices, level, row, "price"));
}

// The talent's name with its current value and, under it in red behind two arrows, the next one.
std::string UIGenius::Description(std::int32_t id, std::int32_t level) {
    const GeniusInfo& row = Row(id);
    const std::string name = Localization::Text(row.InfoUs) + Sign(row);
    if (level >= MaxLevel)
        return name + Percent(row.Bonuses, MaxLevel - 1, row) + "%";
    const std::string current = level == 0 ? " 0%" : Percent(row.Bonuses, level - 1, row) + "%";
    return name + current + RedOpen + Sign(row) + Percent(row.Bonuses, level, row) + RedClose;
}

void UIGenius::PlayButton() {
    Sound::Instance()->PlayEffect("button");
}
