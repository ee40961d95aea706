#pragma once
// Waiting for tweens in tasks (engine/async/Task.h).
//
//   co_await AwaitCompletion(tween::LocalMoveX(group, 0, 1.0f), GetCancellationTokenOnDestroy(*this));
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace engine {

// A task that ends with the tween: it succeeds when the tween completes (Complete(), and a
// Kill(true), count) and is canceled when the tween ends any other way: killed without
// completing, its target (or that of a tween in the sequence) destroyed, or `token` cancelled
// first (the token also kills the tween, without completing it). A canceled wait ends the
// awaiting task quietly (never logged): the code after the co_await never runs and nothing
// waits for ever. An empty handle gives a succeeded task; a tween that already ended, the task
// its end gave.
Task<> AwaitCompletion(const Tween& tween, CancellationToken token = {});

}  // namespace engine
