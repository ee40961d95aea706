/*
 * Runs an animation state machine for a game object: a controller definition is bound into a
 * Runtime, which is then advanced once per frame and written to transforms, materials and active
 * flags. SetController calls Bind, which resolves names to indices and hashes and drops
 * transitions that could not fire. The parameter setters and Play only record requests in that
 * Runtime; Evaluate, called through the frame hook that OnEnable adds, acts on them layer by
 * layer. Evaluate calls state behaviours and event receivers, which may rebind or replace the
 * controller, so it checks after such calls whether to go on. ApplyCurves comes last and samples
 * the clips at the times Evaluate left behind.
 */
#include "engine/animator/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/animator/MethodRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    // The hash has to be taken before the name is moved away on the next line; FindParameter
    // compares only this hash and the type, not the text.
    p.nameHash = AnimatorStringToHash(parameterName);
    p.name = std::move(parameterName);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

namespace {

// Slack for times built up by adding floats, so that a sum such as 0.999995 still counts as having
// reached 1. Exit times, event times and the end of a blend all use it.
constexpr float kTimeTolerance = 1e-5f;

const char* TypeText(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "?";
}

}  // namespace

// The live value of one parameter. Only the field matching def->type carries meaning, and def
// points into the controller, so the controller's parameter list must stay unchanged while it is
// bound.
struct Animator::ParameterSlot {
    const AnimatorControllerParameter* def = nullptr;
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers

    void Reset() {
        f = def->defaultFloat;
        i = def->defaultInt;
        // A trigger starts unset whatever its defaultBool says, so a Rebind cannot fire a
        // transition by itself.
        b = def->type == AnimatorControllerParameterType::Bool ? def->defaultBool : false;
    }
};

// All per-animator state derived from the controller. The def pointers refer to the controller's
// own states and transitions, so editing those lists after Bind would leave them dangling; call
// SetController again after such a change.
struct Animator::Runtime {
    // A transition that passed every check in Bind. Its slots run parallel to def->conditions,
    // index for index, which the condition test in Evaluate relies on.
    struct BoundTransition {
        const AnimatorStateTransition* def = nullptr;
        int destination = -1;
        std::vector<int> slots;  // parameter slot of each condition
        int fullPathHash = 0, nameHash = 0, userNameHash = 0;
        bool anyState = false;
    };
    struct BoundState {
        const AnimatorState* def = nullptr;
        int fullPathHash = 0, shortNameHash = 0, tagHash = 0;
        std::vector<BoundTransition> transitions;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    // One playback of a state. Time counts loops in its whole part, so 2.25 is a quarter of the
    // way through the third loop; state -1 means nothing is playing.
    struct Playing {
        int state = -1;
        float time = 0;      // normalised
        float previous = 0;  // normalised time before the last advance
        bool fresh = false;  // events at the start time still to fire
    };
    // A layer blends at most two states. While transition is set, current fades out and next fades
    // in, with elapsed and duration in seconds; when it is null, next holds no playback. A pending
    // play waits in the play fields until the next time Evaluate reaches the layer.
    struct Layer {
        std::string name;
        int defaultState = -1;
        std::vector<BoundState> states;
        std::vector<BoundTransition> any;
        Playing current, next;
        const BoundTransition* transition = nullptr;
        float elapsed = 0, duration = 0;
        bool playPending = false;
        int playState = -1;
        float playTime = 0;
    };

    std::vector<ParameterSlot> parameters;
    std::vector<Layer> layers;
    std::set<std::string> missingPaths;  // curve paths already warned of
    unsigned generation = 0;  // changes on Rebind: a running update stops
};

Animator::Animator() = default;

Animator::~Animator() {
    // hookEngine_ is used only if it is still the current engine, since the animator may be
    // destroyed after the engine it was hooked to.
    if (hook_ && hookEngine_ && Engine::CurrentOrNull() == hookEngine_) hookEngine_->RemoveHook(hook_);
}

void Animator::Warn(const std::string& what) const { Log::Warning("Animator '" + name() + "': " + what); }

// ---------------------------------------------------------------- binding

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Bind();
}

