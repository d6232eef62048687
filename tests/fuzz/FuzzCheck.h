#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A broken promise of the code under test: printed with the input's findings, then a crash that
// libFuzzer records together with the input.
[[noreturn]] inline void FuzzFailure(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void FuzzExpect(bool condition, const std::string& what) {
    if (!condition)
        FuzzFailure(what);
}

// The lines of a text as the tables count them: one more than its line feeds.
inline int LineCount(std::string_view text) {
    int lines = 1;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// The line number written after `prefix + " line "` at the start of `message`, or 0 when there is none.
inline int LineAfter(std::string_view message, std::string_view prefix) {
    const std::string lead = std::string(prefix) + " line ";
    if (!message.starts_with(lead))
        return 0;
    int line = 0;
    for (std::size_t at = lead.size(); at < message.size() && message[at] >= '0' && message[at] <= '9';
         ++at) {
        line = line * 10 + (message[at] - '0');
        if (line > 100000000)
            return 0;
    }
    return line;
}
