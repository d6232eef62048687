#include "engine/core/Platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine {

namespace {

struct LanguageName {
    std::string_view m_Code;
    std::string_view m_Name;
};

constexpr LanguageName Languages[] = {
    {"zh", "Chinese"}, {"en", "English"},  {"fr", "French"}, {"de", "German"},     {"es", "Spanish"},
    {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"},
};

// The locale the process runs in, in the order the C library consults the variables.
std::string LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    return {};
}

} // namespace

Platform& Platform::Get() {
    static Platform platform;
    return platform;
}

void Platform::Reset() {
    Get() = Platform();
}

Platform::Platform() : m_SystemLanguage(LanguageFromLocale(LocaleFromEnvironment())) {}

void Platform::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen size must be positive, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

std::string Platform::LanguageFromLocale(const std::string& locale) {
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code = locale.substr(0, end);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LanguageName& language : Languages)
        if (language.m_Code == code)
            return std::string(language.m_Name);
    return "Unknown";
}

std::string Platform::AppVersion() const {
    return ENGINE_APP_VERSION;
}

double Platform::NowSeconds() const {
    if (m_ClockFixed)
        return m_FixedClock;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

void Platform::FixClock(double unixSeconds) {
    m_ClockFixed = true;
    m_FixedClock = unixSeconds;
}

void Platform::AdvanceClock(double seconds) {
    if (m_ClockFixed)
        m_FixedClock += seconds;
}

int Platform::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(m_Random);
}

float Platform::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive)
        std::swap(minInclusive, maxInclusive);
    const double unit = static_cast<double>(m_Random() - std::mt19937::min()) /
                        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

void Platform::Log(const std::string& line) const {
    if (m_LogSink)
        m_LogSink(line);
    else
        std::cerr << line << '\n';
}

} // namespace engine