// Fills a fresh Runtime and installs it only at the end. An Evaluate in progress holds the old one
// and sees the swap by comparing pointers.
void Animator::Bind() {
    if (!controller_) {
        runtime_.reset();
        return;
    }
    auto rt = std::make_shared<Runtime>();
    const AnimatorController& c = *controller_;
    for (const auto& p : c.parameters) {
        ParameterSlot slot;
        slot.def = &p;
        // Reset reads its defaults through def, so def must be set first.
        slot.Reset();
        rt->parameters.push_back(slot);
    }
    // With duplicate names the first parameter wins; -1 makes the caller drop the transition.
    auto slotOf = [&](const std::string& parameter) -> int {
        for (size_t i = 0; i < rt->parameters.size(); ++i)
            if (rt->parameters[i].def->name == parameter) return static_cast<int>(i);
        return -1;
    };
    auto where = [&](const std::string& layer, const std::string& from, const std::string& to) {
        return "AnimatorController '" + c.name + "', layer '" + layer + "', transition " + from + " -> " + to;
    };
    for (const auto& layerDef : c.layers) {
        Runtime::Layer layer;
        layer.name = layerDef.name;
        for (const auto& s : layerDef.states) {
            Runtime::BoundState state;
            state.def = &s;
            state.fullPathHash = AnimatorStringToHash(layerDef.name + "." + s.name);
            state.shortNameHash = AnimatorStringToHash(s.name);
            state.tagHash = AnimatorStringToHash(s.tag);
            for (const auto& factory : s.behaviours) {
                // Empty factories and factories that return null are skipped, so the behaviours
                // list holds no null pointers and Evaluate can call through it unchecked.
                if (!factory) continue;
                if (auto b = factory()) state.behaviours.push_back(std::move(b));
            }
            // Each definition adds exactly one bound state, in order. That keeps indices equal in
            // both lists, which the loop that binds the transitions depends on.
            layer.states.push_back(std::move(state));
        }
        auto indexOf = [&](const std::string& stateName) -> int {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].def->name == stateName) return static_cast<int>(i);
            return -1;
        };
        layer.defaultState = indexOf(layerDef.defaultState);
        // An empty default name picks the first state silently, while a name that matches nothing
        // is logged first. A layer without states keeps -1 and Evaluate skips it.
        if (layer.defaultState < 0 && !layer.states.empty()) {
            if (!layerDef.defaultState.empty())
                Log::Error("AnimatorController '" + c.name + "', layer '" + layerDef.name + "': no default state '" +
                           layerDef.defaultState + "'; the first state is used");
            layer.defaultState = 0;
        }
        std::vector<std::string> paths;
        // Checks one transition and appends it only if it can fire. Each failed check returns
        // before anything is stored, so Evaluate needs no checks for a bad destination, a missing
        // parameter or a mismatched type.
        auto bind = [&](const AnimatorStateTransition& t, const std::string& from, bool anyState,
                        std::vector<Runtime::BoundTransition>& into) {
            Runtime::BoundTransition bt;
            bt.def = &t;
            bt.anyState = anyState;
            bt.destination = indexOf(t.destinationState);
            if (bt.destination < 0) {
                Log::Error(where(layerDef.name, from, t.destinationState) + ": no such destination state; it never fires");
                return;
            }
            // With nothing to wait for, such a transition would pass on every update, so it is
            // left out.
            if (t.conditions.empty() && !t.hasExitTime) {
                Log::Warning(where(layerDef.name, from, t.destinationState) +
                             " has neither conditions nor an exit time; it never fires");
                return;
            }
            for (const auto& cond : t.conditions) {
                int slot = slotOf(cond.parameter);
                if (slot < 0) {
                    Log::Error(where(layerDef.name, from, t.destinationState) + ": no parameter '" + cond.parameter +
                               "'; it never fires");
                    return;
                }
                auto type = rt->parameters[slot].def->type;
                bool boolish = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
                bool numeric = type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
                bool ok = false;
                // If and IfNot read the bool field, Greater and Less need a number, and equality
                // is limited to Int because comparing floats for equality is unreliable.
                switch (cond.mode) {
                    case AnimatorConditionMode::If:
                    case AnimatorConditionMode::IfNot: ok = boolish; break;
                    case AnimatorConditionMode::Greater:
                    case AnimatorConditionMode::Less: ok = numeric; break;
                    case AnimatorConditionMode::Equals:
                    case AnimatorConditionMode::NotEqual: ok = type == AnimatorControllerParameterType::Int; break;
                }
                if (!ok) {
                    Log::Error(where(layerDef.name, from, t.destinationState) + ": the parameter '" + cond.parameter +
                               "' (" + TypeText(type) + ") does not fit its condition; it never fires");
                    return;
                }
                bt.slots.push_back(slot);
            }
            std::string path = layerDef.name + "." + from + " -> " + layerDef.name + "." + t.destinationState;
            // Transitions with the same ends in one layer get a counter so that their full-path
            // hashes differ. The first stays "Base.Idle -> Base.Run" and the second becomes
            // "Base.Idle -> Base.Run #1". Dropped transitions returned earlier and are not
            // counted; nameHash stays the same for all the repeats.
            int repeats = static_cast<int>(std::count(paths.begin(), paths.end(), path));
            paths.push_back(path);
            if (repeats > 0) path += " #" + std::to_string(repeats);
            bt.fullPathHash = AnimatorStringToHash(path);
            bt.nameHash = AnimatorStringToHash(from + " -> " + t.destinationState);
            bt.userNameHash = AnimatorStringToHash(t.name);
            into.push_back(std::move(bt));
        };
        // Runs after all states of the layer are in place, because indexOf searches them for the
        // destination, which may be defined later than the source.
        for (const auto& t : layerDef.anyStateTransitions) bind(t, "AnyState", true, layer.any);
        for (size_t i = 0; i < layerDef.states.size(); ++i) {
            const AnimatorState& s = layerDef.states[i];
            for (const auto& t : s.transitions) bind(t, s.name, false, layer.states[i].transitions);
        }
        rt->layers.push_back(std::move(layer));
    }
    runtime_ = std::move(rt);
}

