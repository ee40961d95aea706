/*
 * Runs the intro stretcher's ride and the waiting-room stretcher's crash. The ride is a chain
 * started by the flow's introduction event: a tween, then a delay timer, then the kick-out
 * command, while trigger events along the way open and close the door. The crash starts from a
 * physics collision and puts a temporary amount on the ambient volume; a flag records that this
 * amount still has to be taken back, by the timer or on destruction, whichever comes first.
 */
#include "Codes/Levels/L080/Container/ViewController/StretcherControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L080/Gameplay/StunRing.h"
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;

namespace {
// Looks for the component on the collider's own object; a null collider counts as no door.
bool IsDoor(engine::Collider2D* other) { return other && other->gameObject().GetComponent<Interaction::DoorInteractable>(); }
}  // namespace

// ---- the intro stretcher

void IntroStretcherController::Start() {
    if (auto* trigger = stretcherDoorTrigger.get()) {
        // The trigger sits on another object, so its events are observed from here. The filter
        // keeps other colliders on the way from working the door.
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsDoor(other)) OnDoorTriggerEnter(other);
        });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsDoor(other)) OnDoorTriggerExit(other);
        });
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this));
}

void IntroStretcherController::OnIntroductionEnter() { MoveStretcherIn(); }

void IntroStretcherController::MoveStretcherIn() {
    auto* group = stretcherGroup.get();
    auto* target = moveTarget.get();
    if (!group || !target) {
        D::Err("L080: the intro stretcher has nothing to roll in; Adam is kicked out at once");
        // Nothing else in this class would send the kick-out if the tween never ran, so the ride
        // and its delay are skipped and the command goes out directly.
        KickOutAdam();
        return;
    }
    // The target's local position is read once and applied in the group's own parent space, so
    // both need the same parent for the stretcher to stop on the target. With the defaults Adam is
    // out 5 + 3 = 8 s after the introduction.
    engine::tween::LocalMove(*group, target->localPosition(), moveTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        OnStretcherArrived();
    });
    if (auto* adam = adamSpineController.get()) adam->SetFaceDirection(Direction::Right);
}

void IntroStretcherController::OnStretcherArrived() {
    RxTimerExtension::AttachRxTimer(*this, kickOutDelay, [this] { KickOutAdam(); });
}

void IntroStretcherController::KickOutAdam() {
    D::Info("L080: Adam is kicked out of the theater");
    Send<Command::KickOutAdamCommand>();
    // Hides the object last, after the command has been sent.
    gameObject().SetActive(false);
}

void IntroStretcherController::OnDoorTriggerEnter(engine::Collider2D*) { OpenDoor(); }
void IntroStretcherController::OnDoorTriggerExit(engine::Collider2D*) { CloseDoor(); }
void IntroStretcherController::OpenDoor() { Send<Command::StretcherToggleDoorCommand>(true); }
void IntroStretcherController::CloseDoor() { Send<Command::StretcherToggleDoorCommand>(false); }

// ---- the waiting-room stretcher

void StretcherController::Start() {
    if (auto* box = hitBox.get()) {
        engine::OnCollisionEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collision2D* collision) {
            auto* other = collision ? collision->collider : nullptr;
            // Only obstacles marked with the trigger component count; touching anything else
            // leaves the stretcher rolling.
            if (other && other->gameObject().GetComponent<Gameplay::StretcherCrashTrigger>()) OnCrashCollision(collision);
        });
    }
}

void StretcherController::OnCrashCollision(engine::Collision2D*) { Crash(); }

void StretcherController::Crash() {
    D::Info("Stretcher crashed!");
    // Taking the body out of the simulation also ends its collisions, so further contacts do not
    // add crashVolume again.
    if (auto* body = stretcherRigidbody.get()) body->SetSimulated(false);
    Send<Command::IncrementNoiseSourcesTriggeredCommand>();
    Send<Command::SwitchAmbientVolumeCommand>(crashVolume);
    crashNoiseOwed_ = true;
    RxTimerExtension::AttachRxTimer(*this, crashNoiseTime, [this] { EndCrashNoise(); });
}

void StretcherController::EndCrashNoise() {
    if (!crashNoiseOwed_) return;
    crashNoiseOwed_ = false;
    // Takes back the same field that Crash added, so crashVolume must not change while the noise
    // lasts. With the defaults +40 is followed by -40 after 1.5 s.
    Send<Command::SwitchAmbientVolumeCommand>(-crashVolume);
}

void StretcherController::OnDestroy() {
    // The level going on without this stretcher still gets its quiet back; a level being torn
    // down (its container already cleared) has no volume left to mend.
    if (!crashNoiseOwed_) return;
    // Cleared before sending, so a later EndCrashNoise finds nothing owed and the amount is not
    // subtracted twice.
    crashNoiseOwed_ = false;
    SendWhileLive(Command::SwitchAmbientVolumeCommand(-crashVolume));
}

}  // namespace Codes::Levels::L080::Container::ViewController
