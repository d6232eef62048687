/*
 * Fills in the level-up popup. One flag picks between two layouts, a plain upgrade or a newly
 * unlocked area, which differ in panel height and visible artwork; the area layout also announces
 * a sheep. Reward text and language choice are shared by both.
 */
#include "ui/UprgadeSrue.h"

#include "app/Consts.h"
#include "app/Game.h"
#include "data/StaticData.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopIn.h"

#include <string>

namespace {

constexpr float SheepPopTime = 0.25f;
constexpr float SheepPopDelay = 0.3f;
constexpr const char* SheepSprite = "Sprites/Sheep/sheep";
constexpr const char* GemSprite = "Sprites/Genius/genius";

bool IsEnglish() {
    return Game::Instance()->language == Language::English;
}

} // namespace

void UprgadeSrue::Show(std::int32_t level, bool IsNulockArea) {
    txt_title->SetText(IsEnglish() ? "Upgrade" : "升级");
    txt_unlockInfo->SetText(IsEnglish() ? "Level up and get rewards !" : "恭喜升级成功获得奖励！");
    auto* rect = Plane->GetComponent<engine::RectTransform>();
    // Both branches set the same properties, so showing one layout undoes the other.
    if (IsNulockArea) {
        rect->SetSize({PlaneWidth, UnlockPlaneHeight});
        img_uprgade->Object().SetActive(false);
        img_under->Object().SetActive(true);
        ShowUnlockedSheep();
    } else {
        rect->SetSize({PlaneWidth, PlaneHeight});
        img_uprgade->Object().SetActive(true);
        img_under->Object().SetActive(false);
        // Clears any sheep message left by an earlier area unlock.
        txt_nulockSheep->SetText("");
    }
    // Below this level the image keeps whatever sprite it already has.
    if (level >= Consts::NulockGeniusLevel)
        img_coins->SetSprite(engine::Sprite{GemSprite});
    txt_awardNum->SetText("+" + NumberHelper::DoubleToStringScientific(Saver::GetAward(level)));
    btn_video->Object().SetActive(false);
}

void UprgadeSrue::ShowUnlockedSheep() {
    PopIn(img_sheep->Object(), SheepPopTime, SheepPopDelay);
    // The saved unlock count selects both sprite and table entry, so the two must share numbering:
    // a count of 3 loads "Sprites/Sheep/sheep3" and reads entry 3.
    const std::int32_t n = Saver::GetAreaUnlockCount();
    img_sheep->SetSprite(engine::Sprite{SheepSprite + std::to_string(n)});
    const SheepInfo& info = StaticData::Instance()->SheepInfo().at(n);
    txt_nulockSheep->SetText(IsEnglish() ? "Congratulations to unlock " + info.US_Name + "!"
                                         : "恭喜解锁" + info.name + "!");
}