// ---------------------------------------------------------------- parameters

Animator::ParameterSlot* Animator::FindParameter(int id, AnimatorControllerParameterType type,
                                                 std::string_view shown) const {
    if (!runtime_) {
        Warn("has no controller; parameter '" + std::string(shown) + "' ignored");
        return nullptr;
    }
    for (auto& p : runtime_->parameters) {
        if (p.def->nameHash != id) continue;
        if (p.def->type == type) return &p;
    }
    Warn(std::string("no ") + TypeText(type) + " parameter '" + std::string(shown) + "'");
    return nullptr;
}

namespace {
// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "#" + std::to_string(id).
std::string IdText(int id) {
    std::string text = "#";
    text += std::to_string(id);
    return text;
}
}  // namespace

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// animator is rebound, so it can wait over many frames.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Trigger, name)) p->b = true;
}
// The text from IdText is a temporary that lives until the call has returned, which is long enough
// for the view passed to FindParameter.
void Animator::SetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Trigger, IdText(id))) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Trigger, name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Trigger, IdText(id))) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Bool, name)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Bool, IdText(id))) p->b = value;
}
// A missing parameter reads as false after a warning, so the result alone cannot tell it from one
// that is set to false.
bool Animator::GetBool(std::string_view name) const {
    auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Bool, name);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    auto* p = FindParameter(id, AnimatorControllerParameterType::Bool, IdText(id));
    return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Int, name)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Int, IdText(id))) p->i = value;
}
// Gives 0 when there is no Int parameter of that name, after the warning from FindParameter.
int Animator::GetInteger(std::string_view name) const {
    auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Int, name);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    auto* p = FindParameter(id, AnimatorControllerParameterType::Int, IdText(id));
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Float, name)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Float, IdText(id))) p->f = value;
}
// Gives 0 when there is no Float parameter of that name, after the warning from FindParameter.
float Animator::GetFloat(std::string_view name) const {
    auto* p = FindParameter(StringToHash(name), AnimatorControllerParameterType::Float, name);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    auto* p = FindParameter(id, AnimatorControllerParameterType::Float, IdText(id));
    return p ? p->f : 0.0f;
}

// ---------------------------------------------------------------- play, rebind, queries

namespace {
// Queues a play of the state with this short-name or full-path hash on `layer` (-1: the first
// layer that has it). False when no layer has such a state.
bool QueuePlay(Animator::Runtime& rt, int hash, int layer, float normalizedTime) {
    for (size_t l = 0; l < rt.layers.size(); ++l) {
        // Any negative layer searches them all; an index past the last layer matches nothing and
        // ends in false.
        if (layer >= 0 && static_cast<int>(l) != layer) continue;
        auto& L = rt.layers[l];
        for (size_t s = 0; s < L.states.size(); ++s) {
            if (L.states[s].shortNameHash == hash || L.states[s].fullPathHash == hash) {
                // Nothing changes state here. A second request on the same layer before the next
                // Evaluate overwrites the first.
                L.playPending = true;
                L.playState = static_cast<int>(s);
                L.playTime = normalizedTime;
                return true;
            }
        }
    }
    return false;
}
}  // namespace

