#pragma once
// Splitting a loop over a few worker threads (the software renderer's rows and columns).
//
// `For(begin, end, grain, body)` calls `body(from, to)` for consecutive chunks of at most
// `grain` indices covering [begin, end), on the calling thread and the workers, and returns
// once every chunk has run. Chunks must not depend on each other: each writes only what its own
// indices own. The first exception a chunk throws is thrown again by `For` once all chunks have
// ended. A call made while another `For` runs (from a body, or from another thread) runs all its
// chunks in order on its own thread, so bodies may call code that uses `For` itself.
//
// A call wakes at most as many workers as it has chunks beyond the caller's second, and only as
// many as the chunks left are worth (timed by the caller's own chunks: a short call runs on its
// caller alone); each thread takes its own run of consecutive chunks first, so the same rows go
// to the same thread call after call; the caller sleeps (does not spin) while the last chunks
// finish elsewhere.
// Dispatching allocates nothing once the workers exist (they are started at the first call that
// can use them). `SetWorkerLimit(0)` makes every call run on its caller (as on a one-core
// machine); the default is the machine's cores less one, at most 7.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine::parallel {

using ChunkFunction = void (*)(void* context, int from, int to);

void ForChunks(int begin, int end, int grain, ChunkFunction function, void* context);

template <class Body>
void For(int begin, int end, int grain, Body&& body) {
    auto call = [](void* context, int from, int to) { (*static_cast<std::remove_reference_t<Body>*>(context))(from, to); };
    ForChunks(begin, end, grain, call, const_cast<void*>(static_cast<const void*>(&body)));
}

// The worker threads a call may use besides its caller.
int WorkerCount();
// At most this many workers from now on (0: none); more than the default is not taken.
void SetWorkerLimit(int workers);
// How many times, since the start, a worker woke to take part in a call (a call of N chunks wakes
// at most N - 1 of them; the caller runs chunks too).
uint64_t WorkerWakeCount();
// Of those, the wake-ups that found every chunk already taken (the call was over too soon).
uint64_t WorkerIdleWakeCount();

}  // namespace engine::parallel
