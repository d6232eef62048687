#include "farm/GetWoolTips.h"

#include "economy/NumberHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/ObjectPool.h"

void GetWoolTips::Init(const GetWoolTipsArgs& ya) {
    // A copy back from the pool may still carry the end of its last drift.
    engine::KillTweens(Object());
    img_icon->SetSprite(ya.sprite);
    Object().SetLocalScale(engine::Vec3::One());
    Object().SetPosition({ya.pos.x, ya.pos.y, 0.0f});
    txt_num->SetText("+" + NumberHelper::DoubleToStringScientific(ya.num) + (ya.IsDoubleYield ? " x2" : ""));
    engine::MoveBy(Object(), {0.0f, DriftHeight, 0.0f}, DriftDuration).SetEase(engine::Ease::Linear);
    StartRoutine(DestroyCoroutine());
}

engine::Routine GetWoolTips::DestroyCoroutine() {
    co_await engine::WaitSeconds(DelayToDestroy);
    ObjectPool::Instance()->Unspawn(Object());
}