// Only queues the change, so GetCurrentAnimatorStateInfo still reports the old state until
// Evaluate handles the layer. The name may be short or have its layer in front, as in "Run" or
// "Base.Run".
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!runtime_) {
        Warn("has no controller; cannot play '" + std::string(stateName) + "'");
        return;
    }
    if (QueuePlay(*runtime_, StringToHash(stateName), layer, normalizedTime)) return;
    Warn("no state '" + std::string(stateName) + "' to play" +
         (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!runtime_) {
        Warn("has no controller; cannot play state " + IdText(stateHash));
        return;
    }
    if (QueuePlay(*runtime_, stateHash, layer, normalizedTime)) return;
    Warn("no state " + IdText(stateHash) + " to play");
}

// Returns parameters and layers to their state after Bind but keeps the behaviour objects, and
// calls no OnStateExit. The next Evaluate enters the default states again.
void Animator::Rebind() {
    if (!runtime_) return;
    // The Runtime object stays the same here, so a running Evaluate could not notice the reset by
    // its pointer; the changed number tells it to stop.
    ++runtime_->generation;
    for (auto& p : runtime_->parameters) p.Reset();
    for (auto& L : runtime_->layers) {
        L.current = {};
        L.next = {};
        L.transition = nullptr;
        L.elapsed = L.duration = 0;
        L.playPending = false;
    }
}

int Animator::layerCount() const { return runtime_ ? static_cast<int>(runtime_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (!runtime_ || layer < 0 || layer >= layerCount()) return {};
    return runtime_->layers[layer].name;
}

// layerCount() is 0 without a runtime, so the loop body cannot dereference a null pointer.
int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int l = 0; l < layerCount(); ++l)
        if (runtime_->layers[l].name == layerName) return l;
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!runtime_ || layer < 0 || layer >= layerCount()) return false;
    for (auto& s : runtime_->layers[layer].states)
        if (s.shortNameHash == stateHash || s.fullPathHash == stateHash) return true;
    return false;
}

bool Animator::IsInTransition(int layer) const {
    if (!runtime_ || layer < 0 || layer >= layerCount()) return false;
    return runtime_->layers[layer].transition != nullptr;
}

// Outside a blend, or for a bad layer, the default info is returned. Progress is elapsed over
// duration, for example 0.1 s of 0.25 s gives 0.4, and is capped at 1.
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!runtime_ || layer < 0 || layer >= layerCount()) return info;
    const auto& L = runtime_->layers[layer];
    if (!L.transition) return info;
    info.fullPathHash = L.transition->fullPathHash;
    info.nameHash = L.transition->nameHash;
    info.userNameHash = L.transition->userNameHash;
    info.duration = L.duration;
    info.normalizedTime = L.duration > 0 ? std::min(1.0f, L.elapsed / L.duration) : 1.0f;
    info.anyState = L.transition->anyState;
    return info;
}

// The pointers are borrowed: the Runtime owns the objects, so they outlive a Rebind but not a
// change of controller.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    if (!runtime_) return out;
    for (auto& L : runtime_->layers)
        for (auto& s : L.states)
            for (auto& b : s.behaviours) out.push_back(b.get());
    return out;
}

// ---------------------------------------------------------------- the update

namespace {

using Runtime = Animator::Runtime;

AnimatorStateInfo StateInfo(const Runtime::Layer& L, int state, float time) {
    AnimatorStateInfo info;
    // Covers a layer that has not been evaluated yet, whose current state is still -1; the caller
    // gets a default info.
    if (state < 0 || state >= static_cast<int>(L.states.size())) return info;
    const auto& s = L.states[state];
    info.fullPathHash = s.fullPathHash;
    info.nameHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time;
    info.length = s.def->clipLength();
    info.speed = s.def->speed;
    info.loop = s.def->looping();
    return info;
}

// Without an exit time only the conditions count. For a looping state an exit time below 1 recurs
// in every loop; from 1 upwards, or in a state that does not loop, it is compared with the total
// time, so 2.5 means halfway through the third loop.
bool ExitTimeReached(const Runtime::Playing& p, const AnimatorStateTransition& t, bool looping) {
    if (!t.hasExitTime) return true;
    const float e = t.exitTime;
    if (looping && e < 1.0f) {
        float fraction = p.time - std::floor(p.time);
        // True from the exit point to the end of each loop, so a condition that turns true late in
        // the loop can still pass.
        if (fraction + kTimeTolerance >= e) return true;
        // Passed the point of a loop since the last update (a long frame can jump over it).
        return std::floor(p.time - e + kTimeTolerance) > std::floor(p.previous - e + kTimeTolerance);
    }
    return p.time + kTimeTolerance >= e;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!runtime_ || layer < 0 || layer >= layerCount()) return {};
    const auto& L = runtime_->layers[layer];
    return StateInfo(L, L.current.state, L.current.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!runtime_ || layer < 0 || layer >= layerCount()) return {};
    const auto& L = runtime_->layers[layer];
    // The next state exists only during a blend.
    if (!L.transition) return {};
    return StateInfo(L, L.next.state, L.next.time);
}

