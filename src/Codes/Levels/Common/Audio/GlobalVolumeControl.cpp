/*
 * Fades two audio parameters by tweens, each along its own path. A sound fade only changes
 * globalVolume, and the per-frame update carries that value to the sound unit while isFading is
 * set. A music fade needs no update step, because its reactive value writes to the music unit
 * through a subscription. The level's state decides which fades start, and a missing unit is
 * reported once and then passed over.
 */
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"

#include <memory>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/GameInit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RxTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Audio {

using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

// The lookup happens once; if it finds nothing, PushSoundVolume reports it at the first write.
void GlobalVolumeControl::Start() { soundVolumeUnit = gameObject().GetComponent<Unit>(); }

void GlobalVolumeControl::Update() {
    if (isFading) PushSoundVolume();
}

void GlobalVolumeControl::PushSoundVolume() {
    // Values reached before start-up has finished are dropped, not queued. The tween keeps moving
    // globalVolume meanwhile, so the first write afterwards carries the value of that moment.
    if (!GameInit::HasInitialized()) return;
    if (Unit* unit = soundVolumeUnit.get()) {
        unit->SetRtpcValue(globalVolume, EAudioPlayerType::Sound);
    } else if (!warnedNoSoundUnit_) {
        warnedNoSoundUnit_ = true;
        D::Err("[", gameObject().name(), "] Global Volume: no audio unit on this object, the sound volume is not set");
    }
}

void GlobalVolumeControl::StartSoundFade(float from, float to, float duration, const char* doneLine) {
    soundFade_.Kill();
    isFading = true;
    // A fade starts from the given value, not the current one: a fade-out called while a fade-in
    // stands at 40 begins at 100.
    globalVolume = from;
    // The tween's callbacks test this reference before each use, so they do nothing once it no
    // longer leads to the component.
    engine::Ref<GlobalVolumeControl> self(this);
    soundFade_ = tween::To([self] { return self ? self->globalVolume : 0.0f; },
                           [self](float v) {
                               if (self) self->globalVolume = v;
                           },
                           to, duration)
                     .SetTarget(*this)
                     .OnComplete([self, doneLine] {
                         if (!self) return;
                         self->PushSoundVolume();  // the end value too, not only the frames before it
                         self->isFading = false;
                         D::Log(doneLine);
                     });
}

void GlobalVolumeControl::WriteMusic(float value) {
    if (Unit* unit = bgmVolumeUnit.get()) {
        unit->SetRtpcValue(value, EAudioPlayerType::Music);
    } else if (!warnedNoMusicUnit_) {
        warnedNoMusicUnit_ = true;
        D::Err("[", gameObject().name(), "] Global Volume: no music unit, the music volume is not set");
    }
}

void GlobalVolumeControl::StartMusicFade(float from, float to, float duration) {
    musicFade_.Kill();
    auto music = std::make_shared<engine::ReactiveProperty<float>>(from);
    engine::Ref<GlobalVolumeControl> self(this);
    music->Subscribe(*this, [self](float v) {
        if (self) self->WriteMusic(v);
    });
    musicFade_ = tween::To(music, to, duration).SetTarget(*this);
}

void GlobalVolumeControl::FadeIn() {
    D::Log("Global Volume: Start to fade in");
    StartSoundFade(0.0f, 100.0f, fadeInTime, "Global Volume: Fade in complete");
    WriteMusic(100.0f);
    StartMusicFade(0.0f, 100.0f, fadeInTime);
}

void GlobalVolumeControl::FadeOut() {
    D::Log("Global Volume: Start to fade out");
    // No music fade is started or stopped here, so one begun by ControlLevelEndVolume runs on
    // beside the sound fade.
    StartSoundFade(100.0f, 0.0f, fadeOutTime, "Global Volume: Fade out complete");
}

void GlobalVolumeControl::ControlLevelEndVolume() { StartMusicFade(100.0f, 0.0f, 1.5f); }

void GlobalVolumeControl::FollowLevelState(FlowMachine::BaseStateMainFlow& flow) {
    using FlowMachine::StateMachineDefaultDefines;
    // The tests form a chain, so one call starts the fades of one state at most.
    if (flow.IsInState(StateMachineDefaultDefines::Introduction))
        FadeIn();
    else if (flow.IsInState(StateMachineDefaultDefines::End))
        ControlLevelEndVolume();
    else if (flow.IsInState(StateMachineDefaultDefines::Exit))
        FadeOut();
}

}  // namespace Codes::Levels::Common::Audio
