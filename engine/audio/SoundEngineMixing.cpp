// The sound engine's mixing: bus, output-bus and emitter volumes, instance gains, the listeners.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundEnginePrivate.h"
#include "engine/scene/Transform.h"

namespace engine::audio {

namespace {

// Reads a curve by straight lines between points, which must be ordered by rising x. Outside the
// points the nearest end value holds, and no points give 1, a neutral factor. For (0, 0) and (10,
// 1), x = 4 gives 0.4.
float CurveAt(const std::vector<CurvePoint>& points, float x) {
    if (points.empty()) return 1.0f;
    if (x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].x) {
            const CurvePoint& a = points[i - 1];
            const CurvePoint& b = points[i];
            // Cannot divide by zero: x is above a.x, or an earlier step would have returned, and
            // at most b.x.
            const float t = (x - a.x) / (b.x - a.x);
            return a.y + (b.y - a.y) * t;
        }
    }
    // Reached when x is NaN, for which every comparison above is false.
    return points.back().y;
}

}  // namespace

// ---- volumes

Result SoundEngine::SetBusVolume(BusId bus, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!std::isfinite(volume) || volume < 0) r = Result::InvalidParameter;
    else if (!busVolumes_.count(bus)) r = Result::IdNotFound;
    else {
        busVolumes_[bus] = volume;
        // Sounds already playing on this bus or below it take the new volume at once.
        RefreshGains();
    }
    if (recording()) Record("SetBusVolume", {std::to_string(bus), Number(volume)}, ResultName(r));
    return r;
}

float SoundEngine::GetBusVolume(BusId bus) const {
    auto it = busVolumes_.find(bus);
    return it == busVolumes_.end() ? 1.0f : it->second;
}

Result SoundEngine::SetOutputBusVolume(GameObject* emitter, GameObject* listener, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || !listener || emitter->IsDestroyRequested() || !std::isfinite(volume) || volume < 0)
        r = Result::InvalidParameter;
    else {
        // Kept per listener on the emitter's record, which is created if needed, so the volume can
        // be set before anything is posted.
        EmitterOf(*emitter).outputVolumes[listener->GetInstanceID()] = volume;
        RefreshGains();
    }
    if (recording()) Record("SetOutputBusVolume", {ObjectText(emitter), ObjectText(listener), Number(volume)}, ResultName(r));
    return r;
}

Result SoundEngine::SetEmitterVolume(GameObject* emitter, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || emitter->IsDestroyRequested() || !std::isfinite(volume) || volume < 0)
        r = Result::InvalidParameter;
    else {
        EmitterOf(*emitter).volume = volume;
        RefreshGains();
    }
    if (recording()) Record("SetEmitterVolume", {ObjectText(emitter), Number(volume)}, ResultName(r));
    return r;
}

// Multiplies the volumes from the bus up through its parents: 0.5 under a parent at 0.8 gives 0.4.
// Bus 0 gives 1, and a bus without a volume ends the walk. The depth limit keeps a loop among the
// parents from running forever.
float SoundEngine::BusGain(BusId bus) const {
    float gain = 1.0f;
    for (int depth = 0; bus != 0 && depth < 64; ++depth) {
        auto v = busVolumes_.find(bus);
        if (v == busVolumes_.end()) break;
        gain *= v->second;
        auto p = busParents_.find(bus);
        bus = p == busParents_.end() ? 0 : p->second;
    }
    return gain;
}

float SoundEngine::InstanceGain(const Instance& instance) const {
    const GameObject* object = instance.emitter.get();
    if (!object) return 0.0f;
    const EventInfo& event = *instance.event;
    float gain = event.volume * instance.fade * BusGain(event.bus);
    if (event.volumeParameter != 0)
        gain *= CurveAt(event.volumeCurve, GetRtpcValue(event.volumeParameter, object));
    auto em = emitters_.find(instance.emitterKey);
    if (em == emitters_.end()) return 0.0f;
    gain *= em->second->volume;
    // Already silent, so the listeners need not be searched.
    if (gain == 0.0f) return 0.0f;

    // Its own listeners, else the default ones.
    bool own = false;
    for (const auto& ref : listeners_) {
        const AudioListener* l = ref.get();
        // One listener on the emitter's own object is enough to shut out the default ones.
        if (l && &l->gameObject() == object) own = true;
    }
    const Vector3 at = object->transform().position();
    float heard = 0.0f;
    for (const auto& ref : listeners_) {
        const AudioListener* l = ref.get();
        if (!l) continue;
        if (own ? &l->gameObject() != object : !l->isDefaultListener) continue;
        float g = 1.0f;
        auto ov = em->second->outputVolumes.find(l->gameObject().GetInstanceID());
        if (ov != em->second->outputVolumes.end()) g *= ov->second;
        if (event.maxDistance > 0) {
            const float d = Vector3::Distance(at, l->transform().position());
            // Falls from the full volume at distance 0 to silence at maxDistance. With a maximum
            // of 20 and a distance of 5 the curve is read at 0.25; if it yields 0.25 there, the
            // factor is 0.75.
            g *= d >= event.maxDistance ? 0.0f : 1.0f - FadeCurveValue(event.attenuationCurve, d / event.maxDistance);
        }
        // Listeners add up rather than the loudest winning: 0.5 and 0.75 give 1.25, so the sum can
        // exceed 1. With no matching listener the instance is silent.
        heard += g;
    }
    return gain * heard;
}

void SoundEngine::RefreshGains() {
    if (!mixer_) return;
    // Clips depend on their own volume and bus alone; emitters, listeners and distance play no
    // part.
    for (auto& [handle, c] : clipVoices_) mixer_->SetVoice(c.slot, c.volume * BusGain(c.bus), c.paused);
    for (auto& [id, instance] : instances_) {
        if (instance->ended) continue;
        instance->gain = InstanceGain(*instance);
        for (const auto& v : instance->voices) mixer_->SetVoice(v.slot, instance->gain * v.volume, instance->paused);
    }
    mixer_->SetMuted(suspended_);
    // Committed once after all voices are set, not per voice.
    mixer_->Commit();
}

// ---- listeners

void SoundEngine::AddListener(AudioListener& listener) {
    for (const auto& ref : listeners_)
        if (ref.get() == &listener) return;
    // Entries whose listener is gone are dropped here, as elsewhere they are only skipped.
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    listeners_.emplace_back(&listener);
    RefreshGains();
}

void SoundEngine::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
    RefreshGains();
}

}  // namespace engine::audio