// For each layer the order is: pending play, default state, advance, events, end of a blend, new
// transition, update callbacks. Fields are changed before the callbacks that report the change, so
// a callback that queries the animator sees the new state. Whenever a helper returns false, the
// whole update has to return at once.
void Animator::Evaluate(float deltaTime) {
    if (!runtime_) return;
    // Holding the old runtime also keeps its address in use, so a replacement cannot land at the
    // same address and fool the pointer comparison below.
    std::shared_ptr<Runtime> keep = runtime_;  // a callback may replace the controller
    Runtime& rt = *keep;
    const float dt = deltaTime * speed_;
    const unsigned generation = rt.generation;
    // False once a callback replaced the controller or rebound the animator: the update stops.
    auto stillValid = [&] { return runtime_.get() == &rt && rt.generation == generation; };

    enum class Call { Enter, Update, Exit };
    for (size_t li = 0; li < rt.layers.size(); ++li) {
        Runtime::Layer& L = rt.layers[li];
        const int layerIndex = static_cast<int>(li);

        // Calls the behaviours of one state in order, all with the same info taken beforehand. An
        // exception is logged and the next behaviour still runs. State -1 counts as success, so
        // callers can pass an empty playback.
        auto notify = [&](Call call, int state, float time) -> bool {
            if (state < 0) return true;
            AnimatorStateInfo info = StateInfo(L, state, time);
            auto& behaviours = L.states[state].behaviours;
            for (size_t i = 0; i < behaviours.size(); ++i) {
                StateMachineBehaviour* b = behaviours[i].get();
                try {
                    switch (call) {
                        case Call::Enter: b->OnStateEnter(*this, info, layerIndex); break;
                        case Call::Update: b->OnStateUpdate(*this, info, layerIndex); break;
                        case Call::Exit: b->OnStateExit(*this, info, layerIndex); break;
                    }
                } catch (const std::exception& e) {
                    Log::Exception(e.what());
                } catch (...) {
                    Log::Exception(std::string(b->TypeName()) + ": unknown exception");
                }
                if (!stillValid()) return false;
            }
            return true;
        };

        // Clip events passed from the previous time to the current one (from the start time
        // itself on the first advance of a playback).
        auto fireEvents = [&](Runtime::Playing& p) -> bool {
            if (p.state < 0) return true;
            const AnimatorState& def = *L.states[p.state].def;
            const bool fresh = p.fresh;
            // Cleared before the early returns, so the first advance uses it up even if the clip
            // has no events.
            p.fresh = false;
            if (!def.motion || def.motion->events.empty()) return true;
            const AnimationClip& clip = *def.motion;
            const float length = def.clipLength();
            const float from = p.previous, to = p.time;
            // When time runs backwards, as with a negative speed, no events fire.
            if (to < from) return true;
            // Finds the loops the step touches. In a looping 2 s clip with an event at 1.5 s, a
            // step from 0.6 to 1.8 covers loops 0 and 1, and the event fires at 0.75 and at 1.75.
            // Subtracting the tolerance keeps the previous loop in range when the step begins
            // right on a boundary, where an event at the clip's end would sit.
            int firstLoop = std::max(0, static_cast<int>(std::floor(from - kTimeTolerance)));
            // A clip that does not loop has only loop 0; once its time is well past 1 the first
            // loop exceeds the last and nothing runs.
            int lastLoop = clip.isLooping ? static_cast<int>(std::floor(to + kTimeTolerance)) : 0;
            // Bounds the work of one update when a huge step spans very many loops; events in
            // loops beyond the limit are dropped.
            lastLoop = std::min(lastLoop, firstLoop + 1000);
            for (int loop = firstLoop; loop <= lastLoop; ++loop) {
                bool valid = ForEachEventByTime(clip.events, [&](const AnimationEvent& e) {
                    // Events placed outside the clip are moved to its nearest end, so one at 3 s
                    // in a 2 s clip fires at 1.0.
                    float at = loop + std::clamp(e.time / length, 0.0f, 1.0f);
                    // Each step includes its end and excludes its start, both shifted by the same
                    // tolerance, so an event on the border of two updates fires once. Only a fresh
                    // playback includes its start, or an event at time 0 would be lost.
                    bool after = fresh ? at + kTimeTolerance >= from : at > from + kTimeTolerance;
                    if (!after || at > to + kTimeTolerance) return true;
                    AnimationEvent copy = e;
                    int called = 0;
                    try {
                        called = MethodRegistry::Send(gameObject(), e.functionName, copy);
                    } catch (const std::exception& ex) {
                        Log::Exception(ex.what());
                        // Keeps a receiver that threw from also being reported as a missing
                        // receiver.
                        called = -1;
                    }
                    if (called == 0)
                        Log::Error("Animation event '" + e.functionName + "' of clip '" + clip.name + "' on '" + name() +
                                   "' has no receiver");
                    return stillValid();
                });
                if (!valid) return false;
            }
            return true;
        };

        // These mark states entered in this pass; step 6 leaves them out, so a state's first
        // OnStateUpdate comes one update after its OnStateEnter.
        bool currentEntered = false, nextEntered = false;

        // 1. Play.
        if (L.playPending) {
            L.playPending = false;
            // Both playbacks are copied because a play during a blend has to exit the two states
            // involved. Without a blend oldNext stays empty and its notify does nothing.
            Runtime::Playing oldCurrent = L.current, oldNext = L.transition ? L.next : Runtime::Playing{};
            L.transition = nullptr;
            L.next = {};
            L.current = {L.playState, L.playTime, L.playTime, true};
            if (!notify(Call::Exit, oldCurrent.state, oldCurrent.time)) return;
            if (!notify(Call::Exit, oldNext.state, oldNext.time)) return;
            if (!notify(Call::Enter, L.current.state, L.current.time)) return;
            currentEntered = true;
        }
        // 2. Default state.
        if (L.current.state < 0) {
            // The layer has no states at all, and the steps below would index into an empty list.
            if (L.defaultState < 0) continue;
            L.current = {L.defaultState, 0, 0, true};
            if (!notify(Call::Enter, L.current.state, 0)) return;
            currentEntered = true;
        }
        // 3. Advance.
        auto advance = [&](Runtime::Playing& p) {
            const AnimatorState& def = *L.states[p.state].def;
            p.previous = p.time;
            p.time += dt * def.speed / def.clipLength();
        };
        advance(L.current);
        if (L.transition) {
            advance(L.next);
            L.elapsed += dt;
        }
        if (!fireEvents(L.current)) return;
        if (L.transition && !fireEvents(L.next)) return;
        // 4. End of a blend.
        if (L.transition && L.elapsed + kTimeTolerance >= L.duration) {
            Runtime::Playing old = L.current;
            // The incoming state keeps the time it reached during the blend, so its motion goes on
            // without a jump. Its OnStateEnter ran when the blend began; only the exit of the old
            // state is left to report.
            L.current = L.next;
            L.next = {};
            L.transition = nullptr;
            currentEntered = nextEntered;
            nextEntered = false;
            if (!notify(Call::Exit, old.state, old.time)) return;
        }
        // 5. A new transition.
        if (!L.transition && L.current.state >= 0) {
            auto passes = [&](const Runtime::BoundTransition& t) {
                const AnimatorStateTransition& def = *t.def;
                // Without this rule a bool that stays true would restart the destination of an
                // any-state transition again and again. A state's own transition back to itself is
                // not held back.
                if (t.anyState && !def.canTransitionToSelf && t.destination == L.current.state) return false;
                if (!ExitTimeReached(L.current, def, L.states[L.current.state].def->looping())) return false;
                for (size_t c = 0; c < def.conditions.size(); ++c) {
                    const ParameterSlot& p = rt.parameters[t.slots[c]];
                    const auto& cond = def.conditions[c];
                    const float value = p.def->type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
                    bool holds = false;
                    switch (cond.mode) {
                        case AnimatorConditionMode::If: holds = p.b; break;
                        case AnimatorConditionMode::IfNot: holds = !p.b; break;
                        case AnimatorConditionMode::Greater: holds = value > cond.threshold; break;
                        case AnimatorConditionMode::Less: holds = value < cond.threshold; break;
                        // The threshold is cut to a whole number, so 2.9 compares as 2.
                        case AnimatorConditionMode::Equals: holds = p.i == static_cast<int>(cond.threshold); break;
                        case AnimatorConditionMode::NotEqual: holds = p.i != static_cast<int>(cond.threshold); break;
                    }
                    if (!holds) return false;
                }
                return true;
            };
            // The first match wins: any-state transitions come before those of the current state,
            // each group in the order of definition.
            const Runtime::BoundTransition* chosen = nullptr;
            for (const auto& t : L.any)
                if (!chosen && passes(t)) chosen = &t;
            for (const auto& t : L.states[L.current.state].transitions)
                if (!chosen && passes(t)) chosen = &t;
            if (chosen) {
                // Only the triggers tested by the chosen transition are used up; others stay set.
                // Parameters are shared by all layers, so a trigger taken here is already unset
                // for the layers that follow.
                for (int slot : chosen->slots) {
                    ParameterSlot& p = rt.parameters[slot];
                    if (p.def->type == AnimatorControllerParameterType::Trigger) p.b = false;
                }
                const AnimatorStateTransition& def = *chosen->def;
                // A duration that is not fixed is a fraction of the source clip: 0.25 of a 2 s
                // clip blends for 0.5 s.
                const float seconds =
                    def.hasFixedDuration ? def.duration : def.duration * L.states[L.current.state].def->clipLength();
                // Previous and current time both start at the offset, and the fresh flag lets an
                // event exactly there fire on the next advance.
                Runtime::Playing destination{chosen->destination, def.offset, def.offset, true};
                // Without a blend the switch is immediate: exit, then enter. With one, only the
                // destination's enter is reported now and the source's exit waits for step 4.
                if (seconds <= 0.0f) {
                    Runtime::Playing old = L.current;
                    L.current = destination;
                    currentEntered = true;
                    if (!notify(Call::Exit, old.state, old.time)) return;
                    if (!notify(Call::Enter, L.current.state, L.current.time)) return;
                } else {
                    L.next = destination;
                    L.transition = chosen;
                    L.elapsed = 0;
                    L.duration = seconds;
                    nextEntered = true;
                    if (!notify(Call::Enter, L.next.state, L.next.time)) return;
                }
            }
        }
        // 6. Updates.
        if (!currentEntered && !notify(Call::Update, L.current.state, L.current.time)) return;
        if (L.transition && !nextEntered && !notify(Call::Update, L.next.state, L.next.time)) return;
    }
    // 7. Curves.
    if (stillValid()) ApplyCurves();
}

