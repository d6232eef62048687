#pragma once

#include "engine/store/LogFolder.h"
#include "engine/store/SaveLock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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
// folding it back into the file (a checkpoint, with its syncs) happens only in Checkpoint, which the
// runner calls when the game goes to the background or the log has grown long. A key keeps one type:
// reading it as another is a StoreError that names the key. A file that is not a readable store, or that
// cannot be written, is reported with its path at open and never written.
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

    // The log holds this many pages (about 4 MB) when LogIsLong starts to say so.
    static constexpr int LongLogPages = 1000;
    // For kill tests: with this environment variable set to N > 0, a store kills its own process
    // (SIGKILL) right after its Nth commit that stored anything, so a test can stop a game after each
    // commit of a play in turn. Commits that stored nothing do not count.
    static constexpr const char* KillAfterCommitVariable = "SAVE_STORE_KILL_AFTER_COMMIT";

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
    // For a value that changes many times a frame (a stock that every fleece adds to): inside a
    // Transaction it is kept here, read back as saved, and written once, just before the outermost scope
    // commits, so every commit holds exactly what saving it each time would have left. A scope that takes
    // its saves back takes it back too; a later Save of the same key replaces it. Outside a Transaction it
    // is saved at once.
    void SaveAtCommit(const std::string& key, double value);
    // Any stored value with its type, or nothing (the console's "get").
    std::optional<StoredValue> Get(const std::string& key) const;

    bool InTransaction() const { return m_Depth > 0; }
    // How many commits that stored anything this store has made since it was opened.
    std::int64_t Commits() const { return m_Commits; }
    // From now on each commit also syncs the log (synchronous=FULL), so it survives a power cut as well
    // as a kill; the game does not need that, the benchmarks compare it.
    void SyncEveryCommit();
    // Folds the log into the save file and empties it; nothing to do when the log is empty. False when
    // another program is reading the file just now (try again later). Throws StoreError inside a
    // Transaction, or when the file cannot be written.
    bool Checkpoint();
    // True once the log holds LongLogPages pages or more since the last checkpoint.
    bool LogIsLong() const { return m_LogPages >= LongLogPages; }
    // Asks for the log to be folded into the file on a thread of its own (a LogFolder) and returns at
    // once; Saves go on meanwhile. In a web page, which has no threads, it folds the log at once. The log
    // stops being long at the first commit after the fold.
    void FoldLogInBackground();
    // Starts the LogFolder's thread now (when there is none yet), so that a later FoldLogInBackground
    // asks the heap for nothing; the thread opens its connection itself, at the first fold. Nothing to
    // do in a web page.
    void ReadyLogFolder();
    // How many background folds have finished (0 before the first request).
    int BackgroundFolds() const { return m_Folder ? m_Folder->Folds() : 0; }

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
    };
    // A value of SaveAtCommit; its entry (and key) stays for the next frame once written.
    struct Deferred {
        std::string m_Key;
        Row m_Row;
        bool m_Due;
    };
    const Deferred* DueFor(const std::string& key) const;
    void WriteDue();
    void DropDue();
    std::optional<Row> Read(const std::string& key) const;
    StoredValue Decode(const std::string& key, const Row& row) const;
    StoredValue LoadAs(const std::string& key, int type) const;
    void Write(const std::string& key, int type, std::int64_t bits);
    void Upsert(const std::string& key, const Row& row);
    void Begin();
    // Begins the savepoints of the scopes that have not written yet.
    void OpenScopes();
    void Commit();
    void RollBack() noexcept;
    static int CountLogPages(void* store, sqlite3* db, const char* name, int pages);
    void Open(bool exists);
    void Close();
    std::string m_Path;
    std::optional<SaveLock> m_Lock;
    sqlite3* m_Db = nullptr;
    struct Statements;
    std::unique_ptr<Statements> m_Statements;
    int m_Depth = 0;
    // How many of the m_Depth scopes have begun their savepoint (the outer ones).
    int m_Opened = 0;
    int m_LogPages = 0;
    std::int64_t m_Commits = 0;
    std::int64_t m_KillAfterCommit = 0;
    std::vector<Deferred> m_Deferred;
    int m_DueCount = 0;
    std::unique_ptr<LogFolder> m_Folder;
};

template <> std::int32_t SaveStore::Load<std::int32_t>(const std::string& key) const;
template <> std::int64_t SaveStore::Load<std::int64_t>(const std::string& key) const;
template <> double SaveStore::Load<double>(const std::string& key) const;
template <> bool SaveStore::Load<bool>(const std::string& key) const;

} // namespace engine
