#include "services/Localization.h"

#include "data/StaticData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/RunState.h"

Localization::~Localization() {
    if (m_State != nullptr && RunState::Current() == m_State)
        m_State->LanguageChanged.Remove(m_Subscription);
}

// A label woken after the language was chosen (one of a panel built hidden) takes it at once.
void Localization::Awake() {
    m_State = RunState::Current();
    if (m_State == nullptr)
        return;
    m_Subscription = m_State->LanguageChanged.Add([this](Language lg) { OnLanguageChanged(lg); });
    OnLanguageChanged(m_State->CurrentLanguage);
}

void Localization::OnLanguageChanged(Language lg) {
    engine::Text* label = Object().GetComponent<engine::Text>();
    const StaticData* data = StaticData::Instance();
    if (label == nullptr || data == nullptr || LangKey.empty())
        return;
    if (lg != Language::Chinese && lg != Language::English)
        return;
    auto row = data->LanguageInfo().find(LangKey);
    if (row == data->LanguageInfo().end())
        return;
    label->SetText(lg == Language::Chinese ? row->second.NameCn : row->second.NameUs);
}
