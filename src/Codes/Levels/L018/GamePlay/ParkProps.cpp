/*
 * Unity-style callbacks drive three independent scene components here. Collisions choose one of
 * the can's two sounds, and the blow's speed becomes a playback parameter. Trigger contacts only
 * raise or clear a flag in the bin detector, while its Update does the timing. The ferris wheel
 * code gathers the carts in Start, then sets their local rotation from the wheel's on each Update.
 */
#include "Codes/Levels/L018/GamePlay/ParkProps.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L018 {

namespace Audio {

using Modules::AudioSystem::EAudioPlayerType;
using Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
using MorvLib::Types::MinMaxFloat;

float SodaCanSoundController::Remap(float value, MinMaxFloat from, MinMaxFloat to) {
    return to.Min + (value - from.Min) / (from.Max - from.Min) * (to.Max - to.Min);
}

float SodaCanSoundController::BlowParameter(float speed, MinMaxFloat speedRange) {
    // A kick at speed 15 over 0..30 gives 50, and one at 45 is cut to 100. There is no lower cut,
    // so callers pass magnitudes, never signed speeds.
    return speed > speedRange.Max ? kParameterRange.Max : Remap(speed, speedRange, kParameterRange);
}

void SodaCanSoundController::Start() { canRigidbody_ = gameObject().GetComponent<engine::Rigidbody2D>(); }

void SodaCanSoundController::Play(AudioPlayableWithSelectorUnit* unit, float parameter) {
    if (!unit) return;
    unit->SetRtpcValue(parameter, EAudioPlayerType::Sound);
    unit->PlayAudio(EAudioPlayerType::Sound);
}

void SodaCanSoundController::OnCollisionEnter2D(engine::Collision2D& collision) {
    auto* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (!other) return;
    if (other->GetComponent<GamePlay::FootDetector>()) {
        Play(kickSoundPlayableUnit.get(), BlowParameter(collision.relativeVelocity.magnitude(), kKickSpeedRange));
    } else if (other->GetComponent<GamePlay::GroundDetector>()) {
        auto* body = canRigidbody_.get();
        // A falling body may have a negative y velocity, which would map below 0 without fabs.
        const float speed = body ? std::fabs(body->velocity().y) : 0.0f;
        Play(fallSoundPlayableUnit.get(), BlowParameter(speed, kFallSpeedRange));
    }
}

}  // namespace Audio

namespace GamePlay {

void TrashCanInsideDetector::Update() {
    if (isCanInside_) CountStayTime(engine::Time::deltaTime());
}

void TrashCanInsideDetector::CountStayTime(float deltaTime) {
    stayTime_ += deltaTime;
    if (stayTime_ < stayTimeLimit) return;
    UnlockAchievement(kCanInBinAchievement, kUnlockAfterLine);
    gameObject().SetActive(false);
}

void TrashCanInsideDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<CanDetector>()) isCanInside_ = true;
}

void TrashCanInsideDetector::OnTriggerExit2D(engine::Collider2D& other) {
    auto* can = targetCan.get();
    // Objects are matched by name, so another can leaving under a different name does not stop the
    // count.
    if (!can || other.gameObject().name() != can->gameObject().name()) return;
    isCanInside_ = false;
    stayTime_ = 0.0f;
}

void FerrisWheelCartControl::Start() {
    carts_.clear();
    if (auto* w = wheel.get())
        for (int i = 0; i < w->childCount(); ++i) carts_.emplace_back(w->GetChild(i));
}

void FerrisWheelCartControl::Update() { KeepCartsUpright(); }

void FerrisWheelCartControl::KeepCartsUpright() {
    auto* w = wheel.get();
    if (!w) return;
    const float wheelZ = w->localEulerAngles().z;
    for (auto& cart : carts_) {
        auto* c = cart.get();
        if (!c) continue;
        const engine::Vector3 own = c->localEulerAngles();
        // With the wheel at 30 degrees a cart gets -30, so the two turns cancel; its own x and y
        // angles are kept.
        c->SetLocalEulerAngles({own.x, own.y, -wheelZ});
    }
}

}  // namespace GamePlay

}  // namespace Codes::Levels::L018
