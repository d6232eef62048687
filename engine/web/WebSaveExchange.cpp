#include "engine/web/WebSaveExchange.h"

#include "engine/core/Platform.h"
#include "engine/store/SaveTransfer.h"
#include "engine/web/WebPage.h"

#include <utility>

namespace engine {

namespace {

// Files in the page's memory only, never in the save folder kept in the browser's storage.
constexpr const char* ExportFolder = "/tmp/";
constexpr const char* ChosenFile = "/tmp/chosen-save.db";

WebSaveExchange* g_Picking = nullptr;

} // namespace

WebSaveExchange::WebSaveExchange(std::string game, std::function<void()> reload)
    : m_Game(std::move(game)), m_Reload(std::move(reload)) {}

WebSaveExchange::~WebSaveExchange() {
    if (g_Picking == this)
        g_Picking = nullptr;
}

std::string WebSaveExchange::Deliver(const SaveStore& store) {
    const std::string name = SaveTransfer::ExportName(m_Game, Platform::Get().NowSeconds());
    const std::string path = ExportFolder + name;
    SaveTransfer::Export(store, path);
    WebPage::Download(path, name);
    return name;
}

void WebSaveExchange::Pick(const std::string& prompt, std::function<void(const std::string& file)> chosen,
                           std::function<void(const std::string& where)>) {
    m_Chosen = std::move(chosen);
    g_Picking = this;
    WebPage::PickFile(ChosenFile, prompt, &WebSaveExchange::Picked);
}

void WebSaveExchange::Picked() {
    if (g_Picking != nullptr && g_Picking->m_Chosen)
        g_Picking->m_Chosen(ChosenFile);
}

} // namespace engine
