#pragma once
// The key-value settings store: ints, floats and strings under string keys.
//
// The whole store is read into memory when it opens. Writes stay in memory until Save()
// (or the store's close), which commits every pending change, deletes included, in one
// SQLite transaction: a process that dies between a set and a save leaves the old value,
// and a process that dies inside a save leaves either all of that save or none of it.
//
// On disk it is <data dir>/settings.db with one table
//   prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// where kind is 'int', 'float' or 'string'. A file that cannot be read as such a store is
// reported and moved aside (settings.db.corrupt-<UTC yyyyMMddTHHmmss>), then a fresh
// store is made. A store opened on no path lives in memory only.
//
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";

    // A store in memory only.
    SettingsStore();
    // Opens (or creates) <dataDir>/settings.db; an empty path gives a store in memory only.
    explicit SettingsStore(const std::filesystem::path& dataDir);
    // Saves pending changes, then closes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game uses. Until OpenCurrent runs it is a store in memory only.
    static SettingsStore& Current();
    // Saves and closes the current store, then opens the one of `dataDir` as current
    // (an empty path gives a store in memory only).
    static SettingsStore& OpenCurrent(const std::filesystem::path& dataDir);
    // Saves and closes the current store; the current store is in memory only afterwards.
    static void CloseCurrent();

    bool HasKey(std::string_view key) const;
    // A key that is absent or holds another kind gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // A NaN cannot be stored (SQLite keeps it as NULL): it is refused with an error line
    // and the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the pending changes in one transaction. False (with an error line) when the
    // commit failed; the changes then stay pending for the next save.
    bool Save();

    // The store file; empty for a store in memory only.
    const std::filesystem::path& path() const { return path_; }
    bool inMemoryOnly() const { return db_ == nullptr; }
    bool hasPendingChanges() const { return deleteAll_ || !dirty_.empty(); }

private:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    void Open(const std::filesystem::path& dataDir);
    // False when the file is unreadable; `sqliteCode` is the failing SQLite result, if any.
    bool ReadAll(std::string& problem, int& sqliteCode);
    bool CreateSchema(std::string& problem);
    void MoveAsideAndRecreate(const std::string& problem);
    void CloseDb();
    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Map values_;
    // Keys changed since the last save; the value is in values_ unless it was deleted.
    std::set<std::string, std::less<>> dirty_;
    bool deleteAll_ = false;
};

}  // namespace engine
