#include "engine/store/SaveTransfer.h"

#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// A check's message about the staged copy, told about the file the player chose instead.
std::string ForThePlayer(const std::string& message, const std::string& staged, const std::string& source) {
    std::string reason = message;
    const std::string prefix = "save file " + staged + " ";
    if (reason.rfind(prefix, 0) == 0) {
        reason.erase(0, prefix.size());
    }
    const std::string ending = "; it was left untouched";
    if (reason.size() >= ending.size() &&
        reason.compare(reason.size() - ending.size(), ending.size(), ending) == 0) {
        reason.erase(reason.size() - ending.size());
    }
    const std::string name = std::filesystem::path(source).filename().string();
    return name + " cannot be imported: it " + reason + "; your save was left untouched";
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The staged copy and whatever reading it left beside it.
void RemoveStaged(const std::string& staged) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        RemoveQuietly(staged + suffix);
    }
}

// A file that does not begin as an SQLite database does, or whose database holds no saved values, is no
// save of the game; any other refusal is of a save that is damaged.
ImportRefusal Classify(const std::string& staged, const std::string& message) {
    constexpr char Magic[] = "SQLite format 3";
    std::array<char, sizeof Magic> start{};
    std::ifstream in(staged, std::ios::binary);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (read < start.size() || std::memcmp(start.data(), Magic, sizeof Magic) != 0) {
        const bool cutShortSave =
            read > 0 && read < start.size() && std::memcmp(start.data(), Magic, read) == 0;
        return cutShortSave ? ImportRefusal::Damaged : ImportRefusal::Foreign;
    }
    return message.find("is not a save store") != std::string::npos ? ImportRefusal::Foreign
                                                                    : ImportRefusal::Damaged;
}

// Copies the chosen file to `staged`, which the save's own owner may read and write whatever the chosen
// file's permissions were.
bool StageCopy(const std::string& source, const std::string& staged) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(source, error) ||
        !fs::copy_file(source, staged, fs::copy_options::overwrite_existing, error)) {
        return false;
    }
    fs::permissions(staged, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

// A checked copy of the file at `source` beside the store's save; throws ImportError (and leaves no
// copy) when it is not a store the game can read.
std::string StageChecked(const SaveStore& store, const std::string& source) {
    const std::string staged = store.Path() + ".import";
    RemoveStaged(staged);
    if (!StageCopy(source, staged)) {
        RemoveStaged(staged);
        throw ImportError(ImportRefusal::Unreadable,
                          std::filesystem::path(source).filename().string() +
                              " cannot be imported: it cannot be read; your save was left untouched");
    }
    try {
        SaveStore::CheckReadable(staged);
    } catch (const StoreError& refused) {
        const ImportRefusal reason = Classify(staged, refused.what());
        RemoveStaged(staged);
        throw ImportError(reason, ForThePlayer(refused.what(), staged, source));
    }
    return staged;
}

} // namespace

void SaveTransfer::Export(const SaveStore& store, const std::string& target) {
    const std::string part = target + ".part";
    RemoveQuietly(part);
    store.CopyTo(part);
    std::error_code error;
    std::filesystem::rename(part, target, error);
    if (error) {
        RemoveQuietly(part);
        throw StoreError("cannot write the exported save " + target + ": " + error.message());
    }
}

void SaveTransfer::Check(const SaveStore& store, const std::string& source) {
    RemoveStaged(StageChecked(store, source));
}

void SaveTransfer::Import(SaveStore& store, const std::string& source) {
    const std::string staged = StageChecked(store, source);
    try {
        store.ReplaceWith(staged);
    } catch (const StoreError&) {
        RemoveStaged(staged);
        throw;
    }
    RemoveStaged(staged);
}

std::string SaveTransfer::ExportName(const std::string& game, double unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &utc);
    return game + "-save-" + std::string(stamp.data()) + ".db";
}

} // namespace engine