// Linear and stepped sampling expect the keys sorted by time and hold the end values outside their
// range. No keys give 0.
float AnimationCurveBinding::Sample(float seconds) const {
    const auto& keys = curve.keys();
    if (keys.empty()) return 0.0f;
    if (interpolation == CurveInterpolation::Smooth) return curve.Evaluate(seconds);
    if (seconds <= keys.front().time) return keys.front().value;
    if (seconds >= keys.back().time) return keys.back().value;
    // The two range checks above place seconds strictly between the first and last key, so the
    // result is neither begin nor end and both neighbours exist. Exactly on a key, that key
    // becomes a.
    auto it = std::upper_bound(keys.begin(), keys.end(), seconds,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    if (interpolation == CurveInterpolation::Stepped || b.time <= a.time) return a.value;
    // With keys of 10 at 0 s and 20 at 2 s, 0.5 s gives 10 + 10 * 0.5 / 2 = 12.5.
    return a.value + (b.value - a.value) * (seconds - a.time) / (b.time - a.time);
}

namespace {

// Seconds into the clip at normalised time `t`.
float ClipSeconds(const AnimatorState& def, float t) {
    const AnimationClip& clip = *def.motion;
    if (clip.isLooping) {
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    return t * def.clipLength();
}

// The active flag is either on or off, so a blend has to switch it rather than mix it.
bool IsStepped(const AnimationCurveBinding& b) {
    return b.interpolation == CurveInterpolation::Stepped || b.property == AnimatedProperty::Active;
}

}  // namespace

// Reports failure by its result and logs nothing; ApplyCurves decides whether to warn.
CurveWriteResult WriteCurveValue(Transform& root, const AnimationCurveBinding& b, float value) {
    Transform* t = b.path.empty() ? &root : root.Find(b.path);
    if (!t) return CurveWriteResult::NoObject;
    // Takes the current vector by value and replaces one component, so a curve for one axis leaves
    // the other two as they are.
    auto axis = [&](Vector3 v, int i) {
        (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
        return v;
    };
    switch (b.property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ:
            // The axis comes from the enumerator's number, so the nine transform properties must
            // stay numbered from 0 as position, rotation, scale, each in the order X, Y, Z.
            // LocalScaleZ, for instance, is 8 - 6 = 2.
            t->SetLocalPosition(axis(t->localPosition(), static_cast<int>(b.property) - 0));
            break;
        case AnimatedProperty::LocalRotationX:
        case AnimatedProperty::LocalRotationY:
        case AnimatedProperty::LocalRotationZ:
            t->SetLocalEulerAngles(axis(t->localEulerAngles(), static_cast<int>(b.property) - 3));
            break;
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ:
            t->SetLocalScale(axis(t->localScale(), static_cast<int>(b.property) - 6));
            break;
        case AnimatedProperty::MaterialFloat: {
            auto* r = t->gameObject().GetComponent<Renderer>();
            auto m = r ? r->material() : nullptr;
            if (!m) return CurveWriteResult::NoMaterial;
            m->SetFloat(b.materialProperty, value);
            break;
        }
        case AnimatedProperty::Active: t->gameObject().SetActive(value > 0.5f); break;
    }
    return CurveWriteResult::Written;
}

// Layers write in order, so where two of them drive the same property the later one wins.
void Animator::ApplyCurves() {
    Runtime& rt = *runtime_;
    for (auto& L : rt.layers) {
        if (L.current.state < 0) continue;
        const AnimatorState& from = *L.states[L.current.state].def;
        const AnimatorState* to = L.transition && L.next.state >= 0 ? L.states[L.next.state].def : nullptr;
        const bool fromCurves = from.motion && !from.motion->curves.empty();
        const bool toCurves = to && to->motion && !to->motion->curves.empty();
        if (!fromCurves && !toCurves) continue;
        // Weight of the incoming state: 0 without a blend, 0.4 after 0.1 s of a 0.25 s blend.
        const float w = to ? (L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 1.0f) : 0.0f;
        auto write = [&](const AnimationCurveBinding& b, float value) {
            switch (WriteCurveValue(transform(), b, value)) {
                case CurveWriteResult::Written: break;
                case CurveWriteResult::NoObject:
                    // insert reports whether the path is new, so the warning appears once per
                    // runtime and not on every frame.
                    if (rt.missingPaths.insert(b.path).second)
                        Warn("no object at '" + b.path + "' for a curve of clip '" +
                             (from.motion ? from.motion->name : std::string()) + "'");
                    break;
                case CurveWriteResult::NoMaterial:
                    // The property is part of the key, so each missing material property on an
                    // object is warned of separately.
                    if (rt.missingPaths.insert(b.path + "\n" + b.materialProperty).second)
                        Warn("no renderer material at '" + b.path + "' for the curve of '" + b.materialProperty + "'");
                    break;
            }
        };
        if (fromCurves) {
            const float s = ClipSeconds(from, L.current.time);
            for (const auto& b : from.motion->curves) {
                float value = b.Sample(s);
                if (toCurves) {
                    for (const auto& other : to->motion->curves) {
                        if (!other.SameTarget(b)) continue;
                        float v2 = other.Sample(ClipSeconds(*to, L.next.time));
                        // Values of 2 and 4 at weight 0.4 give 2 + 2 * 0.4 = 2.8. If either side
                        // is stepped, the value jumps to the incoming one at half weight.
                        value = IsStepped(b) || IsStepped(other) ? (w >= 0.5f ? v2 : value) : value + (v2 - value) * w;
                        break;
                    }
                }
                write(b, value);
            }
        }
        if (toCurves) {
            const float s = ClipSeconds(*to, L.next.time);
            for (const auto& b : to->motion->curves) {
                bool shared = false;
                if (fromCurves) {
                    for (const auto& other : from.motion->curves) shared = shared || other.SameTarget(b);
                }
                // Targets found in both clips were written, already blended, by the loop above;
                // writing them again would undo the blend. A curve found in only one clip is
                // written at its full value.
                if (!shared) write(b, b.Sample(s));
            }
        }
    }
}

// ---------------------------------------------------------------- frame hook

void Animator::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    // Adds no second hook while one is held, and does nothing when there is no current engine.
    if (!engine || hook_) return;
    hookEngine_ = engine;
    // Made once: an animator enabled anew (a pooled object shown again) adds no new function.
    if (!hookFn_)
        hookFn_ = std::make_shared<const std::function<void()>>([self = Ref<Animator>(this)] {
            // The function may outlive the animator, so it goes through a reference that is
            // checked on each call instead of a bare this.
            if (Animator* a = self.get()) a->Evaluate(Time::deltaTime());
        });
    hook_ = engine->AddHook(FramePhase::Animation, hookFn_);
}

// Zeroing hook_ is what lets a later OnEnable hook in again. The runtime is left alone, so states
// and parameters carry on from where they were.
void Animator::OnDisable() {
    if (hook_ && hookEngine_) hookEngine_->RemoveHook(hook_);
    hook_ = 0;
    hookEngine_ = nullptr;
}

}  // namespace engine
