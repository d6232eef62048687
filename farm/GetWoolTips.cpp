#include "farm/GetWoolTips.h"

#include "economy/NumberHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/ObjectPool.h"

void GetWoolTips::Init(const GetWoolTipsArgs& ya) {
    img_icon->SetSprite(ya.sprite);
    Object().SetLocalScale(engine::Vec3::One());
    Object().SetPosition({ya.pos.x, ya.pos.y, 0.0f});
    txt_num->SetText("+" + NumberHelper::DoubleToStringScientific(ya.num) + (ya.IsDoubleYield ? " x2" : ""));
    m_Age = 0.0f;
    m_Start = ya.pos;
}

void GetWoolTips::Update(float deltaTime) {
    m_Age += deltaTime;
    if (m_Age >= DelayToDestroy) {
        ObjectPool::Instance()->Unspawn(Object());
        return;
    }
    const float drift = DriftHeight * engine::Evaluate(engine::DefaultEase, m_Age / DriftDuration);
    Object().SetPosition({m_Start.x, m_Start.y + drift, Object().Position().z});
}
