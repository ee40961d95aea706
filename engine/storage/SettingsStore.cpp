#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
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

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) { Open(dataDir); }

SettingsStore::~SettingsStore() {
    Save();
    CloseDb();
}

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

    if (std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec)) {
        MoveAsideAndRecreate("not a regular file");
        return;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(db_, rc);
        CloseDb();
        Log::Error("SettingsStore: cannot open the settings store " + path_.string() + ": " + why +
                   "; settings are kept in memory only for this run");
        path_.clear();
        return;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    std::string problem;
    int failure = SQLITE_OK;
    if (!ReadAll(problem, failure)) {
        if (failure != SQLITE_OK && !IsFileFault(failure)) {
            CloseDb();
            values_.clear();
            Log::Error("SettingsStore: cannot read the settings store " + path_.string() + ": " + problem +
                       "; settings are kept in memory only for this run");
            path_.clear();
            return;
        }
        MoveAsideAndRecreate(problem);
    }
}

bool SettingsStore::ReadAll(std::string& problem, int& sqliteCode) {
    sqliteCode = SQLITE_OK;
    values_.clear();
    {
        Statement check(db_, "PRAGMA quick_check");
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
        return CreateSchema(problem);  // a new, empty file
    }

    {
        Statement columns(db_, "PRAGMA table_info(prefs)");
        if (!columns.ok()) {
            sqliteCode = columns.prepareResult();
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        bool key = false, kind = false, value = false;
        int rc;
        while ((rc = columns.Step()) == SQLITE_ROW) {
            std::string name = columns.ColumnText(1);
            int pk = sqlite3_column_int(columns.get(), 5);
            if (name == "key" && pk == 1) key = true;
            if (name == "kind") kind = true;
            if (name == "value") value = true;
        }
        if (rc != SQLITE_DONE) {
            sqliteCode = rc;
            problem = ErrorText(db_, sqliteCode);
            return false;
        }
        if (!key || !kind || !value) {
            problem = "wrong schema: table prefs needs the columns key (primary key), kind and value";
            return false;
        }
    }

    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (!rows.ok()) {
        sqliteCode = rows.prepareResult();
        problem = ErrorText(db_, sqliteCode);
        return false;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            Log::Error("SettingsStore: " + path_.string() + ": skipped an entry whose key is not text");
            continue;
        }
        std::string key = rows.ColumnText(0);
        std::string kind = rows.ColumnText(1);
        int valueType = sqlite3_column_type(s, 2);
        std::string bad;
        if (kind == "int") {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (valueType != SQLITE_INTEGER) {
                bad = "an int entry without an integer value";
            } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                bad = "an int entry out of range";
            } else {
                values_.insert_or_assign(key, Value{static_cast<int>(v)});
            }
        } else if (kind == "float") {
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) {
                bad = "a float entry without a number value";
            } else {
                values_.insert_or_assign(key, Value{static_cast<float>(sqlite3_column_double(s, 2))});
            }
        } else if (kind == "string") {
            if (valueType != SQLITE_TEXT) {
                bad = "a string entry without a text value";
            } else {
                values_.insert_or_assign(key, Value{rows.ColumnText(2)});
            }
        } else {
            bad = "unknown kind '" + kind + "'";
        }
        if (!bad.empty()) {
            // The row stays in the file untouched; only this run goes without it.
            Log::Error("SettingsStore: " + path_.string() + ": skipped the entry \"" + key + "\": " + bad);
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        sqliteCode = rc;
        problem = ErrorText(db_, sqliteCode);
        return false;
    }
    return true;
}

bool SettingsStore::CreateSchema(std::string& problem) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        problem = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SettingsStore::MoveAsideAndRecreate(const std::string& problem) {
    CloseDb();
    values_.clear();

    std::filesystem::path target = WithSuffix(path_, ".corrupt-" + UtcStamp());
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec); ++n) {
        target = WithSuffix(path_, ".corrupt-" + UtcStamp() + "-" + std::to_string(n));
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::Error("SettingsStore: the settings store " + path_.string() + " is unreadable (" + problem +
                   ") and could not be moved aside: " + ec.message() +
                   "; settings are kept in memory only for this run");
        path_.clear();
        return;
    }
    // A journal left beside the old file belongs to it; beside a new file SQLite would
    // replay it into that file.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path_, side);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, side), ec);
        if (ec) std::filesystem::remove(from, ec);
        if (ec) {
            Log::Error("SettingsStore: the settings store " + path_.string() + " is unreadable (" + problem +
                       "); moved it aside to " + target.string() + " but could not move " + from.string() +
                       ": " + ec.message() + "; settings are kept in memory only for this run");
            path_.clear();
            return;
        }
    }
    Log::Error("SettingsStore: the settings store " + path_.string() + " is unreadable (" + problem +
               "); moved it aside to " + target.string() + " and started a fresh store");

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
    } else {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        CreateSchema(why);
    }
    if (!why.empty()) {
        CloseDb();
        Log::Error("SettingsStore: cannot create a fresh settings store " + path_.string() + ": " + why +
                   "; settings are kept in memory only for this run");
        path_.clear();
    }
}

void SettingsStore::CloseDb() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_.emplace(key);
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
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAll_ = true;
}

bool SettingsStore::Save() {
    if (db_ == nullptr) {
        dirty_.clear();
        deleteAll_ = false;
        return true;
    }
    if (!hasPendingChanges()) return true;

    std::string failure;
    auto fail = [&](const std::string& what) {
        if (failure.empty()) failure = what;
        return false;
    };
    auto run = [&]() -> bool {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            return fail(text);
        }
        if (deleteAll_) {
            Statement clear(db_, "DELETE FROM prefs");
            if (!clear.ok()) return fail(ErrorText(db_, clear.prepareResult()));
            if (clear.Step() != SQLITE_DONE) return fail(ErrorText(db_, sqlite3_errcode(db_)));
        }
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.ok()) return fail(ErrorText(db_, upsert.prepareResult()));
        if (!remove.ok()) return fail(ErrorText(db_, remove.prepareResult()));
        for (const std::string& key : dirty_) {
            const Value* value = Find(key);
            Statement& stmt = value ? upsert : remove;
            stmt.Reset();
            bool bound = stmt.BindText(1, key);
            if (value) {
                if (const int* i = std::get_if<int>(value)) {
                    bound = bound && stmt.BindText(2, "int") && sqlite3_bind_int(stmt.get(), 3, *i) == SQLITE_OK;
                } else if (const float* f = std::get_if<float>(value)) {
                    bound = bound && stmt.BindText(2, "float") &&
                            sqlite3_bind_double(stmt.get(), 3, static_cast<double>(*f)) == SQLITE_OK;
                } else {
                    bound = bound && stmt.BindText(2, "string") && stmt.BindText(3, std::get<std::string>(*value));
                }
            }
            if (!bound) return fail(ErrorText(db_, sqlite3_errcode(db_)));
            if (stmt.Step() != SQLITE_DONE) return fail(ErrorText(db_, sqlite3_errcode(db_)));
        }
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            return fail(text);
        }
        return true;
    };

    if (!run()) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("SettingsStore: could not save the settings store " + path_.string() + ": " + failure);
        return false;
    }
    dirty_.clear();
    deleteAll_ = false;
    return true;
}

}  // namespace engine
