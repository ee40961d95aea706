/*
 * Counts down to the parents' sleep and startles them when Adam or a pot stays in their sight too
 * long. Entering sight queues a delayed check in pending_, and leaving sight cancels it. A check
 * that runs out either startles them at once, for Adam, or orders the pot shattered, and the
 * shatter event then startles them. A startle pauses the countdown through tickTimer and lengthens
 * it when it ends. Falling asleep stops all of this, and the handlers ask Asleep() first because
 * timers already started can still fire afterwards.
 */
#include "Codes/Levels/L026/Container/ViewController/ParentsController.h"

#include <algorithm>

#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Only the collider's own object is searched, so a collider on a child of Adam does not count.
// Null gives null.
SneakOutMainActorController* AdamOf(const engine::Collider2D* c) {
    return c ? c->gameObject().GetComponent<SneakOutMainActorController>() : nullptr;
}
bool IsPot(const engine::Collider2D* c) { return c && c->gameObject().GetComponent<Gameplay::Locators::PotLocator>() != nullptr; }
}  // namespace

void ParentsController::Start() {
    // The countdown and the shatter event are set up before the sight check below, so parents
    // without a sight trigger still fall asleep and are still startled by a shatter.
    tickTimer = true;
    timeUntilSleep = totalTimeUntilSleep;
    SneakOutContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(
                   this, [this](Sender, const Event::NotifyShatterPotArgs&) { OnPotShattered(); }));
    auto* sight = parentSpotTrigger.get();
    if (!sight) {
        engine::Log::Error(name() + " : parentSpotTrigger is not set; the parents see nothing");
        return;
    }
    engine::OnTriggerEnter2DAsObservable(sight->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (AdamOf(other)) OnAdamEnterSight(*other);
    });
    engine::OnTriggerEnter2DAsObservable(sight->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsPot(other)) OnPotEnterSight(*other);
    });
    engine::OnTriggerExit2DAsObservable(sight->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (AdamOf(other) || IsPot(other)) OnLeaveSight(*other);
    });
}

void ParentsController::Update() {
    if (!tickTimer) return;
    timeUntilSleep -= engine::Time::deltaTime();
    // FallAsleep clears tickTimer, which keeps this from running again on the next frame.
    if (timeUntilSleep <= 0.0f) FallAsleep();
}

// False also when there is no live model, so it does not prove that they are awake.
bool ParentsController::Asleep() {
    auto* model = SneakOutContainer::LiveModel();
    return model && model->ParentsAsleep.Value();
}

int ParentsController::PendingSpots() const { return static_cast<int>(pending_.size()); }

void ParentsController::StartSpotTimer(engine::Collider2D& other, ESightKind kind) {
    // The callback finds its record by number because positions in pending_ shift as others are
    // added and erased. A collider entering twice gets two records with different serials.
    const int serial = ++nextSerial_;
    auto info = RxTimerExtension::AttachRxTimer(*this, spotTime, [this, serial] { OnSpotTimer(serial); });
    pending_.push_back({engine::Ref<engine::Collider2D>(&other), kind, info.DisposableTimer, serial});
}

void ParentsController::OnAdamEnterSight(engine::Collider2D& other) { StartSpotTimer(other, ESightKind::Adam); }

void ParentsController::OnPotEnterSight(engine::Collider2D& other) { StartSpotTimer(other, ESightKind::Pot); }

void ParentsController::OnLeaveSight(engine::Collider2D& other) {
    for (auto& spot : pending_) {
        if (spot.collider.get() == &other) spot.timer.Dispose();
    }
    // Records whose collider no longer exists go too. Their timers are not disposed here, but on
    // firing they find no record with their serial and do nothing.
    std::erase_if(pending_, [&](const PendingSpot& spot) { return spot.collider.get() == &other || !spot.collider; });
}

