#include "engine/console/Console.h"

#include "engine/console/ClockRange.h"
#include "engine/console/EventLog.h"
#include "engine/core/Backend.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Platform.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/ScenePath.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A '#' at the start of the line or after a space starts a comment.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1])))
            return line.substr(0, i);
    return line;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto result = engine::FromChars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

bool ParseFinite(std::string_view text, double& value) {
    return ParseWhole(text, value) && std::isfinite(value);
}

template <class T> std::string Format(T value) {
    std::array<char, 64> buffer{};
    auto result = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

std::string FormatStored(const StoredValue& value) {
    return std::visit(
        [](auto stored) -> std::string {
            if constexpr (std::is_same_v<decltype(stored), bool>)
                return BoolText(stored);
            else
                return Format(stored);
        },
        value);
}

std::string Escape(std::string_view text, bool quotes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '"':
            escaped += quotes ? "\\\"" : "\"";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

enum class LineRead { Line, TooLong, End };

// Reads one line, without its end, of at most `limit` bytes; the rest of a longer line is skipped unread.
// As the stream's own reads do, it first flushes the stream tied to it (standard output for standard
// input), so that a program driving the console sees every answer before it sends the next line.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    if (std::ostream* tied = in.tie())
        tied->flush();
    std::streambuf& buffer = *in.rdbuf();
    bool tooLong = false;
    for (int c = buffer.sbumpc(); c != '\n'; c = buffer.sbumpc()) {
        if (c == std::char_traits<char>::eof())
            return tooLong ? LineRead::TooLong : line.empty() ? LineRead::End : LineRead::Line;
        if (line.size() == limit)
            tooLong = true;
        else
            line.push_back(static_cast<char>(c));
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

// Runs a command that plays the game outside a frame (a tap, going to the background and back) in one
// transaction of the current store, so all it saves is committed together, as a frame's saves are.
template <class Body> bool InOneCommit(Body body) {
    if (!SaveStore::HasCurrent())
        return body();
    SaveStore::Transaction commit(SaveStore::Current());
    return body();
}

bool IsStoredType(const std::string& type) {
    return type == "int" || type == "long" || type == "double" || type == "bool";
}

// The value "put" was given, read as its type names it; nothing when it is not one of that type.
std::optional<StoredValue> ParseStored(const std::string& type, const std::string& text) {
    if (type == "int") {
        std::int32_t value = 0;
        return ParseWhole(text, value) ? std::optional<StoredValue>(value) : std::nullopt;
    }
    if (type == "long") {
        std::int64_t value = 0;
        return ParseWhole(text, value) ? std::optional<StoredValue>(value) : std::nullopt;
    }
    if (type == "double") {
        double value = 0.0;
        return ParseFinite(text, value) ? std::optional<StoredValue>(value) : std::nullopt;
    }
    if (type == "bool" && (text == "true" || text == "false"))
        return StoredValue(text == "true");
    return std::nullopt;
}

Console::ValueCheck& InstalledValueCheck() {
    static Console::ValueCheck check;
    return check;
}

} // namespace

const Console::Command Console::Commands[] = {
    {"step", &Console::Step},
    {"wait", &Console::Wait},
    {"frametime", &Console::SetFrameTime},
    {"tap", &Console::Tap},
    {"text", &Console::PrintText},
    {"active", &Console::PrintActive},
    {"count", &Console::PrintCount},
    {"position", &Console::PrintPosition},
    {"get", &Console::Get},
    {"put", &Console::Put},
    {"clock", &Console::Clock},
    {"pause", &Console::Pause},
    {"resume", &Console::Resume},
    {"events", &Console::Events},
    {"dump", &Console::Dump},
    {"screenshot", &Console::Screenshot},
    {"export", &Console::Export},
    {"import", &Console::Import},
    {"quit", &Console::Quit},
};

Console::Console(Backend& backend, std::ostream& out) : m_Backend(backend), m_Out(out) {}

int Console::Run(std::istream& in) {
    std::string line;
    while (!m_Finished && (!m_Failed || m_KeepGoing)) {
        const LineRead read = ReadLine(in, line, MaxLineBytes);
        if (read == LineRead::End)
            break;
        if (read == LineRead::TooLong)
            Fail("a line longer than " + std::to_string(MaxLineBytes) + " bytes is refused");
        else
            Execute(line);
    }
    m_Out.flush();
    return m_Failed ? 1 : 0;
}

bool Console::Execute(const std::string& line) {
    const std::string_view command = Trim(StripComment(line));
    if (command.empty())
        return true;
    const std::size_t space = command.find_first_of(" \t");
    const std::string name(command.substr(0, space));
    const std::string arguments(space == std::string_view::npos ? "" : Trim(command.substr(space)));
    return Dispatch(name, arguments);
}

bool Console::Dispatch(const std::string& command, const std::string& arguments) {
    for (const auto& entry : Commands)
        if (command == entry.m_Name)
            return (this->*entry.m_Handler)(arguments);
    return Fail("unknown command '" + command + "'");
}

bool Console::Fail(const std::string& message) {
    m_Failed = true;
    m_Out << "error: " << message << '\n';
    return false;
}

// The console owns time: each frame it plays is in the save's log before the next one, so a script
// commits the same frames at every run, and what an answer reports is stored.
void Console::RunFrames(std::int64_t count) {
    for (std::int64_t frame = 0; frame < count && !m_Finished; ++frame) {
        if (!RunFrame(m_Backend, m_FrameTime))
            m_Finished = true;
        if (SaveStore::HasCurrent())
            SaveStore::Current().Flush();
    }
}

GameObject* Console::Resolve(const std::string& path) {
    if (path.empty()) {
        Fail("a path is needed");
        return nullptr;
    }
    GameObject* object = FindByPath(path);
    if (!object)
        Fail("no object at '" + path + "'");
    return object;
}

bool Console::Step(const std::string& arguments) {
    std::int64_t frames = 0;
    if (!ParseWhole(arguments, frames) || frames < 0)
        return Fail("step needs a number of frames, not '" + arguments + "'");
    if (frames > MaxFrames)
        return Fail("step of " + arguments + " frames is more than a day of frames (" +
                    std::to_string(MaxFrames) + ")");
    RunFrames(frames);
    return true;
}

bool Console::Wait(const std::string& arguments) {
    double seconds = 0.0;
    if (!ParseFinite(arguments, seconds) || seconds < 0.0)
        return Fail("wait needs a number of seconds, not '" + arguments + "'");
    // The frames whose time first reaches the wait; the tolerance absorbs the rounding of 1/60.
    const double frames = std::ceil(seconds / static_cast<double>(m_FrameTime) - 1e-6);
    if (frames > static_cast<double>(MaxFrames))
        return Fail("wait of " + arguments + " seconds is more than a day of frames (" +
                    std::to_string(MaxFrames) + " of " + Format(m_FrameTime) + " s)");
    RunFrames(static_cast<std::int64_t>(std::max(frames, 0.0)));
    return true;
}

bool Console::SetFrameTime(const std::string& arguments) {
    double seconds = 0.0;
    if (!ParseFinite(arguments, seconds) || seconds <= 0.0 || seconds > static_cast<double>(MaxFrameTime))
        return Fail("frametime needs seconds above 0 and at most " + Format(MaxFrameTime) + ", not '" +
                    arguments + "'");
    m_FrameTime = static_cast<float>(seconds);
    return true;
}

bool Console::Tap(const std::string& arguments) {
    GameObject* object = Resolve(arguments);
    if (!object)
        return false;
    std::string error;
    if (!InOneCommit([&] { return Input::Tap(*object, &error); }))
        return Fail(error);
    return true;
}

bool Console::PrintText(const std::string& arguments) {
    GameObject* object = Resolve(arguments);
    if (!object)
        return false;
    const auto* label = object->GetComponent<Text>();
    if (!label)
        return Fail("'" + arguments + "' has no text");
    m_Out << Escape(label->GetText(), false) << '\n';
    return true;
}

bool Console::PrintActive(const std::string& arguments) {
    GameObject* object = Resolve(arguments);
    if (!object)
        return false;
    m_Out << BoolText(object->ActiveInHierarchy()) << '\n';
    return true;
}

bool Console::PrintCount(const std::string& arguments) {
    GameObject* object = Resolve(arguments);
    if (!object)
        return false;
    int active = 0;
    for (const auto& child : object->Children())
        active += child->ActiveSelf() ? 1 : 0;
    m_Out << active << '\n';
    return true;
}

bool Console::PrintPosition(const std::string& arguments) {
    GameObject* object = Resolve(arguments);
    if (!object)
        return false;
    const Vec3 local = object->LocalPosition();
    m_Out << Format(local.x) << ' ' << Format(local.y) << '\n';
    return true;
}

bool Console::Get(const std::string& arguments) {
    const auto words = Words(arguments);
    if (words.size() != 1)
        return Fail("get needs one key");
    if (!SaveStore::HasCurrent())
        return Fail("no store is open");
    const auto value = SaveStore::Current().Get(words[0]);
    m_Out << (value ? FormatStored(*value) : "missing") << '\n';
    return true;
}

void Console::SetValueCheck(ValueCheck check) {
    InstalledValueCheck() = std::move(check);
}

bool Console::Put(const std::string& arguments) {
    const auto words = Words(arguments);
    if (words.size() != 3)
        return Fail("put needs KEY TYPE VALUE");
    if (!SaveStore::HasCurrent())
        return Fail("no store is open");
    const std::string& key = words[0];
    const std::string& type = words[1];
    const std::string& text = words[2];
    const auto value = ParseStored(type, text);
    if (!value)
        return Fail(IsStoredType(type) ? "'" + text + "' is not a " + type
                                       : "unknown type '" + type + "' (int, long, double or bool)");
    if (const ValueCheck& check = InstalledValueCheck())
        if (const std::string refusal = check(key, *value); !refusal.empty())
            return Fail(refusal + "; nothing was stored");
    std::visit([&](auto stored) { SaveStore::Current().Save(key, stored); }, *value);
    return true;
}

bool Console::Clock(const std::string& arguments) {
    double seconds = 0.0;
    if (!ParseFinite(arguments, seconds) || !ClockInRange(seconds))
        return Fail("clock needs Unix seconds from " + ClockRangeText() + ", not '" + arguments + "'");
    Platform::Get().FixClock(seconds);
    return true;
}

bool Console::Pause(const std::string& arguments) {
    if (!arguments.empty())
        return Fail("pause takes no arguments");
    return InOneCommit([] {
        World::Get().SetPaused(true);
        return true;
    });
}

bool Console::Resume(const std::string& arguments) {
    if (!arguments.empty())
        return Fail("resume takes no arguments");
    return InOneCommit([] {
        World::Get().SetPaused(false);
        return true;
    });
}

bool Console::Events(const std::string& arguments) {
    if (!arguments.empty())
        return Fail("events takes no arguments");
    for (const auto& line : EventLog::Drain())
        m_Out << line << '\n';
    return true;
}

void Console::DumpObject(const GameObject& object, int depth) {
    m_Out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name()
          << (object.ActiveSelf() ? " (active)" : " (inactive)");
    if (const auto* label = object.GetComponent<Text>())
        m_Out << " text=\"" << Escape(label->GetText(), true) << '"';
    m_Out << '\n';
    for (const auto& child : object.Children())
        DumpObject(*child, depth + 1);
}

bool Console::Dump(const std::string& arguments) {
    if (!arguments.empty()) {
        GameObject* object = Resolve(arguments);
        if (!object)
            return false;
        DumpObject(*object, 0);
        return true;
    }
    for (const auto& root : World::Get().Roots())
        DumpObject(*root, 0);
    return true;
}

bool Console::Screenshot(const std::string& arguments) {
    if (arguments.empty())
        return Fail("screenshot needs a file");
    std::string error;
    if (!m_Backend.Screenshot(arguments, error))
        return Fail(error);
    return true;
}

bool Console::Export(const std::string& arguments) {
    if (arguments.empty())
        return Fail("export needs a file");
    const ExchangeOutcome outcome = SaveExchange::ExportTo(arguments);
    if (outcome.m_Result != ExchangeResult::Done)
        return Fail(outcome.m_Text);
    return true;
}

bool Console::Import(const std::string& arguments) {
    if (arguments.empty())
        return Fail("import needs a file");
    SaveExchange* exchange = SaveExchange::Current();
    if (exchange == nullptr)
        return Fail("this game cannot import a save");
    const ExchangeOutcome outcome = exchange->ImportNow(arguments);
    if (outcome.m_Result != ExchangeResult::Done)
        return Fail(outcome.m_Text);
    return true;
}

bool Console::Quit(const std::string& arguments) {
    if (!arguments.empty())
        return Fail("quit takes no arguments");
    m_Finished = true;
    return true;
}

} // namespace engine
