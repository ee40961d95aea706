#pragma once
// The subway car: sliding doors, hand straps swinging on 2D physics, the route billboards. The
// car does not move; the conductor's phase orders become a driving force that pushes the straps
// in every physics step, door movements and the billboard display, and door changes are told
// to the world (the navigation maps) through SubwayCarDoorChangeCommand.
//
// Every force application arms its own end timer; only the end timer of the latest application
// (or of the latest force-value clear) acts, so an earlier timer never cuts a later force short.
#include <string>
#include <vector>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/StationSignalController.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::People {
class PeopleController;
}

namespace Codes::Levels::Common::SubwayCar::ViewController::Car {

// One door with two sliding leaves; each leaf's child "CollisionItem" is hidden while open.
class DoorController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(DoorController)
    engine::Ref<engine::Transform> doorLeft;
    engine::Ref<engine::Transform> doorRight;
    float openX = 7.3f;
    float closeX = 2.6f;

    void Open(float duration);
    void Close(float duration);

private:
    void Slide(float rightX, float duration, bool showCollision);
    std::string collisionItemName = "CollisionItem";
};

// One hand strap: its child "HandlePoint" carries the rigid body the car pushes.
class StandHandleController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(StandHandleController)
    int handleIndex = -1;
    float rotateIntensity = 5.0f;
    float rotateFrequency = 10.0f;
    MorvLib::Types::MinMaxFloat forceMultiplyRange{0.75f, 1.1f};
    engine::Ref<engine::Rigidbody2D> handleRigidbody;
    bool isOccupy = false;

    void Awake() override;
    // Pushes the strap with (sin(phase) * swayFactor * rotateIntensity + force) * m, m drawn anew
    // from forceMultiplyRange; returns the x force applied (none without a rigid body).
    float AddHandleForce(float force, float swayFactor, float phase);
    engine::Transform* GetHandlePoint() const;
    engine::Rigidbody2D* GetHandlePointRigidbody() const { return handleRigidbody.get(); }
    float GetRotateFrequency() const { return rotateFrequency; }
    void SetOccupy(bool occupy) { isOccupy = occupy; }
    bool GetOccupy() const { return isOccupy; }
};

class SubwayCarController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(SubwayCarController)
    std::vector<engine::Ref<StationBillboardController>> stationBillboards;
    std::vector<engine::Ref<DoorController>> doors;
    std::vector<engine::Ref<StandHandleController>> standHandles;
    engine::Ref<engine::Transform> carPeoplesTransform;
    ESubwayCarState subwayCarState = ESubwayCarState::Starting;
    engine::Vector2 forceDir{0.0f, 0.0f};
    engine::Vector3 forceRotation{0.0f, 0.0f, 0.0f};
    float currentForce = 0.0f;
    bool isApplyForce = false;
    bool isDoorOpen = false;
    int maxPeopleCount = 20;
    // The riders, in boarding order.
    std::vector<engine::Ref<People::PeopleController>> peoples;

    void FixedUpdate() override;

    void SetState(int stationIndex, ESubwayCarState state);
    void SetStartingForce(float force, float applyDuration) { ApplyForce(force, applyDuration, 1.0f, {1.0f, 0.0f}); }
    void SetMovingForce(float force, float applyDuration) { ApplyForce(force, applyDuration, 1.0f, {1.0f, 0.0f}); }
    void SetStoppingForce(float force, float applyDuration) { ApplyForce(force, applyDuration, 0.0f, {-1.0f, 0.0f}); }
    void SetStoppedForce();
    void SetEndStartingForceTimer(float delay) { ClearForceLater(delay); }
    void SetEndStoppingForceTimer(float delay) { ClearForceLater(delay); }
    void SetOpenAllDoors(float duration);
    void SetCloseAllDoors(float duration);
    const std::vector<engine::Ref<StandHandleController>>& GetStandHandles() const { return standHandles; }
    // The sways of every rider, in list order.
    void SetPeopleStartingRotate(float duration);
    void SetPeopleMovingRotate(float duration);
    void SetPeopleStoppingRotate(float duration);
    // Lists the rider once and parents it under carPeoplesTransform, keeping its world position.
    void AddPeople(People::PeopleController* passenger);
    void DestroyPeople(People::PeopleController* passenger);

    float SwayFactor() const { return swayFactor; }
    float SwayPhase() const { return swayPhase; }

private:
    void ApplyForce(float force, float applyDuration, float sway, engine::Vector2 dir);
    void ClearForceLater(float delay);
    void SendAddForce();
    void SwingHandles();
    void UpdateStationBillboards(int stationIndex, ESubwayCarState state);
    void SendDoorChange(bool isOpen);

    float swayFactor = 1.0f;
    float swayPhase = 0.0f;
    // Generations of the force applications and of the force-value clears.
    unsigned applyGeneration_ = 0;
    unsigned clearGeneration_ = 0;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Car
