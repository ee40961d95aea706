/*
 * Turns the container's Adam state and notifications into what the player's figure does. InitActor
 * makes the subscriptions; input handlers then ask State() whether a press goes to the base
 * platform actor or out as a command. State changes are requested by command and come back through
 * OnAdamStateChanged, which adjusts figure, body and input. Longer sequences (the cut-away under a
 * cover, the spot lockout, the forced walks) are chains of timers, tweens and completion handlers,
 * and each must hand back the input or animation control it took.
 */
#include "Codes/Levels/L026/SneakOutMainActorController.h"

#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L026/Spine/SneakOutSpineController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026 {

using Common::Characters::Spine::EAnimationControlMode;
using Container::EAdamState;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using Modules::InteractableSystem::Core::InteractableMoveTarget;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {

// The id is looked up on the first call and kept in a function static, so no lookup runs during
// static initialisation.
int ClipYId() {
    static const int id = engine::Shader::PropertyToID("_ClipY");
    return id;
}
int EnableClipId() {
    static const int id = engine::Shader::PropertyToID("_EnableClip");
    return id;
}
int TopToBottomId() {
    static const int id = engine::Shader::PropertyToID("_TopToBottom");
    return id;
}

// Without a game manager the command still goes out, with a null flow.
void TriggerFlowState(SneakOutMainActorController& self, const char* state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    self.SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(state, manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace

void SneakOutMainActorController::InitActor() {
    BasePlatformMainActorController::InitActor();
    // The bomb stays hidden until StartSpotLockout throws it.
    if (auto* bomb = smokeBomb.get()) {
        bomb->gameObject().SetActive(false);
    } else {
        engine::Log::Error(name() + " : smokeBomb is not set");
    }
    // The cast gives null for a spine of another type, so every use of sneakOutSpine_ tests it. It
    // is fetched before the state subscription because OnAdamStateChanged reads it.
    sneakOutSpine_ = dynamic_cast<Spine::SneakOutSpineController*>(GetAdamSpineController());
    if (auto* model = Container::SneakOutContainer::StartingModel()) model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDoIntroWalkArgs>::Create(this, [this](Sender, const Event::NotifyDoIntroWalkArgs& e) {
            WalkTo(introWalk.get(), false, e.enterInteraction);
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropCoverItemArgs>::Create(
                   this, [this](Sender, const Event::NotifyDropCoverItemArgs&) { ClipUnderCover(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyResetAdamArgs>::Create(
                   this, [this](Sender, const Event::NotifyResetAdamArgs& e) { OnResetAdam(e.spotLockout, e.moveAdam); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShatterPotArgs>::Create(
                   this, [this](Sender, const Event::NotifyShatterPotArgs& e) { OnPotShattered(e.position, e.moveAdam); }));
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this)));
    SwitchInputEnabled(true);
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

// DefaultWalk is also the answer when no model is live, and it is the state that allows jumping
// and plain interaction. The input handlers therefore test LiveModel themselves before they rely
// on it.
EAdamState SneakOutMainActorController::State() {
    auto* model = Container::SneakOutContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::DefaultWalk;
}

void SneakOutMainActorController::PerformMove(engine::Vector2 input) {
    if (!Container::SneakOutContainer::LiveModel()) return;
    // In the pot the whole input vector steers the climb, and the base movement is skipped.
    if (State() == EAdamState::InPot) {
        SendWhileLive(Command::GettingOverItInputCommand(input));
        return;
    }
    BasePlatformMainActorController::PerformMove(input);
    // Only horizontal input counts as moving the cover: (0, 1) sends false, (-0.2, 0) sends true.
    SendWhileLive(Command::MoveCoverCommand(input.x != 0.0f));
}

void SneakOutMainActorController::PerformInteraction() {
    if (!Container::SneakOutContainer::LiveModel()) return;
    // The choice is by exclusion: every state but DefaultWalk sends the breakout, RunningBack and
    // ReadyToEnd included.
    if (State() == EAdamState::DefaultWalk) {
        BasePlatformMainActorController::PerformInteraction();
        return;
    }
    SendWhileLive(Command::BreakoutCommand());
}

void SneakOutMainActorController::OnStartPerformUp(bool pressed) {
    auto* spine = sneakOutSpine_.get();
    // A release is ignored as well as a press. The order matters: IsGrounded comes last because it
    // needs the spine tested just before it.
    if (!pressed || !Container::SneakOutContainer::LiveModel() || State() != EAdamState::DefaultWalk || !spine || !spine->IsGrounded()) return;
    spine->PlayJumpAnim(false);
    Jump();
}

bool SneakOutMainActorController::CanHitQCube() const {
    auto* mover = MoverController();
    auto* body = mover ? mover->rb2d.get() : nullptr;
    // Strictly rising: 2 passes, while 0 at the top of a jump and -3 in a fall do not. A missing
    // mover or body counts as not rising.
    return body && body->velocity().y > 0.0f;
}

void SneakOutMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = sneakOutSpine_.get();
    auto* mover = MoverController();
    const EAdamState checked = Container::CheckedEnum(state, Container::kAdamStateCount, "adamState");
    const bool worn = checked == EAdamState::WearingPot || checked == EAdamState::WearingBox;
    // For example, WearingPot sets the flag; if InPot arrives before the cut-away has finished,
    // control is given back here, before the switch below. After a finished cut-away the flag is
    // already false and this is skipped.
    if (!worn && coverControlPending_) {
        // Out of the disguise before the cut-away gave control back (the item still flying, or
        // the cut-away running): stop the cut-away and give back what its end would have, the
        // body and the input. A catch switches the input off again right after, for its lockout.
        clipTween_.Kill();
        GiveBackControl();
    }
    switch (checked) {
        case EAdamState::DefaultWalk:
        case EAdamState::RunningBack:
            if (spine) spine->ShowSpineAnimObject();
            // The cut-away leaves the clip enabled on the material, so it has to be turned off for
            // the whole figure to show again.
            if (auto* material = AdamMaterial()) material->SetFloat(EnableClipId(), 0.0f);
            break;
        case EAdamState::WearingPot:
        case EAdamState::WearingBox:
            // Input and body stay locked from here until GiveBackControl, reached through
            // ClipUnderCover or by leaving the disguise.
            coverControlPending_ = true;
            SwitchInputEnabled(false);
            if (mover) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
            D::Log(state == EAdamState::WearingPot ? "Adam is wearing pot!" : "Adam is wearing box!");
            break;
        case EAdamState::InPot:
            if (spine) spine->HideSpineAnimObject();
            // PerformMove no longer reaches the mover in this state, so the last movement is
            // cancelled here.
            if (mover) mover->Move(engine::Vector2::zero());
            break;
        case EAdamState::ReadyToEnd:
            // The subscription lasts as long as this component; without the flag, a second
            // ReadyToEnd would add another check per frame.
            if (!endCheckSubscribed_) {
                endCheckSubscribed_ = true;
                engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { CheckEnd(); });
            }
            break;
    }
}

void SneakOutMainActorController::CheckEnd() {
    if (endTriggered_) return;
    auto* spine = sneakOutSpine_.get();
    if (!spine || !spine->StandsOnGround()) return;
    // Set before the command goes out, so later frames, or a call arriving during the send, cannot
    // trigger "End" again.
    endTriggered_ = true;
    TriggerFlowState(*this, "End");
}

// Null is an answer callers must handle: a state change just skips the clip reset, while
// ClipUnderCover has to return control at once, since no tween will do it.
engine::Material* SneakOutMainActorController::AdamMaterial() {
    auto* r = adamRenderer.get();
    if (!r) {
        engine::Log::Error(name() + " : adamRenderer is not set");
        return nullptr;
    }
    auto* material = r->material().get();
    if (!material) engine::Log::Error(name() + " : adamRenderer has no material (the figure's clip cannot be set)");
    return material;
}

void SneakOutMainActorController::GiveBackControl() {
    // Clearing the flag tells OnAdamStateChanged that nothing is left to give back when the
    // disguise ends later.
    coverControlPending_ = false;
    SwitchInputEnabled(true);
    if (auto* mover = MoverController()) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
}

void SneakOutMainActorController::ClipUnderCover() {
    auto* material = AdamMaterial();
    if (!material) {
        // No figure to cut away: Adam walks under the item at once.
        GiveBackControl();
        return;
    }
    auto* r = adamRenderer.get();
    material->SetFloat(EnableClipId(), 1.0f);
    material->SetFloat(TopToBottomId(), 1.0f);
    // The tween below is given only its end value, so the start is written first. Otherwise a
    // second disguise would begin at minClipHeight, where the first one ended, and show no sweep.
    material->SetFloat(ClipYId(), maxClipHeight);
    // An earlier cut-away still running would write the same property and give control back at its
    // own, earlier end.
    clipTween_.Kill();
    clipTween_ = tween::MaterialFloat(*r, "_ClipY", minClipHeight, clipTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        GiveBackControl();
    });
}

void SneakOutMainActorController::OnResetAdam(bool spotLockout, bool moveAdam) {
    const EAdamState state = State();
    if (state == EAdamState::WearingPot || state == EAdamState::WearingBox) {
        if (!coverAchievementDone_) {
            coverAchievementDone_ = true;
            UnlockAchievement("L026_A0");
        }
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    } else if (state == EAdamState::InPot) {
        // A catch in the pot leads to RunningBack, not straight to DefaultWalk.
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::RunningBack));
    }
    // This comes after the state switch, because leaving a disguise may turn the input on, and the
    // lockout must have the last word.
    if (spotLockout) StartSpotLockout(moveAdam);
}

void SneakOutMainActorController::StartSpotLockout(bool moveAdam) {
    D::Log("Spot lockout started!");
    SwitchInputEnabled(false);
    if (auto* spine = sneakOutSpine_.get()) {
        spine->ChangeControlMode(EAnimationControlMode::Manual);
        spine->ForcePlayAnimation(kSmokeBombAnimation, 1, true, false, true);
    }
    RxTimerExtension::AttachRxTimer(*this, smokeBombReleaseDelay, [this] {
        auto* bomb = smokeBomb.get();
        auto* target = smokeBombTarget.get();
        if (!bomb || !target) {
            engine::Log::Error(name() + " : smokeBomb or smokeBombTarget is not set");
            return;
        }
        bomb->gameObject().SetActive(true);
        engine::Ref<engine::Transform> held(bomb);
        tween::LocalMove(*bomb, target->localPosition(), spotPoofDelay - smokeBombReleaseDelay).OnComplete(*this, [held] {
            if (auto* b = held.get()) {
                b->gameObject().SetActive(false);
                // The next throw starts from wherever the bomb was left, so it is put back at its
                // parent's origin.
                b->SetLocalPosition({0, 0, 0});
            }
        });
    });
    // Separate from the bomb's timer: if the bomb or its target is missing, only the throw is
    // lost, and the lockout still runs to its end.
    RxTimerExtension::AttachRxTimer(*this, spotPoofDelay, [this, moveAdam] {
        PoofToggle(false);
        RxTimerExtension::AttachRxTimer(*this, hiddenTime, [this, moveAdam] { EndSpotLockout(moveAdam); });
    });
}

void SneakOutMainActorController::EndSpotLockout(bool moveAdam) {
    // Adam is moved before PoofToggle(true) shows him. He is unseen only if adamToggleInPoofDelay
    // is shorter than hiddenTime: with 0.2 s and 1 s he is hidden at 0.2 s, moved at 1 s and shown
    // at 1.2 s after the first puff.
    if (moveAdam) {
        if (auto* back = startWalkEndPos.get()) {
            transform().SetPosition(back->position());
        } else {
            engine::Log::Error(name() + " : startWalkEndPos is not set");
        }
    }
    D::Log("Spot lockout ended!");
    SwitchInputEnabled(true);
    PoofToggle(true);
    if (auto* spine = sneakOutSpine_.get()) spine->ChangeControlMode(EAnimationControlMode::Velocity);
}

void SneakOutMainActorController::PoofToggle(bool showAdam) {
    if (!poofVFX || !poofContainer || !poofPoint) {
        engine::Log::Error(name() + " : poofVFX, poofContainer or poofPoint is not set");
    } else {
        auto& puff = engine::Instantiate(*poofVFX, poofContainer.get());
        puff.transform().SetPosition(poofPoint->position());
    }
    // Outside the branch above, so Adam is hidden or shown even when the puff cannot be made. The
    // delay lets the puff appear before he changes.
    RxTimerExtension::AttachRxTimer(*this, adamToggleInPoofDelay, [this, showAdam] { gameObject().SetActive(showAdam); });
}

void SneakOutMainActorController::OnPotShattered(const engine::Vector3& position, bool moveAdam) {
    if (moveAdam) {
        engine::Vector3 at = transform().position();
        // Only x follows the pot: Adam at (2, 5, 0) and a pot at (7, 9, 0) give (7, 5, 0).
        at.x = position.x;
        transform().SetPosition(at);
    }
    auto* model = Container::SneakOutContainer::LiveModel();
    if (!model || model->ParentsAsleep.Value()) return;
    WalkTo(returnRun.get(), true, false);
    SwitchInputEnabled(false);
    // The fade is timed from the shattering, not from Adam's arrival, and the walk above is still
    // under way when this line runs.
    RxTimerExtension::AttachRxTimer(*this, fadeToBlackDelay, [this] { SendWhileLive(Command::FadeToBlackCommand()); });
}

void SneakOutMainActorController::WalkTo(InteractableMoveTarget* target, bool returnToStart, bool enterInteraction) {
    auto* spine = sneakOutSpine_.get();
    if (!spine) {
        engine::Log::Error(kInvalidSpineText);
        return;
    }
    // These early returns start no walk and leave inTween alone; the completion below never runs,
    // so neither the stage reset nor "Interaction" follows.
    if (!target || !target->moveTarget) {
        engine::Log::Error(name() + " : a walk target (or its moveTarget) is not set");
        return;
    }
    inTween = true;
    // True means walking left: a target at x 3 with Adam at 5 gives true, equal x gives false.
    spine->ForceWalk(target->moveTarget->position().x < transform().position().x);
    MoveToTarget(target, !returnToStart, nullptr);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, returnToStart, enterInteraction] {
        if (auto* s = sneakOutSpine_.get()) s->EndForceWalk();
        // The intro and end walks reset the stage on arrival; the walk back after a shattered pot
        // does not.
        if (!returnToStart) SendWhileLive(Command::ResetStageCommand());
        if (enterInteraction) TriggerFlowState(*this, "Interaction");
        inTween = false;
    }));
}

void SneakOutMainActorController::OnEndEnter() {
    // Going to DefaultWalk first shows the figure again and turns its clip off before the last
    // walk. The false for enterInteraction keeps the arrival from moving the flow back to
    // "Interaction".
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    WalkTo(endWalk.get(), false, false);
}

}  // namespace Codes::Levels::L026
