#pragma once
// Waiting for tweens in tasks (engine/async/Task.h).
//
//   co_await AwaitCompletion(tween::LocalMoveX(group, 0, 1.0f), GetCancellationTokenOnDestroy(*this));
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace engine {

// A task that ends with the tween: it succeeds when the tween completes or is killed (an empty
// handle, or a tween that already ended, gives an ended task). It is canceled when the tween's
// target (or that of a tween in the sequence) is destroyed first, and when `token` is
// cancelled first; the token also kills the tween, without completing it.
Task<> AwaitCompletion(const Tween& tween, CancellationToken token = {});

}  // namespace engine
