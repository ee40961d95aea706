// The sound engine's event instances: emitters, posts, event actions, stop/pause/resume, ends, callbacks.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEnginePrivate.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine::audio {

namespace {

// Callback rounds delivered in one pass; callbacks that keep ending instances wait for the next.
constexpr int kMaxCallbackRounds = 64;

}  // namespace

// ---- emitters

SoundEngine::Emitter& SoundEngine::EmitterOf(GameObject& object) {
    // Records are made on first use and keyed by instance ID, so a volume set before the first
    // post and the later posts share one record.
    const int key = object.GetInstanceID();
    auto it = emitters_.find(key);
    if (it != emitters_.end()) return *it->second;
    auto emitter = std::make_unique<Emitter>();
    emitter->object = Ref<GameObject>(&object);
    emitter->key = key;
    // The listener captures the key rather than the record, so a call that comes after the record
    // is gone just finds nothing in OnEmitterDestroyed.
    emitter->destroyListener = object.AddDestroyListener([this, key] { OnEmitterDestroyed(key); });
    // Taken before the move: the map receives the pointer, while the Emitter itself stays at the
    // same address.
    Emitter& ref = *emitter;
    emitters_.emplace(key, std::move(emitter));
    return ref;
}

// Unlike EmitterOf this never creates a record; null means the object has none yet.
SoundEngine::Emitter* SoundEngine::FindEmitter(const GameObject* object) {
    if (!object) return nullptr;
    auto it = emitters_.find(object->GetInstanceID());
    return it == emitters_.end() ? nullptr : it->second.get();
}

const SoundEngine::Emitter* SoundEngine::FindEmitter(const GameObject* object) const {
    if (!object) return nullptr;
    auto it = emitters_.find(object->GetInstanceID());
    return it == emitters_.end() ? nullptr : it->second.get();
}

void SoundEngine::OnEmitterDestroyed(int key) {
    auto it = emitters_.find(key);
    if (it == emitters_.end()) return;
    // EndInstance only marks and silences, so the loop's iterators stay valid; EraseEnded removes
    // the entries afterwards. There is no fade, as the object the sound belongs to is going away.
    for (auto& [id, instance] : instances_)
        if (instance->emitterKey == key) EndInstance(*instance);
    EraseEnded();
    emitters_.erase(it);
    RefreshGains();
}

// ---- events

PlayingId SoundEngine::PostEvent(EventId eventId, GameObject* emitter, CallbackFlags flags, EventCallback callback) {
    // The empty name makes a refusal fall back on the event's own name, or on the bare id if no
    // event was found.
    return Post(eventId, {}, emitter, flags, std::move(callback));
}

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObject* emitter, CallbackFlags flags,
                                 EventCallback callback) {
    // The text is passed along with the computed id, so a warning can name an event that no loaded
    // bank holds.
    return Post(ShortId::Compute(eventName), std::string(eventName), emitter, flags, std::move(callback));
}

namespace {
constexpr std::size_t kInstanceVoices = 4;
}  // namespace

