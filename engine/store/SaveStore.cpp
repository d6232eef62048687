#include "engine/store/SaveStore.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Generations of the stores' values: each one drawn is new to every store of the process.
std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// A double's bits as the store keeps them, and back (std::bit_cast, where every library has it).
template <class To, class From> To SameBits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

enum ValueType : int { TypeInt = 0, TypeLong = 1, TypeDouble = 2, TypeBool = 3 };

constexpr int BusyTimeoutMs = 2000;

SaveStore* s_Current = nullptr;

const char* TypeName(int type) {
    switch (type) {
    case TypeInt:
        return "an int";
    case TypeLong:
        return "a long";
    case TypeDouble:
        return "a double";
    case TypeBool:
        return "a bool";
    default:
        return "unknown type";
    }
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a statement reset on every way out, so no read transaction stays open behind it.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// Why an existing file cannot be used; every message ends by saying the file was not changed.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw StoreError("save file " + path + " " + what + "; it was left untouched");
}

// The commit count of SaveStore::KillAfterCommitVariable; 0 (never) when unset or not a positive number.
std::int64_t KillAfterCommit() {
    const char* text = std::getenv(SaveStore::KillAfterCommitVariable);
    if (text == nullptr) {
        return 0;
    }
    char* end = nullptr;
    const long long count = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && count > 0 ? count : 0;
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void RefuseForCode(const std::string& path, sqlite3* db, int code) {
    if (IsBusy(code)) {
        Refuse(path, "is locked by another process");
    }
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (IsDamage(code)) {
        Refuse(path, "is damaged: " + message);
    }
    Refuse(path, "cannot be read: " + message);
}

StatementHandle Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    StatementHandle handle(statement);
    if (code != SQLITE_OK) {
        throw StoreError(std::string("cannot prepare a store query: ") + sqlite3_errmsg(db));
    }
    return handle;
}

// Runs `sql` on the read-only connection and returns the first column of its first row ("" if none).
std::string FirstText(const std::string& path, sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    StatementHandle handle(statement);
    if (code != SQLITE_OK) {
        RefuseForCode(path, db, code);
    }
    code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        return "";
    }
    if (code != SQLITE_ROW) {
        RefuseForCode(path, db, code);
    }
    const unsigned char* text = sqlite3_column_text(statement, 0);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

struct KvColumn {
    const char* m_Name;
    const char* m_Type;
    bool m_IsKey;
};

constexpr KvColumn KvColumns[] = {
    {"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "INTEGER", false}};

// True when the kv table has exactly the columns this store writes.
bool KvTableMatches(const std::string& path, sqlite3* db) {
    StatementHandle info = Prepare(db, "PRAGMA table_info(kv)");
    std::size_t count = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count >= std::size(KvColumns)) {
            return false;
        }
        const KvColumn& expected = KvColumns[count++];
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        const bool isKey = sqlite3_column_int(info.get(), 5) == 1;
        if (name == nullptr || type == nullptr || sqlite3_stricmp(name, expected.m_Name) != 0 ||
            sqlite3_stricmp(type, expected.m_Type) != 0 || isKey != expected.m_IsKey) {
            return false;
        }
    }
    if (code != SQLITE_DONE) {
        RefuseForCode(path, db, code);
    }
    return count == std::size(KvColumns);
}

// SQLite's integrity report on one line, without its banner.
std::string OneLine(std::string report) {
    const std::string banner = "*** in database main ***\n";
    if (report.rfind(banner, 0) == 0) {
        report.erase(0, banner.size());
    }
    for (std::size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at)) {
        report.replace(at, 1, ", ");
    }
    return report;
}

constexpr std::size_t HeaderSize = 100;

std::uint32_t BigEndian32(const std::array<unsigned char, HeaderSize>& header, std::size_t offset) {
    return std::uint32_t{header[offset]} << 24 | std::uint32_t{header[offset + 1]} << 16 |
           std::uint32_t{header[offset + 2]} << 8 | std::uint32_t{header[offset + 3]};
}

