#pragma once

#include "bus/Consts.h"
#include "bus/View.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The seven-day sign-in calendar. Days 1, 2, 4 and 6 pay coins worth a stretch of the farm's offline
// earnings, days 3, 5 and 7 pay gems; after day 7 the calendar starts again at day 1. The game clock
// decides when a new reward is waiting; the panel shows the week, counts down to the next reward and
// books the claim.
class UISignIn : public View {
public:
    static constexpr std::int32_t Days = Consts::SignInDays;

    // Per day: highlight of the day that can be claimed now, and the mark of a claimed day.
    std::array<engine::GameObject*, Days> img_canGet{};
    std::array<engine::GameObject*, Days> img_signsOk{};
    std::array<engine::Text*, Days> txt_days{};
    std::array<engine::Text*, Days> txt_awards{};
    // The claim control, with a child caption label.
    engine::Button* btn_get = nullptr;
    // The second claim control, kept hidden.
    engine::Button* btn_free = nullptr;
    engine::Text* txt_title = nullptr;
    engine::Text* txt_countDown = nullptr;
    // The talent button of the top bar, where gem rewards fly to.
    engine::GameObject* btn_genius = nullptr;
    // A reward is waiting.
    bool IsCanGetSign = false;
    // The next day boundary, in game-clock seconds.
    std::int64_t NextUpdateTime = 0;
    // Per day: length of the coin reward in units of 360 s.
    std::array<std::int32_t, Days> Awards{2, 4, 6, 8, 10, 12, 24};

    std::string Name() const override;
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void Awake() override;
    void Update(float deltaTime) override;

    void Show();
    void Hide();
    void GetSignOk(std::int32_t count);
    void OnClickVideo();
    void InIt();
    void GetGenius(std::int32_t days, double num);

private:
    void FillDay(std::int32_t i);
    std::string AwardText(std::int32_t i) const;
    double CoinAward(std::int32_t i) const;
    static std::int32_t GemAward(std::int32_t i);
    static std::int64_t Now();
    static void PlayButton();

    // Index 0 to 6 of the next day to claim.
    std::int32_t m_Day = 0;
    // The colours the calendar's labels were laid out with, kept by the days still to come.
    std::array<engine::Color, Days> m_DayColors{};
    std::array<engine::Color, Days> m_AwardColors{};
};
