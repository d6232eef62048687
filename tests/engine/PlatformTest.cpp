#include "engine/core/Platform.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using engine::Platform;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Reset(); }
    void TearDown() override { Platform::Reset(); }
};

TEST_F(PlatformTest, LocaleNamesItsLanguage) {
    const struct {
        const char* m_Locale;
        const char* m_Language;
    } cases[] = {
        {"zh_CN.UTF-8", "Chinese"}, {"zh_TW", "Chinese"}, {"en_US", "English"},  {"EN_gb.utf8", "English"},
        {"fr_FR@euro", "French"},   {"de", "German"},     {"ja_JP", "Japanese"}, {"C", "Unknown"},
        {"POSIX", "Unknown"},       {"", "Unknown"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Platform::LanguageFromLocale(entry.m_Locale), entry.m_Language) << entry.m_Locale;
}

TEST_F(PlatformTest, SeededRandomRangesRepeatAndStayInBounds) {
    Platform& platform = Platform::Get();
    platform.Seed(7);
    std::vector<int> first;
    for (int draw = 0; draw < 200; ++draw) {
        const int value = platform.RandomRange(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 4);
        first.push_back(value);
        const float real = platform.RandomRange(-1.0f, 1.0f);
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
    }
    platform.Seed(7);
    for (int draw = 0; draw < 200; ++draw) {
        ASSERT_EQ(platform.RandomRange(1, 4), first[static_cast<std::size_t>(draw)]);
        platform.RandomRange(-1.0f, 1.0f);
    }
    EXPECT_EQ(platform.RandomRange(5, 5), 5);
    EXPECT_EQ(platform.RandomRange(2.5f, 2.5f), 2.5f);
}

TEST_F(PlatformTest, FixedClockMovesOnlyWhenAdvanced) {
    Platform& platform = Platform::Get();
    EXPECT_FALSE(platform.ClockIsFixed());
    EXPECT_GT(platform.NowSeconds(), 1.6e9);
    platform.FixClock(1700000000.0);
    platform.AdvanceClock(0.5);
    EXPECT_EQ(platform.NowSeconds(), 1700000000.5);
    Platform::Reset();
    EXPECT_FALSE(Platform::Get().ClockIsFixed());
}

TEST_F(PlatformTest, LogGoesToTheSinkAndBadScreenSizesAreRefused) {
    std::vector<std::string> lines;
    Platform::Get().SetLogSink([&lines](const std::string& line) { lines.push_back(line); });
    Platform::Get().Log("ShowAreaCount   :3");
    EXPECT_EQ(lines, (std::vector<std::string>{"ShowAreaCount   :3"}));
    EXPECT_THROW(Platform::Get().SetScreenSize(0, 1920), std::invalid_argument);
    Platform::Get().SetScreenSize(1080, 2009);
    EXPECT_EQ(Platform::Get().ScreenHeight(), 2009);
    EXPECT_FALSE(Platform::Get().AppVersion().empty());
}

} // namespace
