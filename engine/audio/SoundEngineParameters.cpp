// The sound engine's game parameters (global and per emitter, interpolated), switches and states.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEnginePrivate.h"
#include "engine/scene/Engine.h"

namespace engine::audio {

// ---- parameters, switches, states

float SoundEngine::ParameterDefault(ParameterId id) const {
    // An id that no loaded parameter describes has the default 0.
    auto it = parameters_.find(id);
    return it == parameters_.end() ? 0.0f : it->second->defaultValue;
}

// An unknown id has no range, so its value passes through unclamped.
float SoundEngine::ClampParameter(ParameterId id, float value) const {
    auto it = parameters_.find(id);
    if (it == parameters_.end()) return value;
    return std::clamp(value, it->second->min, it->second->max);
}

// Starts a move from wherever the value stands now, so a call in the middle of a move bends it
// without a jump. Update then advances it from this clock: from 20 to 80 over 500 ms gives a
// duration of 0.5 s, and a curve value of 0.5 gives 50.
void SoundEngine::SetParameter(ParameterValue& p, float value, int interpolationMs, FadeCurve curve) {
    p.target = value;
    p.from = p.current;
    p.curve = curve;
    p.elapsed = 0;
    p.clock = engine_.time().unscaledTime;
    p.duration = std::max(0, interpolationMs) / 1000.0;
    // Zero or negative times take effect here, without waiting for Update.
    if (interpolationMs <= 0) p.current = value;
}

Result SoundEngine::SetRtpcValue(ParameterId id, float value, GameObject* emitter, int interpolationMs, FadeCurve curve) {
    Result r = Result::Success;
    if (!initialized_) {
        r = Result::NotInitialized;
    } else if (id == 0 || !std::isfinite(value) || (emitter && emitter->IsDestroyRequested())) {
        r = Result::InvalidParameter;
    } else {
        // Clamping comes after the finite check, so a NaN never reaches std::clamp.
        const float clamped = ClampParameter(id, value);
        if (emitter) {
            Emitter& em = EmitterOf(*emitter);
            auto [it, fresh] = em.parameters.try_emplace(id);
            // A first value on an emitter starts from the global one. The lookup passes no emitter
            // because the entry just added would otherwise be found and return its own unset
            // value.
            if (fresh) it->second.current = GetRtpcValue(id, nullptr);
            SetParameter(it->second, clamped, interpolationMs, curve);
        } else {
            auto [it, fresh] = globalParameters_.try_emplace(id);
            // The global entry exists by now, so the default is asked for directly. It must be set
            // before SetParameter, which copies current into from.
            if (fresh) it->second.current = ParameterDefault(id);
            SetParameter(it->second, clamped, interpolationMs, curve);
        }
        RefreshGains();
    }
    // Refused calls are recorded too, with the value as passed in rather than the clamped one.
    if (recording()) Record("SetRtpcValue", {std::to_string(id), Number(value), ObjectText(emitter), std::to_string(interpolationMs)},
           ResultName(r));
    return r;
}

// Returns the value as interpolated so far, not the target. The emitter's own value hides the
// global one, which hides the default.
float SoundEngine::GetRtpcValue(ParameterId id, const GameObject* emitter) const {
    if (const Emitter* em = FindEmitter(emitter)) {
        auto it = em->parameters.find(id);
        if (it != em->parameters.end()) return it->second.current;
    }
    auto it = globalParameters_.find(id);
    if (it != globalParameters_.end()) return it->second.current;
    return ParameterDefault(id);
}

// Switches belong to an emitter, so unlike a parameter there is no global form and a null emitter
// is refused.
Result SoundEngine::SetSwitch(SwitchGroupId group, SwitchId value, GameObject* emitter) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || emitter->IsDestroyRequested() || group == 0) r = Result::InvalidParameter;
    else EmitterOf(*emitter).switches[group] = value;
    if (recording()) Record("SetSwitch", {std::to_string(group), std::to_string(value), ObjectText(emitter)}, ResultName(r));
    return r;
}

SwitchId SoundEngine::GetSwitch(SwitchGroupId group, const GameObject* emitter) const {
    if (const Emitter* em = FindEmitter(emitter)) {
        auto it = em->switches.find(group);
        if (it != em->switches.end()) return it->second;
    }
    auto def = groupDefaults_.find(group);
    return def == groupDefaults_.end() ? 0 : def->second;
}

Result SoundEngine::SetState(StateGroupId group, StateId value) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (group == 0) r = Result::InvalidParameter;
    else states_[group] = value;
    if (recording()) Record("SetState", {std::to_string(group), std::to_string(value)}, ResultName(r));
    return r;
}

// Falls back to the same default table as GetSwitch, keyed by group id, then to 0.
StateId SoundEngine::GetState(StateGroupId group) const {
    auto it = states_.find(group);
    if (it != states_.end()) return it->second;
    auto def = groupDefaults_.find(group);
    return def == groupDefaults_.end() ? 0 : def->second;
}

}  // namespace engine::audio