PlayingId SoundEngine::Post(EventId id, const std::string& givenName, GameObject* emitter, CallbackFlags flags,
                            EventCallback callback) {
    LoadedBank* bank = nullptr;
    // Looked up ahead of the checks so that refuse can use the event's name; the missing event
    // itself is reported last, after the id and emitter checks.
    const EventInfo* event = initialized_ ? FindEvent(id, &bank) : nullptr;
    // The event's text and the record are made only when they are used: a post that plays makes
    // none of them (no record is kept outside tests).
    auto refuse = [&](const std::string& reason) {
        const std::string& name = !givenName.empty() ? givenName : event ? event->name : givenName;
        // With the name Hit and id 12 the warning starts with "Hit" (12); without a name it starts
        // with 12 alone.
        Warn(name.empty() ? std::to_string(id) : "\"" + name + "\" (" + std::to_string(id) + ")", reason);
        if (recording()) Record("PostEvent", {std::to_string(id), ObjectText(emitter)}, "0");
        return kInvalidPlayingId;
    };
    if (!initialized_) return refuse("the sound engine is not running");
    if (id == 0) return refuse("its id is 0");
    if (!emitter) return refuse("no emitter was given");
    if (emitter->IsDestroyRequested()) return refuse("its emitter \"" + emitter->name() + "\" is being destroyed");
    if (!event) return refuse("no loaded bank holds it");

    // Refused before EmitterOf and before an id is taken, so a refused post leaves neither a new
    // emitter record nor a gap in the ids.
    if (instances_.size() >= kMaxInstances)
        return refuse("all " + std::to_string(kMaxInstances) + " sound instances are in use");

    Emitter& em = EmitterOf(*emitter);
    PlayingId playingId = nextPlayingId_++;
    // When the counter runs into the value that means failure, it goes on from 1, so no post that
    // plays returns kInvalidPlayingId.
    if (nextPlayingId_ == kInvalidPlayingId) nextPlayingId_ = 1;
    Instance* instance = nullptr;
    if (!spareInstances_.empty()) {
        // A spare: its node, its block and its voice list's room are used again.
        auto node = std::move(spareInstances_.back());
        spareInstances_.pop_back();
        // A map key can be changed only while its node is outside the map, so the new id is set
        // before the node is inserted again.
        node.key() = playingId;
        Instance& spare = *node.mapped();
        // The voice list is moved out before the reset and put back after it; assigning a fresh
        // Instance directly would throw away its reserved room.
        auto voices = std::move(spare.voices);
        voices.clear();
        // Clears fade, pause, ended state, flags and gain of the previous use. EraseEnded relies
        // on this, since it releases only the callback and the emitter reference.
        spare = Instance{};
        spare.voices = std::move(voices);
        instance = instances_.insert(std::move(node)).position->second.get();
    } else {
        instance = instances_.emplace(playingId, std::make_unique<Instance>()).first->second.get();
        // Room for the clips of most events, so a spare taken for any event has it.
        instance->voices.reserve(kInstanceVoices);
    }
    instance->id = playingId;
    instance->eventId = id;
    instance->event = event;
    instance->bank = bank;
    // First index into the bank's clips; RunActions adds the action's and the case's positions to
    // find one clip.
    instance->eventIndex = bank->index.at(id);
    instance->emitter = Ref<GameObject>(emitter);
    // Kept next to the reference so instances can be matched by number, without needing the
    // object, as OnEmitterDestroyed does.
    instance->emitterKey = em.key;
    instance->clock = engine_.time().unscaledTime;
    instance->flags = flags;
    // Shared ownership lets a queued callback outlive this instance, whose own pointer is reset
    // when EraseEnded recycles it. A callback that is empty or already dead is not stored.
    if (callback && !callback.dead()) instance->callback = std::make_shared<const EventCallback>(std::move(callback));
    Instance& ref = *instance;
    if (recording()) Record("PostEvent", {std::to_string(id), ObjectText(emitter)}, std::to_string(playingId));
    // The order matters: the actions start voices at volume 0 and may end other instances,
    // EraseEnded then removes those, and RefreshGains gives the remaining voices their real
    // volumes. The new instance cannot be ended here, because a Stop action skips the instance
    // that runs it, so ref stays valid.
    RunActions(ref, em);
    EraseEnded();
    RefreshGains();
    return playingId;
}

