#include "engine/core/Parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::parallel {
namespace {

// Worked out once: asking for the cores reads a system file each time, and WorkerCount is asked
// for every picture a frame draws.
int DefaultWorkers() {
    static const int workers = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores > 1 ? static_cast<int>(std::min(cores - 1, 7u)) : 0;
    }();
    return workers;
}

// A woken worker costs its wake-up, its sleep afterwards and its first touch of data another core
// holds (some tens of microseconds of CPU time) for what it takes over: a helper is worth waking
// for every this much work still to do. A helper draws the same rows dearer than the caller, whose
// cache holds them (by about three quarters, and a woken thread starts tens of microseconds late):
// a job with less than kWorkForFirstHelperUs of work left gains little wall time from one, for
// half as much CPU time again, and stays the caller's.
constexpr double kWorkPerHelperUs = 150.0;
constexpr double kWorkForFirstHelperUs = 400.0;

// How many helpers `leftUs` microseconds of chunks still to take are worth.
int WantedHelpers(double leftUs) {
    if (!(leftUs >= kWorkForFirstHelperUs)) return 0;
    return static_cast<int>(std::min(leftUs / kWorkPerHelperUs, 64.0));
}

struct Job {
    ChunkFunction function = nullptr;
    void* context = nullptr;
    int begin = 0, end = 0, grain = 1, chunks = 0;
    int helpers = 0;  // the most workers it may wake
    int participants = 1;  // helpers + 1: the caller is participant 0, slot i's worker i + 1
};

// The most threads one job runs on: the caller and at most 7 workers.
constexpr int kMostParticipants = 8;

// The chunks are cut into one run of consecutive chunks for each thread the job may run on, and
// each thread takes its own run's chunks first, then those left in the others': so the same
// thread draws the same rows job after job, and they stay in its core's cache (on a machine
// whose cores share no cache, bands handed round in turn cost about twice the CPU time of the
// same work on one thread). Each run's counter has the job's number in its upper half, so a worker
// that woke for an earlier job can never take a chunk of a later one.
//
// A job of N chunks wakes at most N - 1 workers (the caller takes chunks too), each through a
// slot of its own, so the others sleep on. None is woken at once: after each of its own chunks
// (once a helper is up, its 2nd, 4th, 8th...) the caller works out from the time they took how
// much work the chunks still left are, and once that is kWorkForFirstHelperUs or more wakes a helper
// for every kWorkPerHelperUs of it (at most one for each chunk beyond its own next), so a short job
// is the caller's alone. Each thread adds the chunks it ran to the count of finished ones once,
// when it finds none left; the caller then sleeps on that count until the last one is done.
class Pool {
public:
    ~Pool() {
        for (auto& slot : slots_) {
            {
                std::lock_guard lock(slot->mutex);
                slot->stop = true;
            }
            slot->wake.notify_one();
        }
        for (std::thread& t : threads_) t.join();
    }

