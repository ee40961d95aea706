#pragma once
// The wave of the credit roll's figures: the looping "Wave" clip on track 1 of a skeleton, shown
// by its track's alpha. Adam and the passers-by blend it in and out with these.
#include <memory>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
}

namespace Codes::Levels::L101 {

inline constexpr int kWaveTrackIndex = 1;
inline constexpr const char* kWaveClip = "Wave";

// Sets "Wave" looping on track 1 at alpha 0; null (with one error line naming the skeleton) when
// the skeleton has no such clip, or without a skeleton.
std::shared_ptr<engine::TrackEntry> StartHiddenWave(engine::SkeletonAnimation* skeleton, const char* who);

// A tween of the track's alpha from its present value to `to` over `duration` (the default ease),
// killed with `owner`.
engine::Tween FadeWave(engine::Object& owner, const std::shared_ptr<engine::TrackEntry>& track, float to, float duration);

// Kills a running tween without completing it.
inline void KillWithoutCompleting(engine::Tween& t) {
    if (t.IsActive()) t.Kill(false);
}

}  // namespace Codes::Levels::L101
