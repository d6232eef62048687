#pragma once

#include "engine/store/LogWriter.h"
#include "engine/store/SaveLock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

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

// The persistent key-value store on SQLite. Outside a Transaction every Save is committed before it
// returns; inside one, the Saves of the outermost scope are committed together when it ends. A commit
// survives the process being killed (WAL journal, synchronous=NORMAL: the log is synced at checkpoints, so
// a power cut may lose the last commits, never the file's consistency). Commits only append to the log:
// folding it back into the file (a checkpoint, with its syncs) happens in Checkpoint, which the runner
// calls when the game goes to the background, and on the store's own thread when the log has grown long.
// A key keeps one type: reading it as another is a StoreError that names the key. A file that is not a
// readable store, or that cannot be written, is reported with its path at open and never written.
//
// The store keeps every value in memory as well, so reading and saving inside a Transaction cost no file
// work. A frame's commit (SaveFrame) is handed to the store's thread, a LogWriter, which writes what the
// frames left into the log within WriteInterval; so a frame never waits for the file. Every other commit
// is written before it returns, with anything the frames left before it. What is in the log is always
// the state at the end of one frame or commit, never part of one. Once a commit has failed, the store
// stores nothing more: every later commit throws the same StoreError, so the file keeps the last state
// that was stored whole.
//
// One game per save: a store holds a SaveLock on its file while it is open, so a second store on the same
// file, in this process or another, is refused at once ("... is in use by another running game").
//
// Saving a value of another type under an existing key replaces both the value and its type, as a fresh
// Save would; the game keeps one type per key, and this lets the console's "put" repair a key that holds
// the wrong type. An empty (0-byte) file, or a database without any table, is what a crash during the
// store's first creation leaves behind: it is opened as a new, empty store. A locked file is waited for
// about two seconds before it is reported.
class SaveStore {
public:
    // Saves that belong together, committed all or nothing: every Save made while a Transaction is alive
    // joins it, and the outermost one commits them all when its scope ends. A scope left by an exception
    // takes back the Saves made within it (an inner scope only its own; the outer one goes on and may
    // still commit). Scopes nest: an inner scope joins the outer one's commit. A failed commit throws
    // StoreError from the destructor, and nothing of the transaction is stored; so a Transaction is kept
    // as a local variable of the scope it covers (not inside an optional or a smart pointer, whose
    // destruction may not throw).
    class Transaction {
    public:
        explicit Transaction(SaveStore& store);
        ~Transaction() noexcept(false);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SaveStore& m_Store;
        int m_Exceptions;
    };

    // A key looked up once by name and saved through since: see SaveStore::Key below.
    class Key;

    // The log holds this many pages (about 4 MB) when LogIsLong starts to say so.
    static constexpr int LongLogPages = 1000;
    // How soon the store's thread writes what the frames left: well within one frame at 60 per second.
    static constexpr std::chrono::milliseconds WriteInterval{5};
    // For kill tests: with this environment variable set to N > 0, a store kills its own process
    // (SIGKILL) right after its Nth commit that stored anything, so a test can stop a game after each
    // commit of a play in turn. Commits that stored nothing do not count.
    static constexpr const char* KillAfterCommitVariable = "SAVE_STORE_KILL_AFTER_COMMIT";

    // Opens (or creates) the store at `path`. Throws StoreError.
    explicit SaveStore(const std::string& path);
    // Writes what the frames left, then closes the file.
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
    // As Save(key.Name(), value), without hashing the name again once the key is found.
    void Save(Key& key, double value);
    // Any stored value with its type, or nothing (the console's "get").
    std::optional<StoredValue> Get(const std::string& key) const;

    bool InTransaction() const { return !m_Scopes.empty(); }
    // Writes into the log what the frames have left for the store's thread, and returns once it is
    // there. Throws StoreError when a commit has failed.
    void Flush() const;
    // How many commits that stored anything this store has made since it was opened, once what the
    // frames left is written.
    std::int64_t Commits() const;
    // From now on each commit also syncs the log (synchronous=FULL), so it survives a power cut as well
    // as a kill; the game does not need that, the benchmarks compare it.
    void SyncEveryCommit();
    // Folds the log into the save file and empties it; nothing to do when the log is empty. False when
    // another program is reading the file just now (try again later). Throws StoreError inside a
    // Transaction, or when the file cannot be written.
    bool Checkpoint();
    // True once the log holds LongLogPages pages or more since the last checkpoint.
    bool LogIsLong() const;
    // How many times the store's thread has folded into the file a log that frames made long.
    int BackgroundFolds() const;

