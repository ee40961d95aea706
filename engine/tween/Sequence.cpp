// Sequences: tweens, callbacks and intervals on one timeline.
//
// Within a loop the playhead moves between "leg positions" (the timeline position the nested
// tweens see; it runs backwards on the backward loops of a Yoyo sequence). A move is cut at
// every event time it passes (a callback, or the start or end of a nested tween) so that the
// callbacks of nested tweens and of the sequence fire in time order even when one frame passes
// several of them. A callback fires when the playhead passes its time; one at the start of a
// loop fires when the loop begins.
#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/core/BlockPool.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {

class SequenceCore;

// The lists of sequences that ended, kept with their room for the next ones (a sequence made
// again and again, as an animation's tilt on every deal is, fills room kept from the last one).
template <class T>
class KeptLists {
public:
    std::vector<T> Take() {
        if (lists_.empty()) return {};
        std::vector<T> list = std::move(lists_.back());
        lists_.pop_back();
        return list;
    }
    // Tops the kept lists up to `lists`, each with room for `room` entries.
    void Fill(std::size_t lists, std::size_t room) {
        lists = std::min(lists, kKept);
        if (lists_.capacity() == 0) lists_.reserve(kKept);
        for (auto& list : lists_)
            if (list.capacity() < room) list.reserve(room);
        while (lists_.size() < lists) {
            lists_.emplace_back();
            lists_.back().reserve(room);
        }
    }
    void Give(std::vector<T>&& list) {
        if (list.capacity() == 0) return;
        list.clear();
        if (lists_.capacity() == 0) lists_.reserve(kKept);
        if (lists_.size() < kKept) lists_.push_back(std::move(list));
    }

private:
    static constexpr std::size_t kKept = 64;
    std::vector<std::vector<T>> lists_;
};

class SequenceCore final : public TweenBase {
public:
    SequenceCore();
    ~SequenceCore() override;

    struct Item {
        double time = 0;
        double length = 0;  // nested tween: delay + loops
        std::shared_ptr<TweenBase> tween;
        Callback callback;
        int order = 0;
    };
    std::vector<Item> items;
    double lastTweenTime = 0;
    int nextOrder = 0;

    bool CanBuild(const char* what) const {
        if (killed || started || nested) {
            Log::Error(std::string("Sequence: ") + what +
                       " after the sequence has started, ended or been nested is ignored");
            return false;
        }
        return true;
    }

    // Checks and adopts a tween for nesting; returns its length, or a negative value when refused.
    double Adopt(const Tween& handle, const char* what) {
        auto child = handle.core();
        if (!CanBuild(what)) return -1;
        if (!child) {
            Log::Error(std::string("Sequence: ") + what + " of no tween is ignored");
            return -1;
        }
        if (child->killed || child->nested || child->started || child->elapsed > 0) {
            Log::Error(std::string("Sequence: ") + what +
                       " of a tween that already plays, ended or belongs to a sequence is ignored");
            return -1;
        }
        for (TweenBase* t = this; t;) {
            if (t == child.get()) {
                Log::Error(std::string("Sequence: ") + what + " of a sequence into itself is ignored");
                return -1;
            }
            auto o = t->owner.lock();
            t = o.get();
        }
        if (child->speedBased) {
            Log::Warning("Sequence: a speed-based tween in a sequence plays its speed as a duration");
            child->speedBased = false;
        }
        if (child->endless()) {
            Log::Warning("Sequence: an endless tween in a sequence plays once");
            child->loops = 1;
        }
        child->nested = true;
        child->owner = std::static_pointer_cast<TweenBase>(shared_from_this());
        return child->Total();
    }

    void AddItem(double time, double length, std::shared_ptr<TweenBase> tween, Callback callback) {
        Item item;
        item.time = std::max(0.0, time);
        item.length = length;
        item.tween = std::move(tween);
        item.callback = std::move(callback);
        item.order = nextOrder++;
        items.push_back(std::move(item));
    }

    void Shift(double by) {
        for (auto& item : items) item.time += by;
        duration += by;
        lastTweenTime += by;
    }

    bool TargetsAlive() const override {
        if (target.dead()) return false;
        for (auto& item : items) {
            if (item.tween && !item.tween->TargetsAlive()) return false;
        }
        return true;
    }

protected:
    bool Startup() override {
        if (target.dead()) return false;
        // In time order, items of one time in the order they were added (an insertion sort: the
        // items are few and mostly in order, and it takes no buffer).
        for (size_t i = 1; i < items.size(); ++i)
            for (size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j) std::swap(items[j], items[j - 1]);
        return true;
    }

    double LegPos(int loop, double pos) const {
        return (loopType == LoopType::Yoyo && (loop & 1)) ? duration - pos : pos;
    }

