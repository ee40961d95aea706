#pragma once
// The settings store's file over SQLite, shared by the store and its writer thread: open, read, commit, rebuild, move aside.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace engine::storage_detail {

using Clock = std::chrono::steady_clock;
using Value = SettingsStore::Value;
using Map = SettingsStore::Map;

// The busy wait of the read at open on the main thread; a store still locked after it is read
// by the writer thread once it is free.
constexpr int kOpenBusyMs = 200;

// Where the writer thread or the open leaves the lines it has to say.
using Reporter = std::function<void(LogType, std::string)>;

bool IsFileFault(int rc);
bool IsDamage(int rc);
bool IsBusy(int rc);

bool OpenConnection(const std::filesystem::path& path, sqlite3*& db, std::string& why);
// False with the failure text; `code`, when given, gets the SQLite result.
bool CreateSchema(sqlite3* db, std::string& problem, int* code = nullptr);
// The words for a write that failed for want of room: "disk full", or the file-size limit.
// Empty for any other failure.
std::string NoRoomText(sqlite3* db, int rc);
bool MoveStoreAside(const std::filesystem::path& path, std::filesystem::path& target, std::string& why);
// What a read of a damaged store could not keep.
struct Lost {
    // The keys of the rows that do not read whole (their key read, or the key index names them).
    std::vector<std::string> keys;
    // Rows were stepped over that the key index could not name (it is damaged too).
    bool unnamed = false;
    bool empty() const { return keys.empty() && !unnamed; }
    // "; lost ..." naming them, for the line that reports the store; empty when nothing is lost.
    std::string Text() const;
};

// `lost`, when given, gets what a damaged store's read could not keep (a store to rebuild).
bool ReadStore(sqlite3* db_, const std::filesystem::path& path_, Map& values_, std::string& problem,
               int& sqliteCode, bool& rebuild, const Reporter& say, Lost* lost = nullptr);

// The value to keep for `key` (a rule of SettingsStore::SetLateReadMerge) when a store locked at
// open held `stored` and the run gave the key `run` before the store could be read; nothing
// without a rule, or when the rule cannot join them. Any thread.
std::optional<std::string> MergeReadLate(std::string_view key, const std::string& stored, const std::string& run);

// A set of changes for one commit: deleted keys have no value.
struct Batch {
    bool deleteAll = false;
    std::map<std::string, std::optional<Value>, std::less<>> changes;
    // Changes made before a store locked at open could be read, each still holding the first
    // value the run gave its key then (a default filled in over what looked like an empty store):
    // the value the file holds wins over them.
    std::set<std::string, std::less<>> provisional;
    // Every change made before a store locked at open could be read: a key with a late-read
    // rule is committed joined with what the file held.
    std::set<std::string, std::less<>> beforeRead;

    bool empty() const { return !deleteAll && changes.empty(); }
    // Applies `later` on top, as if both were committed one after the other.
    void Merge(Batch&& later) {
        if (later.deleteAll) {
            deleteAll = true;
            changes = std::move(later.changes);
            provisional = std::move(later.provisional);
            beforeRead = std::move(later.beforeRead);
            return;
        }
        auto mark = [](std::set<std::string, std::less<>>& marks, bool marked, const std::string& key) {
            if (marked) {
                marks.insert(key);
            } else if (auto it = marks.find(key); it != marks.end()) {
                marks.erase(it);
            }
        };
        for (auto& [key, value] : later.changes) {
            mark(provisional, later.provisional.count(key) != 0, key);
            mark(beforeRead, later.beforeRead.count(key) != 0, key);
            changes.insert_or_assign(key, std::move(value));
        }
    }
    // Drops the provisional changes of keys the file held when it was read.
    void DropProvisional(const Map& file) {
        for (auto it = provisional.begin(); it != provisional.end();) {
            if (file.count(*it)) {
                if (auto change = changes.find(*it); change != changes.end()) changes.erase(change);
                it = provisional.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joins each change made before the read with the file's value of its key, where the key
    // has a late-read rule; once: the changes are the run's own afterwards.
    void JoinReadLate(const Map& file) {
        for (const std::string& key : beforeRead) {
            auto change = changes.find(key);
            auto stored = file.find(key);
            if (change == changes.end() || !change->second || stored == file.end()) continue;
            const auto* run = std::get_if<std::string>(&*change->second);
            const auto* old = std::get_if<std::string>(&stored->second);
            if (!run || !old) continue;
            if (auto joined = MergeReadLate(key, *old, *run)) change->second = Value(std::move(*joined));
        }
        beforeRead.clear();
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

bool Commit(sqlite3* db, const Batch& batch, std::string& failure, int& code);
sqlite3* RebuildBeside(const std::filesystem::path& path, const Map& values, std::filesystem::path& keptAs,
                       std::string& why);

}  // namespace engine::storage_detail
