#pragma once
// Room for the tweens to come. A tween's core takes its block from a pool of blocks of its size
// (engine/core/BlockPool.h); the first cores of a kind that run at the same time (a row of icons
// popping in and wobbling together) would each take a new block from the heap. The tween store of
// an engine makes room up front, when it is made, for kCoresReservedPerKind cores of every kind
// (value tweens of each value type, the transform shortcuts, jumps, punches and shakes, paths,
// delayed calls, sequences), on the thread that makes it; a scene that starts more at once can ask
// for more.
namespace engine::tween {

inline constexpr int kCoresReservedPerKind = 16;

// Tops the calling thread's pool up to `perKind` waiting blocks for each kind of tween core.
void ReserveCores(int perKind);

}  // namespace engine::tween