    void Run(const Job& job) {
        Start();
        const uint32_t number = ++number_;
        error_.store(false, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        Job withHelpers = job;
        withHelpers.helpers = std::min({job.chunks - 1, limit.load(std::memory_order_relaxed),
                                        static_cast<int>(slots_.size()), kMostParticipants - 1});
        withHelpers.participants = withHelpers.helpers + 1;
        for (int r = 0; r < withHelpers.participants; ++r)
            runs_[static_cast<size_t>(r)].next.store(uint64_t{number} << 32 | static_cast<uint32_t>(RunBegin(withHelpers, r)),
                                                     std::memory_order_release);
        woken_.store(uint64_t{number} << 32, std::memory_order_release);
        const auto start = std::chrono::steady_clock::now();
        int ran = 0;
        std::chrono::steady_clock::duration waking{};  // spent waking helpers
        for (int index; (index = Take(withHelpers, number, 0)) >= 0;) {
            RunChunk(job, index);
            ++ran;
            // Judged after each chunk until a helper is up, then after its 2nd, 4th, 8th... only:
            // the counts of chunks left are read from the lines the helpers' taking writes, each
            // read a miss while they run.
            const int woken = Woken(number);
            if (woken >= withHelpers.helpers || (woken > 0 && (ran & (ran - 1)) != 0)) continue;
            // The helpers the chunks still left are worth, each beyond the caller's own next one,
            // by the time its own chunks took, without its wakes of helpers (a few microseconds
            // each, far more than a short chunk: counted in, each wake made the chunks left look
            // dearer and woke the next, until every worker the job may have was up).
            const auto now = std::chrono::steady_clock::now();
            const double spentUs = std::chrono::duration<double, std::micro>(now - start - waking).count();
            const int left = Left(withHelpers, number);
            const int wanted = std::min(WantedHelpers(spentUs / ran * left), left - 1);
            bool woke = false;
            while (Woken(number) < wanted && WakeAnother(withHelpers, number)) woke = true;
            if (woke) waking += std::chrono::steady_clock::now() - now;
        }
        Finished(job, ran);
        for (int done = done_.load(std::memory_order_acquire); done < job.chunks;
             done = done_.load(std::memory_order_acquire))
            done_.wait(done, std::memory_order_acquire);
        if (error_.load(std::memory_order_acquire)) {
            std::exception_ptr error;
            {
                std::lock_guard lock(errorMutex_);
                error = std::exchange(errorValue_, nullptr);
            }
            if (error) std::rethrow_exception(error);
        }
    }

    uint64_t Wakes() const { return wakes_.load(std::memory_order_relaxed); }
    uint64_t IdleWakes() const { return idleWakes_.load(std::memory_order_relaxed); }

    std::atomic<int> limit{DefaultWorkers()};
    std::atomic<bool> busy{false};

private:
    struct Slot {
        std::mutex mutex;
        std::condition_variable wake;
        Job job;
        uint32_t number = 0;
        bool stop = false;
    };

    void Start() {
        if (started_) return;
        started_ = true;
        const int count = DefaultWorkers();
        slots_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) slots_.push_back(std::make_unique<Slot>());
        threads_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { Loop(*slots_[static_cast<size_t>(i)], i + 1); });
    }

    // Wakes the next worker for job `number` unless it has woken as many as it may (or is over).
    bool WakeAnother(const Job& job, uint32_t number) {
        uint64_t v = woken_.load(std::memory_order_acquire);
        int i;
        do {
            i = static_cast<int>(v & 0xFFFFFFFFu);
            if (static_cast<uint32_t>(v >> 32) != number || i >= job.helpers) return false;
        } while (!woken_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel));
        Slot& slot = *slots_[static_cast<size_t>(i)];
        {
            std::lock_guard lock(slot.mutex);
            slot.job = job;
            slot.number = number;
        }
        slot.wake.notify_one();
        return true;
    }

    // The workers woken for job `number` so far (all it may wake once a later job has begun).
    int Woken(uint32_t number) const {
        const uint64_t v = woken_.load(std::memory_order_acquire);
        return static_cast<uint32_t>(v >> 32) == number ? static_cast<int>(v & 0xFFFFFFFFu) : std::numeric_limits<int>::max();
    }

    // The first chunk of participant `r`'s run.
    static int RunBegin(const Job& job, int r) {
        return static_cast<int>(int64_t{job.chunks} * r / job.participants);
    }

    // The chunks of job `number` not handed out yet (none once a later job has begun).
    int Left(const Job& job, uint32_t number) const {
        int left = 0;
        for (int r = 0; r < job.participants; ++r) {
            const uint64_t v = runs_[static_cast<size_t>(r)].next.load(std::memory_order_acquire);
            if (static_cast<uint32_t>(v >> 32) != number) return 0;
            left += std::max(0, RunBegin(job, r + 1) - static_cast<int>(v & 0xFFFFFFFFu));
        }
        return left;
    }

    // The index of a chunk of job `number` for participant `self` to run, from its own run first,
    // or -1 when none is left.
    int Take(const Job& job, uint32_t number, int self) {
        for (int k = 0; k < job.participants; ++k) {
            const int r = (self + k) % job.participants;
            const int end = RunBegin(job, r + 1);
            std::atomic<uint64_t>& next = runs_[static_cast<size_t>(r)].next;
            uint64_t v = next.load(std::memory_order_acquire);
            for (;;) {
                if (static_cast<uint32_t>(v >> 32) != number) return -1;
                const int index = static_cast<int>(v & 0xFFFFFFFFu);
                if (index >= end) break;
                if (next.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel)) return index;
            }
        }
        return -1;
    }

    void RunChunk(const Job& job, int index) {
        const int from = job.begin + index * job.grain;
        const int to = std::min(job.end, from + job.grain);
        try {
            job.function(job.context, from, to);
        } catch (...) {
            std::lock_guard lock(errorMutex_);
            if (!errorValue_) errorValue_ = std::current_exception();
            error_.store(true, std::memory_order_release);
        }
    }

    // Counts `ran` more chunks of the job done, once for all a thread ran: a count bumped by
    // every thread for each chunk moved its cache line from core to core with each one.
    void Finished(const Job& job, int ran) {
        if (ran > 0 && done_.fetch_add(ran, std::memory_order_acq_rel) + ran == job.chunks) done_.notify_one();
    }

    // Takes and runs chunks of job `number` for participant `self` while there are any; returns
    // how many it ran.
    int Work(const Job& job, uint32_t number, int self) {
        int ran = 0;
        for (int index; (index = Take(job, number, self)) >= 0; ++ran) RunChunk(job, index);
        Finished(job, ran);
        return ran;
    }

    // The worker of slot `self` - 1, participant `self` of every job that wakes it.
    void Loop(Slot& slot, int self) {
        uint32_t seen = 0;
        for (;;) {
            // Asleep until a job wants this worker: an idle worker costs no CPU.
            Job job;
            uint32_t number;
            {
                std::unique_lock lock(slot.mutex);
                slot.wake.wait(lock, [&] { return slot.stop || slot.number != seen; });
                if (slot.stop) return;
                seen = number = slot.number;
                job = slot.job;
            }
            wakes_.fetch_add(1, std::memory_order_relaxed);
            if (Work(job, number, self) == 0) idleWakes_.fetch_add(1, std::memory_order_relaxed);
        }
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::thread> threads_;
    bool started_ = false;  // the dispatching thread's own, as is number_
    uint32_t number_ = 0;
    struct alignas(64) ChunkRun {
        std::atomic<uint64_t> next{0};  // the job's number << 32 | the run's next chunk
    };
    std::array<ChunkRun, kMostParticipants> runs_;
    std::atomic<uint64_t> woken_{0};  // the job's number << 32 | the workers woken for it
    std::atomic<int> done_{0};
    std::atomic<bool> error_{false};
    std::mutex errorMutex_;
    std::exception_ptr errorValue_;
    std::atomic<uint64_t> wakes_{0}, idleWakes_{0};
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void ForChunks(int begin, int end, int grain, ChunkFunction function, void* context) {
    if (end <= begin) return;
    grain = std::max(grain, 1);
    const int chunks = static_cast<int>((static_cast<int64_t>(end) - begin + grain - 1) / grain);
    Pool& pool = ThePool();
    if (chunks > 1 && pool.limit.load(std::memory_order_relaxed) > 0 && !pool.busy.exchange(true)) {
        struct Release {
            Pool& p;
            ~Release() { p.busy.store(false); }
        } release{pool};
        pool.Run(Job{function, context, begin, end, grain, chunks});
        return;
    }
    for (int from = begin; from < end; from = from + std::min(grain, end - from))
        function(context, from, std::min(end, from + grain));
}

int WorkerCount() { return std::min(ThePool().limit.load(), DefaultWorkers()); }

void SetWorkerLimit(int workers) { ThePool().limit.store(std::max(workers, 0)); }

uint64_t WorkerWakeCount() { return ThePool().Wakes(); }

uint64_t WorkerIdleWakeCount() { return ThePool().IdleWakes(); }

}  // namespace engine::parallel
