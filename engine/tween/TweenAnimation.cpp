/*
 * Turns a list of authored entries into live tweens and lets callers play, pause and restart them,
 * all together or by id. Creation is lazy: Start and the public lookups and controls go through
 * EnsureCreated, which runs once and hands each entry to Make. The resulting handles sit in
 * tweens_, with entryOf_ as a parallel list leading back to the entry, which restarts need.
 * OnDestroy kills whatever is left.
 */
#include "engine/tween/TweenAnimation.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenAnimation& TweenAnimation::Add(Entry entry) {
    entries.push_back(std::move(entry));
    return *this;
}

Tween TweenAnimation::Make(const Entry& e) {
    Transform* t = e.target ? e.target.get() : &transform();
    Tween made;
    tween::ShakeOptions shake;
    shake.vibrato = e.vibrato;
    shake.randomness = e.randomness;
    shake.fadeOut = e.fadeOut;
    switch (e.kind) {
        case Kind::Move: made = tween::Move(*t, e.value, e.duration); break;
        case Kind::LocalMove: made = tween::LocalMove(*t, e.value, e.duration); break;
        case Kind::LocalRotate: made = tween::LocalRotate(*t, e.value, e.duration); break;
        case Kind::Scale: made = tween::Scale(*t, e.value, e.duration); break;
        case Kind::PunchPosition: made = tween::PunchPosition(*t, e.value, e.duration, e.vibrato, e.elasticity); break;
        case Kind::PunchRotation: made = tween::PunchRotation(*t, e.value, e.duration, e.vibrato, e.elasticity); break;
        case Kind::PunchScale: made = tween::PunchScale(*t, e.value, e.duration, e.vibrato, e.elasticity); break;
        case Kind::ShakePosition: made = tween::ShakePosition(*t, e.duration, e.value, shake); break;
        case Kind::ShakeRotation: made = tween::ShakeRotation(*t, e.duration, e.value, shake); break;
        case Kind::ShakeScale: made = tween::ShakeScale(*t, e.duration, e.value, shake); break;
        case Kind::Color:
        case Kind::Fade: {
            SpriteRenderer* sprite = e.spriteTarget ? e.spriteTarget.get() : gameObject().GetComponent<SpriteRenderer>();
            if (!sprite) {
                Log::Warning("TweenAnimation on " + gameObject().name() + ": the tween \"" + e.id +
                             "\" has no sprite renderer to colour and is left out");
                return {};
            }
            made = e.kind == Kind::Color ? tween::ToColor(*sprite, e.color, e.duration) : tween::Fade(*sprite, e.color.a, e.duration);
            break;
        }
    }
    // Without auto-kill a completed tween stays active, so the IsActive checks below still let it
    // be restarted.
    made.SetId(e.id).SetDelay(e.delay).SetEase(e.ease).SetLoops(e.loops, e.loopType).SetAutoKill(false);
    if (e.relative) made.SetRelative();
    // A tween plays as soon as it is made, so it is paused here before its first update; its start
    // value is then taken only after it is played.
    if (!e.autoPlay) made.Pause();
    return made;
}

void TweenAnimation::EnsureCreated() {
    if (created_) return;
    // Set before the loop, so entries that fail are not tried or reported again, and entries added
    // later get no tween.
    created_ = true;
    for (size_t i = 0; i < entries.size(); ++i)
        if (Tween t = Make(entries[i])) {
            tweens_.push_back(t);
            // Skipped entries make the indices differ: if the second of three entries yields no
            // tween, entryOf_ is {0, 2}.
            entryOf_.push_back(i);
        }
}

const std::vector<Tween>& TweenAnimation::GetTweens() {
    EnsureCreated();
    return tweens_;
}

Tween TweenAnimation::GetTween(std::string_view id) {
    for (const Tween& t : GetTweens())
        if (t.Id() == id) return t;
    return {};
}

namespace {
// A null id matches every tween. Copying the handle is enough, since copies share one tween.
template <class Fn>
int ForEachWithId(const std::vector<Tween>& tweens, const std::string_view* id, Fn fn) {
    int n = 0;
    for (Tween t : tweens) {
        if (!t.IsActive() || (id && t.Id() != *id)) continue;
        fn(t);
        ++n;
    }
    return n;
}
}  // namespace

int TweenAnimation::RestartWhere(const std::string_view* id, bool includeDelay) {
    EnsureCreated();
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!t.IsActive() || (id && t.Id() != *id)) continue;
        // A copy, so the changes below last for this restart only: an entry with delay 0.5
        // restarted without it waits 0.5 again next time.
        Entry fresh = entries[entryOf_[i]];
        if (fresh.restartFromHere) {
            t.Kill();
            fresh.autoPlay = true;
            if (!includeDelay) fresh.delay = 0;
            // The new tween takes over the same slot, keeping order and entryOf_ valid. Handles
            // fetched earlier still refer to the killed one, and callbacks set on it do not carry
            // over.
            t = Make(fresh);
        } else {
            t.Restart(includeDelay);
        }
        ++n;
    }
    return n;
}

int TweenAnimation::RestartAll(bool includeDelay) { return RestartWhere(nullptr, includeDelay); }
int TweenAnimation::Restart(std::string_view id, bool includeDelay) { return RestartWhere(&id, includeDelay); }
int TweenAnimation::PlayAll() {
    return ForEachWithId(GetTweens(), nullptr, [](Tween& t) { t.Play(); });
}
int TweenAnimation::Play(std::string_view id) {
    return ForEachWithId(GetTweens(), &id, [](Tween& t) { t.Play(); });
}
int TweenAnimation::PauseAll() {
    return ForEachWithId(GetTweens(), nullptr, [](Tween& t) { t.Pause(); });
}
int TweenAnimation::Pause(std::string_view id) {
    return ForEachWithId(GetTweens(), &id, [](Tween& t) { t.Pause(); });
}

void TweenAnimation::Start() { EnsureCreated(); }

void TweenAnimation::OnDestroy() {
    // Needed because an entry may target another object, which can outlive this component.
    for (Tween& t : tweens_) t.Kill();
    tweens_.clear();
}

}  // namespace engine
