#pragma once

#include "bus/EventArgs.h"
#include "bus/View.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The farm scene's menu canvas: the coin counter, which shows the wallet's total and counts gains up to
// it, the flying coin and gem rewards, floating tips, the video-loading notice and the guide finger.
class MenuCanvas : public View {
public:
    static constexpr const char* GoldFlyPre = "Effects/UITips/GoldFlyPre";
    static constexpr const char* GeniusFlyPre = "Effects/UITips/GeniusFlyPre";
    static constexpr const char* VideoTipsPre = "Effects/UITips/videoTips";
    static constexpr const char* TipsPre = "Effects/UITips/Tips";
    static constexpr const char* FingerPre = "Effects/UITips/Finger";

    engine::GameObject* EffectGrid = nullptr;
    engine::GameObject* VideoTipsEffect = nullptr;
    engine::GameObject* CoinIcon = nullptr;
    engine::Text* txt_coin = nullptr;
    // Seconds between two flying sprites and between two count-up steps.
    float Delay = 0.07f;
    // Steps of a count-up; at least 2.
    int Count = 10;

    std::string Name() const override;
    void RegisterEvents() override;
    void Start() override;

    // The coin total the counter shows.
    double Coins() const { return m_Coins; }
    engine::GameObject* Finger() const;
    engine::GameObject* VideoTips() const;

private:
    struct Shown {
        engine::GameObject* m_Object = nullptr;
        std::weak_ptr<const bool> m_Alive;
        engine::GameObject* Get() const { return m_Alive.expired() ? nullptr : m_Object; }
        void Set(engine::GameObject* object);
        void Destroy();
    };

    void SettingSound();
    void PlayTipsEffect(const TipsEffectArgs& aa);
    void ShowVideoTips();
    void ShowFinger(const FingerTipsArgs& aa);
    void UpdateCoin(double coinNum);
    void GoldFlyAnim(const GoldFlyArgs& aa);
    void GeniusFlyAnim(const GoldFlyArgs& aa);
    void PlayFly(const GoldFlyArgs& aa, engine::Vec2 targetPos, const char* dic);
    void ShowCoins();
    void CountUp(double step);
    // Counts the counter up by `value` in `Count` steps after waiting `time` seconds.
    engine::Routine OnEndMoveToGem(double value, float time);

    double m_Coins = 0.0;
    Shown m_VideoTips;
    Shown m_Finger;
};