bool WalHasFrames(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path + "-wal", error);
    return !error && size > 0;
}

// Catches files that are not SQLite at all, or cut short, from their first bytes, before SQLite opens
// them. When the write-ahead log holds frames the main file may legitimately lag behind its header (a
// checkpoint was interrupted), so only SQLite itself can judge it.
void CheckHeader(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || WalHasFrames(path)) {
        return;
    }
    std::array<unsigned char, HeaderSize> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), HeaderSize);
    // A short file that starts like a store was cut short; one that does not is something else.
    constexpr char Magic[] = "SQLite format 3";
    if (std::memcmp(header.data(), Magic, std::min<std::uintmax_t>(size, sizeof Magic)) != 0) {
        Refuse(path, "is damaged: it is not an SQLite database");
    }
    if (size < HeaderSize) {
        Refuse(path, "is damaged: it is truncated to " + std::to_string(size) + " bytes");
    }
    const std::uint32_t rawPageSize = std::uint32_t{header[16]} << 8 | header[17];
    const std::uint64_t pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        Refuse(path, "is damaged: its header is invalid");
    }
    const std::uint64_t pages = BigEndian32(header, 28);
    const bool pagesValid = pages != 0 && BigEndian32(header, 24) == BigEndian32(header, 92);
    if (pagesValid && size < pages * pageSize) {
        Refuse(path, "is damaged: it is truncated to " + std::to_string(size) + " of " +
                         std::to_string(pages * pageSize) + " bytes");
    }
}

// True when this process may access `path` as `mode` (R_OK, W_OK); errno says why not.
bool MayAccess(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::string AccessReason() {
    return errno == EACCES ? "permission denied" : std::strerror(errno);
}

// The game writes the save from its first frame: a file it may read but not write (nor its log) is
// refused now, not at the first Save. (A folder that cannot be written has already refused the lock.)
void CheckAccess(const std::string& path) {
    if (!MayAccess(path, R_OK)) {
        Refuse(path, "cannot be read: " + AccessReason());
    }
    if (!MayAccess(path, W_OK)) {
        Refuse(path, "is read-only: " + AccessReason());
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code error;
        if (std::filesystem::exists(path + suffix, error) && !MayAccess(path + suffix, R_OK | W_OK)) {
            Refuse(path,
                   "cannot be written: its log " + path + suffix + " is not writable: " + AccessReason());
        }
    }
}

// Checks an existing file through a read-only connection before anything may write to it. A database
// without any table is what a crash during the store's first creation leaves (an empty file, or only the
// header): it is taken as a new store. Anything else must be an intact kv table.
void VerifyExisting(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Refuse(path, "is not a regular file");
    }
    CheckAccess(path);
    CheckHeader(path);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) {
        RefuseForCode(path, raw, code);
    }
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    const std::string check = FirstText(path, db.get(), "PRAGMA quick_check");
    if (check != "ok") {
        Refuse(path, "is damaged: " + OneLine(check));
    }
    if (FirstText(path, db.get(), "SELECT count(*) FROM sqlite_schema") == "0") {
        return;
    }
    if (!KvTableMatches(path, db.get())) {
        Refuse(path, "is not a save store: it is a database with other tables");
    }
}

void CreateParentFolders(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty() && !std::filesystem::create_directories(parent, error) && error) {
        throw StoreError("cannot create the folder of save file " + path + ": " + error.message());
    }
}

void Execute(const std::string& path, sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        return;
    }
    if (IsBusy(code)) {
        throw StoreError("save file " + path + " is locked by another process");
    }
    throw StoreError("cannot set up save file " + path + ": " + sqlite3_errmsg(db));
}

