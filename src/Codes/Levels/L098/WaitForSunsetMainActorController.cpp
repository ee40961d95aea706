/*
 * Turns input and level events into movement of the hand, arm and finger. Input passes the
 * talkingLockout test before it reaches the base class, while the event handlers that must act
 * during a talk call the base or the arm tweens directly. Releasing clears the active witness
 * lines through the shared model, which the line segments listen to. The finger's angle is
 * recomputed each physics step from the hand's position, apart from the arm's press and release.
 */
#include "Codes/Levels/L098/WaitForSunsetMainActorController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L098/Container/ViewController/CityPannerController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L098 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

namespace {
float Wrap360(float a) {
    // fmod keeps the sign of its input, so negative results are lifted by one turn: 370 gives 10,
    // and -30 gives 330.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void WaitForSunsetMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* arm = armPivot.get()) {
        const auto e = arm->localEulerAngles();
        armRestEuler = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
    }
    // Derived once from the rest pose, so repeated presses do not add up. With a rest z of 0 and
    // the default -1.4 the target is -1.4, which Shortest reaches by a turn of 1.4 degrees.
    armPressedEuler = armRestEuler + engine::Vector3(0, 0, pointOutRotation);
    Listen<Event::NotifyPointOutLocationArgs>(*this, [this] { OnPointOutLocation(); });
    Listen<Event::NotifyPointOutPersonArgs>(*this, [this] { OnPointOutPerson(); });
    Listen<Event::NotifyFinishTalkingArgs>(*this, [this] { OnFinishTalking(); });
    Listen<Event::NotifyCollapseAdamArgs>(*this, [this] { OnCollapseAdam(); });
    Listen<Event::NotifyCompleteWitnessLineArgs>(*this, [this] { OnCompleteWitnessLine(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateFingerRotation(); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
}

void WaitForSunsetMainActorController::PerformMove(engine::Vector2 direction) {
    if (talkingLockout) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void WaitForSunsetMainActorController::PerformInteraction(bool pressed) {
    if (talkingLockout) return;
    AbstractHandMainActorController::PerformInteraction(pressed);
    if (pressed) {
        PressArm();
        return;
    }
    ReleaseArm();
    auto* model = Model();
    const int count = model ? model->NumActiveWitnessLines.Value() : 0;
    // The command takes a delta: with 2 active lines it sends -2, and the count of 0 makes the
    // segments deactivate.
    Send<Command::SwitchNumActiveWitnessLinesCommand>(-count);
}

// Calls the base class because this class's PerformMove would ignore the stop once talkingLockout
// is set.
void WaitForSunsetMainActorController::StopHand() { AbstractHandMainActorController::PerformMove({0, 0}); }

void WaitForSunsetMainActorController::OnPointOutLocation() {
    D::Info("WaitForSunsetMainActorController: the hand waits for the talk");
    talkingLockout = true;
    StopHand();
}

void WaitForSunsetMainActorController::OnPointOutPerson() {
    D::Info("WaitForSunsetMainActorController: the hand waits for the talk");
    talkingLockout = true;
    StopHand();
}

void WaitForSunsetMainActorController::OnFinishTalking() {
    D::Info("WaitForSunsetMainActorController: the hand is free again");
    talkingLockout = false;
    // A release during the talk was ignored, so the arm is brought back to rest here whether or
    // not the input is still held.
    ReleaseArm();
}

void WaitForSunsetMainActorController::OnCollapseAdam() { CollapseFinger(); }

// Goes through PerformInteraction, so the talkingLockout test applies to a completed line as well.
void WaitForSunsetMainActorController::OnCompleteWitnessLine() { PerformInteraction(false); }

void WaitForSunsetMainActorController::PressArm() {
    auto* arm = armPivot.get();
    if (!arm) return;
    // Removes a release still in progress, which would otherwise turn the same arm the other way.
    tween::Kill(*arm);
    tween::LocalRotate(*arm, armPressedEuler, pointOutPressTime, engine::RotateMode::Shortest).SetEase(engine::Ease::OutQuad).SetTarget(*arm);
}

void WaitForSunsetMainActorController::ReleaseArm() {
    auto* arm = armPivot.get();
    if (!arm) return;
    tween::Kill(*arm);
    tween::LocalRotate(*arm, armRestEuler, pointOutReleaseTime, engine::RotateMode::Shortest).SetEase(engine::Ease::InQuad).SetTarget(*arm);
}

void WaitForSunsetMainActorController::CollapseFinger() {
    StopHand();
    auto* finger = fingerPivot.get();
    auto* point = collapsePoint.get();
    if (!finger || !point) return;
    D::Info("WaitForSunsetMainActorController: the finger sinks to its collapse point");
    // The target position is read once, so the finger does not follow a collapsePoint that moves
    // later.
    tween::Move(*finger, point->position(), collapseTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*finger);
}

float WaitForSunsetMainActorController::FingerAngleFor(float xLessOffset) const {
    const auto& b = fingerRotBasisRange;
    const auto& r = fingerRotRange;
    // With the default ranges -10 gives 15 degrees, 0 gives 0, 5 gives t = 0.25 and -7.5 degrees,
    // and 10 gives -15. The basis range must have different ends, since its width is the divisor.
    const float t = 1.0f - (xLessOffset - b.Min) / (b.Max - b.Min);
    return r.Min + (r.Max - r.Min) * std::clamp(t, 0.0f, 1.0f);
}

void WaitForSunsetMainActorController::UpdateFingerRotation() {
    auto* finger = fingerPivot.get();
    if (!finger) return;
    const float o = cityPanner ? cityPanner->GetXOffset() : 0.0f;
    auto e = finger->localEulerAngles();
    // Subtracting the pan offset keeps the finger still when the hand and the city shift together;
    // x and y of the rotation are kept.
    e.z = FingerAngleFor(transform().localPosition().x - o);
    finger->SetLocalEulerAngles(e);
}

}  // namespace Codes::Levels::L098
