#pragma once

#include <iosfwd>
#include <string>

namespace engine {

class Backend;

// The automation console: reads commands one a line ('#' starts a comment) and drives the game. It owns
// time: frames advance only through "step" and "wait". A failing command prints one "error:" line and
// the console goes on; Run then returns 1.
class Console {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    Console(Backend& backend, std::ostream& out);
    // Runs every line; returns the exit status (0, or 1 when any command failed).
    int Run(std::istream& in);
    // Runs one command line; false when it failed. Sets Finished() on "quit".
    bool Execute(const std::string& line);
    bool Finished() const { return m_Finished; }

private:
    bool Dispatch(const std::string& command, const std::string& rest);
    void Fail(const std::string& message);
    void RunFrames(int count);

    Backend& m_Backend;
    std::ostream& m_Out;
    bool m_Finished = false;
    bool m_Failed = false;
};

} // namespace engine
