#pragma once
// SubwayController: makes the car of the subway ride feel like it moves. It follows the ride
// state of the SubwayContainer's model: Start runs SubwayRun, Stop runs SubwayStop, Open changes
// nothing. A run or a stop eases the far background to its speed, tunes the camera noise gains,
// leans the standing passengers, sets the sideways force on the swaying bodies and, for
// applyForceDuration seconds, sends the push (AddSubwayForceCommand with forceDir) in every
// physics step; "Subway force is sent" is logged once per push.
//
// A new scene starts with a running ride: the model, which lives as long as the game, is put
// back to Start when the controller wakes, so a replayed level does not start where the last
// play left off.
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "Codes/Levels/Common/Subway/SubwayDoorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Subway {

class SubwayController : public SubwayViewController {
public:
    ENGINE_TYPE_NAME(SubwayController)

    std::vector<engine::Ref<engine::Rigidbody2D>> seizeList;
    std::vector<engine::Ref<engine::Transform>> people;
    std::vector<engine::Ref<SubwayDoorController>> doors;
    engine::Ref<engine::VirtualCamera> vCamInteraction;
    engine::Ref<RepeatScroll> backgroundFarScroll;
    float backgroundFarScrollSpeed = 20.0f;
    float noiseFrequencyStopped = 0.4f;
    float noiseFrequencyStopping = 50.0f;
    float noiseFrequencyRunning = 15.0f;
    float noiseAmplitudeStopped = 0.1f;
    float noiseAmplitudeStopping = 0.1f;
    float noiseAmplitudeRunning = 0.1f;
    float subwayStopDuration = 4.0f;
    float subwayStartDuration = 4.0f;
    float applyForceDuration = 2.0f;
    float stopForce = -45.0f;
    float runForce = 20.0f;
    float peopleStopRotate = 2.0f;
    float peopleRunRotate = -2.0f;
    float seizeRotateIntensity = 5.0f;
    float seizeRotateFrequency = 10.0f;
    float seizeMultiply = 1.0f;
    float seizePhase = 0.0f;
    float baseForce = 0.0f;
    float openDuration = 1.0f;
    float closeDuration = 1.0f;
    bool applyForce = false;
    engine::Vector2 forceDir{0.0f, 0.0f};

    void SubwayRun();
    void SubwayStop();
    void OpenAllDoors();
    void CloseAllDoors();

    // The container's model.
    SubwayModel* subwayModel();

    void Awake() override;
    void Start() override;

private:
    void OnStateChanged(ESubwayState state);
    void PhysicsStep();
    void BeginPush(float force, engine::Vector2 direction, float sway);

    bool pushLogged_ = true;
};

}  // namespace Codes::Levels::Common::Subway