    bool Walk(int loop, double pos, bool end, bool forward, CallbackMode mode) override {
        const bool own = mode != CallbackMode::None;
        const CallbackMode inner = mode == CallbackMode::All ? CallbackMode::All : CallbackMode::None;
        const bool restarts = loopType != LoopType::Yoyo;
        if (forward) {
            while (curLoop < loop) {
                if (!Drive(LegPos(curLoop, curPos), LegPos(curLoop, duration), inner)) return false;
                completedLoops = curLoop + 1;
                if (own && !Fire(onStepComplete)) return false;
                ++curLoop;
                curPos = 0;
                if (restarts) {
                    if (!RewindChildren()) return false;
                    loopEntry = true;
                }
            }
            if (!Drive(LegPos(curLoop, curPos), LegPos(loop, pos), inner)) return false;
            curPos = pos;
            if (own && !Fire(onUpdate)) return false;
            if (end && !complete) {
                completedLoops = loops;
                if (own && !Fire(onStepComplete)) return false;
                complete = true;
                if (own && !Fire(onComplete)) return false;
            }
        } else {
            while (curLoop > loop) {
                if (!Drive(LegPos(curLoop, curPos), LegPos(curLoop, 0), inner)) return false;
                --curLoop;
                curPos = duration;
                if (restarts && !Drive(0, duration, CallbackMode::None)) return false;
            }
            if (!Drive(LegPos(curLoop, curPos), LegPos(loop, pos), inner)) return false;
            curPos = pos;
            completedLoops = end ? loops : loop;
            if (!end) complete = false;
            if (own && !Fire(onUpdate)) return false;
        }
        return !killed;
    }

    std::vector<double> marks_;
    bool driving_ = false;

    // Puts every nested tween back at its start, latest first.
    bool RewindChildren() {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto child = it->tween;
            if (!child || !child->started) continue;
            if (!child->MoveTo(0, CallbackMode::None, true)) return false;
            child->completedLoops = 0;
        }
        return !killed;
    }

    // Moves the leg position from a to b, stopping at every event time on the way.
    bool Drive(double a, double b, CallbackMode mode) {
        if (a == b && !loopEntry) return true;
        const bool forward = b >= a;
        // The marks live in a kept buffer (a steady frame allocates nothing); a drive started
        // by a callback of this very drive uses a buffer of its own.
        std::vector<double> own;
        std::vector<double>& marks = driving_ ? own : marks_;
        struct Driving {
            bool& flag;
            bool was;
            ~Driving() { flag = was; }
        } driving{driving_, driving_};
        driving_ = true;
        marks.clear();
        auto consider = [&](double m) {
            if (forward ? (m > a + kTol && m < b - kTol) : (m < a - kTol && m > b + kTol)) marks.push_back(m);
        };
        for (auto& item : items) {
            consider(item.time);
            if (item.tween) consider(item.time + item.length);
        }
        if (forward) {
            std::sort(marks.begin(), marks.end());
        } else {
            std::sort(marks.begin(), marks.end(), std::greater<double>());
        }
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
        marks.push_back(b);
        double cur = a;
        for (double m : marks) {
            if (!Step(cur, m, forward, mode)) return false;
            cur = m;
        }
        return !killed;
    }

    bool Step(double from, double to, bool forward, CallbackMode mode) {
        // Items may not change while they are walked (building stops at the first update).
        const size_t n = items.size();
        if (forward) {
            const bool entry = loopEntry;
            loopEntry = false;
            for (size_t i = 0; i < n; ++i) {
                Item& item = items[i];
                if (!item.tween) {
                    double c = item.time;
                    if (c <= to + kTol && (c > from + kTol || (entry && c <= from + kTol))) {
                        if (mode == CallbackMode::All && !Fire(item.callback)) return false;
                    }
                    continue;
                }
                if (to + kTol < item.time) continue;
                double local = std::clamp(to - item.time, 0.0, item.length);
                auto child = item.tween;
                bool atEnd = local >= item.length - kTol;
                if (child->started && child->elapsed >= local && (!atEnd || child->complete)) continue;
                if (!child->MoveTo(local, mode)) return false;
            }
        } else {
            for (size_t i = n; i-- > 0;) {
                Item& item = items[i];
                if (!item.tween) {
                    double c = item.time;
                    if (c >= to - kTol && c < from - kTol) {
                        if (mode == CallbackMode::All && !Fire(item.callback)) return false;
                    }
                    continue;
                }
                auto child = item.tween;
                if (!child->started) continue;
                double local = std::clamp(to - item.time, 0.0, item.length);
                bool leavesEnd = child->complete && to < item.time + item.length - kTol;
                if (child->elapsed <= local && !leavesEnd) continue;
                if (!child->MoveTo(local, mode, true)) return false;
            }
        }
        return !killed;
    }

    void MarkKilled() override {
        TweenBase::MarkKilled();
        for (auto& item : items) {
            if (item.tween) item.tween->MarkKilled();
        }
    }

    void ResolveDone(bool completed) override {
        TweenBase::ResolveDone(completed);
        for (auto& item : items) {
            if (item.tween) item.tween->ResolveDone(completed);
        }
    }

    void ReleaseNow() override;

    friend class engine::Sequence;
};

