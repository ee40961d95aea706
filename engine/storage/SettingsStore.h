#pragma once
// The key-value settings store: ints, floats and strings under string keys.
//
// The whole store is read into memory when it opens. Writes stay in memory until Save()
// (or the store's close), which hands every pending change, deletes included, to the store's
// writer thread. The writer commits each handed-over set of changes in one SQLite transaction:
// a process that dies between a set and a save leaves the old value, and a process that dies
// inside a commit leaves either all of it or none of it. Saves never wait for the disk, so a
// store locked by another program, or a slow disk, never stalls a frame: the writer keeps the
// changes it could not commit and tries again (sets made meanwhile join them), and the close
// waits a bounded time for it, then reports what could not be saved.
//
// On disk it is <data dir>/settings.db with one table
//   prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// where kind is 'int', 'float' or 'string'. At open the file is checked in full (PRAGMA
// integrity_check, which also compares the key index with the table) and its schema compared in
// full: the columns with their types, constraints and collation, no other indexes, triggers or
// views, not STRICT, not WITHOUT ROWID.
//   - A file that cannot be read as a store is reported and moved aside
//     (settings.db.corrupt-<UTC yyyyMMddTHHmmss>), then a fresh store is made.
//   - A store whose schema differs, or whose key index is damaged over a readable table, is
//     rebuilt with every value that could be read from it beside the old file
//     (settings.db.rebuild), which is renamed into place once the old file is kept under the
//     corrupt name.
//   - A store that passes the check but whose commits report it damaged ("database disk image
//     is malformed") is moved aside at the first such failure; a fresh store is started with
//     every value of the run, and the commit is made there.
// The open reads the store before the run can write anything, waiting a few seconds for another
// program's lock on it; a store still locked then is read by the writer once it is free, and its
// values win over the changes the run made before (the defaults it filled in), except where the
// run changed a value again since its first write.
// A store opened on no path lives in memory only.
//
// The store's own calls are for the main thread only; the writer thread reports back through
// Poll() (the engine calls it every frame), which writes its lines to the log.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;

namespace engine {

namespace storage_detail {
class Writer;
}

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";
    // Held (flock) by the one instance that writes the data directory's store.
    static constexpr std::string_view kLockFileName = "settings.lock";
    // How long a close waits for the writer to commit what is left.
    static constexpr std::chrono::milliseconds kDefaultCloseWait{3000};
    // How long an open waits at most for the data directory's lock (an instance still closing)
    // and for another program's lock on the store, so that the store is read before the run
    // writes anything.
    static constexpr std::chrono::milliseconds kDefaultOpenWait{5000};

    // A store in memory only.
    SettingsStore();
    // Opens (or creates) <dataDir>/settings.db; an empty path gives a store in memory only.
    // Locks held by others are waited for up to `openWait` (see kDefaultOpenWait).
    explicit SettingsStore(const std::filesystem::path& dataDir,
                           std::chrono::milliseconds openWait = kDefaultOpenWait);
    // Saves pending changes, waits up to closeWait() for them to be committed, then closes;
    // what could not be committed is reported as an error naming the keys.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game uses. Until OpenCurrent runs it is a store in memory only.
    static SettingsStore& Current();
    // Saves and closes the current store, then opens the one of `dataDir` as current
    // (an empty path gives a store in memory only).
    static SettingsStore& OpenCurrent(const std::filesystem::path& dataDir,
                                      std::chrono::milliseconds openWait = kDefaultOpenWait);
    // Saves and closes the current store; the current store is in memory only afterwards.
    // Returns how many of the run's changes could not be saved (the close names them in an
    // error): those the writer could not commit in its wait, or, for a store that could not be
    // opened on its data directory (kept in memory only), every key the run set or deleted.
    // Zero when all were saved, for a store in memory only by choice, and for a run beside
    // another instance (which saves nothing by design).
    static std::size_t CloseCurrent();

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

    // Hands the pending changes to the writer, which commits them in the background; returns
    // at once. False while the writer's last commit failed (the changes are kept and tried
    // again; the failure is in the log).
    bool Save();
    // Save(), then waits up to `timeout` for the writer to commit everything handed to it.
    // True when every change is on disk.
    bool Flush(std::chrono::milliseconds timeout);
    // Writes to the log what the writer reported since the last call, and the lines of
    // LogWhenSaved whose changes are on disk now.
    void Poll();
    // Save(), then writes the line to the log once every change made so far is on disk, at the
    // poll that sees it there (at once when a poll saw everything on disk and there is nothing
    // new to write, or for a store in memory only): a line that tells the player something is
    // saved is true when it appears. A line of a store that saves nothing this run (it cannot be
    // opened, another instance holds its folder) comes at once with " (not saved: <why>)", and so
    // does one whose changes fail to commit for a reason waiting does not mend (a read-only file
    // or folder, a full disk), at the poll that sees the failure; one waiting for another
    // program's lock waits for it (the close names the keys it could not save).
    void LogWhenSaved(LogType type, std::string text);
    // Lines of LogWhenSaved still waiting for their changes to reach the disk.
    bool hasLinesWaitingForSave() const { return !linesWhenSaved_.empty(); }
    // Flush(timeout) for the lines waiting for their save (a headless or scripted frame's end),
    // bounded once saves keep failing: after one wait that ran out while the store could not be
    // written, it waits no more until a save succeeds again, and says so once. True when nothing
    // waits.
    bool FlushWaitingLines(std::chrono::milliseconds timeout);
    // Waits up to `timeout` for what was handed to the writer so far to be committed, then polls
    // (changes not handed over yet stay pending): a headless or scripted frame's end, so that
    // whether a later frame's LogWhenSaved line comes at once never depends on the writer
    // thread's speed.
    // Bounded as FlushWaitingLines is once saves keep failing. True when nothing is uncommitted.
    bool WaitForHandedOver(std::chrono::milliseconds timeout);

