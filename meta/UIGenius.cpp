#include "meta/UIGenius.h"

#include "app/Consts.h"
#include "app/Game.h"
#include "app/Sound.h"
#include "data/DataError.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr float SlideFromY = -2000.0f;
constexpr float SlideTime = 0.36f;
constexpr const char* Stars = "stars";
constexpr const char* PitchOn = "img_pitchOn";
constexpr const char* Tips = "img_tips";
constexpr const char* Caption = "btn_Uprgade/txt_uprgade";
constexpr const char* PricePlane = "btn_Uprgade/pricePlane";
constexpr const char* GeniusTable = "Data/GeniusInfo";

const std::string SpriteDir = "Sprites/Genius/";
const std::string RedOpen = "<color=#D94132>  >>";
const std::string RedClose = "%</color>";

bool IsChainStart(std::int32_t id) {
    return id == 0 || id == 5;
}

bool IsChainEnd(std::int32_t id) {
    return id == 4 || id == 9;
}

std::vector<std::string> SplitSteps(const std::string& text) {
    std::vector<std::string> steps;
    std::string::size_type begin = 0;
    for (;;) {
        const auto end = text.find('_', begin);
        steps.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos)
            return steps;
        begin = end + 1;
    }
}

// Entry `index` of a "_"-separated list of a talent row; a missing entry is a broken table.
const std::string& Step(const std::vector<std::string>& steps, std::int32_t index, const GeniusInfo& row,
                        const std::string& column) {
    if (index < 0 || index >= static_cast<std::int32_t>(steps.size()))
        throw DataError(std::string(GeniusTable) + " row " + std::to_string(row.id) + ": no entry " +
                        std::to_string(index + 1) + " in " + column);
    return steps[static_cast<std::size_t>(index)];
}

std::string Sign(const GeniusInfo& row) {
    if (row.isAdd == 0)
        return " -";
    if (row.isAdd == 1)
        return " +";
    return "";
}

} // namespace

std::string UIGenius::Name() const {
    return Consts::V_UIGenius;
}

void UIGenius::RegisterEvents() {
    AttentionEvents.push_back(Consts::E_UIGenius);
    AttentionEvents.push_back(Consts::E_CheckGeniusUprgade);
}

void UIGenius::HandleEvent(const std::string& eventName, const EventData& /*data*/) {
    if (eventName == Consts::E_UIGenius)
        Show();
    else if (eventName == Consts::E_CheckGeniusUprgade)
        Loading();
}

void UIGenius::Show() {
    engine::GameObject& panel = Object();
    if (!m_HasPlace) {
        m_PlaceY = panel.LocalPosition().y;
        m_HasPlace = true;
    }
    panel.SetActive(true);
    engine::Vec3 position = panel.LocalPosition();
    position.y = m_PlaceY;
    panel.SetLocalPosition(position);
    engine::MoveLocalY(panel, m_PlaceY, SlideTime).From({0.0f, SlideFromY, 0.0f});
    txt_title->SetText(IsEnglish() ? "Talent" : "天赋");
    ShowUprgadeInfo(0);
    Loading();
}

void UIGenius::Hide() {
    PlayButton();
    if (cruuGeniusId >= 0)
        ShowChild(cruuGeniusId, PitchOn, false);
    Object().SetActive(false);
}

void UIGenius::OnClickGenius(std::int32_t id) {
    PlayButton();
    ShowUprgadeInfo(id);
}

// The button is only enabled for an open talent below the top level, and its handler is installed
// together with m_price; a talent that is locked or full is never charged, however the call arrives.
// The gems are read from the store again, so gems credited since the last reload are not overwritten.
void UIGenius::OnClickUprgade(std::int32_t id) {
    PlayButton();
    const std::int32_t current = Saver::GetGeniusLevel(id);
    if (current >= MaxLevel || IsLocked(id))
        return;
    m_coins = Saver::GetGems();
    if (m_coins < m_price)
        return;
    m_coins -= m_price;
    txt_coins->SetText(NumberHelper::DoubleToStringScientific(m_coins));
    Saver::SetGems(m_coins);
    const std::int32_t level = current + 1;
    Saver::SetGeniusLevel(id, level);
    Game::Instance()->SetGeniusLevels(id, level);
    m_IsUprgade = false;
    Loading();
    SetPrice(id, level);
    SendEvent(Consts::E_GeniusTips, m_IsUprgade);
}

void UIGenius::Loading() {
    m_coins = Saver::GetGems();
    txt_coins->SetText(NumberHelper::DoubleToStringScientific(m_coins));
    m_IsUprgade = false;
    for (std::int32_t i = 0; i < GeniusCount; ++i)
        SetImage(i);
    SendEvent(Consts::E_GeniusTips, m_IsUprgade);
}

