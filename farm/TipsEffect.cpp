#include "farm/TipsEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TipsEffect::Init(const TipsEffectArgs& e) {
    Object().SetActive(true);
    std::string text = e.TipsInfo;
    ResItem->SetActive(e.ResCount.has_value());
    if (e.ResCount)
        text += *e.ResCount;
    txt_tipsInfo->SetText(std::move(text));
    if (auto* icon = ResItem->GetComponent<engine::Image>())
        icon->SetSprite(engine::Sprite{e.IsGold ? "UI/img_coin" : "UI/img_gem"});
}

void TipsEffect::Update(float deltaTime) {
    engine::Vec3 position = Object().LocalPosition();
    position.y += RiseSpeed * deltaTime;
    Object().SetLocalPosition(position);
}
