#pragma once
// The ride of "L044": its stops, the train's pushes and what shows the ride to the player.
//
// SubwayStop / SubwayActionSequence: the timed list of stops (scene data in the flow). Each stop,
// when reached, logs "Sequence switching subway state to: <state>" and switches SubwayState.
//
// SubwayController: sends the train's push in every physics step while one is on (each Stop
// pushes (stopForceMult, 0), every Start but the first (startForceMult, 0), each for
// applyForceDuration s) and, while the state is Start, the sway (idleForceMult sin(2 pi t / T), 0)
// with t the sway time, which the frame advances only while the train runs.
// HandleController: the hanging handle takes every push times forceMult as a plain force.
//
// DoorController slides the two leaves open (OpenDoors) and shut (CloseDoors) from wherever they
// are; SubwayDisplayController lights the route map (a station at each Stop, the piece travelled
// flashing from each Start until the next Stop); ShakeCameraController tweens the camera noise's
// gains: a steady judder while the train runs, a jolt that settles when it stops.
#include <vector>

#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L044::Gameplay {

using Container::ESubwayState;

class SubwayStop : public Common::Sequence::Base::BaseSequenceItemData, public Container::WaitInSubwayContainerUser {
public:
    SubwayStop() = default;
    SubwayStop(float wait, ESubwayState state) : subwayState(state) { WaitDuration = wait; }
    ESubwayState subwayState = ESubwayState::None;
    // The worker is not used.
    void ExecuteWith(Common::Sequence::Base::ISequenceWorkerBase* worker) override;
};

class SubwayActionSequence : public Common::Sequence::Base::BaseActionSequence<SubwayStop> {};

class SubwayController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(SubwayController)

    float applyForceDuration = 2.0f;
    float stopForceMult = 45.0f;
    float startForceMult = 20.0f;
    float idleForceMult = 3.0f;
    float idleForcePeriodTime = 1.0f;
    // Run time.
    bool applyForce = false;
    engine::Vector2 subwayForce{0, 0};
    bool skippedForceStartForce = false;
    float idleForceTimer = 0.0f;

    void Start() override;

    void OnSubwayStateChanged(ESubwayState state);
    void ApplyStartForce();
    void ApplyStopForce();
    void StopApplyingForce() { applyForce = false; }
    void AdvanceIdleForceTimer(float dt);
    // One physics step's forces, in order: the push, then the sway.
    void OnPhysicsStep();

private:
    void ArmForceTimer();
    ESubwayState State();
};

class HandleController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(HandleController)

    engine::Ref<engine::Rigidbody2D> handleRigidbody;
    float forceMult = 1.0f;

    void Start() override;
    void OnAddSubwayForce(const Container::Event::NotifyAddSubwayForceArgs& args);
};

class DoorController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(DoorController)

    engine::Ref<engine::Transform> leftDoorTransform;
    engine::Ref<engine::Transform> rightDoorTransform;
    float slideDist = 4.7f;
    float doorTweenTime = 1.2f;
    // Taken at start: the leaves' closed local x.
    float leftDoorClosedX = 0.0f;
    float rightDoorClosedX = 0.0f;

    void Start() override;
    void OnSubwayStateChanged(ESubwayState state);
    void OpenDoors();
    void CloseDoors();

private:
    void SlideTo(float leftX, float rightX);
};

class SubwayDisplayController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(SubwayDisplayController)

    std::vector<engine::Ref<engine::SpriteRenderer>> stationRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> connectionRenderers;
    engine::Color stationColorArrived{0, 1, 0, 1};
    engine::Color connectionColorFlash{1.0f, 0.92156863f, 0.015686275f, 1};
    engine::Color connectionColorArrived{0, 1, 0, 1};
    float connectionFlashTime = 1.0f;
    // Run time.
    int stationIndex = 0;
    int connectionIndex = 0;

    // A map without a station mark cannot show its starting point: the display reports it once
    // and stays off.
    void Start() override;
    void OnSubwayStateChanged(ESubwayState state);
    void ArriveAtStation();
    void DepartStation();
};

class ShakeCameraController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(ShakeCameraController)

    engine::Ref<engine::VirtualCamera> vCam;
    float noiseFreqRunning = 15.0f;
    float noiseFreqStopping = 50.0f;
    float noiseFreqStopped = 0.4f;
    float noiseAmpRunning = 0.1f;
    float noiseAmpStopping = 0.1f;
    float noiseAmpStopped = 0.1f;
    float stoppingTweenTime = 0.5f;
    float stoppingLingerTime = 2.0f;
    float stoppedTweenTime = 2.0f;
    float runningTweenTime = 4.0f;

    void Start() override;
    void OnSubwayStateChanged(ESubwayState state);
    void ShakeRunning();
    void ShakeStopping();
};

}  // namespace Codes::Levels::L044::Gameplay
