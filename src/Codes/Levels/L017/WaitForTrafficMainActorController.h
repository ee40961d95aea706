#pragma once
// Adam seen from above in the street, the level's main actor. Until "Interaction" he is not
// drawn; then he sits in the car (input off, collider off). The in-car door switch lets him out:
// he faces up at the in-car point (the street door in his home parent's space plus (-1, -6)),
// walks 12 up over 2 s after 1 s, and takes the input. The street door takes him back in: he
// turns to face down (0.2 s, "Idle"), then walks to the in-car point over 2 s ("Walk", collider
// off) and stays there, input off.
//
// His trigger contacts, checked in this order, each on its own: a camera zone moves the street
// camera; a car's front (while he is not already hit) makes every following duck fly home, then
// carries him (his collider a trigger, his input off, a child of the car) with sound 1700011; a
// respawn zone takes him home (parent, camera Down) and 1 s later puts him at respawnPosition
// facing right to walk 10 to the right over 2 s after 1 s, which gives "L017_A2"; the spot in
// front of the leaving family car's door is hidden and closes that door. A car front that lets
// go of him while his local x lies beyond leftMost leaves him in the street.
//
// The car camera switches his input off (unless he is being carried) and CarCameraDuration later
// on again, whatever he is doing then. ReleaseFromCarrier takes him off a car that is about to
// go, so a car's end never takes him with it.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L017/TopDown/TopDownControllers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L017 {

namespace Container::ViewController {
class DuckFinder;
}

class WaitForTrafficMainActorController : public TopDown::BaseTopDownMainActorController,
                                          public Container::WaitForTrafficContainerUser,
                                          public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(WaitForTrafficMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> carDoor;
    engine::Ref<engine::Transform> birdPoop;
    engine::Ref<Container::ViewController::DuckFinder> duckFinder;
    engine::Ref<engine::Collider2D> bodyCollider;
    float leftMost = 0.0f;
    engine::Vector2 respawnPosition{0, 0};

    std::string walkAnimName = "Walk";
    std::string idleAnimName = "Idle";

    void OnInteractionEnter() override;
    void PerformInteraction() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    engine::Vector3 GetInCarPoint() const;
    bool IsBeingHit() const { return isBeingHit; }
    engine::Transform* HomeParent() const { return homeParent.get(); }
    // Back to the street (world position kept) when he is carried by `carrier`; the car is
    // about to be destroyed.
    void ReleaseFromCarrier(engine::Transform& carrier);

    // The handlers (public for tests).
    void OnIsInCarChanged(bool isInCar);
    void OnCameraPositionChanged(Container::ECameraPosition position);
    void SetBeingHit(bool hit);
    void Respawn();

protected:
    void InitActor() override;

private:
    void Play(const std::string& clip);
    void SetColliderEnabled(bool enabled);

    engine::Ref<engine::Transform> homeParent;
    bool isBeingHit = false;
    bool respawnPending_ = false;
};

}  // namespace Codes::Levels::L017
