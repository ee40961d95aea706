/*
 * Reveals a cat after the laser dot has rested in a trigger, and lets its paw chase the dot. The
 * trigger callbacks record the dot and whether it is inside; Update turns that into hold time,
 * then into swipes once the cat is out. A change of the player's control type feeds the same
 * flags, so leaving the pointer hides the cat and coming back can restart the hold.
 */
#include "Codes/Levels/L069/Gameplay/Triggers/CatBoxTrigger.h"

#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Gameplay::Triggers {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

namespace {
bool IsLaserDot(engine::Collider2D& other) { return other.gameObject().GetComponent<LaserPointerSubActorController>() != nullptr; }
}  // namespace

void CatBoxTrigger::Start() {
    // Taken before the subscription, whose first call may already run HideCat and send the paw to
    // this position.
    if (auto* paw = pawLocator.get()) pawRestPosition = paw->localPosition();
    Container::DailyMeetingContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) {
        OnPlayerControlTypeChanged(t);
    });
}

void CatBoxTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsLaserDot(other)) return;
    dotHoldTimer = 0.0f;
    isDotInside = true;
    laserDot = &other.gameObject().transform();
}

void CatBoxTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsLaserDot(other)) return;
    laserDot = nullptr;
    dotHoldTimer = 0.0f;
    isDotInside = false;
    HideCat();
}

void CatBoxTrigger::Update() {
    auto* dot = laserDot.get();
    if (isCatOut && dot) {
        // The gap is measured in world space each frame: with 0.2 as attackDistance, a gap of 0.25
        // swipes and one of 0.1 leaves the paw where it is.
        if (auto* paw = pawLocator.get(); paw && (paw->position() - dot->position()).magnitude() >= attackDistance) AttackDot();
        return;
    }
    if (!isDotInside || isCatOut) return;
    dotHoldTimer += engine::Time::deltaTime();
    if (dotHoldTimer >= holdTime) ShowCat();
}

void CatBoxTrigger::ShowCat() {
    isCatOut = true;
    D::Log("Show cat!");
    AttackDot();
    AudioKit::PlaySound(SoundEvent::L069_Cat_Show, EAudioPlayerType::Sound);
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L069_A2"); });
}

void CatBoxTrigger::AttackDot() {
    auto* dot = laserDot.get();
    auto* paw = pawLocator.get();
    if (!dot || !paw) return;
    // The swipe aims at where the dot is now and does not follow it; a dot that moves on is caught
    // up with by a later Update. The box shakes only when the paw arrives.
    engine::tween::Move(*paw, dot->position(), pawAttackDuration).OnComplete(*this, [this] { ShakeBox(); });
}

void CatBoxTrigger::HideCat() {
    isCatOut = false;
    // Local space, like the saved rest position, so the paw returns to its place in its parent.
    if (auto* paw = pawLocator.get()) engine::tween::LocalMove(*paw, pawRestPosition, pawAttackDuration);
    D::Log("Hide cat!");
    ShakeBox();
}

void CatBoxTrigger::ShakeBox() {
    AudioKit::PlaySound(SoundEvent::L069_Box_Shake, EAudioPlayerType::Sound);
    auto* box = boxPivot.get();
    if (!box) return;
    // A shake cut off halfway leaves the box tilted; stopping it and resetting the rotation makes
    // the new one start upright.
    engine::tween::Kill(*box);
    box->SetRotation(engine::Quaternion::identity());
    engine::tween::ShakeRotation(*box, 0.2f, engine::Vector3(0, 0, 5), {.vibrato = 40, .randomness = 90, .fadeOut = true});
}

void CatBoxTrigger::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::LaserPointer) {
        // Only a dot still over the box brings the cat out again.
        if (wasDotInsideBeforeSwitch && laserDot.get()) {
            isDotInside = true;
            // ShowCat leaves the timer at holdTime or more, so without this reset the cat would
            // come out on the next Update.
            dotHoldTimer = 0.0f;
        }
        return;
    }
    HideCat();
    // Must be saved before the flag is cleared. laserDot stays set, so the pointer branch can tell
    // whether the dot has left since.
    wasDotInsideBeforeSwitch = isDotInside;
    isDotInside = false;
}

}  // namespace Codes::Levels::L069::Gameplay::Triggers
