/*
 * Starts the wave clip invisibly and later fades it through its track's alpha, so the clip keeps
 * looping and no fade has to restart it.
 */
#include "Codes/Levels/L101/WaveTrack.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L101 {

std::shared_ptr<engine::TrackEntry> StartHiddenWave(engine::SkeletonAnimation* skeleton, const char* who) {
    if (!skeleton) return nullptr;
    // A failure to set the clip is logged and becomes null, so callers must check the track before
    // fading it.
    try {
        auto entry = skeleton->state().SetAnimation(kWaveTrackIndex, kWaveClip, true);
        if (entry) entry->alpha = 0.0f;
        return entry;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(who) + ": no wave: " + e.what());
        return nullptr;
    }
}

engine::Tween FadeWave(engine::Object& owner, const std::shared_ptr<engine::TrackEntry>& track, float to, float duration) {
    // The tween holds the track weakly: once the track is gone, reads give 0 and writes do
    // nothing.
    std::weak_ptr<engine::TrackEntry> weak = track;
    auto t = engine::tween::To(
        [weak]() {
            auto e = weak.lock();
            return e ? e->alpha : 0.0f;
        },
        [weak](float v) {
            if (auto e = weak.lock()) e->alpha = v;
        },
        to, duration);
    t.SetTarget(owner);
    return t;
}

}  // namespace Codes::Levels::L101
