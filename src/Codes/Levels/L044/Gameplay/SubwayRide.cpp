/*
 * Turns changes of the model's SubwayState into what the player feels and sees of the ride. A stop
 * reached by the sequence sends the switch command; the controllers here subscribe to the model in
 * their own Start and react without calling each other. Pushes travel further: the physics step
 * sends them as commands, and the handle picks them up as an event. Frame updates advance the
 * sway's clock, while physics steps read it. Door positions and the first lit station are set up
 * before the subscriptions that depend on them.
 */
#include "Codes/Levels/L044/Gameplay/SubwayRide.h"

#include <cmath>

#include "Codes/Levels/Common/CinemachineExtension/NoiseGainTween.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L044::Gameplay {

using Container::WaitInSubwayContainer;
using Container::Event::NotifyAddSubwayForceArgs;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Container::Command;
namespace tween = engine::tween;
using Common::CinemachineExtension::NoiseGain;
using Common::CinemachineExtension::NoiseGainTween;

// ---------------------------------------------------------------- the stops

void SubwayStop::ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase*) {
    D::Info(engine::Format("Sequence switching subway state to: {0}", subwayState));
    SendWhileLive(Cmd::SwitchSubwayStateCommand(subwayState));
}

// ---------------------------------------------------------------- the pushes

void SubwayController::Start() {
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { AdvanceIdleForceTimer(engine::Time::deltaTime()); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this] { OnPhysicsStep(); });
}

ESubwayState SubwayController::State() {
    // Without a live model the state reads as None, which halts both the sway and its clock.
    auto* model = WaitInSubwayContainer::LiveModel();
    return model ? model->SubwayState.Value() : ESubwayState::None;
}

void SubwayController::OnSubwayStateChanged(ESubwayState state) {
    // Other states do not cancel a push in progress; it ends when a timer from ArmForceTimer runs
    // out.
    if (state == ESubwayState::Stop) ApplyStopForce();
    if (state == ESubwayState::Start) ApplyStartForce();
}

void SubwayController::ArmForceTimer() {
    applyForce = true;
    // Each push keeps its own timer: an earlier one still switches a later push off.
    RxTimerExtension::AttachRxTimer(*this, applyForceDuration, [this] { StopApplyingForce(); });
}

void SubwayController::ApplyStartForce() {
    // The first departure spends this flag and gives no push and no timer. The sway does not look
    // at the flag, so it runs from that first departure on.
    if (!skippedForceStartForce) {
        skippedForceStartForce = true;
        return;
    }
    ArmForceTimer();
    subwayForce = engine::Vector2(1, 0) * startForceMult;
}

void SubwayController::ApplyStopForce() {
    ArmForceTimer();
    subwayForce = engine::Vector2(1, 0) * stopForceMult;
}

void SubwayController::AdvanceIdleForceTimer(float dt) {
    // The clock keeps its value between rides, so the sway resumes at the phase where the last
    // stop froze it.
    if (State() != ESubwayState::Start) return;
    idleForceTimer += dt;
    // Subtracting a period keeps the remainder: with a period of 1, 0.99 plus a frame of 0.02
    // gives 1.01 and then 0.01. A frame longer than a period may leave the clock above it, which
    // the sine in OnPhysicsStep tolerates because it repeats.
    if (idleForceTimer > idleForcePeriodTime) idleForceTimer -= idleForcePeriodTime;
}

void SubwayController::OnPhysicsStep() {
    // The push does not depend on the current state, so in one step both a push and a sway command
    // can go out.
    if (applyForce) SendWhileLive(Cmd::AddSubwayForceCommand(subwayForce));
    if (State() != ESubwayState::Start) return;
    // The period divides here and must be above 0. With a period of 1 and a multiplier of 3, the
    // clock at 0.25 gives a force of 3 and at 0.75 a force of -3.
    const float s = std::sin(idleForceTimer / idleForcePeriodTime * 2.0f * 3.1415927f);
    SendWhileLive(Cmd::AddSubwayForceCommand(engine::Vector2(1, 0) * (s * idleForceMult)));
}

void HandleController::Start() {
    Listen<NotifyAddSubwayForceArgs>(*this, [this](const NotifyAddSubwayForceArgs& a) { OnAddSubwayForce(a); });
}

void HandleController::OnAddSubwayForce(const NotifyAddSubwayForceArgs& args) {
    if (auto* body = handleRigidbody.get()) body->AddForce(args.force * forceMult);
}

// ---------------------------------------------------------------- the doors

void DoorController::Start() {
    // The leaves must stand shut in the scene at this moment, since both slides are measured from
    // these values. They are read before subscribing so that a state change finds them set.
    if (auto* l = leftDoorTransform.get()) leftDoorClosedX = l->localPosition().x;
    if (auto* r = rightDoorTransform.get()) rightDoorClosedX = r->localPosition().x;
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
}

void DoorController::OnSubwayStateChanged(ESubwayState state) {
    if (state == ESubwayState::CloseDoors) CloseDoors();
    if (state == ESubwayState::OpenDoors) OpenDoors();
}

