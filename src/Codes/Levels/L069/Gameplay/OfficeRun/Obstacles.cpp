/*
 * Animates the office run's obstacles through two calls: OnPopUp brings one into play and OnHit
 * takes its collider out. A trigger makes one random draw and, on success, starts its main
 * obstacle and then its own PopUp. Doors swing by rotation, while people get a random skin on
 * waking and walk to their place.
 */
#include "Codes/Levels/L069/Gameplay/OfficeRun/Obstacles.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Gameplay::OfficeRun {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

void BaseObstacleDetector::Start() { obstacleCollider = gameObject().GetComponent<engine::Collider>(); }

void BaseObstacleDetector::OnHit() {
    // Looks the collider up again if Start has not found it yet, so a hit that comes early still
    // disables it.
    if (!obstacleCollider) obstacleCollider = gameObject().GetComponent<engine::Collider>();
    if (auto* c = obstacleCollider.get()) c->SetEnabled(false);
}

void DoorObstacleDetector::OnPopUp() {
    engine::tween::LocalRotate(transform(), {0, 110.0f, 0}, 0.2f).SetEase(engine::Ease::OutCubic);
    AudioKit::PlaySound(SoundEvent::L069_Obstacle_Door_Open, EAudioPlayerType::Sound);
}

void DoorObstacleDetector::OnHit() {
    // The base call must stay: it disables the collider, while the rest only slams the door back
    // to 0 degrees.
    BaseObstacleDetector::OnHit();
    engine::tween::LocalRotate(transform(), {0, 0, 0}, 0.05f).SetEase(engine::Ease::OutBounce);
}

std::string SpinePersonObstacleDetector::SkinName(float r, int k, bool back) {
    // For example, r = 0.7, k = 2 and back = true give "Bypasser_Female_Normal2_Back"; an r of
    // exactly 0.5 counts as male.
    return std::string("Bypasser_") + (r > 0.5f ? "Female" : "Male") + "_Normal" + std::to_string(k) + (back ? "_Back" : "");
}

void SpinePersonObstacleDetector::Awake() { ApplyRandomSkin(); }

void SpinePersonObstacleDetector::ApplyRandomSkin() {
    const float r = engine::Random::value();
    const int k = skinCount > 0 ? engine::Random::Range(0, skinCount) : 0;
    appliedSkin_ = SkinName(r, k, isBack);
    if (auto* spine = spineController.get()) spine->SetSkin(appliedSkin_);
}

void SpinePersonObstacleDetector::OnPopUp() {
    BaseObstacleDetector::OnPopUp();
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(isBack ? "Walk_Back" : "Walk", 1, true, false, true);
    // The target is the parent's origin. Being speed based, walkSpeed is units per second: 3 units
    // at 1.5 take 2 seconds.
    engine::tween::LocalMove(transform(), {0, 0, 0}, walkSpeed)
        .SetSpeedBased()
        .SetEase(useOutCubic ? engine::Ease::OutCubic : engine::Ease::Linear)
        .OnComplete(*this, [this] { PlayIdle(); });
}

void SpinePersonObstacleDetector::PlayIdle() {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(isBack ? "Idle_Back" : "Idle", 1, true, false, true);
}

void BasePopUpObstacleTrigger::PopupWithChance() {
    // A single draw decides for both calls, so they happen together or not at all; a probability
    // of 0 never pops up.
    if (engine::Random::value() < probability) {
        if (auto* obstacle = mainObstacle.get()) obstacle->OnPopUp();
        PopUp();
    }
}

}  // namespace Codes::Levels::L069::Gameplay::OfficeRun
