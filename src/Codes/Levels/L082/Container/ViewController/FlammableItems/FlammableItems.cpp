/*
 * Gives each kind of flammable item its own result when lit. Candles and firewood add to the
 * shared burn count, the cat's tail and the maze goal send events, and the fuse ends start a fuse,
 * which lights its connected item when it has burnt down. Fireworks and the missile chain their
 * steps through tween completions: shake, launch, then the flight's end. Lighting reaches all of
 * them through DoBurnAction, whether the flame's contact time or a fuse calls it.
 */
#include "Codes/Levels/L082/Container/ViewController/FlammableItems/FlammableItems.h"

#include "Codes/Levels/L082/Gameplay/InStoryItemsPannerControl.h"
#include "Codes/Levels/L082/InStoryMainActorController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L082::Container::ViewController::FlammableItems {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr float kShakeDuration = 0.5f;
constexpr float kFlightLength = 120.0f;
constexpr float kFireworkFlight = 2.0f;
constexpr float kMissileFlight = 3.0f;
}  // namespace

void FlammableCandleController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    D::Info("candle burn");
    // The match flame subscribes to this count and compares it with its unlock limit.
    SendWhileLive(Command::AddBurnItemCountCommand());
}

void FlammableFirewoodController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    D::Info("firewood burn");
    // The duck's fade to full alpha takes 6 s, but the burn is counted at once.
    if (auto* duck = roastDuck.get()) tween::Fade(*duck, 1.0f, 6.0f);
    SendWhileLive(Command::AddBurnItemCountCommand());
}

// The base action is not called, so a defaultFireTransform set on the tail stays as it is.
void FlammableCatTailController::DoBurnAction() {
    D::Info("cat tail burn");
    SendWhileLive(Command::AnnoyCatCommand());
}

void FlammableFuseEndController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    if (auto* fuse = connectedFuseController.get()) fuse->ActivateFuse();
    D::Info("fuse burn");
    // When the call comes from the base Update, that method still runs on after this, clearing the
    // contact and disabling the collider.
    gameObject().SetActive(false);
}

void FlammableFuseEndForMazeBombController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    if (auto* fuse = connectedFuseController.get()) fuse->ActivateFuse();
    D::Info("win the maze game");
    // The win is sent as the goal is lit, without waiting for the fuse just started to burn down.
    SendWhileLive(Command::MazeGameWinCommand());
    gameObject().SetActive(false);
}

void FlammableMazeBombController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    // The timer keeps a Ref and tests it when it fires, so a bomb that is gone by then is passed
    // over.
    RxTimerExtension::AttachRxTimer(gameObject(), delayToCrack, [bomb = engine::Ref<FlammableMazeBombController>(this)] {
        if (auto* b = bomb.get()) b->Crack();
    });
}

void FlammableMazeBombController::Crack() {
    if (auto* cracked = bombCracked.get()) cracked->gameObject().SetActive(true);
    gameObject().SetActive(false);
    Common::Kit::UnlockAchievement("L082_A2", kUnlockAfterLine);
}

// ---- fireworks

void FlammableFireworkBase::StartUp() {
    // This replaces the base start-up without calling it: no flame contact is subscribed, so
    // isFlameTouching stays false and the base Update does nothing for a firework.
    auto* detector = fireworkDetector.get();
    if (!detector) {
        D::Err("Firework " + gameObject().name() + " has no fireworkDetector");
        return;
    }
    engine::OnTriggerEnter2DAsObservable(detector->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::ShieldDetector>()) OnHitShield();
    });
    detectorCollider = detector->gameObject().GetComponent<engine::Collider2D>();
    // The detector stays off until Launch, so a shield touched while the firework waits or shakes
    // does not count as a hit.
    if (auto* c = detectorCollider.get()) c->SetEnabled(false);
}

void FlammableFireworkBase::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    // The item changes parent before it moves, because Launch works out its target as a local
    // position under the new parent.
    LeaveHolder();
    tween::ShakeRotation(transform(), kShakeDuration, engine::Vector3(0, 0, 3),
                         {.vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = false, .mode = engine::ShakeRandomness::Full})
        .OnComplete(*this, [this] { Launch(); });
    D::Info("firework burn");
}

void FlammableFireworkBase::Launch() {
    if (auto* c = detectorCollider.get()) c->SetEnabled(true);
    // The target is fixed at launch, so later turning does not bend the path. An upright firework
    // at local (2, 1) heads for (2, 121); InCubic starts slowly, covering 15 of the 120 units in
    // the first of the 2 seconds.
    tween::LocalMove(transform(), transform().localPosition() + transform().up() * kFlightLength, kFireworkFlight, false)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(*this, [this] { OnFlightEnd(); });
}

void FlammableFireworkBase::OnFlightEnd() { engine::Destroy(gameObject()); }

void FlammableFireworkController::OnHitShield() {
    D::Info("Hit shield!");
    engine::Destroy(gameObject());
}

void FlammableRegenerateFireworkController::OnHitShield() {
    D::Info("Hit shield!");
    // The group it moved into goes with it, unless that is the story world's panner or the world
    // itself: those hold the rest of the story.
    auto* group = transform().parent();
    // A firework at the root has no group; the first test fails before group is used, and the
    // firework alone is destroyed.
    const bool dedicated = group && !group->gameObject().GetComponent<Gameplay::InStoryItemsPannerControl>() &&
                           !group->gameObject().GetComponent<InStoryMainActorController>();
    engine::Destroy(dedicated ? group->gameObject() : gameObject());
}

// ---- the missile

void FlammableMissileController::DoBurnAction() {
    FlammableBaseController::DoBurnAction();
    LeaveHolder();
    // Unlike the firework's, this shake fades out, so it has died down when Launch reads the local
    // position to fly from.
    tween::ShakePosition(transform(), kShakeDuration, engine::Vector3(0, 0, 3),
                         {.vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full})
        .OnComplete(*this, [this] { Launch(); });
}

// No shield contact is watched here, so a shield does not cut the flight short as it does for a
// firework.
void FlammableMissileController::Launch() {
    tween::LocalMove(transform(), transform().localPosition() + transform().up() * kFlightLength, kMissileFlight, false)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(*this, [this] { OnFlightEnd(); });
}

void FlammableMissileController::OnFlightEnd() {
    engine::Destroy(gameObject());
    // This component is still used after Destroy, so the order relies on destruction being
    // deferred.
    SendWhileLive(Command::RuinCityCommand());
    Common::Kit::UnlockAchievement("L082_A3", kUnlockAfterLine);
}

}  // namespace Codes::Levels::L082::Container::ViewController::FlammableItems
