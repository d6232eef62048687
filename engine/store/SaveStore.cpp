#include "engine/store/SaveStore.h"

#include <SDL.h>
#include <algorithm>
#include <array>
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
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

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
    StatementHandle Select;
    StatementHandle Upsert;
    // Every Transaction scope is a savepoint of one name: the outermost one begins and commits the
    // transaction, inner ones nest inside it.
    StatementHandle Savepoint;
    StatementHandle Release;
    StatementHandle RollBackTo;
};

SaveStore::SaveStore(const std::string& path) : m_Path(path), m_KillAfterCommit(KillAfterCommit()) {
    CreateParentFolders(path);
    m_Lock.emplace(path);
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (exists) {
        VerifyExisting(path);
    }
    Open(exists);
}

SaveStore::~SaveStore() {
    if (s_Current == this) {
        s_Current = nullptr;
    }
    Close();
}

void SaveStore::Open(bool exists) {
    DbHandle db = OpenForWriting(m_Path, exists);
    m_Statements = std::make_unique<Statements>();
    m_Statements->Select = Prepare(db.get(), "SELECT type, value FROM kv WHERE key = ?1");
    m_Statements->Upsert = Prepare(db.get(), "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                             "value = excluded.value");
    m_Statements->Savepoint = Prepare(db.get(), "SAVEPOINT scope");
    m_Statements->Release = Prepare(db.get(), "RELEASE scope");
    m_Statements->RollBackTo = Prepare(db.get(), "ROLLBACK TO scope");
    // Replaces SQLite's automatic checkpoint, which would run (and sync) inside whichever commit filled
    // the log: here the log is only counted, and folded in by Checkpoint.
    sqlite3_wal_hook(db.get(), &SaveStore::CountLogPages, this);
    m_LogPages = 0;
    m_Db = db.release();
}

void SaveStore::Close() {
    m_Folder.reset();
    m_Statements.reset();
    sqlite3_close(m_Db);
    m_Db = nullptr;
}

// SQLite calls this after every commit that wrote to the log, once the commit is complete.
int SaveStore::CountLogPages(void* store, sqlite3*, const char*, int pages) {
    auto& self = *static_cast<SaveStore*>(store);
    self.m_LogPages = pages;
    if (++self.m_Commits == self.m_KillAfterCommit) {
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
    return Read(key).has_value();
}

std::optional<SaveStore::Row> SaveStore::Read(const std::string& key) const {
    if (const Deferred* due = DueFor(key)) {
        return due->m_Row;
    }
    sqlite3_stmt* select = m_Statements->Select.get();
    ResetOnExit reset(select);
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(select);
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        throw StoreError("cannot read key " + Quoted(key) + " from save file " + m_Path + ": " +
                         sqlite3_errmsg(m_Db));
    }
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
        throw StoreError("save file " + m_Path + ": key " + Quoted(key) +
                         " holds a value that is not a number");
    }
    return Row{sqlite3_column_int(select, 0), sqlite3_column_int64(select, 1)};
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
    Write(key, TypeInt, value);
}

void SaveStore::Save(const std::string& key, std::int64_t value) {
    Write(key, TypeLong, value);
}

void SaveStore::Save(const std::string& key, double value) {
    Write(key, TypeDouble, SameBits<std::int64_t>(value));
}

void SaveStore::Save(const std::string& key, bool value) {
    Write(key, TypeBool, value ? 1 : 0);
}

void SaveStore::SaveAtCommit(const std::string& key, double value) {
    const Row row{TypeDouble, SameBits<std::int64_t>(value)};
    if (m_Depth == 0) {
        Upsert(key, row);
        return;
    }
    const auto entry = std::find_if(m_Deferred.begin(), m_Deferred.end(),
                                    [&key](const Deferred& deferred) { return deferred.m_Key == key; });
    if (entry == m_Deferred.end()) {
        m_Deferred.push_back({key, row, true});
        ++m_DueCount;
        return;
    }
    entry->m_Row = row;
    if (!entry->m_Due) {
        entry->m_Due = true;
        ++m_DueCount;
    }
}

const SaveStore::Deferred* SaveStore::DueFor(const std::string& key) const {
    if (m_DueCount == 0) {
        return nullptr;
    }
    for (const Deferred& deferred : m_Deferred) {
        if (deferred.m_Due && deferred.m_Key == key) {
            return &deferred;
        }
    }
    return nullptr;
}

// Written into the scope open now; an entry stays due until its own write has succeeded.
void SaveStore::WriteDue() {
    for (Deferred& deferred : m_Deferred) {
        if (deferred.m_Due) {
            Upsert(deferred.m_Key, deferred.m_Row);
            deferred.m_Due = false;
            --m_DueCount;
        }
    }
}