void ParentsController::OnSpotTimer(int serial) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [serial](const PendingSpot& s) { return s.serial == serial; });
    if (it == pending_.end()) return;
    // Copied because erasing invalidates the iterator. The record is gone before any command is
    // sent, so handlers set off by that command no longer find it pending.
    const PendingSpot spot = *it;
    pending_.erase(it);
    auto* collider = spot.collider.get();
    if (!collider || Asleep()) return;
    if (spot.kind == ESightKind::Adam) {
        auto* adam = AdamOf(collider);
        // The sighting is used up even when Adam is in a tween; he is checked again only after a
        // new entry into sight.
        if (adam && !adam->IsInTween()) SpotAdam(false);
        return;
    }
    MorvLib::Core::Logger::D::Log("The parents broke the pot in their sight!");
    SendWhileLive(Command::ShatterPotCommand(collider->gameObject().transform().position(), true));
}

void ParentsController::OnPotShattered() {
    // The pot's place is not tested: a shatter anywhere startles them while they are awake.
    if (!Asleep()) SpotAdam(true);
}

void ParentsController::SpotAdam(bool byShatter) {
    // Both arguments are true when Adam himself was seen and false when a shatter gave him away.
    SendWhileLive(Command::ResetAdamCommand(!byShatter, !byShatter));
    if (auto* mark = parentSurpriseVfxControl.get()) mark->ShowAndHide(spotEffectDuration);
    if (auto* pulse = parentIdleScaleControl.get()) pulse->FadeIn(idleScaleFadeTime, 0);
    if (auto* picture = parentRenderer.get()) {
        tween::ShakePosition(picture->transform(), spotEffectDuration, spotShakeStrength,
                             {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
        if (spotSprite) picture->SetSprite(spotSprite);
    }
    // timeUntilSleep keeps its value during the startle and runs on from there in
    // ResumeWatchingTV.
    tickTimer = false;
    RxTimerExtension::AttachRxTimer(*this, spotEffectDuration, [this] { ResumeWatchingTV(); });
}

void ParentsController::ResumeWatchingTV() {
    // A startle's end after they fell asleep (a second startle's, or one whose countdown ran out
    // meanwhile) leaves them asleep: no television picture, no countdown again.
    if (Asleep()) return;
    if (auto* picture = parentRenderer.get()) {
        if (watchTVSprite) picture->SetSprite(watchTVSprite);
    }
    if (auto* pulse = parentIdleScaleControl.get()) pulse->FadeOut(idleScaleFadeTime, 0);
    tickTimer = true;
    // Added to what was left, not reset: with 10 seconds left and a penalty of 5, they need 15
    // more. Nothing caps the sum at totalTimeUntilSleep.
    timeUntilSleep += spotPenalty;
}

void ParentsController::FallAsleep() {
    MorvLib::Core::Logger::D::Log("The parents are asleep!");
    SendWhileLive(Command::SwitchParentsAsleepCommand());
    // Checks still waiting are dropped, so nobody seen just before they fell asleep is spotted
    // afterwards.
    for (auto& spot : pending_) spot.timer.Dispose();
    pending_.clear();
    if (auto* sight = parentSpotTrigger.get()) sight->gameObject().SetActive(false);
    tickTimer = false;
    if (auto* light = parentRoomLightRenderer.get()) tween::ToColor(*light, engine::Color(0, 0, 0, 1), lightFadeTime);
    if (auto* tv = televisionAnimator.get()) {
        tv->SetTrigger(kTurnOffTvTrigger);
    } else {
        engine::Log::Error(name() + " : televisionAnimator is not set");
    }
    RxTimerExtension::AttachRxTimer(*this, closeDoorDelay, [this] { CloseBedroomDoor(); });
}

void ParentsController::CloseBedroomDoor() {
    if (auto* door = doorAnimator.get()) {
        door->SetTrigger(kCloseDoorTrigger);
    } else {
        engine::Log::Error(name() + " : doorAnimator is not set");
    }
    auto* model = SneakOutContainer::LiveModel();
    // The state is read after closeDoorDelay, so Adam may have climbed into the pot meanwhile. He
    // is left there, because any other state would hide the pot climb; the shatter ends the level
    // in that case.
    if (model && model->AdamState.Value() != EAdamState::InPot) SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
}

}  // namespace Codes::Levels::L026::Container::ViewController