void UIGenius::SetImage(std::int32_t i) {
    const std::int32_t level = Saver::GetGeniusLevel(i);
    if (level >= 1)
        SetStars(i, level);
    if (IsChainStart(i))
        AddCanUprgade(i, level);
    if (IsChainEnd(i))
        return;
    const bool opensNext = level >= nulockLevel;
    SetCellIcon(i + 1, opensNext);
    SetLink(i, opensNext);
    if (opensNext)
        AddCanUprgade(i + 1, Saver::GetGeniusLevel(i + 1));
}

void UIGenius::AddCanUprgade(std::int32_t i, std::int32_t level) {
    if (level >= MaxLevel)
        return;
    const bool affordable = m_coins >= NextPrice(i, level);
    ShowChild(i, Tips, affordable);
    if (affordable)
        m_IsUprgade = true;
}

void UIGenius::SetStars(std::int32_t id, std::int32_t level) {
    engine::GameObject* stars = Genius.at(static_cast<std::size_t>(id))->Find(Stars);
    const std::int32_t shown = std::min(level, stars->ChildCount());
    for (std::int32_t star = 0; star < shown; ++star)
        stars->Child(star)->GetComponent<engine::Image>()->SetSprite({SpriteDir + "star_unlock"});
}

void UIGenius::ShowUprgadeInfo(std::int32_t id) {
    if (cruuGeniusId >= 0)
        ShowChild(cruuGeniusId, PitchOn, false);
    cruuGeniusId = id;
    ShowChild(id, PitchOn, true);
    uprgadePlane->SetActive(true);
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
    txt_UprgadeInfo->SetText(Description(id, level));
    if (level >= MaxLevel) {
        SetConNotClick();
        ShowChild(id, Tips, false);
        txt_info->SetText(IsEnglish() ? "Full" : "满级");
    } else if (locked) {
        SetConNotClick();
        txt_info->SetText(IsEnglish() ? "Locked" : "未解锁");
    } else {
        SetCanClick(id, level);
    }
}

void UIGenius::SetCanClick(std::int32_t id, std::int32_t level) {
    btn_Uprgade->SetInteractable(true);
    btn_Uprgade->TargetImage()->SetSprite({SpriteDir + "btn_nulcok"});
    ShowButtonPart(Caption, true);
    uprgadePlane->Find(Caption)->GetComponent<engine::Text>()->SetText(IsEnglish() ? "Upgrade" : "升级");
    ShowButtonPart(PricePlane, true);
    btn_Uprgade->RemoveAllListeners();
    btn_Uprgade->AddListener([this, id] { OnClickUprgade(id); });
    m_price = NextPrice(id, level);
    txt_price->SetText(NumberHelper::DoubleToStringScientific(m_price));
    txt_info->SetText("");
}

void UIGenius::SetConNotClick() {
    btn_Uprgade->SetInteractable(false);
    btn_Uprgade->TargetImage()->SetSprite({SpriteDir + "btn_lcok"});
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

void UIGenius::ShowButtonPart(const char* part, bool show) {
    uprgadePlane->Find(part)->SetActive(show);
}

bool UIGenius::IsLocked(std::int32_t id) const {
    return !IsChainStart(id) && Saver::GetGeniusLevel(id - 1) < nulockLevel;
}

const GeniusInfo& UIGenius::Row(std::int32_t id) {
    const GeniusInfoMap& table = Game::Instance()->StaticData->GeniusInfo();
    const auto row = table.find(id + 1);
    if (row == table.end())
        throw DataError(std::string(GeniusTable) + ": no row " + std::to_string(id + 1));
    return row->second;
}

// The price of level `level` + 1, in gems after the talent discount.
double UIGenius::NextPrice(std::int32_t id, std::int32_t level) {
    const GeniusInfo& row = Row(id);
    const std::vector<std::string> prices = SplitSteps(row.price);
    const std::string& text = Step(prices, level, row, "price");
    std::int64_t price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size())
        throw DataError(std::string(GeniusTable) + " row " + std::to_string(row.id) + ": price \"" + text +
                        "\" is not a whole number");
    return Saver::GetGeniusPrice(price);
}

// The talent's name with its current value and, in red behind two arrows, the next one.
std::string UIGenius::Description(std::int32_t id, std::int32_t level) {
    const GeniusInfo& row = Row(id);
    const std::vector<std::string> values = SplitSteps(row.add);
    const std::string name = (IsEnglish() ? row.info_US : row.info) + Sign(row);
    if (level >= MaxLevel)
        return name + Step(values, MaxLevel - 1, row, "add") + "%";
    const std::string current = level == 0 ? " 0%" : Step(values, level - 1, row, "add") + "%";
    return name + current + RedOpen + Sign(row) + Step(values, level, row, "add") + RedClose;
}

bool UIGenius::IsEnglish() {
    return Game::Instance()->language == Language::English;
}

void UIGenius::PlayButton() {
    Game::Instance()->Sound->PlayEffect("button");
}
