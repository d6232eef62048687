// The work a full-farm frame cannot avoid, done as plainly as possible: every walking sheep and every
// moving picture steps toward its target, every running animation and every phase timer advances, and
// each wool event writes its two numbers (the floating tip and the warehouse total). The full-farm
// frame is judged against this, in the same process and run.
#include "economy/NumberHelper.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int WalkingSheep = 277;
constexpr int MovingSprites = 327;
constexpr int AnimationClocks = 90;
constexpr int PhaseTimers = 150;
// Wool pieces made a second at the full farm (15 pastures at their top level), counted by
// BM_FullFarmWoolEvents.
constexpr float WoolEventsPerSecond = 79.0f;

struct Mover {
    float x = 0.0f;
    float y = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float speed = 0.0f;
};

void Step(Mover& mover, float deltaTime) {
    const float dx = mover.targetX - mover.x;
    const float dy = mover.targetY - mover.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = mover.speed * deltaTime;
    if (distance <= step || distance == 0.0f) {
        mover.x = mover.targetX;
        mover.y = mover.targetY;
        mover.targetX = -mover.targetX;
        return;
    }
    mover.x += dx / distance * step;
    mover.y += dy / distance * step;
}

struct Clock {
    float time = 0.0f;
    float duration = 1.0f;
    int frame = 0;
};

class Kernel {
public:
    Kernel() {
        for (int i = 0; i < WalkingSheep + MovingSprites; ++i) {
            Mover& mover = m_Movers[static_cast<std::size_t>(i)];
            mover.x = static_cast<float>(i % 50);
            mover.targetX = 440.0f;
            mover.targetY = static_cast<float>(i % 17) * 12.0f;
            mover.speed = 60.0f + static_cast<float>(i % 7);
        }
        for (int i = 0; i < AnimationClocks; ++i)
            m_Clocks[static_cast<std::size_t>(i)].duration = 0.5f + static_cast<float>(i % 5) * 0.25f;
        for (int i = 0; i < PhaseTimers; ++i)
            m_Timers[static_cast<std::size_t>(i)] = static_cast<float>(i % 10);
    }

    void Frame(float deltaTime) {
        for (Mover& mover : m_Movers)
            Step(mover, deltaTime);
        for (Clock& clock : m_Clocks) {
            clock.time = std::fmod(clock.time + deltaTime, clock.duration);
            clock.frame = static_cast<int>(clock.time * 30.0f);
        }
        for (float& timer : m_Timers) {
            timer -= deltaTime;
            if (timer <= 0.0f)
                timer += 10.0f;
        }
        m_WoolDue += WoolEventsPerSecond * deltaTime;
        while (m_WoolDue >= 1.0f) {
            m_WoolDue -= 1.0f;
            m_Total += 1234.5;
            m_Tip = NumberHelper::DoubleToStringScientific(1234.5);
            m_Stock = NumberHelper::DoubleToStringScientific(m_Total);
        }
    }

    float Checksum() const { return m_Movers[0].x + m_Clocks[0].time + m_Timers[0]; }

private:
    std::array<Mover, WalkingSheep + MovingSprites> m_Movers{};
    std::array<Clock, AnimationClocks> m_Clocks{};
    std::array<float, PhaseTimers> m_Timers{};
    float m_WoolDue = 0.0f;
    double m_Total = 1e9;
    std::string m_Tip;
    std::string m_Stock;
};

void BM_FullFarmKernel(benchmark::State& state) {
    Kernel kernel;
    for (auto _ : state) {
        kernel.Frame(FrameTime);
        benchmark::DoNotOptimize(kernel.Checksum());
    }
}
BENCHMARK(BM_FullFarmKernel)->Unit(benchmark::kMicrosecond);

} // namespace
