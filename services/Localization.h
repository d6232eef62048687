#pragma once

#include "bus/Consts.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class RunState;

namespace engine {
class Text;
}

// The one way a label gets its text in the player's language: every text the game shows comes from the
// language table, by key. A label shown through Show keeps a Localization that writes it again at each
// language change: the row of LangKey, or what its composer builds from rows and the values it holds.
// A label that the game has since given some other text is left alone.
class Localization : public engine::Component {
public:
    using Composer = std::function<std::string()>;

    std::string LangKey;

    ~Localization() override;

    void Awake() override;
    void OnLanguageChanged(Language lg);

    // The text of a table row in the current language; the key itself when the table lacks it. A "\n"
    // written in the table breaks the line.
    static std::string Text(const std::string& key);
    // The row's text with "{0}", "{1}", ... replaced by the arguments in order.
    static std::string Format(const std::string& key, const std::vector<std::string>& arguments);
    // The row's text before and after its "{0}" (the whole text before it when it has none).
    static std::pair<std::string, std::string> Around(const std::string& key);
    // Shows the row on the label and keeps it in the player's language.
    static void Show(engine::Text& label, const std::string& key);
    // Shows what `compose` builds and builds it again at each language change.
    static void Show(engine::Text& label, Composer compose);

private:
    void Apply();
    void Subscribe();

    RunState* m_State = nullptr;
    int m_Subscription = 0;
    Composer m_Compose;
    // What this component last wrote on the label.
    std::string m_Written;
    bool m_HasWritten = false;
};
