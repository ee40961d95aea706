#pragma once
// The waiting room's scenery controllers.
//
// CouchController: the picture of Adam sitting shows while he is Sitting (hidden on Walking) at the
// side the last seat event named; the couch's body counts as moving from
// generateNoiseVelocityThreshold on (the same threshold both ways), and while it moves it adds
// noiseValue to AmbientVolume (once when it starts, taken back once when it stops).
//
// AnalogClockController: set once at the start from the device's local time (hour hand
// -30 x (hour mod 12) - 0.5 x minutes, minute hand -6 x minutes; seconds unused), then a tick a
// second moves the second hand 6 and the minute hand 0.1 degrees clockwise, each from its world
// angle. On "End" it stops: a tick already armed still runs once and arms no other. The next
// tick is armed on the clock's own object as a countdown of scaled time it steps each frame (it
// dies with the object, and a steady frame makes nothing).
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L080::Container::ViewController {

class CouchController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(CouchController)
    // Scene data.
    engine::Ref<engine::Rigidbody2D> chairRigidbody;
    engine::Ref<engine::Transform> adamSitting;
    engine::Ref<engine::Transform> leftSitTarget;
    engine::Ref<engine::Transform> rightSitTarget;
    float generateNoiseVelocityThreshold = 0.1f;
    float noiseValue = 15.0f;
    // Run time.
    bool makingNoise = false;

    void Start() override;
    void Update() override;
    void OnAdamStateChanged(EAdamState state);
    void OnSetSeatPosition(ESeatPosition seatPosition);
    void CheckChairNoise();
};

class AnalogClockController : public WaitInHospitalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AnalogClockController)
    // Scene data.
    engine::Ref<engine::Transform> hourHand;
    engine::Ref<engine::Transform> minuteHand;
    engine::Ref<engine::Transform> secondHand;
    // Run time.
    bool ticking = false;

    void Start() override;
    void OnEndEnter() override;
    // One step of both hands; while ticking, arms the next step a second later on this object.
    void Tick();
};

}  // namespace Codes::Levels::L080::Container::ViewController