DbHandle OpenForWriting(const std::string& path, bool exists) {
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) {
        throw StoreError("cannot open save file " + path +
                         " for writing: " + (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)));
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        Refuse(path, "is read-only");
    }
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    Execute(path, db.get(), "PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL syncs only at checkpoints: a commit is in the log (the operating system's page
    // cache) before Save returns, so it survives the process being killed; a power cut may lose the last
    // commits but leaves the file consistent.
    Execute(path, db.get(), "PRAGMA synchronous=NORMAL");
    Execute(path, db.get(),
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "value INTEGER NOT NULL)");
    return db;
}

std::filesystem::path FallbackDataFolder(const std::string& name) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    throw StoreError("no data folder for the save file: neither SDL's preference path, $XDG_DATA_HOME "
                     "nor $HOME is available");
}

} // namespace

struct SaveStore::Statements {
    StatementHandle Upsert;
    // The changes left for the log are written in one transaction of this savepoint.
    StatementHandle Savepoint;
    StatementHandle Release;
};

struct SaveStore::Shared {
    // Held while the connection is in use: by the store's thread, or by a commit written at once.
    mutable std::mutex m_Connection;
    // Under m_Connection.
    int m_LogPages = 0;
    std::int64_t m_Commits = 0;
    int m_Folds = 0;
    std::vector<Change> m_Writing;

    // Held while changes are left or taken; taken after m_Connection when both are held.
    std::mutex m_Queue;
    // Under m_Queue: the changes the game has committed and the log does not hold yet, a key once.
    std::vector<Change> m_Left;
    // Under m_Queue: which round of changes m_Left holds; a new round begins as they are taken.
    std::uint64_t m_Round = 1;
    // Under m_Queue: why a commit failed, once one has.
    std::string m_Failure;
    std::atomic<bool> m_Failed{false};
};

SaveStore::SaveStore(const std::string& path)
    : m_Path(path), m_KillAfterCommit(KillAfterCommit()), m_Shared(std::make_unique<Shared>()) {
    CreateParentFolders(path);
    m_Lock.emplace(path);
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (exists) {
        VerifyExisting(path);
    }
    Open(exists);
#ifndef __EMSCRIPTEN__
    // A web page runs no threads: there each frame's commit is written as the frame ends.
    m_Writer = std::make_unique<LogWriter>(WriteInterval, [this] { WriteInBackground(); });
#endif
}

SaveStore::~SaveStore() {
    if (s_Current == this) {
        s_Current = nullptr;
    }
    m_Writer.reset();
    Close();
}

