#pragma once

#include "economy/Saver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/farm/FarmFixture.h"
#include "ui/UIPopupManager.h"
#include "ui/UpgradePlane.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

// A started game seen from its panels. The save gives the player `m_Coins` coins and skips the
// first-play guide unless a test asks for it. The save moves in and out through the window's exchange,
// on a folder of the test's own; an import starts the game again as the window does.
class PanelFixture : public FarmFixture {
protected:
    PanelFixture()
        : m_ExchangeFolder(NewExchangeFolder()),
          m_Exchange(m_ExchangeFolder.string(), "flockstead", [this] { RestartGame(); }) {
        std::filesystem::remove_all(m_ExchangeFolder);
        std::filesystem::create_directories(m_ExchangeFolder);
        engine::SaveExchange::SetCurrent(&m_Exchange);
    }
    ~PanelFixture() override { std::filesystem::remove_all(m_ExchangeFolder); }

    static constexpr const char* Upgrade = "MenuCanvas/UpgradePlane";
    static constexpr const char* UpgradePrice = "MenuCanvas/UpgradePlane/Plane/btn_price";

    void PrepareStore(engine::SaveStore& store) override {
        store.Save("Coin", m_Coins);
        store.Save("AreaUnlockCount", std::int32_t{m_Open});
        if (!m_Guide)
            store.Save("FirstEnterGame", false);
    }

    UIPopupManager& Popup() const { return *Find("MenuCanvas")->GetComponent<UIPopupManager>(); }
    UpgradePlane& UpgradePanel() const { return *Find(Upgrade)->GetComponent<UpgradePlane>(); }

    std::string TextOf(const std::string& path) const {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << "no object " << path;
        auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(label, nullptr) << "no text at " << path;
        return label ? label->GetText() : "";
    }
    std::string SpriteOf(const std::string& path) const {
        engine::GameObject* object = Find(path);
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(image, nullptr) << "no image at " << path;
        return image ? image->GetSprite().m_Path : "";
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << "no object " << path;
        return object && object->ActiveInHierarchy();
    }

    // Opens pasture `id`'s upgrade panel from its own button on the farm.
    void OpenPasturePanel(int id) {
        Tap("MenuCanvas/UIBG//Area" + std::to_string(id) + "/other/btn_upgrade");
    }

    // Buys pasture levels in the open panel until it reaches the top level and closes.
    void BuyToTopLevel() {
        for (int guard = 0; guard < 100 && Shown(Upgrade); ++guard)
            Tap(UpgradePrice);
        ASSERT_FALSE(Shown(Upgrade)) << "the panel closes at the top level";
    }

    // Lets pending count-ups, flights and popup animations finish.
    void Settle() { Wait(2.5f); }

    // Ends the game as a killed process would, and starts it again on the same save.
    void RestartGame() {
        engine::World::Reset();
        MVC::Clear();
        engine::Resources::ClearTemplates();
        engine::EventLog::Clear();
        StartGame();
    }

    static std::filesystem::path NewExchangeFolder() {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               ("flockstead-exchange-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }

    // Does what the frame asked of the exchange, as the frame loop does once a frame has ended.
    void RunExchange() { m_Exchange.RunPending(); }

    std::filesystem::path m_ExchangeFolder;
    engine::FolderSaveExchange m_Exchange;
    double m_Coins = 1e9;
    int m_Open = 1;
    bool m_Guide = false;
};
