#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// <command> [--headless] [--save FILE] [--assets DIR] [--now UNIX] [--screen WxH]
//            [--seed N] [--system-language NAME] [--script FILE|-] [--keep-going]
//
// --keep-going lets a script go on after a failing command (for programs that drive the console and
// read every answer); without it the first failing command ends the script.
struct Options {
    bool m_Headless = false;
    std::string m_SavePath;   // empty: the user's data folder
    std::string m_AssetsPath; // empty: the default asset folder
    std::optional<double> m_Now;
    int m_ScreenWidth = 0; // 0: default size
    int m_ScreenHeight = 0;
    std::optional<std::uint32_t> m_Seed;
    std::string m_SystemLanguage; // empty: from the locale
    std::string m_Script;         // empty: interactive; "-": standard input
    bool m_KeepGoing = false;
};

// Parses the arguments; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);
// The usage text, for the program named `command`.
std::string Usage(const std::string& command);

} // namespace engine
