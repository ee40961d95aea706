#pragma once
// Animation state: clips played on numbered tracks over a skeleton, with mixing.
//
// Each track plays one entry at a time and may hold a queue of entries added to play later.
//   SetAnimation(track, name, loop)      a new entry now, from the clip's beginning, also when that
//                                        clip is playing; it mixes from what the track showed
//   AddAnimation(track, name, loop, d)   queued after the track's last entry: it starts d seconds
//                                        after that entry started; d <= 0 starts it when that
//                                        entry completes (its current loop), minus the mix
//                                        duration, plus d
//   SetEmptyAnimation / AddEmptyAnimation   the same with the empty clip: the track fades out
//   ClearTrack / ClearTracks             stop at once, without mixing
// An unknown clip name, or a negative track, throws SkeletonError naming it.
//
// Mixing: a new entry's mixDuration is the state's mix for the pair of clips (SetMix), else the
// file's pair mix, else the default mix. While it mixes, the entry shows
// lerp(previous, new, mixTime / mixDuration); the previous entry keeps playing underneath and
// ends when the mix is done. Tracks are applied in index order over the setup pose; an entry's
// `alpha` blends its track over the tracks below (0 shows nothing of it). Bone keys are offsets
// from the setup pose; rotations mix the short way round; a slot's attachment comes from the
// newest entry that keys it, and a track whose alpha is below 0.5 shows none of its own.
//
// Time: Update(dt) advances every track by dt x timeScale (the state's) x the entry's timeScale.
// `delay` counts down in the state's seconds; the mix advances in the state's seconds.
//
// Callbacks: each entry has start (when it begins to be applied), interrupt (when another entry
// replaces it), end (when it is applied no more: its mix-out is over, or its track was cleared
// or replaced without a mix), complete (each time it reaches the end of its clip: once per loop
// for a looping clip, once for another) and event (its clip's events, as they are passed; not
// while it mixes out). State-wide listeners get the same for every entry, after the entry's own.
// Everything that happens is queued and delivered by Apply() once the pose is written (or by
// DeliverEvents()), in the order it happened. A callback may set or add animations, clear
// tracks or change entries: what that causes is delivered in the same pass, after what was
// already queued. An exception from a callback is logged and delivery goes on.
//
// Entries are shared: hold the std::shared_ptr as long as needed. An entry that has ended
// stays readable (ended() is true) and is never reused while someone holds it.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class Object;
class TrackEntry;

