#include "engine/run/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::ParseCommandLine;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    const auto options = ParseCommandLine({"--headless", "--save", "s.db", "--assets", "a", "--now",
                                           "1700000000.5", "--screen", "720x1600", "--seed", "4294967295",
                                           "--system-language", "Chinese", "--script", "-", "--keep-going"},
                                          error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->m_Headless);
    EXPECT_EQ(options->m_SavePath, "s.db");
    EXPECT_EQ(options->m_AssetsPath, "a");
    EXPECT_EQ(options->m_Now, 1700000000.5);
    EXPECT_EQ(options->m_ScreenWidth, 720);
    EXPECT_EQ(options->m_ScreenHeight, 1600);
    EXPECT_EQ(options->m_Seed, 4294967295u);
    EXPECT_EQ(options->m_SystemLanguage, "Chinese");
    EXPECT_EQ(options->m_Script, "-");
    EXPECT_TRUE(options->m_KeepGoing);
}

TEST(CommandLineTest, NoArgumentsMeanTheDefaults) {
    std::string error;
    const auto options = ParseCommandLine({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->m_Headless);
    EXPECT_FALSE(options->m_Now);
    EXPECT_FALSE(options->m_Seed);
    EXPECT_EQ(options->m_ScreenWidth, 0);
    EXPECT_TRUE(options->m_Script.empty());
    EXPECT_FALSE(options->m_KeepGoing);
}

TEST(CommandLineTest, RejectsBadArgumentsWithTheirName) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--window"}, "--window"},
        {{"game.db"}, "game.db"},
        {{"--save"}, "--save"},
        {{"--save", ""}, "--save"},
        {{"--script"}, "--script"},
        {{"--now", "soon"}, "soon"},
        {{"--now", "-1"}, "-1"},
        {{"--now", "inf"}, "inf"},
        {{"--now", "12abc"}, "12abc"},
        {{"--now", "0"}, "2000 to 9999"},
        {{"--now", "946684799"}, "946684799"},
        {{"--now", "253402300800"}, "253402300800"},
        {{"--now", "1e300"}, "1e300"},
        {{"--script", "/"}, "folder '/'"},
        {{"--script", "."}, "folder '.'"},
        {{"--screen", "1080"}, "1080"},
        {{"--screen", "0x1920"}, "0x1920"},
        {{"--screen", "1080x"}, "1080x"},
        {{"--screen", "-5x10"}, "-5x10"},
        {{"--screen", "99999x10"}, "99999x10"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", ""}, "--seed"},
        {{"--headless", "--system-language"}, "--system-language"},
    };
    for (const auto& [arguments, named] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(arguments, error)) << named;
        EXPECT_NE(error.find(named), std::string::npos) << "'" << error << "' should name " << named;
    }
}

TEST(CommandLineTest, NowTakesTheYears2000To9999) {
    for (const char* now : {"946684800", "253402300799"}) {
        std::string error;
        const auto options = ParseCommandLine({"--now", now}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->m_Now, std::stod(now));
    }
}

} // namespace
