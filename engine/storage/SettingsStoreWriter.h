#pragma once
// The settings store's writer thread: it owns the connection once the store is open and commits what the store hands it.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/SettingsStoreInternal.h"

namespace engine {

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

    // Waits until everything submitted so far is committed, or the deadline; a commit of it that
    // fails for a reason other than another program's lock ends the wait too (a read-only or full
    // disk does not clear while a frame waits).
    bool WaitCommitted(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = submitted_;
        return done_.wait_until(lock, deadline, [&] {
                   return committed_ >= target || stopped_ || (failingHard_.load() && failedSeq_ >= target);
               }) &&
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
    // Failing for a reason that waiting does not mend soon: the file or its folder cannot be
    // written (read-only, full disk), or it cannot be opened; not another program's lock.
    bool FailingHard() const { return failingHard_.load(); }
    std::string LastFailure() const {
        std::lock_guard lock(mutex_);
        return lastFailure_.empty() ? std::string("not read yet: locked by another program") : lastFailure_;
    }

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
            std::string lastFailure;
            Reporter say = [&](LogType type, std::string text) { said.push_back({type, std::move(text)}); };
            Map values;
            std::string problem;
            int code = SQLITE_OK;
            bool rebuild = false;
            bool read = false;
            bool gaveUp = false;
            Lost lost;
            if (OpenConnection(path_, db_, problem)) {
                sqlite3_busy_handler(db_, &Writer::Busy, this);
                read = ReadStore(db_, path_, values, problem, code, rebuild, say, &lost);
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
                                                (rebuild ? " with the " + std::to_string(values.size()) + " values it could read" : "") +
                                                lost.Text());
                        read = true;
                    } else {
                        say(LogType::Error, "SettingsStore: the settings store " + path_.string() + " cannot be used (" +
                                                problem + ") and could not be replaced: " + why +
                                                "; this run's changes are not saved");
                        gaveUp = true;
                        lastFailure = "it cannot be used (" + problem + ") and could not be replaced: " + why;
                    }
                }
            }
            std::unique_lock lock(mutex_);
            for (auto& line : said) lines_.push_back(std::move(line));
            if (gaveUp) {
                lastFailure_ = lastFailure;
                failingHard_.store(true);
            }
            if (read) {
                image_ = values;
                readLate_ = true;
                Say(LogType::Info, "SettingsStore: read the settings store " + path_.string() + " (" +
                                       std::to_string(values.size()) + " values) now that it is free");
                loadedKeys_ = values;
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
            // What the run filled in before it could read a store locked at open never
            // overwrites what the store held (the main thread takes the stored value too).
            // A saved map both added to is committed joined (SetLateReadMerge).
            if (readLate_ && !unsaved_.provisional.empty()) unsaved_.DropProvisional(loadedKeys_);
            if (readLate_ && !unsaved_.beforeRead.empty()) unsaved_.JoinReadLate(loadedKeys_);
            const bool closing = closing_.load();
            if (unsaved_.empty()) {
                if (committed_ < unsavedSeq_) {
                    committed_ = unsavedSeq_;
                    done_.notify_all();
                }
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
                failingHard_.store(false);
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
                failingHard_.store(!IsBusy(code));
                if (!IsBusy(code)) failedSeq_ = unsavedSeq_;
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
    std::atomic<bool> failingHard_{false};
    std::uint64_t failedSeq_ = 0;  // the hand-overs the last failed commit held
    const bool readFirst_;
    Map loaded_;
    bool hasLoaded_ = false;
    bool readLate_ = false;  // thread side: the store was read once free
    Map loadedKeys_;         // thread side: what it held then
    std::thread thread_;
};

}  // namespace storage_detail

}  // namespace engine