void SaveStore::DropDue() {
    for (Deferred& deferred : m_Deferred) {
        deferred.m_Due = false;
    }
    m_DueCount = 0;
}

// A plain Save is newer than a value kept for the commit: that one is dropped.
void SaveStore::Write(const std::string& key, int type, std::int64_t bits) {
    if (m_DueCount > 0) {
        for (Deferred& deferred : m_Deferred) {
            if (deferred.m_Due && deferred.m_Key == key) {
                deferred.m_Due = false;
                --m_DueCount;
            }
        }
    }
    Upsert(key, Row{type, bits});
}

void SaveStore::Upsert(const std::string& key, const Row& row) {
    OpenScopes();
    sqlite3_stmt* upsert = m_Statements->Upsert.get();
    ResetOnExit reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, row.Type);
    sqlite3_bind_int64(upsert, 3, row.Bits);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        throw StoreError("cannot save key " + Quoted(key) + " to save file " + m_Path + ": " +
                         sqlite3_errmsg(m_Db));
    }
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

namespace {

int StepOnce(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement);
}

} // namespace

// A scope's savepoint is begun with its first write (most frames write nothing, and a frame that
// writes nothing costs SQLite nothing). The values kept for the commit belong to the scopes open now:
// they are written before an inner scope begins, so that the inner scope takes back only what it kept
// itself.
void SaveStore::Begin() {
    if (m_DueCount > 0) {
        WriteDue();
    }
    ++m_Depth;
}

void SaveStore::OpenScopes() {
    while (m_Opened < m_Depth) {
        if (StepOnce(m_Statements->Savepoint.get()) != SQLITE_DONE) {
            throw StoreError("cannot begin a transaction on save file " + m_Path + ": " +
                             sqlite3_errmsg(m_Db));
        }
        ++m_Opened;
    }
}

void SaveStore::Commit() {
    if (m_Depth == 1 && m_DueCount > 0) {
        try {
            WriteDue();
        } catch (const StoreError&) {
            RollBack();
            throw;
        }
    }
    --m_Depth;
    if (m_Opened <= m_Depth) {
        return;
    }
    --m_Opened;
    if (StepOnce(m_Statements->Release.get()) == SQLITE_DONE) {
        return;
    }
    const std::string message = sqlite3_errmsg(m_Db);
    if (m_Depth == 0 && !sqlite3_get_autocommit(m_Db)) {
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw StoreError("cannot commit to save file " + m_Path + ": " + message);
}

// Takes back the scope's saves. When SQLite has already ended the whole transaction after an error (a
// full disk, say), there is nothing left to take back, and the outer scopes' commits report it.
void SaveStore::RollBack() noexcept {
    DropDue();
    --m_Depth;
    if (m_Opened <= m_Depth) {
        return;
    }
    --m_Opened;
    if (StepOnce(m_Statements->RollBackTo.get()) == SQLITE_DONE) {
        StepOnce(m_Statements->Release.get());
    }
}

void SaveStore::FoldLogInBackground() {
#ifdef __EMSCRIPTEN__
    // A web page runs no threads: the log is folded here, as the frame ends.
    Checkpoint();
#else
    ReadyLogFolder();
    m_Folder->Request();
#endif
}

void SaveStore::ReadyLogFolder() {
#ifndef __EMSCRIPTEN__
    if (!m_Folder) {
        m_Folder = std::make_unique<LogFolder>(m_Path);
    }
#endif
}

void SaveStore::SyncEveryCommit() {
    Execute(m_Path, m_Db, "PRAGMA synchronous=FULL");
}

bool SaveStore::Checkpoint() {
    if (m_Depth > 0) {
        throw StoreError("save file " + m_Path + ": a checkpoint cannot run inside a transaction");
    }
    if (m_LogPages == 0) {
        return true;
    }
    const int code = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (IsBusy(code)) {
        return false;
    }
    if (code != SQLITE_OK) {
        throw StoreError("cannot fold the log into save file " + m_Path + ": " + sqlite3_errmsg(m_Db));
    }
    m_LogPages = 0;
    return true;
}

void SaveStore::CopyTo(const std::string& target) const {
    if (m_Depth > 0) {
        throw StoreError("save file " + m_Path + ": a copy cannot be made inside a transaction");
    }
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
    if (m_Depth > 0) {
        throw StoreError("save file " + m_Path + ": it cannot be replaced inside a transaction");
    }
    // The log is folded in and emptied first, so no frame of the old save can be read into the new one.
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError("cannot fold the log into save file " + m_Path + ": " + sqlite3_errmsg(m_Db) +
                         "; the save was left untouched");
    }
    Close();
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
