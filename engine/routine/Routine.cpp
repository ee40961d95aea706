/*
 * Runs coroutines on behalf of components, resuming them from three frame hooks until they end or
 * are stopped. StartRoutine hands the coroutine to a per-engine module; each co_await then calls
 * back into Await, which records in the entry what the routine waits for, and the matching pass
 * tests that record and calls Step. Handles hold the entry weakly, so they expire after the module
 * drops a finished routine. A routine stopped while it is executing is destroyed only after its
 * resume returns.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

namespace {
// Routines resume in the AfterUpdate phase after the task continuations (100) and the timers
// (200); fixed-step waits after the physics steps (3D at 999, 2D at 1000), whichever of the
// routines and the worlds was made first.
constexpr int kRoutineHookOrder = 300;
constexpr int kRoutineFixedHookOrder = 1001;
constexpr int kRoutineEndOfFrameHookOrder = 0;
}  // namespace

class RoutineModule;

// One started routine. `handle` becomes null when the coroutine is destroyed, and `finished` marks
// the entry for removal by a later pass.
struct RoutineEntry {
    enum class Wait { None, Frame, Seconds, EndOfFrame, Fixed };
    RoutineModule* module = nullptr;
    std::coroutine_handle<RoutinePromise> handle;
    Ref<Component> owner;
    int ownerId = 0;
    Wait wait = Wait::None;
    // Scaled game time at which a Seconds wait ends; the other waits ignore it.
    double due = 0;
    int startFrame = 0;
    uint64_t serial = 0;  // EndOfFrame / Fixed: the pass it waits for
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineModule {
public:
    RoutineModule() = default;
    RoutineModule(const RoutineModule&) = delete;
    ~RoutineModule() {
        TeardownScope blocked;  // nothing a destroyed routine lets go of may resume a task now
        tearingDown_ = true;
        // The list is emptied before any coroutine is destroyed, so a StopAll made by the
        // destructor of a routine's local finds nothing to walk.
        auto entries = std::move(entries_);
        entries_.clear();
        for (auto& e : entries) Destroy(*e);
        owners_.clear();
    }

    static RoutineModule& Current() {
        Engine& engine = Engine::Current();
        auto& m = engine.ModuleState<RoutineModule>();
        // engine_ is null only until the first call for this engine, which keeps the three hooks
        // from being added twice.
        if (!m.engine_) {
            m.engine_ = &engine;
            engine.AddHook(FramePhase::AfterUpdate, [p = &m] { p->UpdatePass(); }, kRoutineHookOrder);
            engine.AddHook(FramePhase::FixedStep, [p = &m] { p->FixedPass(); }, kRoutineFixedHookOrder);
            engine.AddHook(FramePhase::EndOfFrame, [p = &m] { p->EndOfFramePass(); }, kRoutineEndOfFrameHookOrder);
        }
        return m;
    }

    std::shared_ptr<RoutineEntry> Start(Component& owner, std::coroutine_handle<RoutinePromise> handle) {
        auto e = std::make_shared<RoutineEntry>();
        e->module = this;
        e->handle = handle;
        e->owner = Ref<Component>(owner);
        e->ownerId = owner.GetInstanceID();
        // Must be set before Step, because the first co_await reaches the module through this
        // pointer. Watch and push_back also come first, so a StopAll during the first step finds
        // the routine and Finish has a count to release.
        handle.promise().entry = e.get();
        Watch(owner);
        entries_.push_back(e);
        Step(e);
        return e;
    }

    // Called while the routine is suspending. `kind` is the number chosen by await_transform: 0
    // frame, 1 seconds, 2 end of frame, 3 fixed step.
    void Await(RoutineEntry& e, int kind, float seconds) {
        const auto& t = engine_->time();
        e.startFrame = t.frameCount;
        switch (kind) {
            case 0:
                e.wait = RoutineEntry::Wait::Frame;
                break;
            case 1:
                e.wait = RoutineEntry::Wait::Seconds;
                // A wait of 0.2 begun at time 10 is due at 10.2; a negative wait counts as 0 and
                // so ends on the next frame.
                e.due = t.time + std::max(0.0f, seconds);
                break;
            case 2:
                e.wait = RoutineEntry::Wait::EndOfFrame;
                e.serial = endSerial_;
                break;
            default:
                e.wait = RoutineEntry::Wait::Fixed;
                e.serial = fixedSerial_;
                break;
        }
    }

    void Stop(RoutineEntry& e) {
        if (e.finished) return;
        e.stopped = true;
        // A coroutine may be destroyed only while suspended, so a routine that stops itself is
        // just flagged here and Step finishes it.
        if (!e.running) Finish(e);
    }

    void StopAll(int ownerId) {
        // Works on a copy, because finishing a routine runs its locals' destructors, and these may
        // start routines and grow the list.
        auto entries = entries_;
        for (auto& e : entries)
            if (e->ownerId == ownerId) Stop(*e);
    }

private:
    struct Owner {
        Ref<Component> component;
        Ref<GameObject> object;
        Object::ListenerId activeListener = 0;
        Object::ListenerId destroyListener = 0;
        int running = 0;
    };

    bool Blocked() const { return tearingDown_ || engine_->quitRequested(); }

    // Stops the owner's routines when its object is deactivated or it is destroyed.
    void Watch(Component& owner) {
        const int id = owner.GetInstanceID();
        // Routines of one component share a record: the first adds the two listeners, later ones
        // only raise the count.
        auto [it, added] = owners_.try_emplace(id);
        Owner& info = it->second;
        ++info.running;
        if (!added) return;
        info.component = Ref<Component>(owner);
        info.object = Ref<GameObject>(owner.gameObject());
        info.activeListener = owner.gameObject().AddActiveListener([this, id](bool active) {
            if (!active) StopAll(id);
        });
        info.destroyListener = owner.AddDestroyListener([this, id] { StopAll(id); });
    }

    void Release(int ownerId) {
        auto it = owners_.find(ownerId);
        // With two routines running, the first to finish takes the count from 2 to 1 and returns;
        // the second takes it to 0 and removes the listeners.
        if (it == owners_.end() || --it->second.running > 0) return;
        Owner info = std::move(it->second);
        owners_.erase(it);
        if (GameObject* go = info.object.get()) go->RemoveActiveListener(info.activeListener);
        if (Component* c = info.component.get()) c->RemoveDestroyListener(info.destroyListener);
    }

    void Step(const std::shared_ptr<RoutineEntry>& e) {
        if (e->finished) return;
        if (e->stopped || !e->owner) {
            Stop(*e);
            return;
        }
        // Cleared before the resume, since Await sets the next wait during it; clearing afterwards
        // would lose that wait and the routine would never be due again.
        e->wait = RoutineEntry::Wait::None;
        e->running = true;
        e->handle.resume();
        e->running = false;
        if (e->handle.done() || e->stopped) Finish(*e);
    }

    void Destroy(RoutineEntry& e) {
        if (e.finished) return;
        // Set before the coroutine is destroyed, so a destructor in it that stops this same
        // routine returns early instead of destroying it twice.
        e.finished = true;
        auto handle = e.handle;
        e.handle = nullptr;
        if (handle) handle.destroy();
    }

    void Finish(RoutineEntry& e) {
        if (e.finished) return;
        const int ownerId = e.ownerId;
        Destroy(e);
        if (!tearingDown_) Release(ownerId);
    }

    template <class Due>
    void Pass(Due&& due) {
        if (Blocked()) return;
        // Routines started during the pass are appended beyond `count` and are left for a later
        // one. The second bound covers a list that has become shorter meanwhile.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            // Holds its own reference, because a routine started inside Step may reallocate the
            // vector.
            std::shared_ptr<RoutineEntry> e = entries_[i];
            if (e->finished || e->running || !due(*e)) continue;
            Step(e);
            if (Blocked()) break;
        }
        std::erase_if(entries_, [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
    }

    void UpdatePass() {
        const auto& t = engine_->time();
        Pass([&](const RoutineEntry& e) {
            if (e.wait == RoutineEntry::Wait::Frame) return t.frameCount > e.startFrame;
            if (e.wait == RoutineEntry::Wait::Seconds)
                return t.frameCount > e.startFrame && t.time + Time::kTolerance >= e.due;
            return false;
        });
    }

    void EndOfFramePass() {
        // The number is taken and advanced before anything resumes. A routine that recorded 5 is
        // due in pass 5; if it waits again during that pass it records 6, and 6 <= 5 fails until
        // the next one.
        const uint64_t serial = endSerial_++;
        Pass([&](const RoutineEntry& e) { return e.wait == RoutineEntry::Wait::EndOfFrame && e.serial <= serial; });
    }

    void FixedPass() {
        const uint64_t serial = fixedSerial_++;
        Pass([&](const RoutineEntry& e) { return e.wait == RoutineEntry::Wait::Fixed && e.serial <= serial; });
    }

    Engine* engine_ = nullptr;
    std::vector<std::shared_ptr<RoutineEntry>> entries_;  // in start order
    std::unordered_map<int, Owner> owners_;               // by component instance id
    uint64_t endSerial_ = 0;
    uint64_t fixedSerial_ = 0;
    bool tearingDown_ = false;
};

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Rethrows the current exception to learn its type. The outer catch swallows whatever the logging
// throws, since an exception leaving a noexcept function terminates the program. The coroutine
// then reaches its final suspend, where Step sees it as done.
void RoutinePromise::unhandled_exception() const noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("routine: unknown exception");
        }
    } catch (...) {
    }
}

void RoutinePromise::WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    RoutineEntry* e = promise->entry;
    if (e && e->module) e->module->Await(*e, kind, seconds);
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    // A finished entry can stay in the list until the next pass, so a live pointer alone does not
    // mean the routine is running.
    return e && !e->finished;
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    RoutineHandle result;
    if (!routine.handle_) return result;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + owner.gameObject().name() +
                   "' is inactive!");
        return result;
    }
    auto& module = detail::RoutineModule::Current();
    // On this return, as on the earlier ones, `routine` still owns the coroutine and destroys it
    // unstarted.
    if (Engine::Current().quitRequested()) return result;
    auto handle = routine.handle_;
    // Ownership passes to the module here; otherwise the parameter's destructor would destroy a
    // coroutine the module still resumes.
    routine.handle_ = nullptr;
    result.entry_ = module.Start(owner, handle);
    return result;
}

void StopRoutine(const RoutineHandle& handle) {
    auto e = handle.entry_.lock();
    if (e && e->module) e->module->Stop(*e);
}

void StopAllRoutines(Component& owner) {
    if (!Engine::CurrentOrNull()) return;
    detail::RoutineModule::Current().StopAll(owner.GetInstanceID());
}

}  // namespace engine
