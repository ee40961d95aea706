#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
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

struct Job {
    ChunkFunction function = nullptr;
    void* context = nullptr;
    int begin = 0, end = 0, grain = 1, chunks = 0;
};

// Chunks are handed out through one counter whose upper half is the job's number, so a worker
// that woke for an earlier job can never take a chunk of a later one.
class Pool {
public:
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Run(const Job& job) {
        Start();
        uint32_t number;
        {
            std::lock_guard lock(mutex_);
            job_ = job;
            done_.store(0, std::memory_order_relaxed);
            error_ = nullptr;
            number = ++number_;
            next_.store(uint64_t{number} << 32, std::memory_order_release);
        }
        wake_.notify_all();
        Work(job, number);
        while (done_.load(std::memory_order_acquire) < job.chunks) std::this_thread::yield();
        std::exception_ptr error;
        {
            std::lock_guard lock(mutex_);
            error = std::exchange(error_, nullptr);
        }
        if (error) std::rethrow_exception(error);
    }

    std::atomic<int> limit{DefaultWorkers()};
    std::atomic<bool> busy{false};

private:
    void Start() {
        if (started_) return;
        started_ = true;
        const int count = DefaultWorkers();
        threads_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { Loop(i); });
    }

    // Takes and runs chunks of job `number` while there are any.
    void Work(const Job& job, uint32_t number) {
        uint64_t v = next_.load(std::memory_order_acquire);
        for (;;) {
            if (static_cast<uint32_t>(v >> 32) != number) return;
            const int index = static_cast<int>(v & 0xFFFFFFFFu);
            if (index >= job.chunks) return;
            if (!next_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel)) continue;
            const int from = job.begin + index * job.grain;
            const int to = std::min(job.end, from + job.grain);
            try {
                job.function(job.context, from, to);
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!error_) error_ = std::current_exception();
            }
            done_.fetch_add(1, std::memory_order_acq_rel);
            v = next_.load(std::memory_order_acquire);
        }
    }

    void Loop(int index) {
        uint32_t seen = 0;
        for (;;) {
            // Asleep until the next job: an idle worker costs no CPU.
            Job job;
            uint32_t number;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || number_ != seen; });
                if (stop_) return;
                seen = number = number_;
                job = job_;
            }
            if (index < limit.load(std::memory_order_relaxed)) Work(job, number);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
    bool started_ = false;  // the dispatching thread's own
    bool stop_ = false;
    Job job_;
    uint32_t number_ = 0;
    std::atomic<uint64_t> next_{0};
    std::atomic<int> done_{0};
    std::exception_ptr error_;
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

}  // namespace engine::parallel
