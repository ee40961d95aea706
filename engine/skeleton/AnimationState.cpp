/*
 * Plays clips on tracks and turns them into one skeleton pose per Apply. Update moves time on: it
 * counts down delays, advances mixes and promotes queued entries, but only queues what happened.
 * Apply then builds the pose from the setup values, evaluates each started track over the result
 * of the tracks below it, writes the skeleton once, and reports events and completions before
 * delivering the queue. Entries are linked two ways, next_ for what plays later and mixingFrom_
 * for what fades out underneath, and are recycled through pool_ when nothing else holds them.
 * Callbacks run only from DeliverEvents, so the loops over tracks_ in Update and Apply are not
 * disturbed by them.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/BoneAngles.h"

namespace engine {

namespace {
// A track never holds more entries mixing underneath each other than this; older ones end.
constexpr int kMaxMixDepth = 6;
// Loops reported at most in one update (a huge step past many loops reports this many).
constexpr int kMaxLoopsPerReport = 64;

using detail::AngleDelta;

// Full local values, with the setup pose already included, not the offsets the timelines store.
struct BonePose {
    float x, y, rotation, scaleX, scaleY;
};
struct SlotPose {
    int attachment;
    Color color;
};

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The value of a keyed timeline at time t.
template <class V, class Lerp>
V Sample(const std::vector<float>& times, const std::vector<V>& values, const std::vector<SkeletonCurve>& curves, float t,
         Lerp lerp) {
    // Needs at least one key and ascending times. Outside the keyed range the nearest end value
    // holds. These two returns also guarantee that a key exists on both sides of t below.
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The last key at or before t. With times 0, 1, 3 and t = 1.5, upper_bound finds index 2, so i
    // is 1, the span is 2 and p is 0.25 before the curve of key 1 shapes it.
    size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    float span = times[i + 1] - times[i];
    float p = span > 0 ? (t - times[i]) / span : 1.0f;
    return lerp(values[i], values[i + 1], curves[i].Apply(p));
}
}  // namespace

// Both lists are parallel to the skeleton's bones and slots, so one index means the same bone or
// slot in every pose.
struct AnimationState::Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

// ---------------------------------------------------------------- entries

void TrackEntry::Reset(const SkeletonAnimationClip& clip, int track, bool looping) {
    // Entries come back from the pool with the state of their last use, so every field is set
    // here. Clearing the callbacks keeps listeners of the earlier use from hearing about the new
    // one.
    animation_ = &clip;
    track_ = track;
    loop = looping;
    timeScale = 1;
    delay = 0;
    mixDuration = 0;
    alpha = 1;
    trackTime_ = elapsed_ = mixTime_ = eventTime_ = 0;
    reported_ = started_ = applied_ = completed_ = ended_ = interrupted_ = false;
    mixingFrom_.reset();
    next_.reset();
    onStart.Clear();
    onInterrupt.Clear();
    onEnd.Clear();
    onComplete.Clear();
    onEvent.Clear();
}

// Moving eventTime_ along makes a jump silent for clip events: those passed over are not reported,
// nor is one exactly at t, because Report takes only times after eventTime_.
void TrackEntry::SetTrackTime(float t) {
    trackTime_ = t;
    eventTime_ = t;
    reported_ = true;
}

// A looping clip wraps: track time 2.5 in a clip of duration 1 gives 0.5, and exactly 1 gives 0
// again. A clip without length stays at 0, which also keeps fmod from dividing by zero.
float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

// ---------------------------------------------------------------- the state

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), defaultMix_(data_->defaultMix) {
    queue_.reserve(32);
}

AnimationState::~AnimationState() {
    // Entries held elsewhere stay readable; break the links between them.
    for (auto& e : pool_) {
        // Without this, one entry held by a caller would keep the whole chain behind it alive.
        // Afterwards its mixingFrom() and next() are null.
        e->mixingFrom_.reset();
        e->next_.reset();
    }
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    // Both names are looked up first, so an unknown one throws before anything changes. The pair
    // has a direction: a mix set from A to B says nothing about B to A.
    SkeletonData::ClipPair pair{&Clip(from), &Clip(to)};
    for (auto& [p, s] : mixes_)
        if (p == pair) {
            s = seconds;
            return;
        }
    mixes_.push_back({pair, seconds});
}

float AnimationState::GetMix(const SkeletonAnimationClip& from, const SkeletonAnimationClip& to) const {
    // Pairs match by the address of the clips, not by name.
    for (const auto& [p, s] : mixes_)
        if (p.first == &from && p.second == &to) return s;
    auto it = data_->mixPairs.find({&from, &to});
    return it != data_->mixPairs.end() ? it->second : defaultMix_;
}

const SkeletonAnimationClip& AnimationState::Clip(std::string_view name) const {
    const SkeletonAnimationClip* clip = data_->FindAnimation(name);
    if (!clip) throw SkeletonError("skeleton \"" + data_->name + "\" has no animation \"" + std::string(name) + "\"");
    return *clip;
}

void AnimationState::CheckTrack(int track) const {
    if (track < 0)
        throw SkeletonError("skeleton \"" + data_->name + "\": track " + std::to_string(track) + " is not a track index");
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(const SkeletonAnimationClip& clip, int track, bool loop) {
    std::shared_ptr<TrackEntry> entry;
    for (auto& pooled : pool_) {
        // Tracks, links between entries, queued callbacks and callers all hold counted references,
        // so an entry still waiting for delivery is not reused. The pool grows to the largest
        // number in use at once and does not shrink.
        if (pooled.use_count() == 1) {  // nobody but the pool holds it
            entry = pooled;
            break;
        }
    }
    if (!entry) {
        entry = std::make_shared<TrackEntry>();
        pool_.push_back(entry);
    }
    entry->Reset(clip, track, loop);
    return entry;
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event) {
    // The queued item shares ownership, so the entry survives until delivery even if its track has
    // moved on.
    queue_.push_back({kind, entry, event});
}

void AnimationState::EndChain(std::shared_ptr<TrackEntry> entry) {
    // Ends the entry and everything it mixes from, newest first. The ended_ test keeps End to one
    // per entry, and cutting each link lets the older entries return to the pool.
    while (entry) {
        if (!entry->ended_) {
            entry->ended_ = true;
            Queue(Kind::End, entry);
        }
        std::shared_ptr<TrackEntry> from = std::move(entry->mixingFrom_);
        entry->mixingFrom_.reset();
        entry = std::move(from);
    }
}

// Queued entries have not started, so they end without any callback. A holder can still tell from
// ended().
void AnimationState::DropQueue(TrackEntry& entry) {
    std::shared_ptr<TrackEntry> next = std::move(entry.next_);
    entry.next_.reset();
    while (next) {
        next->ended_ = true;
        std::shared_ptr<TrackEntry> after = std::move(next->next_);
        next->next_.reset();
        next = std::move(after);
    }
}

// Replaces what the track plays, drops its queue and links the new entry to what it will fade
// from. Queues Interrupt, and End where due, but leaves Start and the mix duration to the caller.
void AnimationState::MakeCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    std::shared_ptr<TrackEntry> current = tracks_[track];
    if (current) {
        DropQueue(*current);
        if (!current->applied_) {
            // Never shown: it goes at once, and the new entry mixes from what was shown.
            current->interrupted_ = true;
            Queue(Kind::Interrupt, current);
            // If A is on screen and B then C are set before the next Apply, B ends here and C
            // mixes from A. Mixing from B would fade from a pose that was never displayed.
            std::shared_ptr<TrackEntry> shown = std::move(current->mixingFrom_);
            current->mixingFrom_.reset();
            if (!current->ended_) {
                current->ended_ = true;
                Queue(Kind::End, current);
            }
            current = std::move(shown);
        } else {
            current->interrupted_ = true;
            Queue(Kind::Interrupt, current);
        }
    }
    entry->mixingFrom_ = current;
    // Keep the chain short: the oldest entries end.
    TrackEntry* link = entry.get();
    // With a limit of 6, the new entry and five below it remain. At depth 5 the link is the fifth
    // one below, and whatever it mixes from ends.
    for (int depth = 0; link && link->mixingFrom_; ++depth, link = link->mixingFrom_.get()) {
        if (depth + 1 >= kMaxMixDepth) {
            EndChain(std::move(link->mixingFrom_));
            link->mixingFrom_.reset();
            break;
        }
    }
    tracks_[track] = entry;
}

std::shared_ptr<TrackEntry> AnimationState::Set(int track, const SkeletonAnimationClip& clip, bool loop) {
    CheckTrack(track);
    std::shared_ptr<TrackEntry> entry = NewEntry(clip, track, loop);
    MakeCurrent(track, entry);
    // Read only after MakeCurrent, since the entry mixed from may be an older one than the track's
    // current entry. With nothing to mix from, the duration stays 0.
    if (entry->mixingFrom_) entry->mixDuration = GetMix(entry->mixingFrom_->animation(), clip);
    entry->started_ = true;
    Queue(Kind::Start, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Add(int track, const SkeletonAnimationClip& clip, bool loop, float delay,
                                                const float* mix) {
    CheckTrack(track);
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    TrackEntry* last = tracks_[track].get();
    while (last && last->next_) last = last->next_.get();
    std::shared_ptr<TrackEntry> entry = NewEntry(clip, track, loop);
    // On an idle track the entry becomes current at once, even with a delay. Update counts that
    // delay down, and Apply skips the entry until then.
    if (!last) {
        entry->delay = std::max(0.0f, delay);
        entry->mixDuration = mix ? *mix : 0.0f;
        tracks_[track] = entry;
        if (entry->delay <= 0) {
            entry->started_ = true;
            Queue(Kind::Start, entry);
        }
        return entry;
    }
    entry->mixDuration = mix ? *mix : GetMix(last->animation(), clip);
    if (delay <= 0) {
        // From the last entry's beginning to its completion (its current loop), in seconds.
        float d = last->animationDuration();
        // For a 2 second clip at track time 0.5 and time scale 1, end is 0.5 + 1.5 = 2; a mix of
        // 0.2 and a delay of 0 give 1.8. A looping clip of duration 1 at 2.3 aims for 3. The
        // result is fixed now: changing the last entry's time or scale later does not shift it.
        float end = last->elapsed_;
        if (d > 0 && last->timeScale > 0) {
            float target = last->loop ? (std::floor(last->trackTime_ / d) + 1) * d : std::max(d, last->trackTime_);
            end += (target - last->trackTime_) / last->timeScale;
        }
        delay = std::max(0.0f, end - entry->mixDuration + delay);
    }
    entry->delay = delay;
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return Set(track, Clip(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return Add(track, Clip(name), loop, delay, nullptr);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = Set(track, SkeletonAnimationClip::Empty(), false);
    // Replaces the pair or default mix that Set looked up.
    entry->mixDuration = mixDuration;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    // The mix is passed into Add rather than set afterwards, because a delay of 0 or less is
    // worked out from it.
    return Add(track, SkeletonAnimationClip::Empty(), false, delay, &mixDuration);
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int t = 0; t < trackCount(); ++t)
        if (tracks_[t]) SetEmptyAnimation(t, mixDuration);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= trackCount()) return nullptr;
    return tracks_[track];
}

void AnimationState::ClearTrack(int track) {
    // A track outside the range or already idle is ignored, not an error.
    if (track < 0 || track >= trackCount() || !tracks_[track]) return;
    std::shared_ptr<TrackEntry> entry = std::move(tracks_[track]);
    tracks_[track].reset();
    // The queue goes silently, then the current entry and all it mixes from get End, without an
    // Interrupt. The track's slot stays, so trackCount() does not shrink.
    DropQueue(*entry);
    EndChain(std::move(entry));
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < trackCount(); ++t) ClearTrack(t);
}

// ---------------------------------------------------------------- time

void AnimationState::UpdateMixes(TrackEntry& entry, float delta) {
    TrackEntry* link = &entry;
    while (TrackEntry* from = link->mixingFrom_.get()) {
        // Older entries keep playing while they fade, each at its own time scale, whereas elapsed_
        // and mixTime_ count unscaled state seconds.
        from->trackTime_ += delta * from->timeScale;
        from->elapsed_ += delta;
        link->mixTime_ += delta;
        // Once a link shows fully, nothing beneath it is visible, so the whole rest of the chain
        // ends. If C mixes from B and B from A, the end of C's mix ends both.
        if (link->mixTime_ >= link->mixDuration) {
            EndChain(std::move(link->mixingFrom_));
            link->mixingFrom_.reset();
            return;
        }
        link = from;
    }
}

void AnimationState::Update(float deltaTime) {
    float delta = deltaTime * timeScale;
    for (int t = 0; t < trackCount(); ++t) {
        std::shared_ptr<TrackEntry>& slot = tracks_[t];
        if (!slot) continue;
        TrackEntry* entry = slot.get();
        float step = delta;
        if (entry->delay > 0) {
            entry->delay -= delta;
            if (entry->delay > 0) continue;
            // Only the time left after the delay is played: a delay of 0.1 and a delta of 0.25
            // give a step of 0.15.
            step = -entry->delay;
            entry->delay = 0;
        }
        if (!entry->started_) {
            entry->started_ = true;
            Queue(Kind::Start, slot);
        }
        entry->trackTime_ += step * entry->timeScale;
        entry->elapsed_ += step;
        UpdateMixes(*entry, delta);
        // The queued entry is due: it becomes current and mixes from this one.
        TrackEntry* next = entry->next_.get();
        if (next && entry->elapsed_ >= next->delay) {
            // The overshoot is carried into the new entry, so timing does not depend on frame
            // length: a delay of 1 reached at 1.03 starts it 0.03 seconds in, for its mix as well.
            float over = entry->elapsed_ - next->delay;
            // Must be taken out before MakeCurrent, which would otherwise drop it with the rest of
            // the queue. Entries queued behind it stay linked to it and move along.
            std::shared_ptr<TrackEntry> due = std::move(entry->next_);
            entry->next_.reset();
            due->delay = 0;
            MakeCurrent(t, due);
            due->trackTime_ = over * due->timeScale;
            due->elapsed_ = over;
            due->mixTime_ = over;
            due->started_ = true;
            Queue(Kind::Start, due);
        }
    }
}

// ---------------------------------------------------------------- pose

void AnimationState::EnsurePoses(const Skeleton& skeleton, size_t count) {
    // The sizes must be set before PoseAt, which uses them for each pose it creates.
    poseBones_ = skeleton.bones().size();
    poseSlots_ = skeleton.slots().size();
    PoseAt(count - 1);
}

namespace {
void SampleClip(const SkeletonData& data, const SkeletonAnimationClip& clip, float t, std::vector<BonePose>& bones,
                std::vector<SlotPose>& slots) {
    auto lerp2 = [](const Vector2& a, const Vector2& b, float p) { return Vector2(a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p); };
    // Only keyed properties are written; the others keep what the caller put in, such as the
    // result of lower tracks. Rotation and position add to the setup value, while scale multiplies
    // it: setup 2 with key 1.5 gives 3.
    for (const BoneTimeline& tl : clip.boneTimelines) {
        Vector2 v = Sample(tl.times, tl.values, tl.curves, t, lerp2);
        const BoneData& setup = data.bones[tl.bone];
        BonePose& bp = bones[tl.bone];
        switch (tl.property) {
            case BoneProperty::Rotation: bp.rotation = setup.rotation + v.x; break;
            case BoneProperty::Position:
                bp.x = setup.x + v.x;
                bp.y = setup.y + v.y;
                break;
            case BoneProperty::Scale:
                bp.scaleX = setup.scaleX * v.x;
                bp.scaleY = setup.scaleY * v.y;
                break;
        }
    }
    for (const AttachmentTimeline& tl : clip.attachmentTimelines) {
        // Attachments switch in steps without blending. Before the first key the slot keeps its
        // incoming attachment, unlike bones and colors, which already take their first key's
        // value.
        if (t < tl.times.front()) continue;
        size_t i = static_cast<size_t>(std::upper_bound(tl.times.begin(), tl.times.end(), t) - tl.times.begin()) - 1;
        slots[tl.slot].attachment = tl.attachments[i];
    }
    for (const ColorTimeline& tl : clip.colorTimelines) slots[tl.slot].color = Sample(tl.times, tl.colors, tl.curves, t, LerpColor);
}

void Blend(std::vector<BonePose>& bones, std::vector<SlotPose>& slots, const std::vector<BonePose>& toBones,
           const std::vector<SlotPose>& toSlots, float w, const std::vector<std::uint8_t>* keysAttachment) {
    // The result replaces the first pair of lists, and w is the share of the second pair.
    for (size_t i = 0; i < bones.size(); ++i) {
        BonePose& a = bones[i];
        const BonePose& b = toBones[i];
        a.x += (b.x - a.x) * w;
        a.y += (b.y - a.y) * w;
        a.rotation += AngleDelta(a.rotation, b.rotation) * w;
        a.scaleX += (b.scaleX - a.scaleX) * w;
        a.scaleY += (b.scaleY - a.scaleY) * w;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        SlotPose& a = slots[i];
        const SlotPose& b = toSlots[i];
        // An attachment cannot be half shown. In a mix, the newer clip's attachment is taken from
        // the beginning for slots it keys, and the others keep the older one. Without that list,
        // the switch comes at half weight.
        bool take = keysAttachment ? (i < keysAttachment->size() && (*keysAttachment)[i]) : w >= 0.5f;
        if (take) a.attachment = b.attachment;
        a.color = LerpColor(a.color, b.color, w);
    }
}
}  // namespace

AnimationState::Pose& AnimationState::PoseAt(size_t index) {
    // Poses are held by pointer, so references to earlier ones stay valid when the list grows.
    // Evaluate relies on this when its recursion adds a pose.
    while (poses_.size() <= index) {
        auto p = std::make_unique<Pose>();
        p->bones.resize(poseBones_);
        p->slots.resize(poseSlots_);
        poses_.push_back(std::move(p));
    }
    return *poses_[index];
}

// Writes the pose `entry` shows (with what it mixes from) over `base` into poses_[out]; the
// poses after `out` are scratch.
void AnimationState::Evaluate(const TrackEntry& entry, const Pose& base, size_t out) {
    Pose& result = PoseAt(out);
    // Starting from the base lets properties the clip does not key show the tracks below.
    result.bones = base.bones;
    result.slots = base.slots;
    SampleClip(*data_, entry.animation(), entry.animationTime(), result.bones, result.slots);
    const TrackEntry* from = entry.mixingFrom_.get();
    // A mix time of 0.05 out of 0.2 gives 0.25. A mix duration of 0 counts as finished and avoids
    // the division.
    float w = entry.mixDuration > 0 ? std::min(1.0f, entry.mixTime_ / entry.mixDuration) : 1.0f;
    if (!from || w >= 1.0f) return;
    // The older entry is evaluated over the same base, not over this result, and one pose further
    // on so that it does not overwrite it. The base must therefore lie before `out`.
    Evaluate(*from, base, out + 1);
    Pose& fromPose = PoseAt(out + 1);
    // Blend changes its first arguments, so the mix forms in the older entry's pose and is copied
    // back.
    Blend(fromPose.bones, fromPose.slots, result.bones, result.slots, w, &entry.animation().keysAttachment);
    result.bones = fromPose.bones;
    result.slots = fromPose.slots;
}

void AnimationState::Apply(Skeleton& skeleton) {
    ApplyWithoutDelivering(skeleton);
    DeliverEvents();
}

void AnimationState::ApplyWithoutDelivering(Skeleton& skeleton) {
    // Bone and slot indices belong to one particular data object, so identity is compared, not the
    // name.
    if (&skeleton.data() != data_.get())
        throw SkeletonError("skeleton \"" + skeleton.data().name + "\" is not the skeleton of this animation state (\"" +
                            data_->name + "\")");
    EnsurePoses(skeleton, 2);
    Pose& pose = *poses_[0];
    for (size_t i = 0; i < pose.bones.size(); ++i) {
        const BoneData& b = data_->bones[i];
        pose.bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    const auto& slots = skeleton.slots();
    for (size_t i = 0; i < pose.slots.size(); ++i) pose.slots[i] = {slots[i].baseAttachment, slots[i].baseColor};

    for (int t = 0; t < trackCount(); ++t) {
        TrackEntry* entry = tracks_[t].get();
        if (!entry || !entry->started_ || entry->delay > 0) continue;
        // Marked before the alpha test: an entry at alpha 0 still counts as shown, so a
        // replacement mixes from it instead of dropping it.
        for (TrackEntry* e = entry; e; e = e->mixingFrom_.get()) e->applied_ = true;
        float alpha = std::min(entry->alpha, 1.0f);
        if (alpha <= 0) continue;
        Evaluate(*entry, pose, 1);
        Pose& shown = *poses_[1];
        if (alpha >= 1.0f) {
            pose.bones = shown.bones;
            pose.slots = shown.slots;
        } else {
            // The null list selects the half-weight rule for attachments.
            Blend(pose.bones, pose.slots, shown.bones, shown.slots, alpha, nullptr);
        }
    }

    auto& bones = skeleton.bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = pose.bones[i];
        Bone& b = bones[i];
        b.x = p.x;
        b.y = p.y;
        b.rotation = p.rotation;
        b.scaleX = p.scaleX;
        b.scaleY = p.scaleY;
    }
    auto& skeletonSlots = skeleton.slots();
    for (size_t i = 0; i < skeletonSlots.size(); ++i) {
        skeletonSlots[i].attachment = pose.slots[i].attachment;
        skeletonSlots[i].color = pose.slots[i].color;
    }

    // Runs after the skeleton is written, newest entry first in each track. Entries that are
    // fading out can still report completion, but not clip events.
    for (int t = 0; t < trackCount(); ++t) {
        const std::shared_ptr<TrackEntry>* link = &tracks_[t];
        if (!*link || !(*link)->started_ || (*link)->delay > 0) continue;
        bool current = true;
        while (*link) {
            Report(*link, current);
            current = false;
            link = &(*link)->mixingFrom_;
        }
    }
}

void AnimationState::Report(const std::shared_ptr<TrackEntry>& shared, bool events) {
    TrackEntry& e = *shared;
    float now = e.trackTime_;
    // Times are reported when after `from` and up to `now`, so none is reported twice. The first
    // report begins at -1 to include events at time 0.
    float from = e.reported_ ? e.eventTime_ : -1.0f;
    if (e.reported_ && now < from) {  // moved back
        e.eventTime_ = now;
        return;
    }
    const auto& keys = e.animation().events;
    float d = e.animationDuration();
    if (e.loop && d > 0) {
        // With duration 1, from 0.9 to 2.1 covers loops 0 to 2: completions at 1 and 2, and an
        // event at 0.2 fires once, at 1.2.
        int k = e.reported_ ? static_cast<int>(std::floor(from / d)) : 0;
        int last = static_cast<int>(std::floor(now / d));
        // After a huge step the oldest loops are skipped and the latest ones reported.
        if (last - k > kMaxLoopsPerReport) k = last - kMaxLoopsPerReport;
        for (; k <= last; ++k) {
            float start = static_cast<float>(k) * d;
            if (events)
                for (const SkeletonEvent& ev : keys) {
                    float at = start + ev.time;
                    if (at > from && at <= now) Queue(Kind::Event, shared, &ev);
                }
            float end = start + d;
            if (end > from && end <= now) {
                e.completed_ = true;
                Queue(Kind::Complete, shared);
            }
        }
    } else {
        if (events)
            for (const SkeletonEvent& ev : keys)
                if (ev.time > from && ev.time <= now) Queue(Kind::Event, shared, &ev);
        // Held at its end, a clip would pass this test on each Apply, so completed_ limits it to
        // one report. A looping clip of zero length also comes here.
        if (!e.completed_ && now >= d) {
            e.completed_ = true;
            Queue(Kind::Complete, shared);
        }
    }
    e.eventTime_ = now;
    e.reported_ = true;
}

void AnimationState::DeliverEvents() {
    if (delivering_) return;  // a callback's own changes join the pass running now
    delivering_ = true;
    // Callbacks can append to the queue, so the size is read anew each time and the item is
    // copied, since growth may move the storage.
    for (size_t i = 0; i < queue_.size(); ++i) {
        Queued q = queue_[i];
        TrackEntry& e = *q.entry;
        switch (q.kind) {
            case Kind::Start:
                e.onStart.Invoke(e);
                onStart.Invoke(e);
                break;
            case Kind::Interrupt:
                e.onInterrupt.Invoke(e);
                onInterrupt.Invoke(e);
                break;
            case Kind::End:
                e.onEnd.Invoke(e);
                onEnd.Invoke(e);
                // End is the last callback of an entry. Clearing the lists releases whatever the
                // callbacks captured, even if someone keeps the entry.
                e.onStart.Clear();
                e.onInterrupt.Clear();
                e.onEnd.Clear();
                e.onComplete.Clear();
                e.onEvent.Clear();
                break;
            case Kind::Complete:
                e.onComplete.Invoke(e);
                onComplete.Invoke(e);
                break;
            case Kind::Event:
                e.onEvent.Invoke(e, *q.event);
                onEvent.Invoke(e, *q.event);
                break;
        }
    }
    // Also drops the queue's references, which lets finished entries be reused.
    queue_.clear();
    delivering_ = false;
}

}  // namespace engine
