#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"

#include "Codes/GameInit.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Audio {

using Modules::AudioSystem::EAudioPlayerType;
namespace tween = engine::tween;

void GlobalVolumeControl::Start() {
    soundVolumeUnit = gameObject().GetComponent<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>();
}

void GlobalVolumeControl::Update() {
    if (!GameInit::HasInitialized() || !isFading) return;
    if (auto* unit = soundVolumeUnit.get()) unit->SetRtpcValue(globalVolume, EAudioPlayerType::Sound);
}

void GlobalVolumeControl::MusicFade(float from, float to, float duration) {
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> unit = bgmVolumeUnit;
    auto write = [unit](float v) {
        if (auto* u = unit.get()) u->SetRtpcValue(v, EAudioPlayerType::Music);
    };
    write(from);
    tween::Float(from, to, duration, write).SetTarget(*this);
}

void GlobalVolumeControl::FadeIn() {
    engine::Log::Info("Global Volume: Start to fade in");
    isFading = true;
    globalVolume = 0.0f;
    if (auto* unit = bgmVolumeUnit.get()) unit->SetRtpcValue(100.0f, EAudioPlayerType::Music);
    tween::To([this] { return globalVolume; }, [this](float v) { globalVolume = v; }, 100.0f, fadeInTime)
        .SetTarget(*this)
        .OnComplete([this] {
            isFading = false;
            engine::Log::Info("Global Volume: Fade in complete");
        });
    MusicFade(0.0f, 100.0f, fadeInTime);
}

void GlobalVolumeControl::FadeOut() {
    engine::Log::Info("Global Volume: Start to fade out");
    isFading = true;
    globalVolume = 100.0f;
    tween::To([this] { return globalVolume; }, [this](float v) { globalVolume = v; }, 0.0f, fadeOutTime)
        .SetTarget(*this)
        .OnComplete([this] {
            isFading = false;
            engine::Log::Info("Global Volume: Fade out complete");
        });
}

void GlobalVolumeControl::ControlLevelEndVolume() { MusicFade(100.0f, 0.0f, 1.5f); }

}  // namespace Codes::Levels::Common::Audio