namespace {
// One set a thread; once it is gone (the thread's statics being destroyed), lists are freed.
thread_local bool t_keptSequenceListsGone = false;
struct KeptSequenceLists {
    KeptLists<SequenceCore::Item> items;
    KeptLists<double> marks;
    ~KeptSequenceLists() { t_keptSequenceListsGone = true; }
};
KeptSequenceLists* KeptSequence() {
    if (t_keptSequenceListsGone) return nullptr;
    thread_local KeptSequenceLists kept;
    return &kept;
}
}  // namespace

SequenceCore::SequenceCore() : TweenBase(true) {
    if (auto* kept = KeptSequence()) {
        items = kept->items.Take();
        marks_ = kept->marks.Take();
    }
}

SequenceCore::~SequenceCore() {
    if (auto* kept = KeptSequence()) {
        kept->items.Give(std::move(items));
        kept->marks.Give(std::move(marks_));
    }
}

void SequenceCore::ReleaseNow() {
    TweenBase::ReleaseNow();
    auto old = std::move(items);
    items.clear();
    for (auto& item : old) {
        if (item.tween) item.tween->Release();
    }
    if (auto* kept = KeptSequence()) kept->items.Give(std::move(old));
}

std::size_t SequenceCoreBlockSize() { return PooledBlockSize<SequenceCore>(); }

void ReserveSequenceLists(std::size_t sequences) {
    // A sequence of up to kItemsRoom items walks its event times (two per item, and the end)
    // in room kept from the start.
    constexpr std::size_t kItemsRoom = 16;
    if (auto* kept = KeptSequence()) {
        kept->items.Fill(sequences, kItemsRoom);
        kept->marks.Fill(sequences, 2 * kItemsRoom + 1);
    }
}

}  // namespace engine::detail

namespace engine {

namespace {
detail::SequenceCore* CoreOf(const std::shared_ptr<detail::TweenBase>& core) {
    return core && core->isSequence ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = CoreOf(core_)) {
        double len = s->Adopt(tween, "Append");
        if (len >= 0) {
            s->AddItem(s->duration, len, tween.core(), nullptr);
            s->lastTweenTime = s->duration;
            s->duration += len;
        }
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = CoreOf(core_)) {
        double len = s->Adopt(tween, "Join");
        if (len >= 0) {
            s->AddItem(s->lastTweenTime, len, tween.core(), nullptr);
            s->duration = std::max(s->duration, s->lastTweenTime + len);
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto* s = CoreOf(core_)) {
        double len = s->Adopt(tween, "Insert");
        if (len >= 0) {
            double at = std::max(0.0f, time);
            s->AddItem(at, len, tween.core(), nullptr);
            s->lastTweenTime = at;
            s->duration = std::max(s->duration, at + len);
        }
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* s = CoreOf(core_)) {
        double len = s->Adopt(tween, "Prepend");
        if (len >= 0) {
            s->Shift(len);
            s->AddItem(0, len, tween.core(), nullptr);
            s->lastTweenTime = 0;
        }
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = CoreOf(core_)) {
        if (s->CanBuild("AppendInterval")) s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = CoreOf(core_)) {
        if (s->CanBuild("PrependInterval")) s->Shift(std::max(0.0f, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Object& owner, std::function<void()> callback) {
    return AppendCallback(LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
Sequence& Sequence::AppendCallback(LiveHandler<void()> callback) {
    if (auto* s = CoreOf(core_)) {
        if (s->CanBuild("AppendCallback")) s->AddItem(s->duration, 0, nullptr, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(Object& owner, float time, std::function<void()> callback) {
    return InsertCallback(time, LiveHandler<void()>(LiveTarget(&owner), std::move(callback)));
}
Sequence& Sequence::InsertCallback(float time, LiveHandler<void()> callback) {
    if (auto* s = CoreOf(core_)) {
        if (s->CanBuild("InsertCallback")) {
            double at = std::max(0.0f, time);
            s->AddItem(at, 0, nullptr, std::move(callback));
            s->duration = std::max(s->duration, at);
        }
    }
    return *this;
}

namespace tween {

Sequence NewSequence() {
    auto core = detail::MakePooled<detail::SequenceCore>();
    detail::TweenManager::Current().Add(core);
    return Sequence(core);
}

}  // namespace tween
}  // namespace engine
