#include "ui/LevelUpNotice.h"

#include "bus/Consts.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "ui/PopIn.h"

#include <string>

namespace {

constexpr float SheepPopTime = 0.25f;
constexpr float SheepPopDelay = 0.3f;
constexpr const char* SheepSprite = "Sprites/Sheep/sheep";
constexpr const char* GemSprite = "Sprites/Genius/genius";

} // namespace

void LevelUpNotice::Show(std::int32_t level, bool unlocksArea) {
    Localization::Show(*txt_title, "Upgrade");
    Localization::Show(*txt_unlockInfo, "Level Up Info");
    auto* rect = Plane->GetComponent<engine::RectTransform>();
    if (unlocksArea) {
        rect->SetSize({PlaneWidth, UnlockPlaneHeight});
        img_upgrade->Object().SetActive(false);
        img_under->Object().SetActive(true);
        ShowUnlockedSheep();
    } else {
        rect->SetSize({PlaneWidth, PlaneHeight});
        img_upgrade->Object().SetActive(true);
        img_under->Object().SetActive(false);
        txt_unlockSheep->SetText("");
    }
    if (level >= Consts::UnlockGeniusLevel)
        img_coins->SetSprite(engine::Sprite{GemSprite});
    txt_badgeLevel->SetText(std::to_string(level));
    txt_awardNum->SetText("+" + NumberHelper::DoubleToStringScientific(Saver::GetAward(level)));
    btn_video->Object().SetActive(false);
}

void LevelUpNotice::ShowUnlockedSheep() {
    PopIn(img_sheep->Object(), SheepPopTime, SheepPopDelay);
    const std::int32_t n = Saver::GetAreaUnlockCount();
    img_sheep->SetSprite(engine::Sprite{SheepSprite + std::to_string(n)});
    const SheepInfo& info = StaticData::Instance()->SheepInfo().at(n);
    Localization::Show(*txt_unlockSheep, [key = info.UsName] {
        return Localization::Format("Unlocked Sheep", {Localization::Text(key)});
    });
}
