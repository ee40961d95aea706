/*
 * Turns player input and level events into Adam's postures, clips and locks. Input is sorted by
 * the AdamState in the shared model; a posture change goes out as a command and comes back through
 * the subscription made in InitActor, which picks skin and clip. Slaps, coin pick-ups and
 * back-turned interactions arrive as events and set lockout, which drops input until EndLockout
 * clears it and replays the held move. Once Adam's machine timer has run out, levelEnding keeps
 * the lock shut and the End trigger waits for the split screen to close.
 */
#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L048/Container/ViewController/LaundryViewControllers.h"
#include "Codes/Levels/L048/L048LevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"

namespace Codes::Levels::L048 {

using Container::EAdamState;
using Container::EZone;
using namespace Container::Event;
using Container::ViewController::CrouchZoneController;
using Container::ViewController::HamperItem;
using Container::ViewController::HamperSlotController;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;

namespace {
Modules::ILevelFlow* L048CurrentFlow() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    return manager ? manager->GetCurrentFlow() : nullptr;
}
}  // namespace

void WaitForLaundryMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // Subscribing delivers the current state at once, and that first value is swallowed so that
    // set-up doesn't restyle Adam. The flag has to be true before Subscribe is called.
    skipFirstState_ = true;
    Container::WaitForLaundryContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) {
        if (skipFirstState_) {
            skipFirstState_ = false;
            return;
        }
        OnAdamStateChanged(s);
    });
    Listen<NotifySlapArgs>(*this, [this](const NotifySlapArgs& a) {
        D::Info("L048: Adam slaps machine " + std::to_string(a.MachineId));
        OnSlap();
    });
    Listen<NotifyEndInteractionLockoutArgs>(*this, [this](const NotifyEndInteractionLockoutArgs&) { OnEndInteractionLockout(); });
    Listen<NotifyStartPickUpCoinArgs>(*this, [this](const NotifyStartPickUpCoinArgs&) { OnStartPickUpCoin(); });
    Listen<NotifyDoBackInteractionAnimArgs>(*this, [this](const NotifyDoBackInteractionAnimArgs&) { OnDoBackInteractionAnim(); });
    Listen<NotifyFinishAdamMachineTimerArgs>(*this, [this](const NotifyFinishAdamMachineTimerArgs&) { OnFinishAdamMachineTimer(); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

// Without a live model Adam counts as walking, so input still has a defined branch.
EAdamState WaitForLaundryMainActorController::State() const {
    auto* model = Container::WaitForLaundryContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Walking;
}

void WaitForLaundryMainActorController::Play(const char* clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void WaitForLaundryMainActorController::SetSkin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

// The second delay starts when the first clip plays: 1 and 1 put the clips at 1 s and 2 s. The
// names are kept as bare pointers until then, so pass string literals. Neither timer ends a lock.
void WaitForLaundryMainActorController::PlayLater(float delay, const char* first, float then, const char* second) {
    RxTimerExtension::AttachRxTimer(*this, delay, [this, first, then, second] {
        Play(first);
        RxTimerExtension::AttachRxTimer(*this, then, [this, second] { Play(second); });
    });
}

// False as well when there is no current flow or it belongs to another level, so the callers'
// guards then let input through.
bool WaitForLaundryMainActorController::IsSplitAnimating() const {
    auto* flow = dynamic_cast<L048LevelFlow*>(L048CurrentFlow());
    return flow && flow->IsCutsceneInAnimation();
}

// Only attaches and remembers the hamper; AdamState is not switched here.
void WaitForLaundryMainActorController::PickupHamper(HamperItem& hamper) {
    if (auto* container = hamperContainer.get()) hamper.transform().SetParent(container, false);
    heldHamper = &hamper;
}

// Does nothing while the split animates, so a caller that must get Adam up has to try again when
// it has finished. The state goes first, so AdamState listeners still see the old zone in the
// model.
void WaitForLaundryMainActorController::StandUp() {
    if (IsSplitAnimating()) return;
    Send<Container::Command::SwitchAdamStateCommand>(EAdamState::Walking);
    Send<Container::Command::SwitchZoneCommand>(EZone::Main);
}

void WaitForLaundryMainActorController::CrouchAtNearestZone() {
    if (IsSplitAnimating()) return;
    if (auto* zone = FindNearestBelow<CrouchZoneController>()) zone->WalkToCrouchZone(*this);
}

void WaitForLaundryMainActorController::WalkToNearestHamperSlot() {
    if (auto* slot = FindNearestBelow<HamperSlotController>()) slot->WalkToHamperSlot(*this);
}

// A lock drops zero moves too, so letting go of the stick during it goes unnoticed here;
// EndLockout makes up for that.
void WaitForLaundryMainActorController::PerformMove(engine::Vector2 input) {
    if (lockout) return;
    switch (State()) {
        case EAdamState::Walking:
            if (input.y < 0)
                CrouchAtNearestZone();
            else if (input.y > 0)
                WalkToNearestHamperSlot();
            // The vertical part is spent on the posture and must not reach the base move: input
            // (0.5, -1) looks for a crouch zone and then walks with (0.5, 0). While crouched, the
            // horizontal part is ignored.
            BaseAdamMainActorController::PerformMove({input.x, 0});
            break;
        case EAdamState::HoldingHamper:
            if (input.y < 0) WalkToNearestHamperSlot();
            BaseAdamMainActorController::PerformMove({input.x, 0});
            break;
        case EAdamState::Crouching:
            if (input.y > 0) StandUp();
            break;
        default: D::Err("L048: a move in no posture (" + std::to_string(static_cast<int>(State())) + ") is dropped"); break;
    }
}

void WaitForLaundryMainActorController::PerformInteraction() {
    if (IsSplitAnimating() || lockout) return;
    switch (State()) {
        case EAdamState::Crouching: {
            auto* model = Container::WaitForLaundryContainer::LiveModel();
            // The zone travels with the command, so listeners needn't read the model to tell which
            // interaction is meant.
            Send<Container::Command::CrouchInteractCommand>(model ? model->CurrentZone.Value() : EZone::Main);
            break;
        }
        case EAdamState::Walking: BaseAdamMainActorController::PerformInteraction(); break;
        case EAdamState::HoldingHamper: break;
        default: D::Err("L048: an interaction in no posture (" + std::to_string(static_cast<int>(State())) + ") is dropped"); break;
    }
}

void WaitForLaundryMainActorController::OnAdamStateChanged(EAdamState state) {
    if (!Container::IsValidAdamState(state)) {
        D::Err("L048: Adam has no posture " + std::to_string(static_cast<int>(state)) + "; his look stays");
        return;
    }
    D::Info(std::string("L048: Adam is ") + EngineEnumName(state));
    switch (state) {
        case EAdamState::HoldingHamper: SetSkin(kHandsUpSkin); break;
        case EAdamState::Crouching: {
            // The zone is read at the moment the state changes, so whoever makes Adam crouch must
            // set CurrentZone before AdamState; otherwise the look is chosen for the previous
            // zone.
            auto* model = Container::WaitForLaundryContainer::LiveModel();
            const EZone zone = model ? model->CurrentZone.Value() : EZone::Main;
            if (!Container::IsValidZone(zone)) {
                D::Err("L048: Adam crouches in no zone (" + std::to_string(static_cast<int>(zone)) + "); his look stays");
                break;
            }
            switch (zone) {
                case EZone::Main: break;
                case EZone::Machine:
                    SetSkin(kBackSkin);
                    Play("Crouch_Back");
                    break;
                case EZone::Gap:
                    SetSkin(kSkin);
                    Play("Crouch");
                    break;
            }
            break;
        }
        case EAdamState::Walking:
            SetSkin(kSkin);
            if (auto* spine = GetAdamSpineController()) spine->ActInstantly(Scriptables::EActionType::Idle);
            break;
    }
}

void WaitForLaundryMainActorController::OnSlap() {
    lockout = true;
    SetSkin(kBackSkin);
    Play("Hit_Back");
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(Spine::Direction::Left);
    // A slap that arrives during another restarts the wait. With slapTime 0.4 and a second slap at
    // 0.3 s, the old timer would unlock Adam at 0.4 s; disposing of it moves that to 0.7 s.
    if (hasSlapTimer_) slapTimer_.DisposableTimer.Dispose();
    hasSlapTimer_ = true;
    slapTimer_ = RxTimerExtension::AttachRxTimer(*this, slapTime, [this] {
        hasSlapTimer_ = false;
        // The look is restored before the lock ends, because EndLockout may at once start a walk
        // or crouch from the held input, and Idle would then override it.
        SetSkin(kSkin);
        if (auto* spine = GetAdamSpineController()) spine->ActInstantly(Scriptables::EActionType::Idle);
        EndLockout();
    });
}

void WaitForLaundryMainActorController::TriggerEnd() {
    if (auto* flow = L048CurrentFlow()) SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, flow));
}

void WaitForLaundryMainActorController::OnFinishAdamMachineTimer() {
    lockout = true;
    // From here EndLockout returns early, so a slap timer or interaction still running can't free
    // Adam.
    levelEnding = true;
    // PerformMove is now locked, so the last direction is cleared on the mover directly.
    if (auto* mover = MoverController()) mover->Move({0, 0});
    const bool animating = IsSplitAnimating();
    if (!animating && State() == EAdamState::Walking) {
        TriggerEnd();
        return;
    }
    // From a crouch or with a hamper, this switches AdamState to Walking, which makes the flow
    // close the split and report false. During an animation StandUp would do nothing, so the
    // listener below handles that case.
    if (!animating) StandUp();
    // A repeated timer event must not add a second listener, or the end would be triggered twice.
    if (listensForSplit_) return;
    listensForSplit_ = true;
    Listen<NotifyFinishCutsceneSplitArgs>(*this, [this](const NotifyFinishCutsceneSplitArgs& a) { OnFinishCutsceneSplit(a.IsSplit); });
}

// If the timer ran out while the split was opening, true arrives first and Adam stands up; the
// flow then closes the split, and its false triggers the end. If it was already closing, false
// comes straight away.
void WaitForLaundryMainActorController::OnFinishCutsceneSplit(bool split) {
    if (!split)
        TriggerEnd();
    else
        StandUp();
}

void WaitForLaundryMainActorController::OnEndInteractionLockout() { EndLockout(); }

void WaitForLaundryMainActorController::EndLockout() {
    // Ending a lock that isn't set must not replay the held move.
    if (levelEnding || !lockout) return;
    // Cleared before the replay, since PerformMove drops everything while it is set.
    lockout = false;
    // The moves made while he was locked were dropped; a stick or key held since then sends
    // none until it changes, so Adam takes it as it is now.
    PerformMove(HeldMove());
}

// Gives zero when the input, its actions or an enabled move action is absent; replayed while
// walking, that zero stops a walk whose release was missed.
engine::Vector2 WaitForLaundryMainActorController::HeldMove() {
    auto* input = GetInputController();
    auto* actions = input ? input->PlayerInputActions() : nullptr;
    engine::InputAction* move = actions ? actions->m_Player_Move : nullptr;
    return move && move->enabled() ? move->ReadValue<engine::Vector2>() : engine::Vector2::zero();
}

void WaitForLaundryMainActorController::OnStartPickUpCoin() {
    // Locked from the event on, not from the first clip, and held until
    // NotifyEndInteractionLockoutArgs arrives; the clips don't unlock him.
    lockout = true;
    PlayLater(crouchInteractDelay, "Crouch_Interact", crouchInteractTime, "Crouch");
}

void WaitForLaundryMainActorController::OnDoBackInteractionAnim() {
    lockout = true;
    PlayLater(crouchBackInteractDelay, "Crouch_Back_Interact", crouchBackInteractTime, "Crouch_Back");
}

}  // namespace Codes::Levels::L048
