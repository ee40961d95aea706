// The settings store: its values in memory, its open and close, and the saves it hands to its writer thread.
#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStoreInternal.h"
#include "engine/storage/SettingsStoreWriter.h"

namespace engine {

using storage_detail::Batch;
using storage_detail::Clock;
using storage_detail::CreateSchema;
using storage_detail::IsFileFault;
using storage_detail::kOpenBusyMs;
using storage_detail::MoveStoreAside;
using storage_detail::OpenConnection;
using storage_detail::ReadStore;
using storage_detail::RebuildBeside;

namespace {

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

struct LateReadRules {
    std::mutex mutex;
    std::map<std::string, SettingsStore::LateReadMerge, std::less<>> rules;
};
LateReadRules& Rules() {
    // Never destroyed: the current store closes at exit, after statics made later than it.
    static auto* rules = new LateReadRules;
    return *rules;
}

std::optional<SettingsStore::LateReadMerge> RuleOf(std::string_view key) {
    auto& rules = Rules();
    std::lock_guard lock(rules.mutex);
    auto it = rules.rules.find(key);
    if (it == rules.rules.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<std::string> storage_detail::MergeReadLate(std::string_view key, const std::string& stored,
                                                         const std::string& run) {
    auto rule = RuleOf(key);
    if (!rule) return std::nullopt;
    return rule->merge(stored, run);
}

void SettingsStore::SetLateReadMerge(std::string key, LateReadMerge rule) {
    if (!rule.merge || !rule.merged) throw std::invalid_argument("SettingsStore::SetLateReadMerge: \"" + key + "\" needs both functions");
    auto& rules = Rules();
    std::lock_guard lock(rules.mutex);
    rules.rules.insert_or_assign(std::move(key), std::move(rule));
}
// ---------------------------------------------------------------- the store

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& dataDir, std::chrono::milliseconds openWait) {
    Open(dataDir, openWait);
    if (!writer_) ReleaseLock();  // a store in memory only writes nothing
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore& SettingsStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<SettingsStore>();
    return *slot;
}

SettingsStore& SettingsStore::OpenCurrent(const std::filesystem::path& dataDir, std::chrono::milliseconds openWait) {
    auto& slot = CurrentSlot();
    slot.reset();  // saves and closes the old store first: it may be the same file
    slot = std::make_unique<SettingsStore>(dataDir, openWait);
    return *slot;
}

std::size_t SettingsStore::CloseCurrent() {
    auto& slot = CurrentSlot();
    const std::size_t lost = slot ? slot->Close() : 0;
    slot.reset();
    slot = std::make_unique<SettingsStore>();
    return lost;
}

void SettingsStore::Open(const std::filesystem::path& dataDir, std::chrono::milliseconds openWait) {
    if (dataDir.empty()) return;
    const auto deadline = Clock::now() + openWait;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("SettingsStore: cannot create the data directory " + dataDir.string() + ": " + ec.message() +
                   "; settings are kept in memory only for this run");
        notSavedReason_ = "the data directory cannot be created";
        return;
    }
    path_ = dataDir / std::string(kFileName);
    IgnoreFileSizeSignal();

    std::string heldWhy;
    if (!LockDataDir(dataDir, deadline, heldWhy)) {
        // Two runs writing one store would each write back what they hold, the last one winning:
        // the second run shows the saved progress but writes nothing.
        ReadOnlyCopy();
        Log::Warning("SettingsStore: " + heldWhy + "; this run shows the saved progress but saves nothing");
        path_.clear();
        dataDirHeldElsewhere_ = dataDir;
        notSavedReason_ = heldWhy;
        return;
    }
    const bool existed = std::filesystem::exists(path_, ec) || std::filesystem::is_symlink(path_, ec);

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
        notSavedReason_ = "the settings store cannot be opened";
        return;
    }

