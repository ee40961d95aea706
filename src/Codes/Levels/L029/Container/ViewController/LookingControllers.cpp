/*
 * Turns model changes and level events into tweens, animator triggers and timers for two views.
 * Start reads the scene's resting values before it subscribes, because a new subscriber is handed
 * the current value at once. In the looking view each look passes through LookAt, which tweens it
 * now or stores it for EndJump. The sewer view runs on a ladder state and a lockout flag: an
 * accepted move triggers an animation and locks the input, and the timer's callback lifts the lock
 * and advances the ladder state.
 */
#include "Codes/Levels/L029/Container/ViewController/LookingControllers.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L029::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the looking view

void LookingController::Start() {
    if (auto* move = moveGroup.get()) {
        centerLookPosition = move->localPosition();
        // fmod keeps the sign of its input, so negative angles need the extra turn: 370 becomes
        // 10, while -10 stays -10 and then becomes 350.
        float x = std::fmod(move->localEulerAngles().x, 360.0f);
        if (x < 0) x += 360.0f;
        lookTiltX = x;
    }
    // The side positions and the normal crowd height must be known before the subscriptions below,
    // whose first calls already use them. A new model's LookingNormal, for instance, writes
    // normalCrowdY straight back to the crowd.
    RebuildSides();
    if (auto* crowd = crowdGroup.get()) normalCrowdY = crowd->localPosition().y;
    if (auto* model = WaitForCountdownContainer::StartingModel()) {
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
        model->AdamLookingSide.Subscribe(*this, [this](EAdamLookingSide s) { OnLookingSideChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShiftLookingArgs>::Create(
                   this, [this](Sender, const Event::NotifyShiftLookingArgs& e) { OnShiftLooking(e.adamX); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyJumpArgs>::Create(this, [this](Sender, const Event::NotifyJumpArgs&) { Jump(); }));
}

// Must run after each change of the centre, since both sides are derived from it. With the centre
// at (2, 1, 0), lookXDist 3 and lookYDist 0.5, left is (-1, 0.5, 0) and right is (5, 0.5, 0).
void LookingController::RebuildSides() {
    leftLookPosition = centerLookPosition + engine::Vector3{-lookXDist, -lookYDist, 0};
    rightLookPosition = centerLookPosition + engine::Vector3{lookXDist, -lookYDist, 0};
}

void LookingController::OnAdamStateChanged(EAdamState state) {
    auto* crowd = crowdGroup.get();
    if (!crowd) return;
    auto p = crowd->localPosition();
    if (state == EAdamState::LookingClear) {
        p.y = clearViewCrowdY;
    } else if (state == EAdamState::LookingNormal) {
        p.y = normalCrowdY;
    } else {
        // Walking and LookingSewer leave the crowd at the height it last had.
        return;
    }
    crowd->SetLocalPosition(p);
}

void LookingController::OnLookingSideChanged(EAdamLookingSide side) {
    switch (side) {
        case EAdamLookingSide::Left: LookAt({leftLookPosition, -lookRotation, false}); break;
        case EAdamLookingSide::Center: LookAt({centerLookPosition, 0.0f, true}); break;
        case EAdamLookingSide::Right: LookAt({rightLookPosition, lookRotation, false}); break;
    }
}

void LookingController::LookAt(const Look& look) {
    if (!jumping) {
        TweenLook(look);
        return;
    }
    // The jump's one completion action: a later look replaces an earlier one.
    pendingLook_ = look;
    lookPending_ = true;
}

void LookingController::TweenLook(const Look& look) {
    auto* move = moveGroup.get();
    if (!move) return;
    // Ends the previous look's tweens first, or two sets would pull the same group towards
    // different targets.
    tween::Kill(*move);
    tween::LocalMoveX(*move, look.target.x, lookTweenTime).SetEase(engine::Ease::Linear);
    tween::LocalMoveY(*move, look.target.y, lookTweenTime).SetEase(look.returning ? engine::Ease::OutCubic : engine::Ease::InCubic);
    // The target is a full set of angles, so the tilt read in Start is passed again; a 0 there
    // would level the view out.
    tween::LocalRotate(*move, {lookTiltX, 0, look.roll}, lookTweenTime).SetEase(engine::Ease::Linear);
}

void LookingController::OnShiftLooking(float adamX) {
    // Only x follows Adam, while y and z stay as Start read them. With adamX 4 and shiftMult 0.5
    // the centre's x becomes 2, and the sides are rebuilt around it.
    centerLookPosition.x = adamX * shiftMult;
    RebuildSides();
    if (auto* move = moveGroup.get()) move->SetLocalPosition(centerLookPosition);
    if (auto* friends = friendGroup.get()) {
        auto p = friends->position();
        p.x = 0;
        friends->SetPosition(p);
    }
}

void LookingController::Jump() {
    if (jumping) return;
    auto* group = jumpGroup.get();
    if (!group) return;
    // Set only once the group is known to exist: EndJump alone clears the flag, and without a
    // sequence it would not be called.
    jumping = true;
    engine::Log::Info("L029: the looking view jumps");
    jumpSequence_ = tween::NewSequence();
    // Each half takes half the time: with jumpTime 1 and jumpHeight 3, the group rises to 3 in 0.5
    // s and is back at 0 after another 0.5 s. The callback comes last, so EndJump runs after the
    // landing.
    jumpSequence_.Append(tween::LocalMoveY(*group, jumpHeight, jumpTime / 2).SetEase(engine::Ease::OutQuad))
        .Append(tween::LocalMoveY(*group, 0.0f, jumpTime / 2).SetEase(engine::Ease::InQuad))
        .AppendCallback(*this, [this] { EndJump(); });
    jumpSequence_.SetTarget(*this);
}

// Clears the jump flag, then plays the stored look, if there is one. Lowering lookPending_ keeps
// the same look from being replayed after the next jump.
void LookingController::EndJump() {
    jumping = false;
    if (lookPending_) {
        lookPending_ = false;
        TweenLook(pendingLook_);
    }
}

// ---- the sewer

void SewerController::Start() {
    auto p = transform().localPosition();
    p.x = 0;
    transform().SetLocalPosition(p);
    for (auto* b : {banishedJessi.get(), banishedPeter.get(), banishedDylan.get()})
        if (b) b->gameObject().SetActive(false);
    if (auto* model = WaitForCountdownContainer::StartingModel()) {
        // Skip(1) drops the value delivered on subscribing, so only later changes of state reach
        // the handler. The looking side below is not skipped, which lines the yaw up from the
        // start.
        model->AdamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
        model->AdamLookingSide.Subscribe(*this, [this](EAdamLookingSide s) { OnLookingSideChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClimbLadderArgs>::Create(this, [this](Sender, const Event::NotifyClimbLadderArgs&) { OnClimbLadder(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBanishAdamFriendArgs>::Create(
                   this, [this](Sender, const Event::NotifyBanishAdamFriendArgs& e) { OnBanishAdamFriend(e.adamFriend); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveInSewerArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveInSewerArgs& e) { OnMoveInSewer(e.moveInput); }));
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
    Show(false);
}

void SewerController::Show(bool shown) {
    if (auto* view = sewerView.get()) view->SetActive(shown);
}

void SewerController::Trigger(const char* name) {
    if (auto* animator = sewerAnimator.get()) animator->SetTrigger(name);
}

// Drops input for `seconds`, then calls `done`, which has to clear moveLockout itself; the timer
// does nothing else.
void SewerController::Lock(float seconds, void (SewerController::*done)()) {
    moveLockout = true;
    RxTimerExtension::AttachRxTimer(*this, seconds, [this, done] { (this->*done)(); });
}

void SewerController::OnAdamStateChanged(EAdamState adamState) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    // A flow in another state blocks the change, but a missing manager or flow does not.
    if (flow && !flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction)) return;
    switch (adamState) {
        case EAdamState::LookingNormal:
        case EAdamState::LookingClear: Show(false); break;
        case EAdamState::LookingSewer: {
            auto p = transform().localPosition();
            p.y = 0;
            transform().SetLocalPosition(p);
            Show(true);
            Trigger(kReset);
            Lock(fallTime, &SewerController::EndMoveLockout);
            // Each fall starts away from the ladder. This also ends the Climbing state left by an
            // earlier climb, which OnClimbDone does not reset.
            state = ELadderState::FarFromLadder;
            ScheduleUnlock(*this, "L029_A0", unlockAdamFallAchievementDelay);
            break;
        }
        // Walking leaves the view as it is, so the sewer is not blanked at the moment Adam climbs
        // out.
        default: break;
    }
}

void SewerController::OnLookingSideChanged(EAdamLookingSide side) {
    if (state == ELadderState::Climbing) return;
    // The yaw runs opposite to the side: with a range of -5 to 5, looking right turns to -5, left
    // to 5 and ahead to 0.
    const float yaw = side == EAdamLookingSide::Right ? yawRange.Min : side == EAdamLookingSide::Left ? yawRange.Max : 0.0f;
    tween::Kill(transform());
    tween::Rotate(transform(), {0, yaw, 0}, lookTweenTime).SetEase(engine::Ease::InOutSine);
}

// Only y counts, and each ladder state accepts one direction. Far from the ladder, y = 1 starts
// the approach and y = -1 does nothing; close to it the reverse holds. The ladder state changes
// when the walk's timer ends, not when the input arrives.
void SewerController::OnMoveInSewer(engine::Vector2 moveInput) {
    if (moveLockout || state == ELadderState::Climbing) return;
    if (state == ELadderState::FarFromLadder && moveInput.y > 0) {
        Trigger(kApproachLadder);
        Lock(approachTime, &SewerController::OnApproachDone);
    } else if (state == ELadderState::CloseToLadder && moveInput.y < 0) {
        Trigger(kBackpedal);
        Lock(backpedalTime, &SewerController::OnBackpedalDone);
    }
}

void SewerController::OnApproachDone() {
    moveLockout = false;
    state = ELadderState::CloseToLadder;
}

void SewerController::OnBackpedalDone() {
    moveLockout = false;
    state = ELadderState::FarFromLadder;
}

void SewerController::OnClimbLadder() {
    // The lockout check matters here because the state stays CloseToLadder for the whole walk
    // back, when a climb must not start.
    if (moveLockout || state != ELadderState::CloseToLadder) return;
    state = ELadderState::Climbing;
    Trigger(kClimbLadder);
    climbStarted_ = true;
    // Does not go through Lock, as the timer's handle is kept for OnEndEnter to cancel. The
    // Climbing state itself shuts out further moves.
    climbTimer = RxTimerExtension::AttachRxTimer(*this, climbTime, [this] { OnClimbDone(); });
}

void SewerController::OnClimbDone() { SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Walking)); }

void SewerController::OnBanishAdamFriend(EAdamFriend adamFriend) {
    engine::Transform* figure = nullptr;
    switch (CheckedEnum(adamFriend, kAdamFriendCount, "adamFriend")) {
        // The flag is set even when the figure's reference is empty, so the achievement check
        // below does not depend on the scene's figures.
        case EAdamFriend::Jessi: figure = banishedJessi.get(), jessiBanished = true; break;
        case EAdamFriend::Peter: figure = banishedPeter.get(), peterBanished = true; break;
        case EAdamFriend::Dylan: figure = banishedDylan.get(), dylanBanished = true; break;
    }
    if (figure) figure->gameObject().SetActive(true);
    // Evaluated after each fall: Peter followed by Dylan starts the timer on Dylan's fall, but not
    // if Jessi fell before him.
    if (peterBanished && dylanBanished && !jessiBanished) ScheduleUnlock(*this, "L029_A1", unlockDitchFriendAchievementDelay);
}

void SewerController::OnEndEnter() {
    // A climb timer left running would still send Walking after the end began, and the flow would
    // split back to the street. climbStarted_ tells whether climbTimer was ever assigned.
    if (climbStarted_) climbTimer.DisposableTimer.Dispose();
    auto* model = WaitForCountdownContainer::LiveModel();
    // With no live model the sewer is hidden too.
    if (!model || model->AdamState.Value() != EAdamState::LookingSewer) Show(false);
}

}  // namespace Codes::Levels::L029::Container::ViewController
