// The settings store's file over SQLite: opening, reading and checking it, committing a batch, rebuilding it, moving it aside.
#include "engine/storage/SettingsStoreInternal.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::storage_detail {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";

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

}  // namespace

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

namespace {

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

}  // namespace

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

bool CreateSchema(sqlite3* db, std::string& problem, int* code) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, &message);
    if (code) *code = rc;
    if (rc != SQLITE_OK) {
        problem = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string NoRoomText(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_FULL) return "disk full";
    if (rc != SQLITE_IOERR_WRITE) return {};
    // A write past the file-size limit fails with EFBIG (SIGXFSZ is ignored), which SQLite reports
    // as a write error.
    rlimit limit{};
    const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (error == ENOSPC) return "disk full";
    if (error == EFBIG || (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)) {
        return "disk full (the file-size limit is reached)";
    }
    return {};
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

namespace {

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

// The row (key, kind, value) the statement stands on, into `values` when it reads as a value.
void TakeRow(const Statement& rows, const std::filesystem::path& path, bool lenient, Map& values, const Reporter& say) {
    int keyType = sqlite3_column_type(rows.get(), 0);
    if (keyType != SQLITE_TEXT && !(lenient && keyType != SQLITE_NULL)) {
        say(LogType::Error, "SettingsStore: " + path.string() + ": skipped an entry whose key is not text");
        return;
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
    while ((rc = rows.Step()) == SQLITE_ROW) TakeRow(rows, path, lenient, values, say);
    if (rc != SQLITE_DONE) {
        code = rc;
        problem = ErrorText(db, code);
        return false;
    }
    return true;
}

// The keys of prefs by rowid, as far as its key index reads (from both ends, so that one damaged
// page of it hides only its own keys); false when the index did not read whole.
bool IndexedKeys(sqlite3* db, std::map<sqlite3_int64, std::string>& keys) {
    std::string index;
    {
        Statement pk(db, "SELECT name FROM pragma_index_list('prefs') WHERE origin = 'pk'");
        if (!pk.ok() || pk.Step() != SQLITE_ROW) return false;
        index = pk.ColumnText(0);
    }
    std::string quoted = "\"";
    for (char c : index) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    {
        const std::string sql = "SELECT rowid, key FROM prefs INDEXED BY " + quoted + " ORDER BY key";
        Statement scan(db, sql.c_str());
        if (!scan.ok()) return false;
        int rc;
        while ((rc = scan.Step()) == SQLITE_ROW) keys.emplace(sqlite3_column_int64(scan.get(), 0), scan.ColumnText(1));
        if (rc == SQLITE_DONE) return true;
    }
    // Stopped by damage: the rest from the other end, up to what the first scan read.
    const std::string sql = "SELECT rowid, key FROM prefs INDEXED BY " + quoted + " ORDER BY key DESC";
    Statement scan(db, sql.c_str());
    if (!scan.ok()) return false;
    while (scan.Step() == SQLITE_ROW) {
        if (!keys.emplace(sqlite3_column_int64(scan.get(), 0), scan.ColumnText(1)).second) break;
    }
    return false;
}

// A rowid `step` past `from`, no further than the largest.
sqlite3_int64 RowidPast(sqlite3_int64 from, std::uint64_t step) {
    const std::uint64_t room = static_cast<std::uint64_t>(std::numeric_limits<sqlite3_int64>::max()) -
                               static_cast<std::uint64_t>(from);
    if (step >= room) return std::numeric_limits<sqlite3_int64>::max();
    return static_cast<sqlite3_int64>(static_cast<std::uint64_t>(from) + step);
}

// Reads prefs row by row in rowid order, keeping every row that reads whole: a row whose value
// does not read (a damaged overflow page) is named and passed, and a stretch of rowids that does
// not read at all (a damaged table page) is stepped over to the first rowid past it that reads
// again. The keys of what is passed go to `lost`, from the row itself or from the key index.
// False on a failure that is no damage (a lock), with `code` and `problem`.
bool SalvageRows(sqlite3* db, const std::filesystem::path& path, bool lenient, Map& values, Lost& lost,
                 std::string& problem, int& code, const Reporter& say) {
    constexpr sqlite3_int64 kLast = std::numeric_limits<sqlite3_int64>::max();
    Statement rows(db, "SELECT key, kind, value, rowid FROM prefs WHERE rowid >= ?1 ORDER BY rowid");
    // A table of another schema without rowids is read by one scan, as far as it goes.
    if (!rows.ok()) return ReadRows(db, path, lenient, values, problem, code, say);
    Statement first(db, "SELECT rowid FROM prefs WHERE rowid >= ?1 ORDER BY rowid LIMIT 1");
    Statement keyOf(db, "SELECT key FROM prefs WHERE rowid = ?1");
    for (Statement* statement : {&rows, &first, &keyOf}) {
        if (!statement->ok()) {
            code = statement->prepareResult();
            problem = ErrorText(db, code);
            return false;
        }
    }
    auto failed = [&](int rc) {
        code = rc;
        problem = ErrorText(db, rc);
        return false;
    };
    // Whether a seek to `at` reads (SQLITE_ROW or SQLITE_DONE); the first rowid there, if any.
    auto seek = [&](sqlite3_int64 at, sqlite3_int64& found) {
        first.Reset();
        sqlite3_bind_int64(first.get(), 1, at);
        const int rc = first.Step();
        if (rc == SQLITE_ROW) found = sqlite3_column_int64(first.get(), 0);
        return rc;
    };
    std::vector<sqlite3_int64> passedRows;
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> passedStretches;  // [from, to]
    sqlite3_int64 next = std::numeric_limits<sqlite3_int64>::min();
    for (;;) {
        rows.Reset();
        sqlite3_bind_int64(rows.get(), 1, next);
        int rc;
        bool atEnd = false;
        while ((rc = rows.Step()) == SQLITE_ROW) {
            const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 3);
            TakeRow(rows, path, lenient, values, say);
            if (rowid == kLast) {
                atEnd = true;
                break;
            }
            next = rowid + 1;
        }
        if (atEnd || rc == SQLITE_DONE) break;
        if (!IsDamage(rc)) return failed(rc);
        // The first row from `next` on does not read. Its cell may (a damaged overflow page holds
        // the rest of it): then it alone is passed.
        sqlite3_int64 found = 0;
        rc = seek(next, found);
        if (rc == SQLITE_ROW) {
            keyOf.Reset();
            sqlite3_bind_int64(keyOf.get(), 1, found);
            if (keyOf.Step() == SQLITE_ROW && sqlite3_column_type(keyOf.get(), 0) != SQLITE_NULL) {
                lost.keys.push_back(keyOf.ColumnText(0));
            } else {
                passedRows.push_back(found);  // named by the key index, if it can
            }
            if (found == kLast) break;
            next = found + 1;
            continue;
        }
        if (rc == SQLITE_DONE) break;
        if (!IsDamage(rc)) return failed(rc);
        // The page of `next` does not read: find the first rowid past it whose seek reads, by
        // strides that double, then by halves between the last that failed and the first that read.
        sqlite3_int64 bad = next, good = 0;
        bool readsAgain = false;
        for (std::uint64_t stride = 1; bad != kLast; stride = stride > (1ull << 62) ? stride : stride * 2) {
            const sqlite3_int64 at = RowidPast(bad, stride);
            rc = seek(at, found);
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
                good = at;
                readsAgain = true;
                break;
            }
            if (!IsDamage(rc)) return failed(rc);
            bad = at;
        }
        if (!readsAgain) {
            passedStretches.emplace_back(next, kLast);
            break;
        }
        while (static_cast<std::uint64_t>(good) - static_cast<std::uint64_t>(bad) > 1) {
            const sqlite3_int64 middle = RowidPast(bad, (static_cast<std::uint64_t>(good) - static_cast<std::uint64_t>(bad)) / 2);
            rc = seek(middle, found);
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
                good = middle;
            } else if (IsDamage(rc)) {
                bad = middle;
            } else {
                return failed(rc);
            }
        }
        passedStretches.emplace_back(next, good - 1);
        next = good;
    }
    if (passedRows.empty() && passedStretches.empty()) return true;
    // What was passed, named by the key index as far as it reads.
    std::map<sqlite3_int64, std::string> indexed;
    const bool indexWhole = IndexedKeys(db, indexed);
    for (sqlite3_int64 rowid : passedRows) {
        auto it = indexed.find(rowid);
        if (it != indexed.end()) lost.keys.push_back(it->second);
        else lost.unnamed = true;
    }
    for (const auto& [from, to] : passedStretches) {
        for (auto it = indexed.lower_bound(from); it != indexed.end() && it->first <= to; ++it) lost.keys.push_back(it->second);
        if (!indexWhole) lost.unnamed = true;
    }
    // A key that a later (or earlier) row of it still gives is not lost.
    std::sort(lost.keys.begin(), lost.keys.end());
    lost.keys.erase(std::unique(lost.keys.begin(), lost.keys.end()), lost.keys.end());
    lost.keys.erase(std::remove_if(lost.keys.begin(), lost.keys.end(), [&](const std::string& key) { return values.count(key) != 0; }),
                    lost.keys.end());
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

}  // namespace

