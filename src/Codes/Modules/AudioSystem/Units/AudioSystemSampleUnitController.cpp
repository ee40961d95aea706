/*
 * Ties a sound to movement in the scene: Start finds the car and the hero and hooks Step to the
 * per-frame update, and Step first starts the sound, then tunes it. A non-zero playingId_ switches
 * Step from waiting to tuning. The public PlayAudio and StopAudio leave that id alone.
 */
#include "Codes/Modules/AudioSystem/Units/AudioSystemSampleUnitController.h"

#include <algorithm>
#include <cmath>

#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AudioSystem::Units {

void AudioSystemSampleUnitController::PlayAudio() {
    if (AudioPlayableUnit* unit = playableUnit.get()) unit->PlayAudio(EAudioPlayerType::Sound);
}

void AudioSystemSampleUnitController::StopAudio() {
    if (AudioPlayableUnit* unit = playableUnit.get()) unit->StopAudio(EAudioPlayerType::Sound);
}

void AudioSystemSampleUnitController::SetRTPC(float value) {
    if (AudioPlayableUnit* unit = playableUnit.get()) unit->SetRtpcValue(value, EAudioPlayerType::Sound);
}

void AudioSystemSampleUnitController::Start() {
    car_ = gameObject().GetComponent<ISampleMovingCar>();
    // The tag is no component type, hence the cross-cast to reach a transform. Without a hero the
    // sound still starts but its parameter is not set.
    if (auto* hero = dynamic_cast<engine::Component*>(engine::FindObjectOfType<SampleDistanceHero>())) hero_ = &hero->transform();
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { Step(); });
}

void AudioSystemSampleUnitController::Step() {
    AudioPlayableUnit* unit = playableUnit.get();
    if (!unit) return;
    if (playingId_ == 0 && car_ && car_->IsMoving()) playingId_ = unit->PlayAudio(EAudioPlayerType::Sound);
    if (playingId_ != 0 && hero_) {
        // Height is ignored: a hero at x 3 and a bus at x 30 are 27 apart, which is sent as 20.
        const float distance = std::fabs(hero_->position().x - transform().position().x);
        unit->SetRtpcValue(std::min(distance, 20.0f), EAudioPlayerType::Sound);
    }
}

}  // namespace Codes::Modules::AudioSystem::Units
