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

namespace {

// Waits until the workers' wake count reaches `expected` (a woken worker counts itself once it
// runs, which may be after the call returned), then a little longer for any wake beyond it.
uint64_t WakesSettledAt(uint64_t before, uint64_t expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (parallel::WorkerWakeCount() - before < expected && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return parallel::WorkerWakeCount() - before;
}

}  // namespace

TEST(Parallel, AJobWakesOnlyAsManyWorkersAsItHasChunksBeyondTheCallersFirst) {
    if (parallel::WorkerCount() == 0) GTEST_SKIP() << "no worker threads on this machine";
    LimitGuard restore;
    const int workers = parallel::WorkerCount();
    const uint64_t first = parallel::WorkerWakeCount();
    parallel::For(0, 64, 1, [](int, int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });  // starts them
    WakesSettledAt(first, static_cast<uint64_t>(workers));
    // Chunks of 3 ms each: once the caller's first has shown what they cost, every worker the
    // job may have for the chunks beyond the caller's next is worth waking, and no more.
    struct Case {
        int chunks, limit;
    };
    for (const Case& c : {Case{1, 7}, Case{2, 7}, Case{3, 7}, Case{5, 2}, Case{64, 7}, Case{64, 1}, Case{64, 0}}) {
        parallel::SetWorkerLimit(c.limit);
        const uint64_t expected =
            static_cast<uint64_t>(std::max(0, std::min({c.chunks - 2, c.limit, workers})));
        const uint64_t before = parallel::WorkerWakeCount();
        std::atomic<int> ran{0};
        parallel::For(0, c.chunks, 1, [&](int, int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ran;
        });
        EXPECT_EQ(ran.load(), c.chunks);
        EXPECT_EQ(WakesSettledAt(before, expected), expected)
            << "worker wake-ups for a job of " << c.chunks << " chunks of 3 ms with at most " << c.limit << " workers";
    }
    // Chunks of next to nothing: the caller has them all done before a helper would be worth its
    // wake-up (the old pool woke all seven for each of these jobs). A caller put off its core during
    // its first chunk may take it for a long one now and then, so half the jobs may wake some.
    parallel::SetWorkerLimit(7);
    constexpr int kJobs = 20;
    int jobsThatWoke = 0;
    for (int job = 0; job < kJobs; ++job) {
        const uint64_t before = parallel::WorkerWakeCount();
        std::atomic<int> ran{0};
        parallel::For(0, 64, 1, [&](int, int) { ++ran; });
        EXPECT_EQ(ran.load(), 64);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a woken worker has counted itself
        jobsThatWoke += parallel::WorkerWakeCount() != before;
    }
    EXPECT_LE(jobsThatWoke, kJobs / 2) << "of " << kJobs << " jobs of 64 chunks of next to nothing woke a worker";
    // Idle, nobody wakes.
    const uint64_t idle = parallel::WorkerWakeCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(parallel::WorkerWakeCount() - idle, 0u);
}

TEST(Parallel, TheCallerSleepsWhileTheLastChunkRunsElsewhere) {
    // The caller's first chunk takes 2 ms (so a helper is worth waking for the two left), its
    // second holds on until a worker has taken the third, which then runs for 60 ms: the caller's
    // own thread must spend next to no CPU time waiting for it.
    if (parallel::WorkerCount() == 0) GTEST_SKIP() << "no worker threads on this machine";
    auto threadCpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const auto caller = std::this_thread::get_id();
    for (int round = 0; round < 3; ++round) {
        std::atomic<bool> workerIn{false};
        double waitFrom = 0;
        int callerChunks = 0;
        parallel::For(0, 3, 1, [&](int, int) {
            if (std::this_thread::get_id() == caller) {
                if (callerChunks++ == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return;
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (!workerIn.load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                waitFrom = threadCpuSeconds();
            } else {
                workerIn = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
        });
        ASSERT_TRUE(workerIn.load()) << "no worker took the third chunk";
        // Spinning (even with yields) would spend most of the 60 ms here.
        EXPECT_LT(threadCpuSeconds() - waitFrom, 0.015) << "CPU seconds the caller spent waiting, round " << round;
    }
}

TEST(Parallel, EachThreadDrawsTheSameRowsFromOneJobToTheNext) {
    // A frame's passes cut its rows alike job after job: when the same thread takes the same
    // chunks each time, they stay in its core's cache. Chunks handed round in turn land on the
    // same thread again about one time in four with four threads.
    if (parallel::WorkerCount() < 3) GTEST_SKIP() << "fewer than three worker threads on this machine";
    LimitGuard restore;
    parallel::SetWorkerLimit(3);
    constexpr int kChunks = 64;
    auto job = [&] {
        std::vector<std::thread::id> ranOn(kChunks);
        parallel::For(0, kChunks, 1, [&](int from, int) {
            ranOn[static_cast<size_t>(from)] = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        return ranOn;
    };
    job();  // every worker started
    const std::vector<std::thread::id> first = job(), second = job();
    int same = 0;
    for (int i = 0; i < kChunks; ++i) same += first[static_cast<size_t>(i)] == second[static_cast<size_t>(i)];
    EXPECT_GE(same, kChunks * 3 / 4) << "chunks run on the same thread in two jobs alike";
    EXPECT_EQ(first[0], std::this_thread::get_id()) << "the caller begins with the first run";
}

TEST(Parallel, AJobOfShortChunksWakesOnlyTheHelpersItsWorkIsWorth) {
    // A frame's pass of 180 bands of about 1.5 µs each (270 µs in all) is the caller's alone: a
    // helper would draw its rows dearer than the caller, for little wall time (a caller put off its
    // core in a chunk may take it for a dear one now and then, and under the sanitizer a chunk
    // costs more than its spin and a job may pass the first helper's 400 µs: hence a bound of two
    // a job). The caller's wakes of helpers cost it several microseconds each, more than a chunk:
    // counted as chunk time, they made the chunks left look dearer after each wake, and every job
    // woke all seven workers. A pass of 180 bands of 15 µs (2.7 ms) still wakes helpers.
    if (parallel::WorkerCount() < 5) GTEST_SKIP() << "fewer than five worker threads on this machine";
    LimitGuard restore;
    parallel::SetWorkerLimit(7);
    auto spin = [](double us) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::micro>(us);
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    parallel::For(0, 64, 1, [](int, int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });  // starts them
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Only the jobs whose caller kept its core are counted: on a busy machine a caller put off it
    // takes a job for a dear one and rightly wakes helpers, so a job that took over twice its
    // chunks' time (and 0.2 ms) is played again, up to ten times the jobs asked.
    auto wakesPerJob = [&](double chunkUs, int jobs) {
        const auto longest = std::chrono::duration<double, std::micro>(2.0 * chunkUs * 180 + 200.0);
        uint64_t wakes = 0;
        int counted = 0;
        for (int tries = 0; counted < jobs && tries < jobs * 10; ++tries) {
            const uint64_t before = parallel::WorkerWakeCount();
            std::atomic<int> ran{0};
            const auto start = std::chrono::steady_clock::now();
            parallel::For(0, 180, 1, [&](int from, int to) {
                spin(chunkUs * (to - from));
                ran += to - from;
            });
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(ran.load(), 180);
            // The workers back asleep, as between a frame's passes (a woken one may count itself
            // in the next job's count: the jobs' total is what is compared).
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (took <= longest) {
                wakes += parallel::WorkerWakeCount() - before;
                ++counted;
            } else {
                // Helpers this job woke may count themselves late: not in the next job's count.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return counted < jobs / 2 ? -1.0 : static_cast<double>(wakes) / counted;
    };
    const double shortWakes = wakesPerJob(1.5, 40), longWakes = wakesPerJob(15.0, 10);
    if (shortWakes < 0 || longWakes < 0) GTEST_SKIP() << "the machine is too busy: most jobs' callers lost their core";
    EXPECT_LE(shortWakes, 2.0) << "workers woken a job of 180 chunks of 1.5 µs with seven workers";
    EXPECT_GE(longWakes, 3.0) << "workers woken a job of 180 chunks of 15 µs with seven workers";
}
