#include "ui/MenuCanvas.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "economy/NumberHelper.h"
#include "economy/Saver.h"
#include "economy/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "farm/TipsEffect.h"
#include "services/Localization.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr float TipsLifetime = 2.0f;
constexpr float FlightCountUpDelay = 1.2f;
constexpr double MaxFlyingSprites = 10.0;

const engine::Template& TemplateAt(const char* path) {
    const engine::Template* found = engine::Resources::LoadTemplate(path);
    if (found == nullptr)
        throw std::runtime_error(std::string("no object template at \"") + path + "\"");
    return *found;
}

} // namespace

void MenuCanvas::Shown::Set(engine::GameObject* object) {
    m_Object = object;
    m_Alive = object ? object->AliveToken() : std::weak_ptr<const bool>{};
}

void MenuCanvas::Shown::Destroy() {
    if (engine::GameObject* object = Get())
        engine::Destroy(*object);
    Set(nullptr);
}

std::string MenuCanvas::Name() const {
    return Consts::V_Canvas;
}

void MenuCanvas::RegisterEvents() {
    Listen(Events::TipsEffect, [this](const TipsEffectArgs& tip) { PlayTipsEffect(tip); });
    Listen(Events::UpdateCoin, [this](const UpdateCoinArgs& change) { UpdateCoin(change.Coins); });
    Listen(Events::GoldFlyEffect, [this](const GoldFlyArgs& flight) {
        if (flight.IsGenius)
            GeniusFlyAnim(flight);
        else
            GoldFlyAnim(flight);
    });
    Listen(Events::VideoTips, [this] { ShowVideoTips(); });
    Listen(Events::FingerTips, [this](const FingerTipsArgs& finger) { ShowFinger(finger); });
}

void MenuCanvas::Start() {
    m_Coins = Wallet::Instance()->Coins();
    ShowCoins();
    SettingSound();
}

engine::GameObject* MenuCanvas::Finger() const {
    return m_Finger.Get();
}

engine::GameObject* MenuCanvas::VideoTips() const {
    return m_VideoTips.Get();
}

void MenuCanvas::SettingSound() {
    ::Sound& sound = *Sound::Instance();
    sound.SetBgVolume(Saver::GetSwitchOfBgSound() ? 1.0f : 0.0f);
    sound.SetEffectVolume(Saver::GetSwitchOfEffectSound() ? 1.0f : 0.0f);
    sound.PlayBg("bg");
}

void MenuCanvas::ShowCoins() {
    txt_coin->SetText(NumberHelper::DoubleToStringScientific(m_Coins));
}

// The wallet has stored the new total before the counter hears of it: a gain is counted up step by
// step, so a game that ends during a count-up loses nothing. A spend ends every count-up at once: the
// counter shows the total held, never a sum below it (nor below zero).
void MenuCanvas::UpdateCoin(double coinNum) {
    if (coinNum > 0.0) {
        StartRoutine(OnEndMoveToGem(coinNum, 0.0f));
        return;
    }
    StopAllRoutines();
    m_Coins = std::max(Wallet::Instance()->Coins(), 0.0);
    ShowCoins();
}

// One step of a count-up, never past the total held.
void MenuCanvas::CountUp(double step) {
    m_Coins = std::min(m_Coins + step, Wallet::Instance()->Coins());
    ShowCoins();
}

engine::Routine MenuCanvas::OnEndMoveToGem(double value, float time) {
    co_await engine::WaitSeconds(time);
    const double steps = static_cast<double>(Count);
    if (std::fmod(value, steps) == 0.0) {
        const double step = value / steps;
        for (int i = 0; i < Count; ++i) {
            CountUp(step);
            co_await engine::WaitSeconds(Delay);
        }
        co_return;
    }
    const double rest = std::fmod(value, steps - 1.0);
    const double step = (value - rest) / (steps - 1.0);
    for (int i = 0; i < Count - 1; ++i) {
        CountUp(step);
        co_await engine::WaitSeconds(Delay);
    }
    CountUp(rest);
}

// The counter keeps what running count-ups have yet to show: the wallet has stored the flight's coins,
// and they are counted up on top of them.
void MenuCanvas::GoldFlyAnim(const GoldFlyArgs& aa) {
    PlayFly(aa, CoinIcon->Position().XY(), GoldFlyPre);
    StartRoutine(OnEndMoveToGem(aa.Num, FlightCountUpDelay));
}

void MenuCanvas::GeniusFlyAnim(const GoldFlyArgs& aa) {
    PlayFly(aa, aa.TargetPos, GeniusFlyPre);
}

void MenuCanvas::PlayFly(const GoldFlyArgs& aa, engine::Vec2 targetPos, const char* dic) {
    const engine::Template& flyer = TemplateAt(dic);
    const double sprites = std::min(aa.Num, MaxFlyingSprites);
    const engine::Vec3 start{aa.StartPos.x, aa.StartPos.y, 0.0f};
    engine::Platform& platform = engine::Platform::Get();
    for (int i = 0; i < sprites; ++i) {
        const float d = Delay * static_cast<float>(i);
        engine::GameObject& sprite = engine::Instantiate(flyer, EffectGrid);
        sprite.SetPosition(start);
        sprite.SetLocalScale(engine::Vec3::One());
        const engine::Vec3 offset{platform.RandomRange(-0.5f, 0.5f), platform.RandomRange(-0.5f, 0.5f), 0.0f};
        engine::MoveTo(sprite, start - offset, 0.5f).SetDelay(d);
        engine::ScaleTo(sprite, engine::Vec3::One(), 0.5f).From({0.0f, 0.0f, 0.0f}).SetDelay(d);
        engine::MoveTo(sprite, {targetPos.x, targetPos.y, 0.0f}, 0.3f).SetDelay(d + 0.8f).OnComplete([] {
            Sound::Instance()->PlayEffect("conis");
        });
        engine::Destroy(sprite, d + 1.2f);
    }
}

void MenuCanvas::PlayTipsEffect(const TipsEffectArgs& aa) {
    engine::GameObject& tip = engine::Instantiate(TemplateAt(TipsPre), EffectGrid);
    tip.GetComponent<TipsEffect>()->Init(aa);
    tip.SetLocalPosition({0.0f, 100.0f, 0.0f});
    tip.SetLocalScale(engine::Vec3::One());
    engine::Destroy(tip, TipsLifetime);
}

void MenuCanvas::ShowVideoTips() {
    m_VideoTips.Destroy();
    engine::GameObject& notice = engine::Instantiate(TemplateAt(VideoTipsPre), VideoTipsEffect);
    notice.SetLocalPosition({0.0f, 0.0f, 0.0f});
    notice.SetLocalScale(engine::Vec3::One());
    if (auto* label = notice.GetComponentInChildren<engine::Text>())
        Localization::Show(*label, "Video Loading");
    engine::ScaleTo(notice, notice.LocalScale(), 0.3f)
        .From({0.0f, 0.0f, 0.0f})
        .SetEase(engine::Ease::InOutBack);
    engine::Destroy(notice, TipsLifetime);
    m_VideoTips.Set(&notice);
}

void MenuCanvas::ShowFinger(const FingerTipsArgs& aa) {
    m_Finger.Destroy();
    if (aa.Type != 1 || aa.Parent == nullptr)
        return;
    engine::GameObject& finger = engine::Instantiate(TemplateAt(FingerPre), aa.Parent);
    finger.SetLocalPosition({0.0f, 0.0f, 0.0f});
    finger.SetLocalScale(engine::Vec3::One());
    m_Finger.Set(&finger);
}
