/*
 * Plays the attendant's visit and Adam's drink as reactions to the shared CupState. A refill call
 * starts the walk-up and a timer for Falling; the animator hook then sends Refilling, which comes
 * back through OnCupStateChanged to BringRefill, and a chain of timers places the cup or bucket,
 * walks her back and ends in FinishVisit. The drink is separate: Drinking starts one tween
 * sequence that ends by sending PuttingDown. The two controllers meet only through the cup state.
 */
#include "Codes/Levels/L033/Container/ViewController/CabinServiceControllers.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the attendant

void AttendantController::Start() {
    WaitInPlaneContainer::StartingModel()->CupState.Subscribe(*this, [this](ECupState s) { OnCupStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallAttendantArgs>::Create(
                   this, [this](Sender, const Event::NotifyCallAttendantArgs& e) { OnCallAttendant(e.IsRefill); }));
}

void AttendantController::Trigger(int id) {
    if (auto* a = attendantAnimator.get()) a->SetTrigger(id);
}

void AttendantController::SetFarSkin(const char* skin) {
    if (auto* far = farAttendant.get()) far->SetSkin(skin);
}

// Sets the pose she holds during the walk-up; PlayClose later runs the same clip, once BringRefill
// is reached.
void AttendantController::PoseClose(const char* clip) {
    if (auto* close = closeAttendant.get()) close->ForcePlayAnimation(clip, 0, false, true, true);
}

void AttendantController::PlayClose(const char* clip) {
    if (auto* close = closeAttendant.get()) close->ForcePlayAnimation(clip, 1, true, false, true);
}

void AttendantController::CloseToIdle() {
    if (auto* close = closeAttendant.get()) close->ActInstantly(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

void AttendantController::OnCallAttendant(bool isRefill) {
    // For a refill the lock is released only in FinishVisit, at the far end of the chain, so a
    // break anywhere in between, such as a hook that never fires, leaves later calls dropped.
    if (callLockout) return;
    if (!isRefill) {
        SetFarSkin(kSkinBringWater);
        Trigger(kPeek);
        callLockout = true;
        RxTimerExtension::AttachRxTimer(*this, peekTime, [this] { callLockout = false; });
        return;
    }
    callLockout = true;
    ++numTimesBroughtWater;
    // Guards the modulo below, which is undefined for 0. The flag keeps the error to one report,
    // while the visit goes on with water.
    if (bringBucketInterval < 1) {
        if (!bucketIntervalReported)
            D::Err("[" + gameObject().name() + "] bringBucketInterval " + std::to_string(bringBucketInterval) +
                   " is below 1: no call brings the bucket");
        bucketIntervalReported = true;
        useBucket = false;
    } else {
        // With an interval of 3, refill calls 1 and 2 bring water, 3 brings the bucket, and so
        // does 6; an interval of 1 brings it on each call.
        useBucket = numTimesBroughtWater % bringBucketInterval == 0;
    }
    // The cup's fall runs on its own timer beside the walk-up, so fallDelay must be shorter than
    // the walk, or Falling would be sent after Refilling.
    RxTimerExtension::AttachRxTimer(*this, fallDelay, [this] { SendWhileLive(Command::SwitchCupStateCommand(ECupState::Falling)); });
    if (useBucket) {
        SetFarSkin(kSkinBringBucket);
        PoseClose(kClipBringBucket);
        Trigger(kBringBucket);
    } else {
        SetFarSkin(kSkinBringWater);
        PoseClose(kClipBringWater);
        Trigger(kBringWater);
    }
}

void AttendantController::OnCupStateChanged(ECupState state) {
    if (state == ECupState::Refilling) BringRefill();
}

// Relies on the useBucket chosen when the call came in; the lock keeps another call from changing
// it during the walk-up.
void AttendantController::BringRefill() {
    if (useBucket) {
        PlayClose(kClipBringBucket);
        RxTimerExtension::AttachRxTimer(*this, placeBucketTime, [this] { PlaceBucket(); });
        // Counted from the start of Refilling, not from the placing: by default the bucket stands
        // at 0.5 s and the unlock follows at 1.4 s.
        RxTimerExtension::AttachRxTimer(*this, unlockAchievementDelay, [] { UnlockAchievement(kAchievement); });
    } else {
        PlayClose(kClipBringWater);
        RxTimerExtension::AttachRxTimer(*this, placeCupTime, [this] { PlaceCup(); });
    }
}

// Both the idle and the walk back are counted from this moment. With the defaults, measured from
// Refilling, the cup is placed at 0.33 s, she idles at 0.78 s, turns back at 1.83 s and the visit
// ends at 3.83 s.
void AttendantController::PlaceCup() {
    RxTimerExtension::AttachRxTimer(*this, returnToIdleDelayFromWater, [this] { CloseToIdle(); });
    SendWhileLive(Command::SwitchCupStateCommand(ECupState::OnTrayWithWater));
    ScheduleWalkBack();
}

// The same steps with the bucket's own delays: placed at 0.5 s, idle at 1.1 s, turning back at 2 s
// and finished at 4 s.
void AttendantController::PlaceBucket() {
    RxTimerExtension::AttachRxTimer(*this, returnToIdleDelayFromBucket, [this] { CloseToIdle(); });
    SendWhileLive(Command::SwitchCupStateCommand(ECupState::IsBucket));
    ScheduleWalkBack();
}

void AttendantController::ScheduleWalkBack() {
    RxTimerExtension::AttachRxTimer(*this, moveBackDelay, [this] { WalkBack(); });
}

void AttendantController::WalkBack() {
    Trigger(kMoveBack);
    SetFarSkin(kSkinBack);
    RxTimerExtension::AttachRxTimer(*this, returnTime, [this] { FinishVisit(); });
}

void AttendantController::FinishVisit() {
    // Sent before the lock is released, so a call raised while the command is being sent is still
    // dropped.
    SendWhileLive(Command::AttendantReturnedCommand());
    callLockout = false;
}

// Does not look at which state was left, so the behaviour belongs on the walk-up state alone; on
// another state it would send Refilling at the wrong time.
void AttendantAnimatorStateBehavior::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    SendWhileLive(Command::SwitchCupStateCommand(ECupState::Refilling));
}

// ---------------------------------------------------------------- the drink

void DrinkWaterController::Start() {
    WaitInPlaneContainer::StartingModel()->CupState.Subscribe(*this, [this](ECupState s) { OnCupStateChanged(s); });
    // Remembered once, so that repeated drinks rise from and return to the same height instead of
    // drifting.
    if (auto* cup = waterCup.get()) restHeight = cup->localPosition().y;
}

void DrinkWaterController::OnCupStateChanged(ECupState state) {
    if (state == ECupState::Drinking) DrinkSequence();
}

// Either the camera or the cup may be missing, and the sequence still reaches PuttingDown: by
// default after 1 + 2 + 1 = 4 s, or after the 2 s of drinkTime alone when both are missing.
void DrinkWaterController::DrinkSequence() {
    auto* camera = farCam.get();
    auto* cup = waterCup.get();
    auto sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    if (camera) sequence.Append(tween::LocalRotate(camera->transform(), {cameraRot, 0, 0}, drinkTweenTime).SetEase(engine::Ease::OutQuad));
    if (cup) {
        auto rise = tween::LocalMoveY(*cup, restHeight + waterCupMoveDist, drinkTweenTime).SetEase(engine::Ease::OutQuad);
        // Join runs the rise alongside the camera tween just appended; without a camera there is
        // nothing to run beside, so the rise becomes a step of its own.
        if (camera) sequence.Join(rise); else sequence.Append(rise);
    }
    sequence.AppendCallback(*this, [this] {
        if (auto* a = waterCupCloseAnimator.get()) a->SetTrigger(kTip);
    });
    sequence.AppendInterval(drinkTime);
    // Returns to zero rotation rather than to a remembered one, so farCam is expected to rest
    // unrotated.
    if (camera) sequence.Append(tween::LocalRotate(camera->transform(), {0, 0, 0}, drinkTweenTime).SetEase(engine::Ease::InQuad));
    if (cup) {
        auto back = tween::LocalMoveY(*cup, restHeight, drinkTweenTime).SetEase(engine::Ease::InQuad);
        if (camera) sequence.Join(back); else sequence.Append(back);
    }
    sequence.OnComplete(*this, [this] { SendWhileLive(Command::SwitchCupStateCommand(ECupState::PuttingDown)); });
}

}  // namespace Codes::Levels::L033::Container::ViewController