    // The store file; empty for a store in memory only.
    const std::filesystem::path& path() const { return path_; }
    // The data directory another instance of the game holds, when that made this store read its
    // values and save nothing for the whole run; empty otherwise.
    const std::filesystem::path& dataDirHeldElsewhere() const { return dataDirHeldElsewhere_; }
    // Why a store opened on a data directory saves nothing this run (held elsewhere, the file
    // cannot be created or opened); empty when it saves, or was opened on no data directory.
    const std::string& notSavedReason() const { return notSavedReason_; }
    bool inMemoryOnly() const { return writer_ == nullptr; }
    // Changes made since the last Save().
    bool hasPendingChanges() const { return deleteAll_ || !dirty_.empty(); }
    // Changes not yet on disk: pending ones, and those the writer has not committed yet.
    bool hasUnsavedChanges() const;

    // How a saved value that both the run and a store locked at open may have added to (a map of
    // unlocks, kept whole under one key) is joined once the store is read at last. `merge` gets
    // the stored text and the one the run gave the key before the read, and gives the text to
    // keep, or nothing when it cannot join them (then the stored value wins over a default the
    // run only filled in, and the run's over one it changed). It also runs on the writer thread,
    // over the changes handed to it before the read: it must only compute. `merged` runs in
    // Poll() with the joined text when it differs from the run's, so that whoever keeps a copy
    // of the value takes it up. A key the run deleted before the read (a reset) is not joined.
    struct LateReadMerge {
        std::function<std::optional<std::string>(const std::string& stored, const std::string& run)> merge;
        std::function<void(const std::string& merged)> merged;
    };
    // Sets the rule of `key` for every store (both functions are required).
    static void SetLateReadMerge(std::string key, LateReadMerge rule);

    std::chrono::milliseconds closeWait() const { return closeWait_; }
    void SetCloseWait(std::chrono::milliseconds wait) { closeWait_ = wait; }

    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

private:
    void Open(const std::filesystem::path& dataDir, std::chrono::milliseconds openWait);
    // False when the file cannot be used as it is; `sqliteCode` is the failing SQLite result,
    // if any; `rebuild` tells that the schema differs and values_ holds what could be read.
    bool ReadAll(std::string& problem, int& sqliteCode, bool& rebuild);
    void MoveAsideAndRecreate(const std::string& problem, bool rebuild);
    void StartWriter();
    // Takes the data directory's lock, waiting for it until `deadline`; false with `why` when
    // another instance holds it, or the lock file is no file the lock can be taken on.
    bool LockDataDir(const std::filesystem::path& dataDir, std::chrono::steady_clock::time_point deadline,
                     std::string& why);
    // A fresh data directory where the store file cannot even be created (full disk, file-size
    // limit): reported, the empty file removed, nothing moved aside.
    void CannotCreate(const std::string& problem, bool createdHere);
    void ReleaseLock();
    // Reads the store without writing anything (the second instance on a data directory).
    void ReadOnlyCopy();
    void CloseDb();
    std::size_t Close();  // what CloseCurrent returns; nothing the second time
    void Put(std::string_view key, Value value);
    // Before a store locked at open is read: remembers the key's first value of the run.
    void NoteChangeWhileUnread(std::string_view key);
    bool IsProvisional(std::string_view key) const;
    const Value* Find(std::string_view key) const;

    std::filesystem::path path_;
    std::filesystem::path dataDirHeldElsewhere_;
    // The connection while the store opens; the writer owns it afterwards.
    sqlite3* db_ = nullptr;
    std::shared_ptr<storage_detail::Writer> writer_;
    Map values_;
    // Keys changed since the last save; the value is in values_ unless it was deleted.
    std::set<std::string, std::less<>> dirty_;
    bool deleteAll_ = false;
    // Keys set or deleted in this run, and whether it deleted everything: values of a store read
    // late (locked at open) do not overwrite them.
    std::set<std::string, std::less<>> touched_;
    bool clearedThisRun_ = false;
    // While a store locked at open is unread: the first value this run gave each key (none for a
    // delete). A change still holding it is provisional: the file's value wins over it.
    bool unread_ = false;
    std::map<std::string, std::optional<Value>, std::less<>> firstWhileUnread_;
    // Keys deleted while it is unread: a reset by the player, never joined with the file.
    std::set<std::string, std::less<>> deletedWhileUnread_;
    std::string notSavedReason_;
    bool closed_ = false;
    // A headless frame's wait for a save ran out while saves fail: frames wait no more until one
    // succeeds.
    bool stopWaitingForSaves_ = false;
    bool saidStopWaiting_ = false;
    // After a wait that ran out: stop waiting while the writer fails, and say so once.
    void StopWaitingIfFailing();
    struct LineWhenSaved {
        std::uint64_t after;  // written once this many hand-overs are committed
        LogType type;
        std::string text;
    };
    std::vector<LineWhenSaved> linesWhenSaved_;
    // The writer's commits as the last poll saw them (the lines when saved go by this, so when a
    // line comes does not depend on the writer thread's pace).
    std::uint64_t committedSeen_ = 0;
    int lockFd_ = -1;  // the data directory's lock, held while the store is open
    std::chrono::milliseconds closeWait_ = kDefaultCloseWait;
    // What the read of a damaged store at open could not keep, for the line that reports it.
    std::string lostText_;
};

}  // namespace engine
