#include "services/PurchaseFeedback.h"

#include "bus/EventArgs.h"
#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/NumberHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"
#include "services/Shake.h"
#include "services/Sound.h"

#include <cmath>
#include <numbers>

namespace PurchaseFeedback {

namespace {

constexpr float SparkleSize = 64.0f;
// Canvas units from the button's centre to where a sparkle ends.
constexpr float SparkleReach = 190.0f;
constexpr float LevelBounce = 1.45f;
constexpr float LevelBounceTime = 0.4f;

void PlayEffect(const char* clip) {
    if (Sound* sound = Sound::Instance())
        sound->PlayEffect(clip);
}

void Burst(engine::Button& button) {
    engine::GameObject& origin = button.Object();
    for (int i = 0; i < Sparkles; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / Sparkles + 0.3f;
        engine::GameObject& sparkle = origin.CreateChild(SparkleName);
        sparkle.AddComponent<engine::RectTransform>(engine::Vec2{SparkleSize, SparkleSize});
        sparkle.AddComponent<engine::Image>().SetSprite(engine::Sprite{"Effects/sparkle"});
        const engine::Vec3 start = origin.Position();
        const engine::Vec3 end = origin.TransformPoint(
            {SparkleReach * std::cos(angle), SparkleReach * 0.6f * std::sin(angle), 0.0f});
        sparkle.SetPosition(start);
        engine::MoveTo(sparkle, end, SparkleTime).SetEase(engine::Ease::OutQuad);
        engine::ScaleTo(sparkle, {0.2f, 0.2f, 1.0f}, SparkleTime).From({1.3f, 1.3f, 1.0f});
        engine::Destroy(sparkle, SparkleTime);
    }
}

} // namespace

void Refuse(engine::Button& button, const std::string& shortKey, double missing) {
    auto* shake = button.Object().GetComponent<Shake>();
    if (shake == nullptr)
        shake = &button.Object().AddComponent<Shake>();
    shake->Play();
    PlayEffect(DeniedClip);
    TipsEffectArgs tip;
    tip.TipsInfo =
        Localization::Format(shortKey, {NumberHelper::DoubleToStringScientific(std::ceil(missing))});
    MVC::Send(Events::TipsEffect, tip);
}

void Celebrate(engine::Button& button, engine::Text* level) {
    Burst(button);
    if (level == nullptr)
        return;
    engine::GameObject& label = level->Object();
    engine::ScaleTo(label, engine::Vec3::One(), LevelBounceTime)
        .From({LevelBounce, LevelBounce, 1.0f})
        .SetEase(engine::Ease::OutBack);
}

} // namespace PurchaseFeedback
