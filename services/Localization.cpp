#include "services/Localization.h"

#include "data/StaticData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/RunState.h"

namespace {

constexpr std::string_view TableLineBreak = "\\n";

std::string BreakLines(std::string text) {
    for (std::size_t at = text.find(TableLineBreak); at != std::string::npos;
         at = text.find(TableLineBreak, at + 1))
        text.replace(at, TableLineBreak.size(), "\n");
    return text;
}

bool InEnglish() {
    const RunState* state = RunState::Current();
    return state != nullptr && state->CurrentLanguage == Language::English;
}

} // namespace

Localization::~Localization() {
    if (m_State != nullptr && RunState::Current() == m_State)
        m_State->LanguageChanged.Remove(m_Subscription);
}

// A label woken after the language was chosen (one of a panel built hidden) takes it at once.
void Localization::Awake() {
    Subscribe();
    if (m_State != nullptr)
        OnLanguageChanged(m_State->CurrentLanguage);
}

// A label shown while its object is hidden follows the language from then on, not only once woken.
void Localization::Subscribe() {
    if (m_State != nullptr)
        return;
    m_State = RunState::Current();
    if (m_State != nullptr)
        m_Subscription = m_State->LanguageChanged.Add([this](Language lg) { OnLanguageChanged(lg); });
}

void Localization::OnLanguageChanged(Language lg) {
    if (lg != Language::Chinese && lg != Language::English)
        return;
    engine::Text* label = Object().GetComponent<engine::Text>();
    if (label == nullptr || (m_HasWritten && label->GetText() != m_Written))
        return;
    Apply();
}

void Localization::Apply() {
    engine::Text* label = Object().GetComponent<engine::Text>();
    const StaticData* data = StaticData::Instance();
    if (label == nullptr || data == nullptr)
        return;
    if (m_Compose) {
        m_Written = m_Compose();
    } else {
        if (LangKey.empty() || !data->LanguageInfo().contains(LangKey))
            return;
        m_Written = Text(LangKey);
    }
    m_HasWritten = true;
    label->SetText(m_Written);
}

std::string Localization::Text(const std::string& key) {
    const StaticData* data = StaticData::Instance();
    if (data == nullptr)
        return key;
    const auto row = data->LanguageInfo().find(key);
    if (row == data->LanguageInfo().end())
        return key;
    return BreakLines(InEnglish() ? row->second.NameUs : row->second.NameCn);
}

std::string Localization::Format(const std::string& key, const std::vector<std::string>& arguments) {
    std::string text = Text(key);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(slot); at != std::string::npos;
             at = text.find(slot, at + arguments[i].size()))
            text.replace(at, slot.size(), arguments[i]);
    }
    return text;
}

std::pair<std::string, std::string> Localization::Around(const std::string& key) {
    const std::string text = Text(key);
    const std::size_t slot = text.find("{0}");
    if (slot == std::string::npos)
        return {text, ""};
    return {text.substr(0, slot), text.substr(slot + 3)};
}

void Localization::Show(engine::Text& label, const std::string& key) {
    auto* localization = label.Object().GetComponent<Localization>();
    if (localization == nullptr)
        localization = &label.Object().AddComponent<Localization>();
    localization->Subscribe();
    localization->LangKey = key;
    localization->m_Compose = nullptr;
    label.SetText(Text(key));
    localization->m_Written = label.GetText();
    localization->m_HasWritten = true;
}

void Localization::Show(engine::Text& label, Composer compose) {
    auto* localization = label.Object().GetComponent<Localization>();
    if (localization == nullptr)
        localization = &label.Object().AddComponent<Localization>();
    localization->Subscribe();
    localization->LangKey.clear();
    localization->m_Compose = std::move(compose);
    localization->m_Written = localization->m_Compose();
    localization->m_HasWritten = true;
    label.SetText(localization->m_Written);
}