void SaveStore::Open(bool exists) {
    DbHandle db = OpenForWriting(m_Path, exists);
    m_Statements = std::make_unique<Statements>();
    m_Statements->Upsert = Prepare(db.get(), "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                             "value = excluded.value");
    m_Statements->Savepoint = Prepare(db.get(), "SAVEPOINT pending");
    m_Statements->Release = Prepare(db.get(), "RELEASE pending");
    // Replaces SQLite's automatic checkpoint, which would run (and sync) inside whichever commit filled
    // the log: here the log is only counted, and folded in by Checkpoint or the store's thread.
    sqlite3_wal_hook(db.get(), &SaveStore::CountLogPages, this);
    m_Shared->m_LogPages = 0;
    m_Db = db.release();
    LoadValues();
}

// Every row, as Read gives it; a row another program wrote with a value that is not an integer is kept,
// and reported when it is read.
void SaveStore::LoadValues() {
    m_Values.clear();
    m_Generation = NextGeneration();
    StatementHandle all = Prepare(m_Db, "SELECT key, type, value FROM kv");
    int code = SQLITE_OK;
    while ((code = sqlite3_step(all.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(all.get(), 0));
        const bool number = sqlite3_column_type(all.get(), 2) == SQLITE_INTEGER;
        const Row row{sqlite3_column_int(all.get(), 1), number ? sqlite3_column_int64(all.get(), 2) : 0,
                      number};
        m_Values.emplace(key != nullptr ? std::string(key, length) : std::string(), Entry{row, 0});
    }
    if (code != SQLITE_DONE) {
        throw StoreError("cannot read save file " + m_Path + ": " + sqlite3_errmsg(m_Db));
    }
}

void SaveStore::Close() {
    try {
        const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
        WriteLeft();
    } catch (const std::exception&) {
        // A store closing cannot report; the file keeps the last state stored whole.
    }
    CloseConnection();
}

void SaveStore::CloseConnection() {
    m_Statements.reset();
    sqlite3_close(m_Db);
    m_Db = nullptr;
}

// SQLite calls this after every commit that wrote to the log, once the commit is complete, on the thread
// that holds the connection.
int SaveStore::CountLogPages(void* store, sqlite3*, const char*, int pages) {
    auto& self = *static_cast<SaveStore*>(store);
    self.m_Shared->m_LogPages = pages;
    if (++self.m_Shared->m_Commits == self.m_KillAfterCommit) {
        std::raise(SIGKILL);
    }
    return SQLITE_OK;
}

SaveStore& SaveStore::Current() {
    if (s_Current == nullptr) {
        throw StoreError("no save store is open");
    }
    return *s_Current;
}

bool SaveStore::HasCurrent() {
    return s_Current != nullptr;
}

void SaveStore::SetCurrent(SaveStore* store) {
    s_Current = store;
}

std::string SaveStore::DefaultPath(const SaveLocation& where) {
    if (char* pref = SDL_GetPrefPath(where.m_Organisation.c_str(), where.m_Application.c_str())) {
        std::string folder = pref;
        SDL_free(pref);
        return folder + where.m_FileName;
    }
    return (FallbackDataFolder(where.m_DataFolder) / where.m_FileName).string();
}

bool SaveStore::HasKey(const std::string& key) const {
    return m_Values.find(key) != m_Values.end();
}

std::optional<SaveStore::Row> SaveStore::Read(const std::string& key) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return std::nullopt;
    }
    if (!found->second.m_Row.Number) {
        throw StoreError("save file " + m_Path + ": key " + Quoted(key) +
                         " holds a value that is not a number");
    }
    return found->second.m_Row;
}

StoredValue SaveStore::Decode(const std::string& key, const Row& row) const {
    switch (row.Type) {
    case TypeInt:
        if (row.Bits < std::numeric_limits<std::int32_t>::min() ||
            row.Bits > std::numeric_limits<std::int32_t>::max()) {
            throw StoreError("save file " + m_Path + ": key " + Quoted(key) + " holds an int out of range");
        }
        return static_cast<std::int32_t>(row.Bits);
    case TypeLong:
        return row.Bits;
    case TypeDouble:
        return SameBits<double>(row.Bits);
    case TypeBool:
        return row.Bits != 0;
    default:
        throw StoreError("save file " + m_Path + ": key " + Quoted(key) + " holds an unknown type (" +
                         std::to_string(row.Type) + ")");
    }
}

std::optional<StoredValue> SaveStore::Get(const std::string& key) const {
    const std::optional<Row> row = Read(key);
    if (!row) {
        return std::nullopt;
    }
    return Decode(key, *row);
}

StoredValue SaveStore::LoadAs(const std::string& key, int type) const {
    const std::optional<Row> row = Read(key);
    if (!row) {
        throw StoreError("save file " + m_Path + " has no key " + Quoted(key));
    }
    if (row->Type != type) {
        throw StoreError("save file " + m_Path + ": key " + Quoted(key) + " holds " + TypeName(row->Type) +
                         ", not " + TypeName(type));
    }
    return Decode(key, *row);
}

template <> std::int32_t SaveStore::Load<std::int32_t>(const std::string& key) const {
    return std::get<std::int32_t>(LoadAs(key, TypeInt));
}

template <> std::int64_t SaveStore::Load<std::int64_t>(const std::string& key) const {
    return std::get<std::int64_t>(LoadAs(key, TypeLong));
}

template <> double SaveStore::Load<double>(const std::string& key) const {
    return std::get<double>(LoadAs(key, TypeDouble));
}

template <> bool SaveStore::Load<bool>(const std::string& key) const {
    return std::get<bool>(LoadAs(key, TypeBool));
}

