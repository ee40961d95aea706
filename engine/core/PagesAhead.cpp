#include "engine/core/PagesAhead.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace engine::pages {
namespace {

class Taker {
public:
    ~Taker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Ask(void* begin, std::size_t bytes) {
        if (!begin || bytes == 0) return;
        {
            std::lock_guard lock(mutex_);
            if (unable_ || stop_) return;
            if (count_ == queue_.size()) return;  // the writes take them
            queue_[(first_ + count_) % queue_.size()] = Range{static_cast<char*>(begin), bytes};
            ++count_;
            ++asked_;
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Loop(); });
                // The pages are worth taking only on a core the frame leaves idle: never before
                // its threads.
                Prioritise(false);
            }
        }
        wake_.notify_all();
    }

    // A waiter wants the pages now: the thread runs at the normal priority meanwhile (on a busy
    // machine an idle thread may wait seconds for a core).
    void Wait() {
        std::unique_lock lock(mutex_);
        if (taken_ == asked_ || stop_) return;
        Prioritise(true);
        done_.wait(lock, [&] { return taken_ == asked_ || stop_; });
        Prioritise(false);
    }

    std::size_t Taken() {
        std::lock_guard lock(mutex_);
        return taken_;
    }

    std::size_t Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    // Under the lock, with the thread made.
    void Prioritise(bool now) {
        sched_param none{};
        pthread_setschedparam(thread_.native_handle(), now ? SCHED_OTHER : SCHED_IDLE, &none);
    }

    struct Range {
        char* begin = nullptr;
        std::size_t bytes = 0;
    };

    void Loop() {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || count_ > 0; });
            if (stop_) return;
            const Range range = queue_[first_];
            first_ = (first_ + 1) % queue_.size();
            --count_;
            lock.unlock();
            // Whole pages: the first and last may hold other memory of the same mapping, which
            // taking them leaves as it is.
            const auto from = reinterpret_cast<std::uintptr_t>(range.begin) / page * page;
            const auto to = (reinterpret_cast<std::uintptr_t>(range.begin) + range.bytes + page - 1) / page * page;
            const bool failed = madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0;
            const int error = errno;
            lock.lock();
            if (failed && (error == EINVAL || error == ENOSYS) && !unable_) {
                unable_ = true;
                lock.unlock();
                Log::Warning(std::string("Pages cannot be taken ahead of their first writes here (madvise: ") + std::strerror(error) +
                             "): the writes take them as they come");
                lock.lock();
            }
            ++taken_;
            if (unable_) {
                taken_ += count_;
                count_ = 0;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::array<Range, 16> queue_{};
    std::size_t first_ = 0, count_ = 0, asked_ = 0, taken_ = 0;
    bool stop_ = false, unable_ = false;
    std::thread thread_;
};

Taker& TheTaker() {
    static Taker taker;
    return taker;
}

}  // namespace

void TakeAhead(void* begin, std::size_t bytes) { TheTaker().Ask(begin, bytes); }

void WaitTaken() { TheTaker().Wait(); }

std::size_t RangesTaken() { return TheTaker().Taken(); }

std::size_t RangesAsked() { return TheTaker().Asked(); }

}  // namespace engine::pages
