#include "farm/GetWoolTips.h"

#include "economy/NumberHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/ObjectPool.h"

#include <cmath>

void GetWoolTips::Init(const GetWoolTipsArgs& ya) {
    m_Shown = ya;
    img_icon->SetSprite(ya.sprite);
    Object().SetLocalScale(engine::Vec3::One());
    Show();
}

bool GetWoolTips::TakesMore(const GetWoolTipsArgs& more) const {
    const engine::Vec3 now = Object().Position();
    return more.sprite.m_Path == m_Shown.sprite.m_Path && more.IsDoubleYield == m_Shown.IsDoubleYield &&
           std::abs(now.x - more.pos.x) < Width && now.y - more.pos.y < Height / 2.0f && now.y >= more.pos.y;
}

void GetWoolTips::Merge(const GetWoolTipsArgs& more) {
    m_Shown.num += more.num;
    ShowAmount();
}

void GetWoolTips::ShowAmount() {
    txt_num->SetText("+" + NumberHelper::DoubleToStringScientific(m_Shown.num) +
                     (m_Shown.IsDoubleYield ? " x2" : ""));
}

// A copy back from the pool may still carry the end of its last drift.
void GetWoolTips::Show() {
    engine::KillTweens(Object());
    Object().SetPosition({m_Shown.pos.x, m_Shown.pos.y, 0.0f});
    ShowAmount();
    engine::MoveBy(Object(), {0.0f, DriftHeight, 0.0f}, DriftDuration).SetEase(engine::Ease::Linear);
    StartRoutine(DestroyCoroutine());
}

engine::Routine GetWoolTips::DestroyCoroutine() {
    co_await engine::WaitSeconds(DelayToDestroy);
    ObjectPool::Instance()->Unspawn(Object());
}