    // Writes a consistent copy of everything committed to a new file at `target` (which must not exist
    // yet), as one database file with no log beside it. Throws StoreError inside a Transaction, or when
    // the copy cannot be written.
    void CopyTo(const std::string& target) const;
    // Throws StoreError unless the file at `path` is a store this game can read: an intact SQLite
    // database holding the kv table, with every row of a known type and in its type's range. The file is
    // only read.
    static void CheckReadable(const std::string& path);
    // Puts the file at `checkedFile` (already passed CheckReadable, in the save's own folder) in place of
    // this store's file in one rename, and goes on with it. The lock on the save is held throughout.
    // Throws StoreError inside a Transaction, or when the file cannot take the save's place (the old save
    // stays then). Should the save then not open again, the StoreError says so and this store is left
    // closed: it must not be used further.
    void ReplaceWith(const std::string& checkedFile);

private:
    friend class SaveFrame;
    struct Row {
        int Type;
        std::int64_t Bits;
        // False for a value another program stored as something other than an integer.
        bool Number = true;
    };
    struct Entry {
        Row m_Row;
        // Where the key's latest change of the open transaction may be in m_Pending.
        std::size_t m_PendingAt;
        // Where its change left for the log is, while that round of changes is the one being left.
        std::size_t m_LeftAt = 0;
        std::uint64_t m_LeftRound = 0;
    };
    using Value = std::pair<const std::string, Entry>;
    // A change of the open transaction, or one left for the log, of the key in m_Values.
    struct Change {
        Value* m_Value;
        Row m_Row;
    };
    // How to take a change back: the value it replaced, or none.
    struct Undo {
        Value* m_Value;
        Row m_Before;
        bool m_Existed;
    };
    // Where each open scope's changes begin.
    struct Scope {
        std::size_t m_Pending;
        std::size_t m_Undo;
    };
    // What the game's thread and the store's thread share, each part under its mutex.
    struct Shared;

    std::optional<Row> Read(const std::string& key) const;
    StoredValue Decode(const std::string& key, const Row& row) const;
    StoredValue LoadAs(const std::string& key, int type) const;
    void Write(const std::string& key, const Row& row);
    void Write(Key& key, const Row& row);
    void Keep(const std::string& key, const Row& row);
    void KeepFound(Value& value, const Row& row);
    // The entry `key` points at, found again by name when it points into an older map or another store;
    // nullptr while the store has no such key.
    Value* Find(Key& key);
    void Begin();
    // Ends the innermost scope; true when it was the outermost.
    bool EndScope();
    void Commit();
    // The end of a frame's transaction: its changes are left for the store's thread.
    void CommitFrame();
    void RollBack() noexcept;
    void HandOver();
    // With the connection held: writes the changes left for the log in one transaction; false when
    // there were none, or they failed.
    bool WriteLeft() const;
    void WriteInBackground() const;
    void ThrowIfFailed() const;
    static int CountLogPages(void* store, sqlite3* db, const char* name, int pages);
    void Open(bool exists);
    void LoadValues();
    // Writes what the frames left, then closes the connection.
    void Close();
    void CloseConnection();
    std::string m_Path;
    std::optional<SaveLock> m_Lock;
    sqlite3* m_Db = nullptr;
    struct Statements;
    std::unique_ptr<Statements> m_Statements;
    std::unordered_map<std::string, Entry> m_Values;
    // Changes whenever entries of m_Values are dropped (a new key taken back, the values read afresh), and
    // is never the same for two stores: a Key found under another generation is found again.
    std::uint64_t m_Generation = 0;
    std::vector<Change> m_Pending;
    std::vector<Undo> m_Undo;
    std::vector<Scope> m_Scopes;
    std::int64_t m_KillAfterCommit = 0;
    std::unique_ptr<Shared> m_Shared;
    std::unique_ptr<LogWriter> m_Writer;
};

// A saved key that finds its entry in the store's memory once, and goes straight to it after. It finds
// the entry again by name when the store has dropped entries since, or is not the store it found it in.
class SaveStore::Key {
public:
    explicit Key(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }

private:
    friend class SaveStore;
    std::string m_Name;
    const SaveStore* m_Store = nullptr;
    std::uint64_t m_Generation = 0;
    Value* m_Value = nullptr;
};

template <> std::int32_t SaveStore::Load<std::int32_t>(const std::string& key) const;
template <> std::int64_t SaveStore::Load<std::int64_t>(const std::string& key) const;
template <> double SaveStore::Load<double>(const std::string& key) const;
template <> bool SaveStore::Load<bool>(const std::string& key) const;

} // namespace engine