void DoorController::SlideTo(float leftX, float rightX) {
    // A leaf still sliding stops where it is and slides from there, in the full time.
    if (auto* l = leftDoorTransform.get()) {
        // Without this the earlier slide and the new one would both drive the same x.
        tween::Kill(*l);
        tween::LocalMoveX(*l, leftX, doorTweenTime).SetEase(engine::Ease::InOutCubic);
    }
    if (auto* r = rightDoorTransform.get()) {
        tween::Kill(*r);
        tween::LocalMoveX(*r, rightX, doorTweenTime).SetEase(engine::Ease::InOutCubic);
    }
}

// Targets come from the closed positions, not the present ones, so opening twice does not add up.
// Leaves closed at -1 and 1 with a distance of 4.7 open to -5.7 and 5.7.
void DoorController::OpenDoors() { SlideTo(leftDoorClosedX - slideDist, rightDoorClosedX + slideDist); }
void DoorController::CloseDoors() { SlideTo(leftDoorClosedX, rightDoorClosedX); }

// ---------------------------------------------------------------- the route display

void SubwayDisplayController::Start() {
    // ArriveAtStation indexes the list without a check of its own, so an empty list has to be
    // turned away here.
    if (stationRenderers.empty() || !stationRenderers.front()) {
        D::Err("L044: the route display has no station mark; it shows nothing");
        SetEnabled(false);
        return;
    }
    // Lights the starting station before any state is handled. No piece has been travelled yet, so
    // only the station index moves, to 1.
    ArriveAtStation();
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
}

void SubwayDisplayController::OnSubwayStateChanged(ESubwayState state) {
    // Keeps the indexing in both methods below in range. Once either list is used up, every later
    // state is ignored.
    if (stationIndex >= static_cast<int>(stationRenderers.size()) || connectionIndex >= static_cast<int>(connectionRenderers.size()))
        return;
    if (state == ESubwayState::Stop) ArriveAtStation();
    if (state == ESubwayState::Start) DepartStation();
}

void SubwayDisplayController::ArriveAtStation() {
    if (auto* station = stationRenderers[static_cast<size_t>(stationIndex)].get()) station->SetColor(stationColorArrived);
    ++stationIndex;
    // DepartStation has already moved the index past the piece it set flashing, so the piece just
    // travelled is one back. At the starting station this is -1 and there is none to settle.
    const int travelled = connectionIndex - 1;
    if (travelled < 0) return;
    if (auto* piece = connectionRenderers[static_cast<size_t>(travelled)].get()) {
        tween::Kill(*piece);
        tween::ToColor(*piece, connectionColorArrived, connectionFlashTime);
    }
}

void SubwayDisplayController::DepartStation() {
    if (auto* piece = connectionRenderers[static_cast<size_t>(connectionIndex)].get()) {
        piece->SetColor(connectionColorFlash);
        // Loops without end between the flash and arrived colours; the Kill in ArriveAtStation is
        // what ends it.
        tween::ToColor(*piece, connectionColorArrived, connectionFlashTime).SetLoops(-1, engine::LoopType::Yoyo);
    }
    ++connectionIndex;
}

// ---------------------------------------------------------------- the camera shake

void ShakeCameraController::Start() {
    auto* cam = vCam.get();
    // A missing camera or noise component is reported but does not stop the set-up.
    if (!cam || !cam->GetPipelineComponent<engine::MultiChannelNoise>())
        D::Err("L044: the level camera has no noise component; the ride does not shake it");
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
}

void ShakeCameraController::OnSubwayStateChanged(ESubwayState state) {
    if (state == ESubwayState::Stop) ShakeStopping();
    if (state == ESubwayState::Start) ShakeRunning();
}

void ShakeCameraController::ShakeRunning() {
    auto* cam = vCam.get();
    if (!cam) return;
    tween::NewSequence().Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFreqRunning, runningTweenTime)).SetTarget(*this);
    tween::NewSequence().Append(NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmpRunning, runningTweenTime)).SetTarget(*this);
}

void ShakeCameraController::ShakeStopping() {
    auto* cam = vCam.get();
    if (!cam) return;
    // With the default times the jolt rises for 0.5 s, holds for 2 s and settles for 2 s, 4.5 s in
    // all. The frequency goes to 50 and then down to 0.4.
    tween::NewSequence()
        .Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFreqStopping, stoppingTweenTime))
        .AppendInterval(stoppingLingerTime)
        .Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFreqStopped, stoppedTweenTime))
        .SetTarget(*this);
    // Uses the same times as the frequency so that both gains change together. The default
    // amplitudes are all 0.1, which leaves the frequency to make the difference.
    tween::NewSequence()
        .Append(NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmpStopping, stoppingTweenTime))
        .AppendInterval(stoppingLingerTime)
        .Append(NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmpStopped, stoppedTweenTime))
        .SetTarget(*this);
}

}  // namespace Codes::Levels::L044::Gameplay