// A list of callbacks, each a LiveHandler: one bound to an object or a component (Add(owner, fn),
// or a handler made with LiveHandler::Bind) is called only while it lives (a component destroyed
// alone counts) and forgotten once it is gone. Calling never allocates; callbacks added during a
// call wait for the next.
template <class... Args>
class SkeletonCallbacks {
public:
    using Fn = std::function<void(Args...)>;
    using Handler = LiveHandler<void(Args...)>;
    int Add(Handler fn) { return AddImpl(std::move(fn)); }
    int Add(Object& owner, Fn fn) { return AddImpl(Handler(LiveTarget(&owner), std::move(fn))); }
    bool Remove(int id) {
        for (auto& e : entries_)
            if (e && e->id == id) {
                e.reset();
                dirty_ = true;
                return true;
            }
        return false;
    }
    void Clear() {
        if (depth_ == 0) {
            entries_.clear();
            return;
        }
        for (auto& e : entries_) e.reset();
        dirty_ = true;
    }
    bool empty() const {
        for (const auto& e : entries_)
            if (e) return false;
        return true;
    }
    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Entry> e = entries_[i];  // the callback may remove itself
            if (!e) continue;
            if (e->fn.dead()) {
                entries_[i].reset();
                dirty_ = true;
                continue;
            }
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex.what());
            }
        }
        if (--depth_ == 0 && dirty_) {
            std::erase_if(entries_, [](const auto& p) { return !p; });
            dirty_ = false;
        }
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    int AddImpl(Handler fn) {
        auto e = std::make_shared<Entry>();
        e->id = next_++;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

class TrackEntry {
public:
    const SkeletonAnimationClip& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    float animationDuration() const { return animation_->duration; }
    bool isEmptyAnimation() const { return animation_->isEmpty(); }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1;
    float delay = 0;        // seconds before it begins (a queued entry: after the previous began)
    float mixDuration = 0;  // seconds it takes to mix in over what the track showed
    float alpha = 1;        // how much of this track shows over the tracks below

    // Seconds played (in the entry's own scaled time) since it began.
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t);
    // Where in the clip it is: the track time wrapped by the duration when looping, else held
    // at the end.
    float animationTime() const;
    float mixTime() const { return mixTime_; }
    // Reached the end of its clip at least once.
    bool isComplete() const { return completed_; }
    // Applied (its delay over) and not ended.
    bool isPlaying() const { return started_ && !ended_; }
    bool ended() const { return ended_; }

    // The entry this one mixes from (null when none), and the one queued after it.
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    TrackEntry* next() const { return next_.get(); }

    SkeletonCallbacks<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    SkeletonCallbacks<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationState;
    void Reset(const SkeletonAnimationClip& clip, int track, bool loop);

    const SkeletonAnimationClip* animation_ = &SkeletonAnimationClip::Empty();
    int track_ = 0;
    float trackTime_ = 0;
    float elapsed_ = 0;       // state seconds since it began
    float mixTime_ = 0;
    float eventTime_ = 0;     // track time up to which events and completions were reported
    bool reported_ = false;   // events reported at least once
    bool started_ = false;    // its start was queued
    bool applied_ = false;    // shown at least once
    bool completed_ = false;
    bool ended_ = false;
    bool interrupted_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const SkeletonData& data() const { return *data_; }

    // The state-wide time scale (entries have their own on top).
    float timeScale = 1;

    // Mix durations: the pair's own (SetMix), else the file's pair, else the default (the
    // file's "mix.default" until SetDefaultMix).
    float defaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const SkeletonAnimationClip& from, const SkeletonAnimationClip& to) const;

    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // The entry a track plays now; null when it plays nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float deltaTime);
    // Writes the pose of every track into the skeleton (bones from their setup pose, slots from
    // their base state), then delivers what happened.
    void Apply(Skeleton& skeleton);
    // As Apply, keeping what happened for DeliverEvents().
    void ApplyWithoutDelivering(Skeleton& skeleton);
    void DeliverEvents();

    // Every entry of every track, state-wide.
    SkeletonCallbacks<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    SkeletonCallbacks<TrackEntry&, const SkeletonEvent&> onEvent;

    struct Pose;

private:
    enum class Kind : unsigned char { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* event;
    };

    const SkeletonAnimationClip& Clip(std::string_view name) const;
    void CheckTrack(int track) const;
    std::shared_ptr<TrackEntry> NewEntry(const SkeletonAnimationClip& clip, int track, bool loop);
    std::shared_ptr<TrackEntry> Set(int track, const SkeletonAnimationClip& clip, bool loop);
    std::shared_ptr<TrackEntry> Add(int track, const SkeletonAnimationClip& clip, bool loop, float delay, const float* mix);
    void MakeCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void EndChain(std::shared_ptr<TrackEntry> entry);
    void DropQueue(TrackEntry& entry);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event = nullptr);
    void UpdateMixes(TrackEntry& entry, float delta);
    void Report(const std::shared_ptr<TrackEntry>& entry, bool events);
    void Evaluate(const TrackEntry& entry, const Pose& base, size_t out);
    void EnsurePoses(const Skeleton& skeleton, size_t count);
    Pose& PoseAt(size_t index);

    std::shared_ptr<const SkeletonData> data_;
    float defaultMix_ = 0;
    std::vector<std::pair<SkeletonData::ClipPair, float>> mixes_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> pool_;
    std::vector<Queued> queue_;
    bool delivering_ = false;
    std::vector<std::unique_ptr<Pose>> poses_;
    size_t poseBones_ = 0, poseSlots_ = 0;
};

}  // namespace engine