// Reads the whole store into `values`. False when the file cannot be used as it is: `code` is the
// failing SQLite result, if any; `rebuild` tells that the file must be rebuilt and `values` holds
// what could be read from it (another schema, or a damaged index over a readable table).
bool ReadStore(sqlite3* db_, const std::filesystem::path& path_, Map& values_, std::string& problem,
               int& sqliteCode, bool& rebuild, const Reporter& say, Lost* lost) {
    sqliteCode = SQLITE_OK;
    rebuild = false;
    values_.clear();
    Lost dropped;
    Lost& lostRows = lost ? *lost : dropped;
    lostRows = Lost{};
    // What still reads of a damaged table, row by row; false when even that fails for another
    // reason than damage (a lock), when nothing is kept.
    auto salvage = [&]() {
        std::string ignored;
        int ignoredCode = SQLITE_OK;
        if (SalvageRows(db_, path_, true, values_, lostRows, ignored, ignoredCode, say)) return true;
        values_.clear();
        lostRows = Lost{};
        return false;
    };
    {
        // The full check: the quick one does not compare the key index with the table, and a
        // damaged index makes deletes by key miss rows and lets duplicate keys breed.
        // The table itself may still read when the check fails (a scan does not use the index),
        // all of it or all but its damaged pages: keep every row that reads whole, the later row
        // of a duplicated key winning, and rebuild the store from them. True when it could.
        auto rebuildFromScan = [&](Statement& check) {
            check.Reset();
            if (!salvage()) return false;
            rebuild = true;
            return true;
        };
        Statement check(db_, "PRAGMA integrity_check(20)");
        if (!check.ok()) {
            sqliteCode = check.prepareResult();
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        int rc = check.Step();
        if (rc != SQLITE_ROW) {
            problem = ErrorText(db_, rc);
            // The check itself can stop on damage (a lookup in a damaged index) where a plain
            // scan of the table still reads every row.
            if (IsDamage(rc)) {
                problem = "integrity check failed: " + problem;
                if (rebuildFromScan(check)) return false;
            }
            sqliteCode = rc;
            return false;
        }
        std::string verdict = check.ColumnText(0);
        if (verdict != "ok") {
            problem = "integrity check failed: " + verdict;
            rebuildFromScan(check);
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
        return CreateSchema(db_, problem, &sqliteCode);  // a new, empty file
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
        salvage();
        problem = "wrong schema: " + difference;
        rebuild = true;
        return false;
    }
    if (!ReadRows(db_, path_, false, values_, problem, sqliteCode, say)) {
        values_.clear();
        // Damage the check did not see: keep what reads, as for damage it sees.
        if (IsDamage(sqliteCode) && salvage()) rebuild = true;
        return false;
    }
    return true;
}

std::string Lost::Text() const {
    if (empty()) return {};
    constexpr size_t kShown = 20;
    std::string out = "; lost ";
    if (!keys.empty()) {
        out += std::to_string(keys.size()) + (keys.size() == 1 ? " entry" : " entries") + " that cannot be read: ";
        for (size_t i = 0; i < keys.size() && i < kShown; ++i) out += (i ? ", \"" : "\"") + keys[i] + "\"";
        if (keys.size() > kShown) out += " and " + std::to_string(keys.size() - kShown) + " more";
        if (unnamed) out += ", and";
    }
    if (unnamed) out += " entries whose keys cannot be read";
    return out;
}

// ---------------------------------------------------------------- committing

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

namespace {

// Makes the directory entries of a rename last (a store renamed into place must not come back
// as the old one after a power cut).
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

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

}  // namespace engine::storage_detail
