#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// A store that cannot be opened, read or written; the message names the file (and the key).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using StoredValue = std::variant<std::int32_t, std::int64_t, double, bool>;

// Where a game keeps its save file by default: SDL's preference path of organisation and application,
// or, where SDL has none, the data folder of that name under $XDG_DATA_HOME (else ~/.local/share).
struct SaveLocation {
    std::string m_Organisation;
    std::string m_Application;
    std::string m_DataFolder;
    std::string m_FileName;
};

// The persistent key-value store on SQLite. Every Save is committed before it returns and survives the
// process being killed (WAL journal, synchronous=NORMAL: the log is synced at checkpoints, so a power cut
// may lose the last commits, never the file's consistency). A key keeps one type: reading it as another is a
// StoreError that names the key. A file that is not a readable store is reported with its path and never
// written.
//
// Saving a value of another type under an existing key replaces both the value and its type, as a fresh
// Save would; the game keeps one type per key, and this lets the console's "put" repair a key that holds
// the wrong type. An empty (0-byte) file, or a database without any table, is what a crash during the
// store's first creation leaves behind: it is opened as a new, empty store. A locked file is waited for
// about two seconds before it is reported.
class SaveStore {
public:
    // Opens (or creates) the store at `path`. Throws StoreError.
    explicit SaveStore(const std::string& path);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The store the game uses; set once at start. Current() throws when none is set; a store that is
    // destroyed stops being the current one.
    static SaveStore& Current();
    static bool HasCurrent();
    static void SetCurrent(SaveStore* store);
    // The default location: `where.m_FileName` in the user's data folder for the game (SDL's preference
    // path, else the XDG data folder).
    static std::string DefaultPath(const SaveLocation& where);

    const std::string& Path() const { return m_Path; }
    bool HasKey(const std::string& key) const;

    template <class T> T Load(const std::string& key) const;
    void Save(const std::string& key, std::int32_t value);
    void Save(const std::string& key, std::int64_t value);
    void Save(const std::string& key, double value);
    void Save(const std::string& key, bool value);
    // Any stored value with its type, or nothing (the console's "get").
    std::optional<StoredValue> Get(const std::string& key) const;

private:
    struct Row {
        int Type;
        std::int64_t Bits;
    };
    std::optional<Row> Read(const std::string& key) const;
    StoredValue Decode(const std::string& key, const Row& row) const;
    StoredValue LoadAs(const std::string& key, int type) const;
    void Write(const std::string& key, int type, std::int64_t bits);
    std::string m_Path;
    sqlite3* m_Db = nullptr;
    struct Statements;
    std::unique_ptr<Statements> m_Statements;
};

template <> std::int32_t SaveStore::Load<std::int32_t>(const std::string& key) const;
template <> std::int64_t SaveStore::Load<std::int64_t>(const std::string& key) const;
template <> double SaveStore::Load<double>(const std::string& key) const;
template <> bool SaveStore::Load<bool>(const std::string& key) const;

} // namespace engine
