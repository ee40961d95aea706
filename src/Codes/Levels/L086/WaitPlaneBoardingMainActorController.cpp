/*
 * Drives Adam from three sides: model properties change his skeleton, skin and input,
 * notifications start scripted walks, pushes and teleports, and the player's interaction starts
 * touches or punches. Scripted walks all go through AutoMoveTo, which takes the input and the
 * collider away and settles both on arrival. The punch is a loop through isJuliaPunching:
 * PerformInteraction sets it, the change handler plays the clip, the clip's events show the fists,
 * and a timer clears it. Since the scale punch and the walk both tween the same transform, each
 * kills what runs there before it starts.
 */
#include "Codes/Levels/L086/WaitPlaneBoardingMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Common::Characters::Spine::EAnimationControlMode;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Command;

void WaitPlaneBoardingMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    withJuliaHandOverride = gameObject().GetComponentInChildren<Container::ViewController::WithJuliaHandOverrideController>(true);
    // The cast goes through IInputMoveActor to fix which base path leads to IGameInputActor; this
    // matters when the class inherits that interface along more than one path.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SetInput(true);
    // Both components are fetched before the listeners below are added, because AutoMoveTo needs
    // the collider and FixedUpdate the body.
    actorRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    bodyCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* spine = withJuliaSpine.get()) {
        spine->state().onEvent.Add(*this, [this](engine::TrackEntry&, const engine::SkeletonEvent& e) {
            if (fistEventsOn_ && e.data) OnJuliaSpineEvent(e.data->name);
        });
    }
    // The fists start hidden; ShowFist turns one on for a moment when the clip reports a hit.
    if (auto* fist = leftPunchCollider.get()) fist->gameObject().SetActive(false);
    if (auto* fist = rightPunchCollider.get()) fist->gameObject().SetActive(false);
    MorvLib::MVCContainer::Listen<Container::Event::NotifyWalkWayPushAdamArgs>(
        *this, [this](const Container::Event::NotifyWalkWayPushAdamArgs& e) { OnWalkWayPush(e); });
    auto* model = Container::WaitPlaneBoardingContainer::StartingModel();
    model->IsWithJulia.Subscribe(*this, [this](bool value) { OnWithJuliaChanged(value); });
    model->IsSplitScreen.Subscribe(*this, [this](bool value) { OnSplitScreenChanged(value); });
    isJuliaPunching.Subscribe(*this, [this](bool value) { OnJuliaPunchingChanged(value); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAutoMoveArgs>(*this, [this](const Container::Event::NotifyAutoMoveArgs& e) { OnAutoMove(e); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyTeleportAdamArgs>(
        *this, [this](const Container::Event::NotifyTeleportAdamArgs& e) { OnTeleportAdam(e); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

bool WaitPlaneBoardingMainActorController::WithJulia() {
    auto* model = LiveModel();
    return model && model->IsWithJulia.Value();
}

// Keeps inputOn_ in line with the real switch, so IsInputOn can be trusted as long as changes go
// through here. When turning off, the mover is also given a zero direction, so the last one does
// not carry him on.
void WaitPlaneBoardingMainActorController::SetInput(bool on) {
    inputOn_ = on;
    if (!on)
        if (auto* mover = moverController.get()) mover->Move({0, 0});
    SwitchInputEnabled(on);
}

void WaitPlaneBoardingMainActorController::FixedUpdate() {
    if (!isWalkWayPushing) return;
    // An impulse per physics step: the push's speed follows the physics rate.
    if (auto* body = actorRigidbody.get()) body->AddForce({walkWayPushingForce.x, walkWayPushingForce.y}, engine::ForceMode2D::Impulse);
}

void WaitPlaneBoardingMainActorController::Update() {
    BaseAdamMainActorController::Update();
    auto* model = LiveModel();
    if (!model) return;
    // The two limits leave a band where nothing changes, which stops the cameras from flickering.
    // With limits of 5 and 10, a push past 10 switches to the follow camera, and it stays until x
    // falls below 5. Walking past 10 without a push switches nothing. Testing the current value
    // first avoids a command every frame.
    const float x = transform().localPosition().x;
    if (x > transitFollowCameraX && !model->IsCameraTransition.Value() && isWalkWayPushing) {
        SendWhileLive(ChangeCameraTransitionCommand(true));
    } else if (x < transitDefaultCameraX && model->IsCameraTransition.Value()) {
        SendWhileLive(ChangeCameraTransitionCommand(false));
    }
}

void WaitPlaneBoardingMainActorController::OnWalkWayPush(const Container::Event::NotifyWalkWayPushAdamArgs& e) { isWalkWayPushing = e.IsPushing; }

void WaitPlaneBoardingMainActorController::OnWithJuliaChanged(bool value) {
    tween::Kill(transform());
    // A killed punch can leave the scale half squashed, and the next punch would take that as its
    // rest size.
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {0.05f, 0.1f, 0}, 0.2f, 10, 1.0f)
        .OnStart(*this, [this] { SetInput(false); })
        .OnComplete(*this, [this] {
            transform().SetLocalScale({1, 1, 1});
            SetInput(true);
        });
    // Facing and clip must be read before skeletonAnimation is exchanged below; afterwards the
    // controller would answer for the new skeleton.
    auto* spine = GetAdamSpineController();
    const Direction facing = spine ? spine->FacingDirection() : Direction::Right;
    const std::string clip = spine && spine->CurrentState() ? *spine->CurrentState() : std::string();
    for (auto& r : withJuliaMeshRenderers)
        if (auto* renderer = r.get()) renderer->SetEnabled(value);
    for (auto& r : defaultMeshRenderers)
        if (auto* renderer = r.get()) renderer->SetEnabled(!value);
    if (!spine) return;
    // The exchange comes before the facing and the clip are set again, so both reach the skeleton
    // that is now visible.
    spine->skeletonAnimation = value ? withJuliaSpine : defaultSpine;
    spine->SetFaceDirection(facing);
    // An empty name means no clip was known, and then nothing is forced.
    if (!clip.empty()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void WaitPlaneBoardingMainActorController::OnSplitScreenChanged(bool value) {
    auto* spine = GetAdamSpineController();
    if (value) {
        SetInput(false);
        if (spine) {
            // Manual mode comes before the clip, so that the velocity control does not replace the
            // back view with a standing or walking clip.
            spine->SetAnimControlMode(EAnimationControlMode::Manual);
            spine->SetFaceDirection(Direction::Right);
            spine->SetSkin(WithJulia() ? withJuliaBackSkin : defaultBackSkin);
            spine->ForcePlayAnimation(idleBackAnimName, 1.0f, true, false, true);
        }
        return;
    }
    if (spine) {
        spine->SetSkin(WithJulia() ? withJuliaSkin : defaultSkin);
        spine->ForcePlayAnimation(idleAnimName, 1.0f, true, false, true);
        // Velocity control returns last, after skin and idle clip are back in place.
        spine->SetAnimControlMode(EAnimationControlMode::Velocity);
    }
    auto* model = LiveModel();
    // The wait is as long as the flow's closing tween, with the same 2 s when no model is live, so
    // he cannot walk before the frame has closed.
    RxTimerExtension::AttachRxTimer(*this, model ? model->DefaultTweenDuration : 2.0f, [this] { RestoreInput(); });
}

void WaitPlaneBoardingMainActorController::RestoreInput() { SetInput(true); }

void WaitPlaneBoardingMainActorController::OnAutoMove(const Container::Event::NotifyAutoMoveArgs& e) {
    AutoMoveTo(e.Target, e.Callback.get(), e.IsInputEnabledOnComplete, nullptr);
}

// Walks him in a straight line to the target, then reports to the callback, the completion or
// both; either may be empty. The input and animation mode afterwards depend on
// isInputEnabledOnComplete.
void WaitPlaneBoardingMainActorController::AutoMoveTo(const engine::Vector3& target, Interface::IAutoMoveCallback* callback,
                                                     bool isInputEnabledOnComplete, std::function<void()> completion) {
    auto* spine = GetAdamSpineController();
    if (spine) {
        // A target at exactly his own x makes him face left.
        spine->SetFaceDirection(target.x > transform().position().x ? Direction::Right : Direction::Left);
        spine->SetAnimControlMode(EAnimationControlMode::Manual);
        spine->ForcePlayAnimation(walkAnimName, 1.0f, true, false, true);
    }
    SetInput(false);
    if (auto* body = bodyCollider.get()) body->SetEnabled(false);
    tween::Kill(transform());
    // The requester is kept as a Ref and looked up again on arrival, so one destroyed during the
    // walk is passed over.
    engine::Ref<Interface::IAutoMoveCallback> requester = callback;
    tween::Move(transform(), target, autoMoveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this, requester, isInputEnabledOnComplete, completion] {
            if (auto* body = bodyCollider.get()) body->SetEnabled(true);
            // The callback and the completion run before the input is settled, so
            // isInputEnabledOnComplete has the last word over what they did to it. For the vending
            // machine the callback asks for the split screen, and the false then leaves input off
            // and the mode Manual.
            if (auto* c = requester.get()) c->OnAutoMoveComplete();
            if (completion) completion();
            SetInput(isInputEnabledOnComplete);
            if (auto* s = GetAdamSpineController())
                s->SetAnimControlMode(isInputEnabledOnComplete ? EAnimationControlMode::Velocity : EAnimationControlMode::Manual);
        });
}

void WaitPlaneBoardingMainActorController::OnTeleportAdam(const Container::Event::NotifyTeleportAdamArgs& e) {
    // Copied out because the timer runs long after the notification's arguments may be gone.
    const engine::Vector3 position = e.Position;
    RxTimerExtension::AttachRxTimer(*this, 1.5f, [this, position] {
        transform().SetPosition(position);
        // The diagonal is about 14.1 units, so at a speed of 5 the walk lasts about 2.8 s. This
        // walk has no requester and gives the input back.
        AutoMoveTo(position + engine::Vector3{10, 10, 0}, nullptr, true, [this] { OnTeleportWalkDone(); });
    });
}

void WaitPlaneBoardingMainActorController::OnTeleportWalkDone() {
    // Needed because AutoMoveTo forced the walk clip; this runs as its completion, just before
    // velocity control returns.
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(idleAnimName, 1.0f, true, false, true);
    // The line only for an unlock this call made: a second teleport claims nothing.
    Common::Kit::UnlockAchievement("L086_A2", {.onlyIfNew = true});
}

// Things in reach come first, then the held noodle, then a plain punch; each case ends the call,
// so one press does one thing.
void WaitPlaneBoardingMainActorController::PerformInteraction() {
    if (auto* actor = interactableActor.get(); actor && actor->InteractableItemsCount() > 0) {
        actor->HandleActorInteractions();
        return;
    }
    auto* model = LiveModel();
    if (!model || !model->IsWithJulia.Value()) return;
    if (model->NoodleState.Value() == ENoodleState::JuliaHoldNoodle) {
        if (auto* hands = withJuliaHandOverride.get()) hands->DoNoodlePunch();
        return;
    }
    if (auto* spine = withJuliaSpine.get()) {
        auto current = spine->state().GetCurrent(1);
        // After a punch the idle clip blends in for 0.2 s with the punch still as its source.
        // Refusing during that blend puts about 0.6 s between punches: 0.4 s of punching plus the
        // blend.
        if (current && current->mixingFrom() && current->mixingFrom()->animationName() == juliaPunchAnimName) return;
    }
    if (isJuliaPunching.Value()) return;
    // Setting the property is what starts the clip, through OnJuliaPunchingChanged.
    isJuliaPunching.SetValue(true);
    RxTimerExtension::AttachRxTimer(*this, 0.4f, [this] { EndJuliaPunch(); });
}

void WaitPlaneBoardingMainActorController::EndJuliaPunch() { isJuliaPunching.SetValue(false); }

void WaitPlaneBoardingMainActorController::OnJuliaPunchingChanged(bool value) {
    auto* model = LiveModel();
    // Checked again here because the noodle or Julia's company may have changed during the 0.4 s
    // before the punch ends.
    if (!model || model->NoodleState.Value() == ENoodleState::JuliaHoldNoodle || !model->IsWithJulia.Value()) return;
    auto* spine = withJuliaSpine.get();
    if (!spine) return;
    auto entry = spine->state().SetAnimation(1, value ? juliaPunchAnimName : juliaIdleAnimName, true);
    // The punch cuts in at once, while the return to idle blends for 0.2 s; PerformInteraction
    // relies on that blend to hold back the next punch.
    if (entry) entry->mixDuration = value ? 0.0f : 0.2f;
}

void WaitPlaneBoardingMainActorController::OnJuliaSpineEvent(const std::string& eventName) {
    auto* adamSpine = GetAdamSpineController();
    // The parent is mirrored before a fist is shown, so the collider appears on the side he faces.
    // Facing right gives x scale -1; facing left, or having no spine controller, gives 1.
    if (auto* fist = rightPunchCollider.get(); fist && fist->transform().parent()) {
        auto* parent = fist->transform().parent();
        auto s = parent->localScale();
        s.x = adamSpine && adamSpine->FacingDirection() == Direction::Right ? -1.0f : 1.0f;
        parent->SetLocalScale(s);
    }
    if (eventName == punchFistRightEventName) {
        ShowFist(rightPunchCollider.get());
    } else if (eventName == punchFistLeftEventName) {
        ShowFist(leftPunchCollider.get());
    }
}

void WaitPlaneBoardingMainActorController::ShowFist(engine::Collider2D* fist) {
    if (!fist) return;
    fist->gameObject().SetActive(true);
    // The timer holds a Ref, so a fist destroyed in the meantime is skipped.
    engine::Ref<engine::Collider2D> shown = fist;
    RxTimerExtension::AttachRxTimer(*this, kPunchColliderSeconds, [shown] {
        if (auto* f = shown.get()) f->gameObject().SetActive(false);
    });
}

// From here on the clip's events show no fist; nothing in this class turns the flag on again.
void WaitPlaneBoardingMainActorController::OnEndEnter() { fistEventsOn_ = false; }

}  // namespace Codes::Levels::L086
