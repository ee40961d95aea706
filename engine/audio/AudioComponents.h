#pragma once
// The sound engine's scene components.
//
// SoundEngineInitializer starts the sound engine with its settings when it wakes (put it on an
// inactive object, set `settings`, then activate the object), and terminates it when destroyed.
// Without settings it starts with the defaults and says so in a warning.
//
// AudioListener is where sound is heard: while enabled it is one of the sound engine's listeners.
// Emitters on its own object hear it; a default listener is heard by every emitter that has no
// listener of its own.
#include <memory>

#include "engine/audio/SoundEngineSettings.h"
#include "engine/scene/Component.h"

namespace engine::audio {

class SoundEngineInitializer : public Component {
public:
    ENGINE_TYPE_NAME(SoundEngineInitializer)
    std::shared_ptr<SoundEngineSettings> settings;

    void Awake() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

class AudioListener : public Component {
public:
    ENGINE_TYPE_NAME(AudioListener)
    int listenerId = 0;
    bool isDefaultListener = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::audio