void SoundEngine::RunActions(Instance& instance, Emitter& emitter) {
    const EventInfo& event = *instance.event;
    // Actions run in list order, and a break inside the switch leaves only the current action, so
    // a Play that finds no clip or voice does not hold back those after it.
    for (std::size_t a = 0; a < event.actions.size(); ++a) {
        const ActionInfo& action = event.actions[a];
        switch (action.type) {
            case ActionType::Play: {
                // The number of cases stands for "none chosen"; both search loops below test for
                // it, and so does the check before the clip is fetched.
                std::size_t chosen = action.cases.size();
                if (action.selectBy == SelectBy::None) {
                    chosen = action.cases.empty() ? chosen : 0;
                } else {
                    // Later sources override earlier ones: the action's default case, then the
                    // group's default, then the emitter's switch or the global state. With 5, 7
                    // and 9 in that order, want ends as 9.
                    std::uint32_t want = action.defaultCase;
                    auto def = groupDefaults_.find(action.group);
                    if (def != groupDefaults_.end()) want = def->second;
                    if (action.selectBy == SelectBy::Switch) {
                        auto s = emitter.switches.find(action.group);
                        if (s != emitter.switches.end()) want = s->second;
                    } else {
                        auto s = states_.find(action.group);
                        if (s != states_.end()) want = s->second;
                    }
                    // Stops at the first match, so of two cases with the same id the earlier one
                    // plays.
                    for (std::size_t c = 0; c < action.cases.size() && chosen == action.cases.size(); ++c)
                        if (action.cases[c].id == want) chosen = c;
                    // Runs only if no case matched. It goes back to the action's own default and
                    // not to the group's: in the example above, without a case 9, case 5 is tried
                    // and 7 is not.
                    for (std::size_t c = 0; c < action.cases.size() && chosen == action.cases.size(); ++c)
                        if (action.cases[c].id == action.defaultCase) chosen = c;
                }
                if (chosen >= action.cases.size() || !mixer_) break;
                const auto& clip = instance.bank->clips[instance.eventIndex][a][chosen];
                // Without a clip the instance still lives and keeps its playing id; it just has no
                // voice for this action.
                if (!clip) break;
                // Silent at first because the gain is not known yet; RefreshGains at the end of
                // Post sets it before that call returns.
                const int slot = mixer_->StartVoice(clip, 0.0f, event.loop);
                if (slot < 0) {
                    // Warned once, as otherwise each further clip over the limit would log the
                    // same line.
                    if (!voiceLimitWarned_) {
                        Log::Warning("Sound mixer: all " + std::to_string(mixer_->maxVoices()) +
                                     " voices are in use; more clips play inaudibly");
                        voiceLimitWarned_ = true;
                    }
                    break;
                }
                // Only the case's own volume is kept; RefreshGains multiplies it by the instance's
                // gain each time.
                instance.voices.push_back({slot, action.cases[chosen].volume});
                break;
            }
            case ActionType::Stop: {
                // A null scope means the action reaches the event's instances on every emitter.
                GameObject* scope = action.global ? nullptr : emitter.object.get();
                for (auto& [id, other] : instances_) {
                    if (other.get() == &instance || other->ended || other->eventId != action.target) continue;
                    if (scope && other->emitterKey != emitter.key) continue;
                    // With a time of 0 this ends the other instance at once but leaves its entry
                    // in the map, so the loop may go on; Post erases it after the actions.
                    StopInstance(*other, action.timeMs, action.curve);
                }
                break;
            }
            case ActionType::SetParameter: {
                const float value = ClampParameter(action.parameter, action.value);
                if (action.global) {
                    auto [it, fresh] = globalParameters_.try_emplace(action.parameter);
                    // A parameter set for the first time gets its default as current value, so a
                    // timed change has a defined start.
                    if (fresh) it->second.current = ParameterDefault(action.parameter);
                    SetParameter(it->second, value, action.timeMs, action.curve);
                } else {
                    auto [it, fresh] = emitter.parameters.try_emplace(action.parameter);
                    // A new entry for the emitter starts from the value the parameter has without
                    // an emitter, so the first change on this emitter continues from there.
                    if (fresh) it->second.current = GetRtpcValue(action.parameter, nullptr);
                    SetParameter(it->second, value, action.timeMs, action.curve);
                }
                break;
            }
        }
    }
}

// Runs fn on each live instance of the event, on one emitter or, with a null emitter, on all of
// them. fn may mark instances as ended but must not insert or erase entries, since the map is
// being walked. Success means that a match was found, even if fn left it unchanged, as when
// pausing one that is already paused.
template <class Fn>
Result SoundEngine::ForEventInstances(EventId id, GameObject* emitter, Fn&& fn) {
    const int key = emitter ? emitter->GetInstanceID() : 0;
    bool any = false;
    for (auto& [pid, instance] : instances_) {
        if (instance->ended || instance->eventId != id) continue;
        if (emitter && instance->emitterKey != key) continue;
        fn(*instance);
        any = true;
    }
    // Needed for a stop without fade, which has only marked its instances as ended.
    EraseEnded();
    RefreshGains();
    return any ? Result::Success : Result::IdNotFound;
}

