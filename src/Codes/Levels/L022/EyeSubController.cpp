/*
 * Runs the bed view as a timed sequence fed by adamState. A change to OnBed starts a timer that
 * leads to CompleteStateEntry, whose own timer leads to EndTransition; isInTransition blocks the
 * get-up press for that whole span. The press only sends a command, and the change it makes in the
 * model comes back through OnAdamStateChanged, which puts the view away. Apart from that, Update
 * turns the stored move input into yaw and pitch each frame and hands both to TurnTo.
 */
#include "Codes/Levels/L022/EyeSubController.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L022 {

using Container::EAdamState;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace Gameplay {

// An animator assigned in the scene wins; the lookup on this object only fills an empty reference.
void ChristmasEyelidController::Awake() {
    if (!eyelidAnimation) eyelidAnimation = gameObject().GetComponent<engine::Animator>();
}

// eyeIsOpen is set even without an animator, so it tells the last request and not what the
// animation shows.
void ChristmasEyelidController::OpenEyes() {
    eyeIsOpen = true;
    if (auto* a = eyelidAnimation.get()) a->SetBool(eyeIsOpenParameter, true);
}

void ChristmasEyelidController::FakeCloseEyes() {
    eyeIsOpen = false;
    if (auto* a = eyelidAnimation.get()) a->SetBool(eyeIsOpenParameter, false);
}

// Fires a trigger only: eyeIsOpen and the animator's bool keep the values the last OpenEyes or
// FakeCloseEyes gave them.
void ChristmasEyelidController::OpenEyesGradually() {
    if (auto* a = eyelidAnimation.get()) a->SetTrigger(openEyeGraduallyParameter);
}

}  // namespace Gameplay

// Switches the camera's whole game object. A null camera is skipped, so callers pass the pointer
// unchecked.
void EyeSubController::Show(engine::VirtualCamera* cam, bool shown) {
    if (cam) cam->gameObject().SetActive(shown);
}

void EyeSubController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    // Looking along +z is no rotation at all, which matches the starting yaw 0 and pitch 0.
    const auto forward = engine::Quaternion::LookRotation({0, 0, 1});
    if (auto* t = vcamRotationContainerYaw.get()) t->SetRotation(forward);
    if (auto* t = vcamRotationContainerPitch.get()) t->SetRotation(forward);
    // Skip(1) drops the value a new subscriber hears at once. Without it a starting OnGround would
    // run the "Open Eyes" branch during setup and turn the input switched on above off again.
    if (auto* model = Container::WaitForGiftContainer::LiveModel())
        model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyForceSeeEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyForceSeeEventArgs& e) { OnForceSee(e.target.get()); }));
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

// A press during the transition is dropped, not queued, so it has to be made again once
// EndTransition has run.
void EyeSubController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed || isInTransition) return;
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeAdamStateCommand(EAdamState::OnGround));
    MorvLib::Core::Logger::D::Log("Change from eye to spine");
}

void EyeSubController::OnAdamStateChanged(EAdamState state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    // With no manager or no flow this is false, so OnBed then starts the transition as it does
    // outside "Entry".
    const bool inEntry = flow && flow->IsInState(FlowMachine::StateMachineDefaultDefines::Entry);
    if (state == EAdamState::OnBed && !inEntry) {
        SwitchInputEnabled(true);
        isInTransition = true;
        // Counting transitionDuration too, the press stays blocked for 3 + 0.5 = 3.5 s the first
        // time and 1 + 0.5 = 1.5 s later. The flag is read here and must be cleared only
        // afterwards.
        RxTimerExtension::AttachRxTimer(*this, isFirstTimeOnBed ? delayToGetOnBedForIntro : delayToGetOnBed,
                                        [this] { CompleteStateEntry(); });
        // The containers snap to no rotation; tweens still running play out (none is stopped),
        // and the next frame's tweens turn the view back to the kept yaw and pitch from there.
        if (auto* t = vcamRotationContainerYaw.get()) t->SetRotation(engine::Quaternion::identity());
        if (auto* t = vcamRotationContainerPitch.get()) t->SetRotation(engine::Quaternion::identity());
        // No clamped angle can equal 1e9, so the next TurnTo calls see a new target and start
        // tweens even when yaw and pitch have not moved.
        yawTarget_ = pitchTarget_ = {1e9f, 0, 0};
        isFirstTimeOnBed = false;
        return;
    }
    MorvLib::Core::Logger::D::Log("Open Eyes");
    SwitchInputEnabled(false);
    if (auto* lid = adamEyeLid.get()) lid->OpenEyes();
    Show(vcamForEye.get(), false);
    Show(vcamForceSeeingTarget.get(), false);
}

void EyeSubController::CompleteStateEntry() {
    if (auto* lid = adamEyeLid.get()) lid->FakeCloseEyes();
    RxTimerExtension::AttachRxTimer(*this, transitionDuration, [this] { EndTransition(); });
    Show(vcamForEye.get(), true);
}

// This does not look at adamState. The camera shown here stays on until OnAdamStateChanged next
// reaches its "Open Eyes" part.
void EyeSubController::OnForceSee(engine::Transform* target) {
    auto* cam = vcamForceSeeingTarget.get();
    if (!cam) return;
    cam->SetLookAt(target);
    // In this side view, looking at the target is framing it: the camera follows it too.
    cam->SetFollow(target);
    Show(cam, true);
}

void EyeSubController::OnEndEnter() {
    if (auto* lid = adamEyeLid.get()) lid->OpenEyesGradually();
}

// Called every frame, so it must not restart a tween that already heads for the same angle. With
// yaw held at 6, the first call starts a tween, later calls return while it runs, and then return
// because the container is there. lastTarget and running belong to one container; sharing them
// between yaw and pitch would make each call look like a new target.
void EyeSubController::TurnTo(engine::Transform* container, const engine::Vector3& euler, engine::Vector3& lastTarget,
                              engine::Tween& running) {
    if (!container) return;
    const bool newTarget = !(euler == lastTarget);
    if (!newTarget && (running.IsActive() || container->localRotation() == engine::Quaternion::Euler(euler))) return;
    lastTarget = euler;
    running = tween::LocalRotate(*container, euler, smoother).SetEase(engine::Ease::InOutCubic).SetTarget(*this);
}

void EyeSubController::UpdateLookRotation() {
    // moveInput keeps its last value until the next move or cancel, so a held direction goes on
    // turning. With x = 1 and speed 0.3, yaw 19.9 becomes 20.2 and is stored as 20; since the
    // excess is not kept, turning back takes effect at once.
    yaw = MorvLib::Types::MinMaxExtensions::Clamp(vcamRotationRangeY, yaw + moveInput.x * speed);
    pitch = MorvLib::Types::MinMaxExtensions::Clamp(vcamRotationRangeX, pitch + moveInput.y * speed);
    // The sign flips for the container: pitch 20 becomes an x angle of -20, and pitch -5 becomes
    // 5.
    TurnTo(vcamRotationContainerPitch.get(), {-pitch, 0, 0}, pitchTarget_, pitchTween_);
    TurnTo(vcamRotationContainerYaw.get(), {0, yaw, 0}, yawTarget_, yawTween_);
}

}  // namespace Codes::Levels::L022