void SaveStore::Save(const std::string& key, std::int32_t value) {
    Write(key, Row{TypeInt, value});
}

void SaveStore::Save(const std::string& key, std::int64_t value) {
    Write(key, Row{TypeLong, value});
}

void SaveStore::Save(const std::string& key, double value) {
    Write(key, Row{TypeDouble, SameBits<std::int64_t>(value)});
}

void SaveStore::Save(const std::string& key, bool value) {
    Write(key, Row{TypeBool, value ? 1 : 0});
}

void SaveStore::Save(Key& key, double value) {
    Write(key, Row{TypeDouble, SameBits<std::int64_t>(value)});
}

// Outside a Transaction a Save is a transaction of its own.
void SaveStore::Write(const std::string& key, const Row& row) {
    if (!m_Scopes.empty()) {
        Keep(key, row);
        return;
    }
    Transaction single(*this);
    Keep(key, row);
}

void SaveStore::Write(Key& key, const Row& row) {
    Value* value = Find(key);
    if (value == nullptr) {
        Write(key.Name(), row);
        return;
    }
    if (!m_Scopes.empty()) {
        KeepFound(*value, row);
        return;
    }
    Transaction single(*this);
    KeepFound(*value, row);
}

// Entries of m_Values stay where they are until they are dropped, and dropping any changes the
// generation.
SaveStore::Value* SaveStore::Find(Key& key) {
    if (key.m_Store == this && key.m_Generation == m_Generation) {
        return key.m_Value;
    }
    const auto found = m_Values.find(key.m_Name);
    if (found == m_Values.end()) {
        return nullptr;
    }
    key.m_Store = this;
    key.m_Generation = m_Generation;
    key.m_Value = &*found;
    return key.m_Value;
}

// A key changed again in the same scope changes its pending entry in place; the first change of a key
// in a scope is a new entry, with what it replaced kept for the scope to take back.
void SaveStore::Keep(const std::string& key, const Row& row) {
    auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        found = m_Values.emplace(key, Entry{row, m_Pending.size()}).first;
        m_Undo.push_back({&*found, row, false});
        m_Pending.push_back({&*found, row});
        return;
    }
    KeepFound(*found, row);
}

void SaveStore::KeepFound(Value& value, const Row& row) {
    Entry& entry = value.second;
    const std::size_t at = entry.m_PendingAt;
    if (at >= m_Scopes.back().m_Pending && at < m_Pending.size() && m_Pending[at].m_Value == &value) {
        m_Pending[at].m_Row = row;
    } else {
        m_Undo.push_back({&value, entry.m_Row, true});
        entry.m_PendingAt = m_Pending.size();
        m_Pending.push_back({&value, row});
    }
    entry.m_Row = row;
}

SaveStore::Transaction::Transaction(SaveStore& store)
    : m_Store(store), m_Exceptions(std::uncaught_exceptions()) {
    m_Store.Begin();
}

SaveStore::Transaction::~Transaction() noexcept(false) {
    if (std::uncaught_exceptions() > m_Exceptions) {
        m_Store.RollBack();
    } else {
        m_Store.Commit();
    }
}

void SaveStore::Begin() {
    m_Scopes.push_back({m_Pending.size(), m_Undo.size()});
}

bool SaveStore::EndScope() {
    m_Scopes.pop_back();
    return m_Scopes.empty();
}

// Written with the connection held from the start, so that the store's thread never writes this commit
// (nor folds the log after it).
void SaveStore::Commit() {
    if (!EndScope()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
        HandOver();
        WriteLeft();
    }
    ThrowIfFailed();
}

void SaveStore::CommitFrame() {
    if (!EndScope()) {
        return;
    }
    HandOver();
    ThrowIfFailed();
#ifdef __EMSCRIPTEN__
    WriteInBackground();
    ThrowIfFailed();
#endif
}