Result SoundEngine::StopEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_ ? ForEventInstances(eventId, emitter, [&](Instance& i) { StopInstance(i, fadeMs, curve); })
                            : Result::NotInitialized;
    if (recording()) Record("StopEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::PauseEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_ ? ForEventInstances(eventId, emitter, [&](Instance& i) { PauseInstance(i, fadeMs, curve); })
                            : Result::NotInitialized;
    if (recording()) Record("PauseEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::ResumeEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_
                   ? ForEventInstances(eventId, emitter, [&](Instance& i) { ResumeInstance(i, fadeMs, curve); })
                   : Result::NotInitialized;
    if (recording()) Record("ResumeEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::StopPlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        // An ended instance can still be in the map until the next EraseEnded; it counts as
        // unknown.
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            StopInstance(*it->second, fadeMs, curve);
            // A stop with no fade, or of a paused instance, ends it at once; the iterator must not
            // be used after this.
            EraseEnded();
            RefreshGains();
        }
    }
    if (recording()) Record("StopPlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

Result SoundEngine::PausePlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            // Pausing never ends an instance, so there is nothing to erase here, unlike in
            // StopPlayingId.
            PauseInstance(*it->second, fadeMs, curve);
            RefreshGains();
        }
    }
    if (recording()) Record("PausePlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

Result SoundEngine::ResumePlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            ResumeInstance(*it->second, fadeMs, curve);
            RefreshGains();
        }
    }
    if (recording()) Record("ResumePlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

void SoundEngine::StopAll(GameObject* emitter) {
    // Recorded before the check, so the call is noted even when the engine is not running.
    if (recording()) Record("StopAll", {ObjectText(emitter)}, "");
    if (!initialized_) return;
    const int key = emitter ? emitter->GetInstanceID() : 0;
    for (auto& [id, instance] : instances_)
        if (!emitter || instance->emitterKey == key) EndInstance(*instance);
    EraseEnded();
    RefreshGains();
}

void SoundEngine::CancelCallback(PlayingId id) {
    auto it = instances_.find(id);
    if (it != instances_.end()) it->second->callback.reset();
}

void SoundEngine::StartFade(Instance& instance, float to, int fadeMs, FadeCurve curve, AfterFade after) {
    fadeMs = std::max(0, fadeMs);
    // Starts from the present fade, so a change of direction makes no jump: a pause that has come
    // down to 0.4 and is then resumed rises from 0.4 to 1, over the full fadeMs.
    instance.fadeFrom = instance.fade;
    instance.fadeTo = to;
    instance.fadeElapsed = 0;
    // Milliseconds become seconds, so 250 gives 0.25.
    instance.fadeDuration = fadeMs / 1000.0;
    instance.fadeClock = engine_.time().unscaledTime;
    instance.fadeCurve = curve;
    // Replaces what the earlier fade was to do at its end, which is how a stop overrides a pause
    // still fading out.
    instance.after = after;
    instance.fading = true;
    // With no duration the end state is reached here: the fade takes its target, the pending
    // action is cleared, and the stop or pause is done at once. Negative times were raised to 0
    // above and take this path too.
    if (fadeMs == 0) {
        instance.fade = to;
        instance.fading = false;
        instance.after = AfterFade::None;
        if (after == AfterFade::Stop) EndInstance(instance);
        if (after == AfterFade::Pause) instance.paused = true;
    }
}

void SoundEngine::StopInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    if (instance.ended) return;
    if (instance.paused) fadeMs = 0;  // silent already
    StartFade(instance, 0.0f, fadeMs, curve, AfterFade::Stop);
}

void SoundEngine::PauseInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    // A second pause does not restart the fade, and an instance on its way to a stop cannot be
    // turned into a paused one.
    if (instance.ended || instance.paused || instance.after == AfterFade::Stop || instance.after == AfterFade::Pause)
        return;
    StartFade(instance, 0.0f, fadeMs, curve, AfterFade::Pause);
}

void SoundEngine::ResumeInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    // A stop that has begun is final; resuming does not call it back.
    if (instance.ended || instance.after == AfterFade::Stop) return;
    // Only a paused instance or one fading towards a pause goes on, so resuming a normally playing
    // one does not restart its fade or clock.
    if (!instance.paused && instance.after != AfterFade::Pause) return;
    instance.paused = false;
    instance.clock = engine_.time().unscaledTime;  // the pause takes no play time
    StartFade(instance, 1.0f, fadeMs, curve, AfterFade::None);
}