    std::string problem;
    int failure = SQLITE_OK;
    bool rebuild = false;
    bool read = ReadAll(problem, failure, rebuild);
    // Another program's lock (an instance of a tool, a backup) is waited for, so that the run
    // reads the store before it writes anything.
    while (!read && storage_detail::IsBusy(failure) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        read = ReadAll(problem, failure, rebuild);
    }
    if (!read) {
        if (const std::string noRoom = storage_detail::NoRoomText(db_, failure); !noRoom.empty()) {
            // Only a file without the table writes at open: nothing to move aside, nothing to read.
            CannotCreate(noRoom, !existed);
            return;
        }
        if (failure != SQLITE_OK && !IsFileFault(failure)) {
            // Locked by another program (or out of memory): the file may come free, so the run is
            // not dropped to memory. The writer thread reads it once it can and the values merge
            // in (Poll); the run's changes wait for it.
            CloseDb();
            values_.clear();
            Log::Warning("SettingsStore: the settings store " + path_.string() + " is locked by another program (" +
                         problem + "); it is read once it is free, and this run's changes wait for it");
            writer_ = std::make_shared<storage_detail::Writer>(nullptr, path_, Map{});
            unread_ = true;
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

bool SettingsStore::LockDataDir(const std::filesystem::path& dataDir, Clock::time_point deadline, std::string& why) {
    const std::filesystem::path file = dataDir / std::string(kLockFileName);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st{};
    if (fd < 0 ? ::lstat(file.c_str(), &st) == 0 : ::fstat(fd, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            // A lock on no file is no lock: two instances would both write.
            if (fd >= 0) ::close(fd);
            // Every later run finds it again: the line says how to mend it.
            const char* what = S_ISDIR(st.st_mode)    ? "a directory"
                               : S_ISLNK(st.st_mode)  ? "a symbolic link"
                               : S_ISFIFO(st.st_mode) ? "a FIFO"
                                                      : "not a regular file";
            why = "the lock file " + file.string() + " is " + what + ", so the data directory " + dataDir.string() +
                  " cannot be locked against another instance of the game (remove " + file.string() +
                  " and the next run saves again)";
            return false;
        }
    }
    if (fd < 0) return true;  // a folder that takes no lock file takes no store either: the open reports it
    // An instance that is closing holds the lock for a moment longer: wait for it.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || Clock::now() >= deadline) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (!held) return true;
            why = "another instance of the game is using the data directory " + dataDir.string();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    lockFd_ = fd;
    return true;
}

void SettingsStore::CannotCreate(const std::string& problem, bool createdHere) {
    CloseDb();
    if (createdHere) {
        // The empty file this open made, and a journal it may have begun: the folder is left as it was.
        std::error_code ec;
        for (const char* side : {"-journal", "-wal", "-shm"}) {
            std::filesystem::path journal = path_;
            journal += side;
            std::filesystem::remove(journal, ec);
        }
        if (std::filesystem::file_size(path_, ec) == 0 && !ec) std::filesystem::remove(path_, ec);
    }
    Log::Error("SettingsStore: cannot create the settings store " + path_.string() + ": " + problem +
               "; settings are kept in memory only for this run");
    path_.clear();
    notSavedReason_ = "the settings store cannot be created: " + problem;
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
    storage_detail::Lost lost;
    const bool read = ReadStore(db_, path_, values_, problem, sqliteCode, rebuild,
                                [](LogType type, std::string text) { Log::Write(type, text); }, &lost);
    lostText_ = lost.Text();
    return read;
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
                       ") and could not be rebuilt: " + why + "; settings are kept in memory only for this run" +
                       lostText_);
            path_.clear();
            return;
        }
        Log::Error("SettingsStore: the settings store " + path_.string() + " " + what + problem + "); moved it aside to " +
                   target.string() + " and started a fresh store with the " + std::to_string(values_.size()) +
                   " values it could read" + lostText_);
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

std::size_t SettingsStore::Close() {
    if (closed_) return 0;
    closed_ = true;
    if (!writer_) {
        ReleaseLock();
        // A store that could not be opened on its data directory kept the run's changes in
        // memory only (a run beside another instance saves nothing by design, and says so).
        const std::size_t lost = touched_.size() + (clearedThisRun_ ? 1 : 0);
        if (notSavedReason_.empty() || !dataDirHeldElsewhere_.empty() || lost == 0) return 0;
        std::vector<std::string> keys(touched_.begin(), touched_.end());
        Log::Error("SettingsStore: could not save " + std::to_string(lost) + " changes (" +
                   (keys.empty() ? std::string("the deletion of every key") : KeyList(keys)) + ") of this run: " +
                   notSavedReason_);
        return lost;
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
    return report.unsavedKeys.size() + (report.unsavedDeleteAll ? 1 : 0);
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
        // What the file held joins what this run has not set or deleted itself, and replaces
        // what the run only filled in before it could read the file (a default over what looked
        // like an empty store); a value the run changed since is kept. The writer drops the
        // same provisional changes from its commits.
        // A key with a late-read rule (a saved map) keeps the stored and the run's joined; the
        // writer joins the changes it was handed before the read the same way.
        std::vector<std::pair<SettingsStore::LateReadMerge, std::string>> joined;
        if (!clearedThisRun_) {
            for (auto& [key, value] : loaded) {
                const Value* now = touched_.count(key) && !deletedWhileUnread_.count(key) ? Find(key) : nullptr;
                const auto* run = now ? std::get_if<std::string>(now) : nullptr;
                const auto* old = std::get_if<std::string>(&value);
                if (run && old) {
                    if (auto rule = RuleOf(key)) {
                        if (auto merged = rule->merge(*old, *run)) {
                            const bool changedForRun = *merged != *run;
                            if (*merged != *old) {
                                dirty_.emplace(key);
                            } else if (auto it = dirty_.find(key); it != dirty_.end()) {
                                dirty_.erase(it);
                            }
                            values_.insert_or_assign(key, Value(*merged));
                            if (changedForRun) joined.emplace_back(std::move(*rule), std::move(*merged));
                            continue;
                        }
                    }
                }
                if (!touched_.count(key)) {
                    values_.emplace(key, std::move(value));
                } else if (IsProvisional(key)) {
                    values_.insert_or_assign(key, std::move(value));
                    if (auto it = dirty_.find(key); it != dirty_.end()) dirty_.erase(it);
                }
            }
        }
        unread_ = false;
        firstWhileUnread_.clear();
        deletedWhileUnread_.clear();
        for (auto& [rule, text] : joined) rule.merged(text);
    }
    if (writer_->HasLines()) {
        for (auto& line : writer_->TakeLines()) Log::Write(line.type, line.text);
    }
    const std::uint64_t committed = writer_->Committed();
    committedSeen_ = committed;
    if (!linesWhenSaved_.empty()) {
        size_t n = 0;
        while (n < linesWhenSaved_.size() && linesWhenSaved_[n].after <= committed) {
            Log::Write(linesWhenSaved_[n].type, linesWhenSaved_[n].text);
            ++n;
        }
        // A store that cannot be written now (read-only, full disk) would keep the rest waiting for
        // a save that may never come: they are written now, saying why they are not saved, as a
        // store that cannot be opened has them. (Another program's lock is waited for.)
        if (n < linesWhenSaved_.size() && writer_->FailingHard()) {
            const std::string why = " (not saved: the settings store cannot be written: " + writer_->LastFailure() + ")";
            for (; n < linesWhenSaved_.size(); ++n) Log::Write(linesWhenSaved_[n].type, linesWhenSaved_[n].text + why);
        }
        linesWhenSaved_.erase(linesWhenSaved_.begin(), linesWhenSaved_.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void SettingsStore::LogWhenSaved(LogType type, std::string text) {
    // What the polls before this call saw committed decides; the poll inside Save() does not (it
    // sees a hand-over made earlier in this frame committed or not as the writer is quick or slow).
    const std::uint64_t seenBefore = committedSeen_;
    Save();
    if (!writer_ && !notSavedReason_.empty()) {
        // Nothing reaches the disk this run: the line must not read as if it did.
        Log::Write(type, text + " (not saved: " + notSavedReason_ + ")");
        return;
    }
    // At once only when every hand-over was already seen committed by a poll; otherwise at the
    // poll that sees it committed. (Asking the writer whether it is done would race with its
    // thread: the line would come inside this call or at the frame's end as the disk goes, and a
    // scripted run would log its lines in another order from run to run.)
    if (!writer_ || writer_->Submitted() <= seenBefore) {
        Log::Write(type, text);
        return;
    }
    linesWhenSaved_.push_back({writer_->Submitted(), type, std::move(text)});
}

bool SettingsStore::FlushWaitingLines(std::chrono::milliseconds timeout) {
    if (!writer_) {
        Poll();
        return linesWhenSaved_.empty();
    }
    Save();
    if (stopWaitingForSaves_ && !writer_->Failing()) stopWaitingForSaves_ = false;
    if (stopWaitingForSaves_) {
        Poll();
        return linesWhenSaved_.empty();
    }
    if (Flush(timeout)) return linesWhenSaved_.empty();
    StopWaitingIfFailing();
    return linesWhenSaved_.empty();
}

bool SettingsStore::WaitForHandedOver(std::chrono::milliseconds timeout) {
    if (!writer_ || writer_->Submitted() <= committedSeen_) return true;
    if (stopWaitingForSaves_ && !writer_->Failing()) stopWaitingForSaves_ = false;
    if (stopWaitingForSaves_) {
        Poll();
        return false;
    }
    const bool committed = writer_->WaitCommitted(Clock::now() + timeout);
    Poll();
    if (!committed) StopWaitingIfFailing();
    return committed;
}

void SettingsStore::StopWaitingIfFailing() {
    if (!writer_->Failing()) return;
    stopWaitingForSaves_ = true;
    if (!saidStopWaiting_) {
        saidStopWaiting_ = true;
        Log::Warning("SettingsStore: the settings store " + path_.string() + " cannot be saved now (" +
                     writer_->LastFailure() + "); frames no longer wait for its saves" +
                     (writer_->FailingHard() ? std::string()
                                             : std::string(", and the lines waiting for them come once they are saved")));
    }
}

bool SettingsStore::IsProvisional(std::string_view key) const {
    if (deletedWhileUnread_.count(key)) return false;  // a reset of a saved map wins
    auto first = firstWhileUnread_.find(key);
    if (first == firstWhileUnread_.end()) return false;
    const Value* now = Find(key);
    return now ? first->second && *first->second == *now : !first->second;
}

void SettingsStore::NoteChangeWhileUnread(std::string_view key) {
    if (!unread_ || firstWhileUnread_.count(key)) return;
    const Value* now = Find(key);
    firstWhileUnread_.emplace(std::string(key), now ? std::optional<Value>(*now) : std::nullopt);
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_.emplace(key);
    touched_.emplace(key);
    NoteChangeWhileUnread(key);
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
    NoteChangeWhileUnread(key);
    if (unread_ && RuleOf(key)) deletedWhileUnread_.insert(std::string(key));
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
            if (unread_ && !clearedThisRun_ && IsProvisional(key)) batch.provisional.insert(key);
            if (unread_ && !clearedThisRun_ && !deletedWhileUnread_.count(key)) batch.beforeRead.insert(key);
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
