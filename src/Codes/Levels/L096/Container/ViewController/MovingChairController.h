#pragma once
// The stair-lift chair: rides chairLocator down to chairEndPos's local position in a straight
// line (Linear) from "Introduction". It halts while the jet pack is on and once, for 10 s, when it
// first passes below stopY; each resume takes the part of `duration` that the remaining planar
// distance is of the whole ride's (d1 / d0), so the chair keeps one speed. The arrival sends
// "End" to the game manager's current flow.
//
// A ride whose start lies on its end (d0 of nothing) ends at once on the first resume instead of
// dividing by zero. MoveTo while a ride runs does nothing; the wheel speed is not used.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/MiscItem/Abstracts/AbstractCarMoverUnit.h"
#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L096::Container::ViewController {

class MovingChairController : public Common::MiscItem::Abstracts::AbstractCarMoverUnit,
                              public DownStairsContainerUser,
                              public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(MovingChairController)
    static constexpr float kStopTime = 10.0f;
    static constexpr float kWheelSpeed = 300.0f;
    // Below this the ride has no length.
    static constexpr float kNoDistance = 1e-4f;

    // Scene data.
    engine::Ref<engine::Transform> chairLocator;
    engine::Ref<engine::Transform> chairEndPos;
    float duration = 60.0f;
    float stopY = 0.0f;
    // Own state.
    bool hasStopped = false;
    JetPackModelRef jetPackModel;
    engine::Vector3 startLocalPosition;
    bool isMoving = false;

    bool IsMoving() const { return isMoving; }

    void MoveTo(engine::Transform& target, float rideDuration, float wheelSpeed) override;
    void MoveTo(const engine::Vector3& localPosition, float rideDuration, float wheelSpeed) override;
    void ResetCar() override;
    void OnIntroductionEnter() override;

    void Start() override;
    void Update() override;

    void CheckStopHeight();
    void ResumeRide();
    void OnRideComplete();
    void OnJetPackChanged(bool isOn);
    void OnStoppedChanged(bool stopped);
    void EndStop();

private:
    void Halt();
};

}  // namespace Codes::Levels::L096::Container::ViewController
