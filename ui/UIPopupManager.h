#pragma once

#include "bus/View.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// Opens the panels that pop up over the farm: the pasture and warehouse upgrade panels (asked for by
// the farm with the messages "UpgradeArea" and "UpgradeMachine"), the rate-us dialog, the offline
// earnings and the notice of a pasture opened early; and tells the open upgrade panel of coin changes.
class UIPopupManager : public View {
public:
    // Multiple of the offline award claimed by video.
    static constexpr std::int32_t Multiple = 3;

    engine::GameObject* UpgradePlane = nullptr;
    engine::GameObject* GoodComment = nullptr;
    engine::GameObject* SellUpgradePanel = nullptr;
    engine::GameObject* UnlockSheepPanel = nullptr;
    engine::GameObject* OffLineAwardPanel = nullptr;
    engine::Button* btn_videoOffLine = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_awardInfo = nullptr;
    engine::Image* img_sheep = nullptr;
    engine::Text* txt_info = nullptr;
    engine::Text* txt_unlockTitle = nullptr;
    engine::Text* txt_ok = nullptr;
    engine::Text* txt_freeAwardNum = nullptr;
    engine::Text* txt_videoAwardNum = nullptr;
    // Offline award of the open panel.
    double Count = 0.0;

    std::string Name() const override;
    void RegisterEvents() override;
    bool OnMessage(std::string_view message, int argument) override;
    // The panels are built awake so that their texts follow the language; they wait hidden.
    void Start() override;

    void UpgradeArea(int areaID);
    void UpgradeMachine(int level);
    void ShowOffLineAwardPlane(double num);
    void GetFreeOffLineAward(std::int32_t multiple);
    void UnlockSheep();
    void CloseUnlockSheep();
    void OnClickGoodComment();
    void OnClickOffLineVideo() {}
    void OnClickSetting() {}

private:
    void CheckIsCanUpgrade(double coins);
    void SetOffLineTexts();
    void SetUnlockTexts();

    // An offline award is shown and not yet claimed.
    bool m_HasAward = false;
};
