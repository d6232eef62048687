#include "farm/GetWoolTips.h"

#include "economy/NumberHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/ObjectPool.h"

#include <algorithm>
#include <cmath>
#include <string>

void GetWoolTips::Init(const GetWoolTipsArgs& ya, engine::Vec3 local, float parentScaleY) {
    m_Amount = ya.num;
    m_IsDoubleYield = ya.IsDoubleYield;
    img_icon->SetSprite(*ya.sprite);
    Object().SetLocalScale(engine::Vec3::One());
    Object().SetLocalPosition(local);
    ShowAmount();
    m_Age = 0.0f;
    m_Start = local;
    m_Rise = DriftHeight / parentScaleY;
}

bool GetWoolTips::TakesMore(const GetWoolTipsArgs& more) const {
    const engine::Vec3 now = Object().Position();
    return more.sprite->m_Path == img_icon->GetSprite().m_Path && more.IsDoubleYield == m_IsDoubleYield &&
           std::abs(now.x - more.pos.x) < Width && now.y - more.pos.y < Height / 2.0f && now.y >= more.pos.y;
}

// Many amounts join one tip in a busy frame: its text is written once, at its next step.
void GetWoolTips::Merge(const GetWoolTipsArgs& more) {
    m_Amount += more.num;
    m_AmountDue = true;
}

// A copy handed out again mostly shows an amount it showed lately (a pasture's yield, or twice it): the
// text it wrote then is kept.
void GetWoolTips::ShowAmount() {
    m_AmountDue = false;
    const auto shows = [this](const Written& written) {
        return written.m_Valid && written.m_Num == m_Amount && written.m_Doubled == m_IsDoubleYield;
    };
    if (shows(m_Written[m_Shown]))
        return;
    m_Shown = 1 - m_Shown;
    Written& written = m_Written[m_Shown];
    if (!shows(written)) {
        // Every amount below 10^75 fits the text's own room ("+999.9tt x2"): writing it asks the heap
        // for nothing.
        NumberBuffer amount;
        written.m_Valid = true;
        written.m_Num = m_Amount;
        written.m_Doubled = m_IsDoubleYield;
        written.m_Text.clear();
        written.m_Text.push_back('+');
        written.m_Text.append(NumberHelper::DoubleToStringScientific(m_Amount, amount));
        if (m_IsDoubleYield)
            written.m_Text.append(" x2");
    }
    txt_num->SetText(written.m_Text);
}

void GetWoolTips::Update(float deltaTime) {
    m_Age += deltaTime;
    if (m_Age >= DelayToDestroy) {
        ObjectPool::Instance()->Unspawn(Object());
        return;
    }
    if (m_AmountDue)
        ShowAmount();
    const float drift = m_Rise * std::min(m_Age / DriftDuration, 1.0f);
    Object().SetLocalPosition({m_Start.x, m_Start.y + drift, m_Start.z});
}
