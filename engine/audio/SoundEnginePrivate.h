#pragma once
// What the sound engine's source files share: the loaded bank, emitter and playing-instance
// records and the helpers more than one of them uses. Included by engine/audio/SoundEngine*.cpp only.
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine::audio {

namespace sound_engine_private {

inline std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace sound_engine_private

using sound_engine_private::Number;

struct SoundEngine::LoadedBank {
    BankData data;
    std::unordered_map<EventId, std::size_t> index;
    // For each event, action and case: its clip (null: silence).
    std::vector<std::vector<std::vector<std::shared_ptr<const Clip>>>> clips;
};

struct SoundEngine::Emitter {
    Ref<GameObject> object;
    int key = 0;
    Object::ListenerId destroyListener = 0;
    std::unordered_map<ParameterId, ParameterValue> parameters;
    std::unordered_map<SwitchGroupId, SwitchId> switches;
    std::unordered_map<int, float> outputVolumes;  // by listener object's instance id
    float volume = 1;
};

struct SoundEngine::Instance {
    PlayingId id = 0;
    EventId eventId = 0;
    const EventInfo* event = nullptr;
    LoadedBank* bank = nullptr;
    std::size_t eventIndex = 0;
    Ref<GameObject> emitter;
    int emitterKey = 0;
    double position = 0;
    double clock = 0;  // game time up to which the position has advanced
    std::size_t nextMarker = 0;
    long long markerCycle = 0;
    bool paused = false;
    bool ended = false;
    // Fade towards `fadeTo`, then `after`.
    bool fading = false;
    float fade = 1, fadeFrom = 1, fadeTo = 1;
    double fadeElapsed = 0, fadeDuration = 0, fadeClock = 0;
    FadeCurve fadeCurve = FadeCurve::Linear;
    AfterFade after = AfterFade::None;
    CallbackFlags flags = CallbackFlags::None;
    std::shared_ptr<const EventCallback> callback;
    struct Voice {
        int slot = -1;
        float volume = 1;
    };
    std::vector<Voice> voices;
    float gain = 0;
};
}  // namespace engine::audio