// Takes back the scope's changes, newest first, in memory: nothing of them has reached the file.
void SaveStore::RollBack() noexcept {
    const Scope scope = m_Scopes.back();
    m_Scopes.pop_back();
    for (std::size_t index = m_Undo.size(); index-- > scope.m_Undo;) {
        const Undo& undo = m_Undo[index];
        if (undo.m_Existed) {
            undo.m_Value->second.m_Row = undo.m_Before;
        } else {
            m_Values.erase(m_Values.find(undo.m_Value->first));
            m_Generation = NextGeneration();
        }
    }
    m_Undo.resize(scope.m_Undo);
    m_Pending.resize(scope.m_Pending);
}

// A key already left in this round is changed in place, so what is left holds each key once: the state
// at the end of the latest commit, and no more entries than the save has keys.
void SaveStore::HandOver() {
    m_Undo.clear();
    if (m_Pending.empty()) {
        return;
    }
    {
        Shared& shared = *m_Shared;
        const std::lock_guard<std::mutex> queue(shared.m_Queue);
        // Room for every key, so that a round never grows it during play.
        if (shared.m_Left.capacity() < m_Values.size()) {
            shared.m_Left.reserve(2 * m_Values.size());
        }
        for (const Change& change : m_Pending) {
            Entry& entry = change.m_Value->second;
            if (entry.m_LeftRound == shared.m_Round) {
                shared.m_Left[entry.m_LeftAt].m_Row = change.m_Row;
                continue;
            }
            entry.m_LeftRound = shared.m_Round;
            entry.m_LeftAt = shared.m_Left.size();
            shared.m_Left.push_back(change);
        }
    }
    m_Pending.clear();
}

void SaveStore::Flush() const {
    {
        const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
        WriteLeft();
    }
    ThrowIfFailed();
}

void SaveStore::ThrowIfFailed() const {
    if (!m_Shared->m_Failed.load(std::memory_order_acquire)) {
        return;
    }
    const std::lock_guard<std::mutex> queue(m_Shared->m_Queue);
    throw StoreError(m_Shared->m_Failure);
}

namespace {

int StepOnce(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement);
}

} // namespace

// Everything left so far goes into the log as one transaction: the state at the end of the latest
// commit. After a failure nothing more is written, so the log never holds a later state without the
// changes that failed.
bool SaveStore::WriteLeft() const {
    Shared& shared = *m_Shared;
    {
        const std::lock_guard<std::mutex> queue(shared.m_Queue);
        if (shared.m_Failed) {
            shared.m_Left.clear();
        }
        std::swap(shared.m_Left, shared.m_Writing);
        ++shared.m_Round;
    }
    if (shared.m_Writing.empty()) {
        return false;
    }
    std::string failure;
    if (m_Db == nullptr) {
        failure = "save file " + m_Path + " is closed";
    } else if (StepOnce(m_Statements->Savepoint.get()) != SQLITE_DONE) {
        failure = "cannot begin a transaction on save file " + m_Path + ": " + sqlite3_errmsg(m_Db);
    }
    sqlite3_stmt* upsert = m_Statements->Upsert.get();
    for (const Change& change : shared.m_Writing) {
        if (!failure.empty()) {
            break;
        }
        ResetOnExit reset(upsert);
        const std::string& key = change.m_Value->first;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, change.m_Row.Type);
        sqlite3_bind_int64(upsert, 3, change.m_Row.Bits);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            failure =
                "cannot save key " + Quoted(key) + " to save file " + m_Path + ": " + sqlite3_errmsg(m_Db);
        }
    }
    shared.m_Writing.clear();
    if (failure.empty() && StepOnce(m_Statements->Release.get()) == SQLITE_DONE) {
        return true;
    }
    if (failure.empty()) {
        failure = "cannot commit to save file " + m_Path + ": " + sqlite3_errmsg(m_Db);
    }
    if (m_Db != nullptr && !sqlite3_get_autocommit(m_Db)) {
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    const std::lock_guard<std::mutex> queue(shared.m_Queue);
    shared.m_Failure = failure + "; nothing more is stored";
    shared.m_Failed = true;
    shared.m_Left.clear();
    ++shared.m_Round;
    return false;
}

