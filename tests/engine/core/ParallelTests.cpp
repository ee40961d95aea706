#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Parallel.h"

using namespace engine;

namespace {

struct LimitGuard {
    ~LimitGuard() { parallel::SetWorkerLimit(7); }
};

}  // namespace

TEST(Parallel, EveryIndexRunsOnceInChunksOfAtMostTheGrain) {
    struct Case {
        int begin, end, grain;
    };
    for (const Case& c : {Case{0, 0, 4}, Case{5, 3, 4}, Case{0, 1, 8}, Case{0, 100, 8}, Case{-7, 93, 1},
                          Case{0, 1000, 0}, Case{3, 10, 100}, Case{0, 720, 16}, Case{0, 17, -3}}) {
        std::vector<std::atomic<int>> hits(static_cast<size_t>(std::max(0, c.end - c.begin)));
        std::atomic<int> tooWide{0};
        parallel::For(c.begin, c.end, c.grain, [&](int from, int to) {
            if (to - from > std::max(c.grain, 1) || from >= to) ++tooWide;
            for (int i = from; i < to; ++i) ++hits[static_cast<size_t>(i - c.begin)];
        });
        EXPECT_EQ(tooWide.load(), 0) << c.begin << ".." << c.end << " by " << c.grain;
        for (size_t i = 0; i < hits.size(); ++i)
            ASSERT_EQ(hits[i].load(), 1) << "index " << c.begin + static_cast<int>(i) << " of " << c.begin << ".."
                                         << c.end << " by " << c.grain;
    }
}

TEST(Parallel, JobsBackToBackNeverMixTheirChunks) {
    // Workers that wake late for one job must not run chunks of the next.
    std::vector<int> out(64);
    for (int job = 0; job < 3000; ++job) {
        parallel::For(0, 64, 1, [&, job](int from, int to) {
            for (int i = from; i < to; ++i) out[static_cast<size_t>(i)] = job;
        });
        for (int i = 0; i < 64; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], job) << "index " << i;
    }
}

TEST(Parallel, AThrownChunkIsThrownAgainAfterEveryChunkRan) {
    std::atomic<int> ran{0};
    EXPECT_THROW(parallel::For(0, 40, 1,
                               [&](int from, int) {
                                   ++ran;
                                   if (from == 7) throw std::runtime_error("chunk 7");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 40);
    // The pool goes on working afterwards.
    std::atomic<int> sum{0};
    parallel::For(0, 10, 1, [&](int from, int) { sum += from; });
    EXPECT_EQ(sum.load(), 45);
}

TEST(Parallel, NestedCallsAndOtherThreadsRunOnTheirOwnThread) {
    std::atomic<int> inner{0};
    std::atomic<bool> innerOnOwnThread{true};
    parallel::For(0, 8, 1, [&](int, int) {
        const auto outerThread = std::this_thread::get_id();
        parallel::For(0, 5, 1, [&](int, int) {
            if (std::this_thread::get_id() != outerThread) innerOnOwnThread = false;
            ++inner;
        });
    });
    EXPECT_EQ(inner.load(), 40);
    EXPECT_TRUE(innerOnOwnThread.load());

    // Two threads dispatching at once: both complete, each index once.
    std::vector<std::atomic<int>> a(500), b(500);
    std::thread other([&] {
        for (int r = 0; r < 50; ++r) parallel::For(0, 500, 7, [&](int f, int t) { for (int i = f; i < t; ++i) ++a[i]; });
    });
    for (int r = 0; r < 50; ++r) parallel::For(0, 500, 7, [&](int f, int t) { for (int i = f; i < t; ++i) ++b[i]; });
    other.join();
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(a[static_cast<size_t>(i)].load(), 50);
        ASSERT_EQ(b[static_cast<size_t>(i)].load(), 50);
    }
}

TEST(Parallel, WithNoWorkersEveryChunkRunsOnTheCaller) {
    LimitGuard restore;
    parallel::SetWorkerLimit(0);
    EXPECT_EQ(parallel::WorkerCount(), 0);
    std::set<std::thread::id> threads;
    std::mutex m;
    std::vector<int> order;
    parallel::For(0, 50, 5, [&](int from, int) {
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
        order.push_back(from);
    });
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(order, (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));  // in order, too
}

TEST(Parallel, IdleWorkersSleepUntilTheNextJob) {
    // Between jobs the workers must cost nothing: the process's CPU time while its only
    // running thread sleeps after each job stays near zero (a worker that kept looking for work
    // would spend its time here, several of them several times over).
    if (parallel::WorkerCount() == 0) GTEST_SKIP() << "no worker threads on this machine";
    auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    std::vector<int> out(4096);
    // The first job starts the workers; a thread's start (and the sanitizers' set-up of it) may
    // run on into the first pause, and is no idle cost, so it is not measured.
    parallel::For(0, 4096, 64, [&](int from, int to) {
        for (int i = from; i < to; ++i) out[static_cast<size_t>(i)] = i;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    double idle = 0;
    for (int round = 0; round < 5; ++round) {
        parallel::For(0, 4096, 64, [&](int from, int to) {
            for (int i = from; i < to; ++i) out[static_cast<size_t>(i)] = i * round;
        });
        const double before = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        idle += cpuSeconds() - before;
    }
    // Workers that looked for work for 2 ms after each job would spend about 70 ms here (seven
    // of them, five pauses); workers that sleep spend a few wake-ups, under 1 ms on a quiet machine
    // and up to about 6 ms under the sanitizers on a loaded one.
    EXPECT_LT(idle, 0.02) << "CPU seconds spent by the process while idle over 5 pauses of 30 ms";
}
