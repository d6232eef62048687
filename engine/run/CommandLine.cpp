#include "engine/run/CommandLine.h"

#include "engine/console/ClockRange.h"
#include "engine/core/NumberChars.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

constexpr int MaxScreenSide = 16384;

template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto result = engine::FromChars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseScreen(std::string_view text, Options& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return false;
    int width = 0;
    int height = 0;
    if (!ParseWhole(text.substr(0, cross), width) || !ParseWhole(text.substr(cross + 1), height))
        return false;
    if (width < 1 || height < 1 || width > MaxScreenSide || height > MaxScreenSide)
        return false;
    options.m_ScreenWidth = width;
    options.m_ScreenHeight = height;
    return true;
}

// A script is a file to read, or "-" for standard input.
bool ApplyScript(const std::string& value, Options& options, std::string& error) {
    std::error_code ignored;
    if (value != "-" && std::filesystem::is_directory(value, ignored)) {
        error = "--script needs a file, not the folder '" + value + "'";
        return false;
    }
    options.m_Script = value;
    return true;
}

// Applies an option that takes a value; false with the reason when the value does not fit.
bool ApplyValue(std::string_view option, const std::string& value, Options& options, std::string& error) {
    if (option == "--save" || option == "--assets" || option == "--script" || option == "--system-language") {
        if (value.empty()) {
            error = std::string(option) + " needs a non-empty value";
            return false;
        }
        if (option == "--save")
            options.m_SavePath = value;
        else if (option == "--assets")
            options.m_AssetsPath = value;
        else if (option == "--script")
            return ApplyScript(value, options, error);
        else
            options.m_SystemLanguage = value;
        return true;
    }
    if (option == "--now") {
        double now = 0.0;
        if (!ParseWhole(value, now) || !ClockInRange(now)) {
            error = "--now needs Unix seconds from " + ClockRangeText() + ", not '" + value + "'";
            return false;
        }
        options.m_Now = now;
        return true;
    }
    if (option == "--screen") {
        if (!ParseScreen(value, options)) {
            error = "--screen needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(MaxScreenSide) +
                    "), not '" + value + "'";
            return false;
        }
        return true;
    }
    std::uint32_t seed = 0;
    if (!ParseWhole(value, seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
    }
    options.m_Seed = seed;
    return true;
}

bool TakesValue(std::string_view option) {
    for (std::string_view known :
         {"--save", "--assets", "--now", "--screen", "--seed", "--system-language", "--script"})
        if (option == known)
            return true;
    return false;
}

} // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.m_Headless = true;
            continue;
        }
        if (argument == "--keep-going") {
            options.m_KeepGoing = true;
            continue;
        }
        if (!TakesValue(argument)) {
            error = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (!ApplyValue(argument, arguments[++i], options, error))
            return std::nullopt;
    }
    return options;
}

std::string Usage(const std::string& command) {
    const std::string indent(std::string("usage: ").size() + command.size(), ' ');
    return "usage: " + command + " [--headless] [--save FILE] [--assets DIR] [--now UNIX] [--screen WxH]\n" +
           indent + " [--seed N] [--system-language NAME] [--script FILE|-] [--keep-going]\n";
}

} // namespace engine
