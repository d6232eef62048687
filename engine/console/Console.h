#pragma once

#include "engine/store/SaveStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

class Backend;
class GameObject;

// The automation console: reads commands one a line ('#' at the start of a line or after a space starts
// a comment) and drives the game. It owns time: frames advance only through "step" and "wait"; each frame
// steps the world (unless the app is paused), advances a fixed device clock by the frame time and renders.
// A failing command prints one "error:" line and ends the script: Run returns 1 at once (unless told to
// keep going, for programs that drive the console and read every answer). A line longer than
// MaxLineBytes fails without being kept in memory. The game's first scene is built by the first frame, so
// a script starts with a "step".
//
// Each frame's saves are committed together at its end (SaveFrame); a frame run while the game is paused
// (in the background) also folds the store's log into the save file. "tap", "pause" and "resume" play the
// game between frames: each commits its saves together as it ends.
//
// "put" stores a value only when the value check installed by the game lets it (SetValueCheck); a refused
// value fails with the check's reason and stores nothing.
//
// "export FILE" writes a consistent copy of the committed save to FILE; "import FILE" checks FILE, puts it
// in place of the save (no confirmation is asked) and starts the game again on it, or fails with the
// reason and leaves the save and the game as they were.
//
// "step" and "wait" run at most MaxFrames frames (a day of frames at 60 a second); "clock" takes the
// times in ClockRange.h.
//
// Frames last FrameTime (1/60 s) until "frametime S" makes every later "step" and "wait" frame last S
// seconds (0 < S <= MaxFrameTime): long simulated runs take fewer, coarser frames.
//
// Output: every query but "dump" and "events" prints exactly one line. Numbers print in their shortest
// round-trip form, booleans as true or false, an absent key as "missing". "text" prints the label's text
// as the game set it, colour tags included; a backslash, a line break, a carriage return and a tab print
// as \\, \n, \r and \t so that the answer stays on one line. "count" counts the children whose own active
// flag is on. "position" prints the object's local x and y (in its parent's units). "dump" prints one line
// per object: two spaces per depth, the name, "(active)" or
// "(inactive)" for the object's own flag, and text="..." for a label (quotes escaped as \").
class Console {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;
    static constexpr float MaxFrameTime = 1.0f;
    static constexpr std::int64_t MaxFrames = 24 * 60 * 60 * 60;
    static constexpr std::size_t MaxLineBytes = 1 << 20;

    // Why "put" must not store `value` under `key`; empty when it may.
    using ValueCheck = std::function<std::string(const std::string& key, const StoredValue& value)>;

    Console(Backend& backend, std::ostream& out);
    // The check every console runs before "put" stores a value; none (the default) lets every value of
    // the named type through.
    static void SetValueCheck(ValueCheck check);
    // Runs every line until the input ends, "quit" or a failing command; returns the exit status (0, or
    // 1 when a command failed).
    int Run(std::istream& in);
    // A failing command prints its error and the script goes on; Run still returns 1.
    void SetKeepGoing(bool keepGoing) { m_KeepGoing = keepGoing; }
    // Runs one command line; false when it failed. Sets Finished() on "quit" (or when the window closes).
    bool Execute(const std::string& line);
    bool Finished() const { return m_Finished; }
    bool Failed() const { return m_Failed; }

private:
    using Handler = bool (Console::*)(const std::string& arguments);
    struct Command {
        const char* m_Name;
        Handler m_Handler;
    };
    static const Command Commands[];

    bool Dispatch(const std::string& command, const std::string& arguments);
    bool Fail(const std::string& message);
    void RunFrames(std::int64_t count);
    GameObject* Resolve(const std::string& path);
    void DumpObject(const GameObject& object, int depth);

    bool Step(const std::string& arguments);
    bool Wait(const std::string& arguments);
    bool SetFrameTime(const std::string& arguments);
    bool Tap(const std::string& arguments);
    bool PrintText(const std::string& arguments);
    bool PrintActive(const std::string& arguments);
    bool PrintCount(const std::string& arguments);
    bool PrintPosition(const std::string& arguments);
    bool Get(const std::string& arguments);
    bool Put(const std::string& arguments);
    bool Clock(const std::string& arguments);
    bool Pause(const std::string& arguments);
    bool Resume(const std::string& arguments);
    bool Events(const std::string& arguments);
    bool Dump(const std::string& arguments);
    bool Screenshot(const std::string& arguments);
    bool Export(const std::string& arguments);
    bool Import(const std::string& arguments);
    bool Quit(const std::string& arguments);

    Backend& m_Backend;
    std::ostream& m_Out;
    float m_FrameTime = FrameTime;
    bool m_Finished = false;
    bool m_Failed = false;
    bool m_KeepGoing = false;
};

} // namespace engine
