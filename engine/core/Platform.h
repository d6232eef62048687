#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace engine {

// Facts about the device the game runs on, and its clock, randomness and diagnostic log.
class Platform {
public:
    static Platform& Get();
    static void Reset();

    // Screen size in pixels (the window's drawable size, or the headless --screen size).
    int ScreenWidth() const { return m_ScreenWidth; }
    int ScreenHeight() const { return m_ScreenHeight; }
    // Sizes below 1 pixel throw std::invalid_argument.
    void SetScreenSize(int width, int height);

    // The system language's name: "Chinese" for zh_* locales, "English" for en_*, and so on.
    const std::string& SystemLanguage() const { return m_SystemLanguage; }
    void SetSystemLanguage(std::string name) { m_SystemLanguage = std::move(name); }
    static std::string LanguageFromLocale(const std::string& locale);

    std::string AppVersion() const;

    // The device clock, UTC seconds since 1970 with fractions. Real time unless fixed; a fixed clock
    // advances only with AdvanceClock (the automation console advances it with the frames it runs).
    double NowSeconds() const;
    void FixClock(double unixSeconds);
    // Moves a fixed clock on; the real clock cannot be moved and ignores it.
    void AdvanceClock(double seconds);
    bool ClockIsFixed() const { return m_ClockFixed; }

    // Uniform random numbers from one seedable source. An empty int range gives its minimum; a float
    // range given backwards is taken the right way round.
    void Seed(std::uint32_t seed) { m_Random.seed(seed); }
    int RandomRange(int minInclusive, int maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);

    // Diagnostic log: lines go to stderr unless a sink is set (tests capture them).
    void Log(const std::string& line) const;
    void SetLogSink(std::function<void(const std::string&)> sink) { m_LogSink = std::move(sink); }

private:
    Platform();
    int m_ScreenWidth = 1080;
    int m_ScreenHeight = 1920;
    std::string m_SystemLanguage;
    bool m_ClockFixed = false;
    double m_FixedClock = 0.0;
    std::mt19937 m_Random;
    std::function<void(const std::string&)> m_LogSink;
};

} // namespace engine
