#pragma once

#include "bus/Consts.h"
#include "engine/core/Component.h"

#include <string>

class RunState;

// Keeps the text label on its object in the current language: the label shows the language-table row
// of LangKey in Chinese or English. An empty key, or one the table lacks, leaves the text alone.
class Localization : public engine::Component {
public:
    std::string LangKey;

    ~Localization() override;

    void Awake() override;
    void OnLanguageChanged(Language lg);

private:
    RunState* m_State = nullptr;
    int m_Subscription = 0;
};
