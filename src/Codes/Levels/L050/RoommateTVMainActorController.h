#pragma once
// Adam's hand over the TV remote, the main actor of L050. A tap presses the remote button under
// the hand, or hits Johnny's pranking hand away while the two touch (on the release too). Moving
// the hand into the zone right of the remote gives Johnny an order: the hand glides 5 units
// further right in 0.5 s, input is ignored, and when Johnny's reaction is over it glides back to
// where it started in 1 s.
//
// The zone switches the hand's collider off only when the hand itself enters it (its way back
// switches it on again): anything else that enters the zone leaves the hand as it is.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L050 {

namespace Container::ViewController {
class JohnnyHandController;
}

class RoommateTVMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                      public Container::RoommateTvContainerUser {
public:
    ENGINE_TYPE_NAME(RoommateTVMainActorController)
    // Scene data.
    engine::Ref<engine::Collider2D> selfCollider;
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::Collider2D> rightTrigger;
    float clickRotation = 6.0f;
    float clickDuration = 0.1f;
    float leaveDistance = 5.0f;
    float leaveDuration = 0.5f;
    float backDuration = 1.0f;
    // Run time.
    bool isLeaving = false;
    engine::Ref<Container::ViewController::JohnnyHandController> touchedJohnnyHand;
    engine::Vector3 startLocalPosition;

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 input) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnRightTriggerEnter(engine::Collider2D& other);
    void OnAdamOrderFinish();

protected:
    void InitActor() override;

private:
    void OnReturnComplete();
};

}  // namespace Codes::Levels::L050