void SoundEngine::EndInstance(Instance& instance) {
    // Makes repeated calls harmless: the end is recorded and its callback queued once per
    // instance.
    if (instance.ended) return;
    // The entry stays in instances_ until EraseEnded, so callers can end instances while walking
    // the map. Until then, lookups have to test this flag.
    instance.ended = true;
    if (mixer_)
        for (const auto& v : instance.voices) mixer_->StopVoice(v.slot);
    // Forgets the slots at once, so this instance cannot touch a voice the mixer later gives to
    // another clip.
    instance.voices.clear();
    QueueCallback(instance, CallbackType::EndOfEvent, {}, instance.position);
}

void SoundEngine::EraseEnded() {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (it->second->ended) {
            // Taken first, because extracting or erasing the entry leaves the current iterator
            // unusable for moving on in the map.
            auto next = std::next(it);
            // The list's capacity is the limit on spares, so adding one never reallocates; with a
            // capacity of 0 ended instances are simply erased.
            if (spareInstances_.size() < spareInstances_.capacity()) {
                Instance& ended = *it->second;
                // Released now, so a spare does not hold on to the callback's captures while it
                // waits; Post resets the other fields.
                ended.callback.reset();
                ended.emitter = Ref<GameObject>();
                spareInstances_.push_back(instances_.extract(it));
            } else {
                instances_.erase(it);
            }
            it = next;
        } else {
            ++it;
        }
    }
}

void SoundEngine::QueueCallback(Instance& instance, CallbackType type, const std::string& label, double position) {
    // Recorded before the callback is looked at, so ends and markers appear in the record even for
    // instances that have no callback.
    if (recording()) {
        std::vector<std::string> args{std::to_string(instance.id), instance.event->name};
        if (type == CallbackType::Marker) args.push_back(label);
        args.push_back(Number(position));
        Record(type == CallbackType::Marker ? "Marker" : "EndOfEvent", std::move(args), "", AudioCall::Kind::Callback);
    }
    if (instance.callback && instance.callback->dead()) instance.callback.reset();
    // Queued only if the post asked for this type in its flags.
    if (!instance.callback || !HasFlag(instance.flags, type)) return;
    PendingCallback pending;
    // Everything needed later is copied or shared here, since the instance may be erased or reused
    // for another post before delivery.
    pending.callback = instance.callback;
    pending.info.type = type;
    pending.info.playingId = instance.id;
    pending.info.eventId = instance.eventId;
    pending.info.emitter = instance.emitter;
    pending.info.markerLabel = label;
    pending.info.position = position;
    callbacks_.push_back(std::move(pending));
}

void SoundEngine::DeliverCallbacks() {
    for (int round = 0; round < kMaxCallbackRounds && !callbacks_.empty(); ++round) {
        // The queue is emptied into a local batch, so a callback that ends another instance adds
        // to a new queue instead of growing the list being walked. Those additions form the next
        // round; whatever remains after the last round stays queued for the next call.
        auto batch = std::move(callbacks_);
        callbacks_.clear();
        for (auto& pending : batch) {
            // Called only while its target lives (it may have gone since it was queued).
            if (pending.callback->dead()) continue;
            InvokeSafely("sound event callback", [&] { (*pending.callback)(pending.info); });
        }
    }
}

// ---- inspection

std::optional<PlayingInfo> SoundEngine::GetPlayingInfo(PlayingId id) const {
    auto it = instances_.find(id);
    if (it == instances_.end() || it->second->ended) return std::nullopt;
    const Instance& i = *it->second;
    PlayingInfo info;
    info.playingId = i.id;
    info.eventId = i.eventId;
    info.eventName = i.event->name;
    info.bankName = i.bank->data.name;
    info.emitter = i.emitter;
    info.position = i.position;
    // A looping event has no end, so its duration is infinite.
    info.duration = i.event->loop ? std::numeric_limits<double>::infinity() : i.event->duration;
    info.gain = i.gain;
    info.fade = i.fade;
    info.paused = i.paused;
    // True during the fade-out only; once the stop is complete, the instance is ended and no info
    // is returned.
    info.stopping = i.after == AfterFade::Stop;
    info.voices = static_cast<int>(i.voices.size());
    return info;
}

std::vector<PlayingId> SoundEngine::PlayingIds(GameObject* emitter) const {
    std::vector<PlayingId> out;
    const int key = emitter ? emitter->GetInstanceID() : 0;
    for (const auto& [id, i] : instances_)
        if (!i->ended && (!emitter || i->emitterKey == key)) out.push_back(id);
    return out;
}

}  // namespace engine::audio