// The store's thread: what the frames left, then a fold of the log when those frames have made it long.
// A passive fold copies what no reader still needs and never waits; the log starts over once it is
// folded entirely.
void SaveStore::WriteInBackground() const {
    Shared& shared = *m_Shared;
    const std::lock_guard<std::mutex> connection(shared.m_Connection);
    if (!WriteLeft() || shared.m_LogPages < LongLogPages) {
        return;
    }
    int logged = 0;
    int folded = 0;
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded) == SQLITE_OK &&
        folded == logged) {
        shared.m_LogPages = 0;
    }
    ++shared.m_Folds;
}

std::int64_t SaveStore::Commits() const {
    Flush();
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    return m_Shared->m_Commits;
}

bool SaveStore::LogIsLong() const {
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    return m_Shared->m_LogPages >= LongLogPages;
}

int SaveStore::BackgroundFolds() const {
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    return m_Shared->m_Folds;
}

void SaveStore::SyncEveryCommit() {
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    Execute(m_Path, m_Db, "PRAGMA synchronous=FULL");
}

bool SaveStore::Checkpoint() {
    if (InTransaction()) {
        throw StoreError("save file " + m_Path + ": a checkpoint cannot run inside a transaction");
    }
    Flush();
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    if (m_Shared->m_LogPages == 0) {
        return true;
    }
    const int code = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (IsBusy(code)) {
        return false;
    }
    if (code != SQLITE_OK) {
        throw StoreError("cannot fold the log into save file " + m_Path + ": " + sqlite3_errmsg(m_Db));
    }
    m_Shared->m_LogPages = 0;
    return true;
}

void SaveStore::CopyTo(const std::string& target) const {
    if (InTransaction()) {
        throw StoreError("save file " + m_Path + ": a copy cannot be made inside a transaction");
    }
    Flush();
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    StatementHandle copy = Prepare(m_Db, "VACUUM INTO ?1");
    sqlite3_bind_text(copy.get(), 1, target.data(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(copy.get()) != SQLITE_DONE) {
        throw StoreError("cannot copy save file " + m_Path + " to " + target + ": " + sqlite3_errmsg(m_Db));
    }
}

void SaveStore::CheckReadable(const std::string& path) {
    VerifyExisting(path);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) {
        RefuseForCode(path, raw, code);
    }
    if (FirstText(path, db.get(), "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'") != "1") {
        Refuse(path, "is not a save store: it holds no saved values");
    }
    const std::string unreadable =
        FirstText(path, db.get(),
                  "SELECT count(*) FROM kv WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer' OR "
                  "type NOT IN (0, 1, 2, 3) OR (type = 0 AND value NOT BETWEEN -2147483648 AND 2147483647)");
    if (unreadable != "0") {
        Refuse(path, "is not a save store: " + unreadable + " of its values cannot be read");
    }
}

void SaveStore::ReplaceWith(const std::string& checkedFile) {
    if (InTransaction()) {
        throw StoreError("save file " + m_Path + ": it cannot be replaced inside a transaction");
    }
    Flush();
    // The store's thread waits until the new save is open.
    const std::lock_guard<std::mutex> connection(m_Shared->m_Connection);
    // The log is folded in and emptied first, so no frame of the old save can be read into the new one.
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError("cannot fold the log into save file " + m_Path + ": " + sqlite3_errmsg(m_Db) +
                         "; the save was left untouched");
    }
    m_Shared->m_LogPages = 0;
    CloseConnection();
    std::error_code error;
    std::filesystem::rename(checkedFile, m_Path, error);
    if (!error) {
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::remove(m_Path + suffix, ignored);
        }
    }
    Open(true);
    if (error) {
        throw StoreError("cannot put " + checkedFile + " in place of save file " + m_Path + ": " +
                         error.message() + "; the save was left untouched");
    }
}

} // namespace engine
