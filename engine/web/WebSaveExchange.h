#pragma once

#include "engine/core/SaveExchange.h"

#include <functional>
#include <string>

namespace engine {

// The web page's exchange: an export is a download of a consistent copy of the save, an import a file
// the player chooses on the page, written into the page's memory and checked there. The save that
// replaces the old one is written to the browser's storage before the page loads again on it.
class WebSaveExchange : public SaveExchange {
public:
    WebSaveExchange(std::string game, std::function<void()> reload);
    ~WebSaveExchange() override;

protected:
    std::string Deliver(const SaveStore& store) override;
    void Pick(const std::string& prompt, std::function<void(const std::string& file)> chosen,
              std::function<void(const std::string& where)> none) override;
    void Restart() override { m_Reload(); }

private:
    static void Picked();

    std::string m_Game;
    std::function<void()> m_Reload;
    std::function<void(const std::string& file)> m_Chosen;
};

} // namespace engine
