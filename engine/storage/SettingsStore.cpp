#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Value = SettingsStore::Value;
using Map = SettingsStore::Map;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
// The busy wait of the read at open on the main thread; a store still locked after it is read
// by the writer thread once it is free.
constexpr int kOpenBusyMs = 200;

// Where the writer thread or the open leaves the lines it has to say.
using Reporter = std::function<void(LogType, std::string)>;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    bool BindText(int index, std::string_view text) {
        return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
               SQLITE_OK;
    }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string ColumnText(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
    return text;
}

// Busy and out-of-memory results say nothing about the file itself: such a store is left
// where it is rather than moved aside.
bool IsFileFault(int rc) {
    int primary = rc & 0xff;
    return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM &&
           primary != SQLITE_INTERRUPT;
}

// Results that say the file itself is damaged.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%S", &parts);
    return std::string(buffer, n);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

bool OpenConnection(const std::filesystem::path& path, sqlite3*& db, std::string& why) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorText(db, rc);
        sqlite3_close_v2(db);
        db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMs);
    return true;
}

bool CreateSchema(sqlite3* db, std::string& problem) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        problem = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Moves the store file (and any journal beside it, which belongs to it: beside a new file
// SQLite would replay it into that file) to settings.db.corrupt-<stamp>. False with `why`.
bool MoveStoreAside(const std::filesystem::path& path, std::filesystem::path& target, std::string& why) {
    target = WithSuffix(path, ".corrupt-" + UtcStamp());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec); ++n) {
        target = WithSuffix(path, ".corrupt-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::filesystem::rename(path, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path, side);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, side), ec);
        if (ec) std::filesystem::remove(from, ec);
        if (ec) {
            why = "moved it aside to " + target.string() + " but could not move " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- reading

bool WholeInt(std::string_view text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

bool WholeDouble(std::string_view text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// One row of prefs as a value; empty `bad` when it reads. In the exact schema a value must have
// the storage type its kind writes. A store of another schema is read leniently, to keep what can
// be kept: numbers stored as text, a key stored as a number, a text stored as a number.
std::optional<Value> ReadValue(const Statement& rows, const std::string& kind, bool lenient, std::string& bad) {
    sqlite3_stmt* s = rows.get();
    int type = sqlite3_column_type(s, 2);
    if (kind == "int") {
        long long v = 0;
        if (type == SQLITE_INTEGER) {
            v = sqlite3_column_int64(s, 2);
        } else if (lenient && type == SQLITE_TEXT && WholeInt(rows.ColumnText(2), v)) {
        } else if (lenient && type == SQLITE_FLOAT && std::trunc(sqlite3_column_double(s, 2)) == sqlite3_column_double(s, 2) &&
                   std::fabs(sqlite3_column_double(s, 2)) < 4e9) {
            v = static_cast<long long>(sqlite3_column_double(s, 2));
        } else {
            bad = "an int entry without an integer value";
            return std::nullopt;
        }
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            bad = "an int entry out of range";
            return std::nullopt;
        }
        return Value{static_cast<int>(v)};
    }
    if (kind == "float") {
        double v = 0;
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            v = sqlite3_column_double(s, 2);
        } else if (lenient && type == SQLITE_TEXT && WholeDouble(rows.ColumnText(2), v)) {
        } else {
            bad = "a float entry without a number value";
            return std::nullopt;
        }
        return Value{static_cast<float>(v)};
    }
    if (kind == "string") {
        if (type == SQLITE_TEXT || (lenient && type != SQLITE_NULL)) return Value{rows.ColumnText(2)};
        bad = "a string entry without a text value";
        return std::nullopt;
    }
    bad = "unknown kind '" + kind + "'";
    return std::nullopt;
}

// Reads every row of prefs into `values`; false on an SQL failure (code and problem set).
bool ReadRows(sqlite3* db, const std::filesystem::path& path, bool lenient, Map& values, std::string& problem,
              int& code, const Reporter& say) {
    Statement rows(db, "SELECT key, kind, value FROM prefs");
    if (!rows.ok()) {
        code = rows.prepareResult();
        problem = ErrorText(db, code);
        return false;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        int keyType = sqlite3_column_type(rows.get(), 0);
        if (keyType != SQLITE_TEXT && !(lenient && keyType != SQLITE_NULL)) {
            say(LogType::Error, "SettingsStore: " + path.string() + ": skipped an entry whose key is not text");
            continue;
        }
        std::string key = rows.ColumnText(0);
        std::string bad;
        if (auto value = ReadValue(rows, rows.ColumnText(1), lenient, bad)) {
            values.insert_or_assign(key, std::move(*value));
        } else {
            // The row stays in the file untouched; only this run goes without it.
            say(LogType::Error, "SettingsStore: " + path.string() + ": skipped the entry \"" + key + "\": " + bad);
        }
    }
    if (rc != SQLITE_DONE) {
        code = rc;
        problem = ErrorText(db, code);
        return false;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// How the table prefs differs from the one this store creates; empty when it does not. An SQL
// failure sets `code`.
std::string SchemaDifference(sqlite3* db, int& code) {
    auto failed = [&](int rc) {
        code = rc;
        return ErrorText(db, rc);
    };
    {
        Statement table(db, "SELECT type, ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'");
        if (!table.ok()) return failed(table.prepareResult());
        int rc = table.Step();
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? "no table prefs" : failed(rc);
        if (table.ColumnText(0) != "table") return "prefs is a " + table.ColumnText(0) + ", not a table";
        if (sqlite3_column_int(table.get(), 3) != 0) return "prefs is a STRICT table";
        if (sqlite3_column_int(table.get(), 2) != 0) return "prefs is a WITHOUT ROWID table";
    }
    {
        struct Column {
            const char* name;
            const char* type;
            int notNull;
            int pk;
        };
        static constexpr Column kColumns[] = {{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
        Statement columns(db, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo('prefs')");
        if (!columns.ok()) return failed(columns.prepareResult());
        std::string found;
        bool same = true;
        size_t n = 0;
        int rc;
        while ((rc = columns.Step()) == SQLITE_ROW) {
            std::string name = columns.ColumnText(0), type = columns.ColumnText(1);
            int notNull = sqlite3_column_int(columns.get(), 2);
            int pk = sqlite3_column_int(columns.get(), 4);
            int hidden = sqlite3_column_int(columns.get(), 5);
            found += (n ? ", " : "") + name + (type.empty() ? "" : " " + type) + (pk ? " PRIMARY KEY" : "") +
                     (notNull ? " NOT NULL" : "") + (columns.IsNull(3) ? "" : " DEFAULT " + columns.ColumnText(3)) +
                     (hidden ? " (hidden or generated)" : "");
            if (n >= std::size(kColumns) || name != kColumns[n].name || !EqualsIgnoreCase(type, kColumns[n].type) ||
                notNull != kColumns[n].notNull || pk != kColumns[n].pk || !columns.IsNull(3) || hidden != 0) {
                same = false;
            }
            ++n;
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (!same || n != std::size(kColumns)) {
            return "table prefs has the columns (" + found +
                   "), not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
        }
    }
    {
        // Only the index of the primary key, on the key column in binary order.
        Statement indexes(db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list('prefs')");
        if (!indexes.ok()) return failed(indexes.prepareResult());
        std::string keyIndex;
        int rc;
        while ((rc = indexes.Step()) == SQLITE_ROW) {
            if (indexes.ColumnText(2) != "pk" || sqlite3_column_int(indexes.get(), 1) != 1 ||
                sqlite3_column_int(indexes.get(), 3) != 0 || !keyIndex.empty()) {
                return "table prefs has the index " + indexes.ColumnText(0);
            }
            keyIndex = indexes.ColumnText(0);
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (keyIndex.empty()) return "the key of table prefs has no index";
        Statement keyColumns(db, "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1");
        if (!keyColumns.ok()) return failed(keyColumns.prepareResult());
        keyColumns.BindText(1, keyIndex);
        size_t n = 0;
        while ((rc = keyColumns.Step()) == SQLITE_ROW) {
            if (keyColumns.ColumnText(0) != "key" || keyColumns.ColumnText(1) != "BINARY") {
                return "the key of table prefs is compared with the collation " + keyColumns.ColumnText(1);
            }
            ++n;
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (n != 1) return "the primary key of table prefs is not the key column alone";
    }
    {
        // Nothing else: a trigger could refuse every write, a view or another table is no part
        // of this store.
        Statement objects(db, "SELECT type, name FROM sqlite_master WHERE name <> 'prefs' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (!objects.ok()) return failed(objects.prepareResult());
        int rc = objects.Step();
        if (rc == SQLITE_ROW) return "the store also holds the " + objects.ColumnText(0) + " " + objects.ColumnText(1);
        if (rc != SQLITE_DONE) return failed(rc);
    }
    return {};
}

// Reads the whole store into `values`. False when the file cannot be used as it is: `code` is the
// failing SQLite result, if any; `rebuild` tells that the file must be rebuilt and `values` holds
// what could be read from it (another schema, or a damaged index over a readable table).
bool ReadStore(sqlite3* db_, const std::filesystem::path& path_, Map& values_, std::string& problem,
               int& sqliteCode, bool& rebuild, const Reporter& say) {
    sqliteCode = SQLITE_OK;
    rebuild = false;
    values_.clear();
    {
        // The full check: the quick one does not compare the key index with the table, and a
        // damaged index makes deletes by key miss rows and lets duplicate keys breed.
        Statement check(db_, "PRAGMA integrity_check(20)");
        if (!check.ok()) {
            sqliteCode = check.prepareResult();
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        int rc = check.Step();
        if (rc != SQLITE_ROW) {
            sqliteCode = rc;
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        std::string verdict = check.ColumnText(0);
        if (verdict != "ok") {
            problem = "integrity check failed: " + verdict;
            // The table itself may still read (a scan does not use the index): keep what it
            // holds, the later row of a duplicated key winning, and rebuild the store from it.
            std::string ignored;
            int ignoredCode = SQLITE_OK;
            check.Reset();
            if (ReadRows(db_, path_, true, values_, ignored, ignoredCode, say)) {
                rebuild = true;
            } else {
                values_.clear();
            }
            return false;
        }
    }

    bool hasPrefs = false;
    std::string otherObject;
    {
        Statement objects(db_, "SELECT type, name FROM sqlite_master");
        if (!objects.ok()) {
            sqliteCode = objects.prepareResult();
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        int rc;
        while ((rc = objects.Step()) == SQLITE_ROW) {
            std::string type = objects.ColumnText(0);
            std::string name = objects.ColumnText(1);
            if (type == "table" && name == "prefs") {
                hasPrefs = true;
            } else if (otherObject.empty() && name.rfind("sqlite_autoindex_prefs", 0) != 0) {
                otherObject = type + " " + name;
            }
        }
        if (rc != SQLITE_DONE) {
            sqliteCode = rc;
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
    }
    if (!hasPrefs) {
        if (!otherObject.empty()) {
            problem = "wrong schema: no table prefs (found " + otherObject + ")";
            return false;
        }
        return CreateSchema(db_, problem);  // a new, empty file
    }

    int code = SQLITE_OK;
    std::string difference = SchemaDifference(db_, code);
    if (code != SQLITE_OK) {
        sqliteCode = code;
        problem = difference;
        return false;
    }
    if (!difference.empty()) {
        // Keep what can be read; a table whose columns cannot be selected gives nothing.
        std::string ignored;
        int ignoredCode = SQLITE_OK;
        if (!ReadRows(db_, path_, true, values_, ignored, ignoredCode, say)) values_.clear();
        problem = "wrong schema: " + difference;
        rebuild = true;
        return false;
    }
    if (!ReadRows(db_, path_, false, values_, problem, sqliteCode, say)) {
        values_.clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- committing

// A set of changes for one commit: deleted keys have no value.
struct Batch {
    bool deleteAll = false;
    std::map<std::string, std::optional<Value>, std::less<>> changes;

    bool empty() const { return !deleteAll && changes.empty(); }
    // Applies `later` on top, as if both were committed one after the other.
    void Merge(Batch&& later) {
        if (later.deleteAll) {
            deleteAll = true;
            changes = std::move(later.changes);
            return;
        }
        for (auto& [key, value] : later.changes) changes.insert_or_assign(key, std::move(value));
    }
    void ApplyTo(Map& values) const {
        if (deleteAll) values.clear();
        for (const auto& [key, value] : changes) {
            if (value) {
                values.insert_or_assign(key, *value);
            } else if (auto it = values.find(key); it != values.end()) {
                values.erase(it);
            }
        }
    }
};

// Commits the batch in one transaction; false with the failure text and SQLite code.
bool Commit(sqlite3* db, const Batch& batch, std::string& failure, int& code) {
    auto fail = [&](int rc, std::string text) {
        code = rc;
        failure = std::move(text);
        return false;
    };
    auto run = [&]() -> bool {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
        if (batch.deleteAll) {
            Statement clear(db, "DELETE FROM prefs");
            if (!clear.ok()) return fail(clear.prepareResult(), ErrorText(db, clear.prepareResult()));
            if ((rc = clear.Step()) != SQLITE_DONE) return fail(rc, ErrorText(db, rc));
        }
        Statement upsert(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.ok()) return fail(upsert.prepareResult(), ErrorText(db, upsert.prepareResult()));
        if (!remove.ok()) return fail(remove.prepareResult(), ErrorText(db, remove.prepareResult()));
        for (const auto& [key, value] : batch.changes) {
            Statement& stmt = value ? upsert : remove;
            stmt.Reset();
            bool bound = stmt.BindText(1, key);
            if (value) {
                if (const int* i = std::get_if<int>(&*value)) {
                    bound = bound && stmt.BindText(2, "int") && sqlite3_bind_int(stmt.get(), 3, *i) == SQLITE_OK;
                } else if (const float* f = std::get_if<float>(&*value)) {
                    bound = bound && stmt.BindText(2, "float") &&
                            sqlite3_bind_double(stmt.get(), 3, static_cast<double>(*f)) == SQLITE_OK;
                } else {
                    bound = bound && stmt.BindText(2, "string") && stmt.BindText(3, std::get<std::string>(*value));
                }
            }
            if (!bound) return fail(sqlite3_errcode(db), ErrorText(db, sqlite3_errcode(db)));
            if ((rc = stmt.Step()) != SQLITE_DONE) return fail(rc, ErrorText(db, rc));
        }
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
        return true;
    };
    if (run()) return true;
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Makes the directory entries of a rename last (a store renamed into place must not come back
// as the old one after a power cut).
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Rebuilds the store at `path` with `values` without ever leaving it empty: the new store is
// written whole beside the old one (one transaction), the old file is kept as
// settings.db.corrupt-<stamp> (a second name, so that it stays in place until the swap), and the
// new one is renamed over it. A process killed at any moment leaves either the old file, which
// is rebuilt again at the next open, or the complete new one. Returns a connection to the new
// store, or null with `why`; `keptAs` is where the old file is kept.
sqlite3* RebuildBeside(const std::filesystem::path& path, const Map& values, std::filesystem::path& keptAs,
                       std::string& why) {
    const std::filesystem::path fresh = WithSuffix(path, ".rebuild");
    std::error_code ec;
    for (const char* side : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(fresh, side), ec);
    sqlite3* db = nullptr;
    if (!OpenConnection(fresh, db, why)) return nullptr;
    Batch all;
    for (const auto& [key, value] : values) all.changes.emplace(key, value);
    int code = SQLITE_OK;
    bool written = CreateSchema(db, why) && Commit(db, all, why, code);
    sqlite3_close_v2(db);
    db = nullptr;
    if (!written) {
        std::filesystem::remove(fresh, ec);
        return nullptr;
    }

    keptAs = WithSuffix(path, ".corrupt-" + UtcStamp());
    for (int n = 2; std::filesystem::exists(keptAs, ec) || std::filesystem::is_symlink(keptAs, ec); ++n) {
        keptAs = WithSuffix(path, ".corrupt-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::filesystem::create_hard_link(path, keptAs, ec);
    if (ec) {
        ec.clear();
        std::filesystem::copy_file(path, keptAs, ec);
    }
    if (ec) {
        why = "cannot keep the old file as " + keptAs.string() + ": " + ec.message();
        std::filesystem::remove(fresh, ec);
        return nullptr;
    }
    // A journal left beside the old file belongs to it: beside the new one SQLite would replay it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path, side);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(keptAs, side), ec);
        if (ec) std::filesystem::remove(from, ec);
    }
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
        why = "cannot put the rebuilt store in place: " + ec.message();
        std::filesystem::remove(fresh, ec);
        return nullptr;
    }
    SyncDirectory(path.parent_path());
    if (!OpenConnection(path, db, why)) return nullptr;
    return db;
}

// A write past the file-size limit (ulimit -f) would kill the process with SIGXFSZ; ignored,
// the write fails like one on a full disk, and the store reports it and keeps the changes.
void IgnoreFileSizeSignal() {
    static const bool once = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)once;
}

std::string KeyList(const std::vector<std::string>& keys) {
    constexpr size_t kShown = 20;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < kShown; ++i) out += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > kShown) out += " and " + std::to_string(keys.size() - kShown) + " more";
    return out;
}

std::unique_ptr<SettingsStore>& CurrentSlot() {
    // The log is set up first so that it outlives the current store, whose close at exit
    // may still report a failed save.
    static std::unique_ptr<SettingsStore> current = [] {
        Log::RemoveSink(0);
        return std::unique_ptr<SettingsStore>();
    }();
    return current;
}

}  // namespace

// ---------------------------------------------------------------- the writer thread

namespace storage_detail {

// Owns the connection once the store is open, and commits what the main thread hands it. It
// never logs (the log belongs to the main thread): it leaves lines for Poll().
class Writer {
public:
    struct Line {
        LogType type;
        std::string text;
    };
    struct CloseReport {
        std::vector<std::string> unsavedKeys;
        bool unsavedDeleteAll = false;
        std::string failure;
        bool empty() const { return unsavedKeys.empty() && !unsavedDeleteAll; }
    };

    // How long one commit waits for another program's lock before it is tried again later.
    static constexpr std::chrono::milliseconds kAttemptWait{200};
    static constexpr std::chrono::milliseconds kFirstRetry{250};
    static constexpr std::chrono::milliseconds kLongestRetry{2000};
    // A store that keeps reporting damage is moved aside at most this often in one run.
    static constexpr int kMaxRecoveries = 3;

    // With a null `db` the store was locked at open: the thread reads it first, once it is free.
    Writer(sqlite3* db, std::filesystem::path path, Map onDisk)
        : db_(db), path_(std::move(path)), image_(std::move(onDisk)), readFirst_(db == nullptr) {
        if (db_) sqlite3_busy_handler(db_, &Writer::Busy, this);
        failing_.store(readFirst_);
        thread_ = std::thread([this] { Run(); });
    }
    ~Writer() {
        if (thread_.joinable()) Close(Clock::now());
        if (db_) sqlite3_close_v2(db_);
    }

    // Queues the changes; they join those not yet committed.
    void Submit(Batch batch) {
        std::lock_guard lock(mutex_);
        inbox_.Merge(std::move(batch));
        inboxSeq_ = ++submitted_;
        wake_.notify_all();
    }

    // Waits until everything submitted so far is committed, or the deadline.
    bool WaitCommitted(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = submitted_;
        return done_.wait_until(lock, deadline, [&] { return committed_ >= target || stopped_; }) &&
               committed_ >= target;
    }

    bool HasUncommitted() const {
        std::lock_guard lock(mutex_);
        return committed_ < submitted_;
    }
    // Hand-overs so far, and how many of them are committed.
    std::uint64_t Submitted() const {
        std::lock_guard lock(mutex_);
        return submitted_;
    }
    std::uint64_t Committed() const {
        std::lock_guard lock(mutex_);
        return committed_;
    }
    bool Failing() const { return failing_.load(); }

    // What the store held when the thread could read it at last (a store locked at open); once.
    bool TakeLoaded(Map& out) {
        std::lock_guard lock(mutex_);
        if (!hasLoaded_) return false;
        hasLoaded_ = false;
        out = std::move(loaded_);
        loaded_.clear();
        return true;
    }

    std::vector<Line> TakeLines() {
        std::lock_guard lock(mutex_);
        std::vector<Line> out;
        out.swap(lines_);
        return out;
    }
    bool HasLines() const {
        std::lock_guard lock(mutex_);
        return !lines_.empty();
    }

    // Keeps trying until the deadline, then stops the thread; tells what could not be saved.
    CloseReport Close(Clock::time_point deadline) {
        {
            std::lock_guard lock(mutex_);
            deadlineNs_.store(deadline.time_since_epoch().count());
            closing_.store(true);
            wake_.notify_all();
        }
        thread_.join();
        CloseReport report;
        std::lock_guard lock(mutex_);
        Batch left = std::move(unsaved_);
        left.Merge(std::move(inbox_));
        report.unsavedDeleteAll = left.deleteAll;
        for (const auto& [key, value] : left.changes) report.unsavedKeys.push_back(key);
        report.failure = lastFailure_;
        return report;
    }

private:
    static int Busy(void* self, int) {
        auto* w = static_cast<Writer*>(self);
        const auto now = Clock::now();
        Clock::time_point until = w->attemptStart_ + kAttemptWait;
        if (w->closing_.load()) until = w->Deadline();
        if (now >= until) return 0;
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(5), until - now));
        return 1;
    }

    void Say(LogType type, std::string text) { lines_.push_back({type, std::move(text)}); }

    // The store was locked by another program at open: read it here once it is free (the run's
    // changes wait meanwhile), then hand what it holds to the main thread, which merges it. A
    // file that turns out damaged or of another schema is dealt with as at open. False when the
    // store closed before it could be read, or could not be recovered.
    bool ReadWhenFree() {
        auto wait = kFirstRetry;
        for (;;) {
            attemptStart_ = Clock::now();
            std::vector<Line> said;
            Reporter say = [&](LogType type, std::string text) { said.push_back({type, std::move(text)}); };
            Map values;
            std::string problem;
            int code = SQLITE_OK;
            bool rebuild = false;
            bool read = false;
            bool gaveUp = false;
            if (OpenConnection(path_, db_, problem)) {
                sqlite3_busy_handler(db_, &Writer::Busy, this);
                read = ReadStore(db_, path_, values, problem, code, rebuild, say);
                if (!read) {
                    sqlite3_close_v2(db_);
                    db_ = nullptr;
                }
                if (!read && (code == SQLITE_OK || IsFileFault(code))) {
                    std::filesystem::path keptAs;
                    std::string why;
                    if (rebuild) {
                        db_ = RebuildBeside(path_, values, keptAs, why);
                    } else {
                        values.clear();
                        if (MoveStoreAside(path_, keptAs, why) && OpenConnection(path_, db_, why) && !CreateSchema(db_, why)) {
                            sqlite3_close_v2(db_);
                            db_ = nullptr;
                        }
                    }
                    if (db_) {
                        sqlite3_busy_handler(db_, &Writer::Busy, this);
                        say(LogType::Error, "SettingsStore: the settings store " + path_.string() + " " +
                                                (rebuild ? "cannot be used as it is (" : "is unreadable (") + problem +
                                                "); moved it aside to " + keptAs.string() + " and started a fresh store" +
                                                (rebuild ? " with the " + std::to_string(values.size()) + " values it could read" : ""));
                        read = true;
                    } else {
                        say(LogType::Error, "SettingsStore: the settings store " + path_.string() + " cannot be used (" +
                                                problem + ") and could not be replaced: " + why +
                                                "; this run's changes are not saved");
                        gaveUp = true;
                    }
                }
            }
            std::unique_lock lock(mutex_);
            for (auto& line : said) lines_.push_back(std::move(line));
            if (read) {
                image_ = values;
                Say(LogType::Info, "SettingsStore: read the settings store " + path_.string() + " (" +
                                       std::to_string(values.size()) + " values) now that it is free");
                loaded_ = std::move(values);
                hasLoaded_ = true;
                if (inbox_.empty()) failing_.store(false);
                return true;
            }
            if (gaveUp || (closing_.load() && Clock::now() >= Deadline())) return false;
            if (closing_.load()) {
                wake_.wait_for(lock, std::chrono::milliseconds(20));
            } else {
                wake_.wait_for(lock, wait, [&] { return closing_.load(); });
            }
            wait = std::min(wait * 2, kLongestRetry);
        }
    }

    void Run() {
        if (readFirst_ && !ReadWhenFree()) {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            done_.notify_all();
            return;
        }
        auto retryAfter = kFirstRetry;
        Clock::time_point retryAt{};
        for (;;) {
            std::unique_lock lock(mutex_);
            if (unsaved_.empty()) {
                wake_.wait(lock, [&] { return !inbox_.empty() || closing_.load(); });
            } else if (!closing_.load()) {
                // Back off after a failure; a close cuts the wait short.
                wake_.wait_until(lock, retryAt, [&] { return closing_.load(); });
            } else {
                wake_.wait_until(lock, std::min(retryAt, Deadline()));
            }
            if (!inbox_.empty()) {
                unsaved_.Merge(std::move(inbox_));
                inbox_ = Batch{};
                unsavedSeq_ = inboxSeq_;
            }
            const bool closing = closing_.load();
            if (unsaved_.empty()) {
                if (closing) break;
                continue;
            }
            if (closing && Clock::now() >= Deadline()) break;
            Batch attempt = unsaved_;
            lock.unlock();

            std::string failure;
            int code = SQLITE_OK;
            std::string recovered;
            attemptStart_ = Clock::now();
            bool ok;
            if (freshPending_) {
                ok = WriteFresh(attempt, failure, recovered);
            } else {
                if (db_ == nullptr && OpenConnection(path_, db_, failure)) sqlite3_busy_handler(db_, &Writer::Busy, this);
                ok = db_ != nullptr && Commit(db_, attempt, failure, code);
                if (!ok && IsDamage(code) && recoveries_ < kMaxRecoveries) {
                    ++recoveries_;
                    ok = Recover(attempt, failure, recovered);
                }
            }

            lock.lock();
            if (!recovered.empty()) Say(LogType::Error, recovered);
            if (ok) {
                attempt.ApplyTo(image_);
                // Changes submitted during the attempt stay in the inbox for the next one.
                unsaved_ = Batch{};
                committed_ = unsavedSeq_;
                if (failing_.load()) Say(LogType::Info, "SettingsStore: saved the waiting changes to " + path_.string());
                failing_.store(false);
                lastFailure_.clear();
                retryAfter = kFirstRetry;
            } else {
                const size_t count = attempt.changes.size() + (attempt.deleteAll ? 1 : 0);
                if (!failing_.load() || failure != lastFailure_) {
                    if (IsBusy(code)) {
                        Say(LogType::Warning, "SettingsStore: the settings store " + path_.string() +
                                                  " is locked by another program (" + failure + "); " +
                                                  std::to_string(count) +
                                                  " changes wait and are saved once it is free");
                    } else {
                        Say(LogType::Error, "SettingsStore: could not save the settings store " + path_.string() +
                                                ": " + failure + "; " + std::to_string(count) +
                                                " changes are kept and tried again");
                    }
                }
                failing_.store(true);
                lastFailure_ = failure;
                retryAt = Clock::now() + (closing_.load() ? std::chrono::milliseconds(20) : retryAfter);
                retryAfter = std::min(retryAfter * 2, kLongestRetry);
                // A read-only or full disk does not clear within the close's wait: only another
                // program's lock is worth waiting for.
                if (closing && !IsBusy(code)) {
                    done_.notify_all();
                    break;
                }
            }
            done_.notify_all();
        }
        std::lock_guard lock(mutex_);
        stopped_ = true;
        done_.notify_all();
    }

    Clock::time_point Deadline() const { return Clock::time_point(Clock::duration(deadlineNs_.load())); }

    // The store said it is damaged: move it aside, then start a fresh one with every value of
    // the run (see WriteFresh).
    bool Recover(const Batch& attempt, std::string& failure, std::string& line) {
        damage_ = failure;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        std::string why;
        if (!MoveStoreAside(path_, movedTo_, why)) {
            line = "SettingsStore: the settings store " + path_.string() + " is damaged (" + damage_ +
                   ") and could not be moved aside: " + why + "; the changes are kept and tried again";
            if (OpenConnection(path_, db_, why)) sqlite3_busy_handler(db_, &Writer::Busy, this);
            return false;
        }
        freshPending_ = true;
        return WriteFresh(attempt, failure, line);
    }

    // Writes into a fresh store every value of the run: what was read at open, what was
    // committed since, and this attempt. Tried again later when it fails.
    bool WriteFresh(const Batch& attempt, std::string& failure, std::string& line) {
        Batch all;
        all.deleteAll = true;
        Map values = image_;
        attempt.ApplyTo(values);
        for (const auto& [key, value] : values) all.changes.emplace(key, value);
        std::string why;
        int code = SQLITE_OK;
        bool ok = db_ != nullptr || OpenConnection(path_, db_, why);
        if (ok) {
            sqlite3_busy_handler(db_, &Writer::Busy, this);
            ok = CreateSchema(db_, why) && Commit(db_, all, why, code);
        }
        if (!ok) {
            failure = why;
            line = "SettingsStore: the settings store " + path_.string() + " is damaged (" + damage_ +
                   "); moved it aside to " + movedTo_.string() + " but could not start a fresh store: " + why +
                   "; the changes are kept and tried again";
            return false;
        }
        freshPending_ = false;
        line = "SettingsStore: the settings store " + path_.string() + " is damaged (" + damage_ +
               "); moved it aside to " + movedTo_.string() + " and started a fresh store with this run's " +
               std::to_string(values.size()) + " values";
        return true;
    }

    // Thread side (and the constructor, before the thread starts).
    sqlite3* db_;
    const std::filesystem::path path_;
    Map image_;  // what the file holds, as far as this run knows
    Clock::time_point attemptStart_{};
    int recoveries_ = 0;
    bool freshPending_ = false;  // moved aside, the fresh store not written yet
    std::string damage_;
    std::filesystem::path movedTo_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Batch inbox_;    // submitted, not yet taken by the thread
    Batch unsaved_;  // taken, not yet committed
    std::uint64_t submitted_ = 0, inboxSeq_ = 0, unsavedSeq_ = 0, committed_ = 0;
    bool stopped_ = false;
    std::string lastFailure_;
    std::vector<Line> lines_;
    std::atomic<bool> closing_{false};
    std::atomic<Clock::rep> deadlineNs_{0};
    std::atomic<bool> failing_{false};
    const bool readFirst_;
    Map loaded_;
    bool hasLoaded_ = false;
    std::thread thread_;
};

}  // namespace storage_detail

// ---------------------------------------------------------------- the store

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) {
    Open(dataDir);
    if (!writer_) ReleaseLock();  // a store in memory only writes nothing
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore& SettingsStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<SettingsStore>();
    return *slot;
}

SettingsStore& SettingsStore::OpenCurrent(const std::filesystem::path& dataDir) {
    auto& slot = CurrentSlot();
    slot.reset();  // saves and closes the old store first: it may be the same file
    slot = std::make_unique<SettingsStore>(dataDir);
    return *slot;
}

void SettingsStore::CloseCurrent() {
    auto& slot = CurrentSlot();
    slot.reset();
    slot = std::make_unique<SettingsStore>();
}

void SettingsStore::Open(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("SettingsStore: cannot create the data directory " + dataDir.string() + ": " + ec.message() +
                   "; settings are kept in memory only for this run");
        return;
    }
    path_ = dataDir / std::string(kFileName);
    IgnoreFileSizeSignal();

    if (!LockDataDir(dataDir)) {
        // Two runs writing one store would each write back what they hold, the last one winning:
        // the second run shows the saved progress but writes nothing.
        ReadOnlyCopy();
        Log::Warning("SettingsStore: another instance of the game is using the data directory " + dataDir.string() +
                     "; this run shows the saved progress but saves nothing");
        path_.clear();
        dataDirHeldElsewhere_ = dataDir;
        return;
    }

    if (std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec)) {
        MoveAsideAndRecreate("not a regular file", false);
        StartWriter();
        return;
    }

    std::string why;
    if (!OpenConnection(path_, db_, why)) {
        Log::Error("SettingsStore: cannot open the settings store " + path_.string() + ": " + why +
                   "; settings are kept in memory only for this run");
        path_.clear();
        return;
    }

    std::string problem;
    int failure = SQLITE_OK;
    bool rebuild = false;
    if (!ReadAll(problem, failure, rebuild)) {
        if (failure != SQLITE_OK && !IsFileFault(failure)) {
            // Locked by another program (or out of memory): the file may come free, so the run is
            // not dropped to memory. The writer thread reads it once it can and the values merge
            // in (Poll); the run's changes wait for it.
            CloseDb();
            values_.clear();
            Log::Warning("SettingsStore: the settings store " + path_.string() + " is locked by another program (" +
                         problem + "); it is read once it is free, and this run's changes wait for it");
            writer_ = std::make_shared<storage_detail::Writer>(nullptr, path_, Map{});
            return;
        }
        MoveAsideAndRecreate(problem, rebuild);
    }
    StartWriter();
}

void SettingsStore::StartWriter() {
    if (db_ == nullptr) return;
    writer_ = std::make_shared<storage_detail::Writer>(db_, path_, values_);
    db_ = nullptr;
}

bool SettingsStore::LockDataDir(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / std::string(kLockFileName);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;  // a folder that takes no lock file takes no store either: the open reports it
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno != EWOULDBLOCK;
    }
    lockFd_ = fd;
    return true;
}

void SettingsStore::ReadOnlyCopy() {
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenBusyMs);
        std::string problem;
        int code = SQLITE_OK;
        bool rebuild = false;
        // Whatever the other instance will do about a damaged file, this one only reads.
        if (!ReadStore(db, path_, values_, problem, code, rebuild, [](LogType, std::string) {})) values_.clear();
    }
    sqlite3_close_v2(db);
}

bool SettingsStore::ReadAll(std::string& problem, int& sqliteCode, bool& rebuild) {
    return ReadStore(db_, path_, values_, problem, sqliteCode, rebuild, [](LogType type, std::string text) {
        Log::Write(type, text);
    });
}

void SettingsStore::MoveAsideAndRecreate(const std::string& problem, bool rebuild) {
    CloseDb();
    const std::string what = rebuild ? "cannot be used as it is (" : "is unreadable (";
    std::filesystem::path target;
    std::string why;
    if (rebuild) {
        db_ = RebuildBeside(path_, values_, target, why);
        if (db_ == nullptr) {
            // The old file stays where it is; the values read from it live on in memory.
            Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem +
                       ") and could not be rebuilt: " + why + "; settings are kept in memory only for this run");
            path_.clear();
            return;
        }
        Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem + "); moved it aside to " +
                   target.string() + " and started a fresh store with the " + std::to_string(values_.size()) +
                   " values it could read");
        return;
    }
    values_.clear();
    if (!MoveStoreAside(path_, target, why)) {
        Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem +
                   ") and could not be moved aside: " + why + "; settings are kept in memory only for this run");
        path_.clear();
        return;
    }
    if (!OpenConnection(path_, db_, why) || !CreateSchema(db_, why)) {
        CloseDb();
        Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem +
                   "); moved it aside to " + target.string() + " but cannot create a fresh settings store: " + why +
                   "; settings are kept in memory only for this run");
        path_.clear();
        return;
    }
    Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem + "); moved it aside to " +
               target.string() + " and started a fresh store");
}

void SettingsStore::CloseDb() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SettingsStore::Close() {
    if (!writer_) {
        ReleaseLock();
        return;
    }
    Save();
    auto report = writer_->Close(Clock::now() + closeWait_);
    Poll();
    writer_.reset();
    ReleaseLock();
    if (!report.empty()) {
        std::string what = report.unsavedKeys.empty() ? std::string("the deletion of every key")
                                                      : std::to_string(report.unsavedKeys.size()) + " changes (" +
                                                            KeyList(report.unsavedKeys) + ")";
        Log::Error("SettingsStore: could not save " + what + " to " + path_.string() + " before closing" +
                   (report.failure.empty() ? std::string() : ": " + report.failure));
    }
}

void SettingsStore::ReleaseLock() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

void SettingsStore::Poll() {
    if (!writer_) return;
    if (Map loaded; writer_->TakeLoaded(loaded)) {
        // What the file held joins what this run has not set or deleted itself.
        if (!clearedThisRun_) {
            for (auto& [key, value] : loaded)
                if (!touched_.count(key)) values_.emplace(key, std::move(value));
        }
    }
    if (writer_->HasLines()) {
        for (auto& line : writer_->TakeLines()) Log::Write(line.type, line.text);
    }
    if (!linesWhenSaved_.empty()) {
        const std::uint64_t committed = writer_->Committed();
        size_t n = 0;
        while (n < linesWhenSaved_.size() && linesWhenSaved_[n].after <= committed) {
            Log::Write(linesWhenSaved_[n].type, linesWhenSaved_[n].text);
            ++n;
        }
        linesWhenSaved_.erase(linesWhenSaved_.begin(), linesWhenSaved_.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void SettingsStore::LogWhenSaved(LogType type, std::string text) {
    Save();
    if (!writer_ || !writer_->HasUncommitted()) {
        Log::Write(type, text);
        return;
    }
    linesWhenSaved_.push_back({writer_->Submitted(), type, std::move(text)});
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_.emplace(key);
    touched_.emplace(key);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, Value{value}); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("SettingsStore.SetFloat: refused NaN for the key \"" + std::string(key) + "\"");
        return;
    }
    Put(key, Value{value});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value{std::string(value)});
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    dirty_.emplace(key);  // also clears a row this run skipped as unreadable
    touched_.emplace(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAll_ = true;
    clearedThisRun_ = true;
}

bool SettingsStore::Save() {
    if (!writer_) {
        dirty_.clear();
        deleteAll_ = false;
        return true;
    }
    Poll();
    if (hasPendingChanges()) {
        Batch batch;
        batch.deleteAll = deleteAll_;
        for (const std::string& key : dirty_) {
            const Value* value = Find(key);
            batch.changes.emplace(key, value ? std::optional<Value>(*value) : std::nullopt);
        }
        dirty_.clear();
        deleteAll_ = false;
        writer_->Submit(std::move(batch));
    }
    return !writer_->Failing();
}

bool SettingsStore::Flush(std::chrono::milliseconds timeout) {
    Save();
    if (!writer_) return true;
    bool committed = writer_->WaitCommitted(Clock::now() + timeout);
    Poll();
    return committed;
}

bool SettingsStore::hasUnsavedChanges() const {
    return hasPendingChanges() || (writer_ && writer_->HasUncommitted());
}

}  // namespace engine
