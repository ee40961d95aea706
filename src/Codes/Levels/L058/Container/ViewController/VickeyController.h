#pragma once
// Vickey in the city: she follows Adam along the navigation map in every physics step (one path
// request a second at most, the answer's first point dropped), stops within flowDistance of him
// and then stands anchored on her spring (a dynamic body, so she can be pushed and springs back);
// while she walks her body is kinematic and not simulated. A scripted move (the car, a train)
// turns following off. She mirrors Adam in the model: his sorting order, his street (she jumps one
// unit above him, facing his way, whenever it changes), his busy state (her collider is a trigger
// meanwhile, so he passes through her) and his climb to the upper street (her back skin).
//
// Every subscription is tied to this component.
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L058 {
class UberRoadWaitMainActorController;
}

namespace Codes::Levels::L058::Container::ViewController {

class VickeyController : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(VickeyController)

    std::string defaultSkin = "Vickey_Teen_Default";
    std::string backSkin = "Vickey_Teen_Default_Back";
    engine::Ref<UberRoadWaitMainActorController> mainActor;
    engine::Ref<Common::Characters::Mover::DefaultSpineFreeMoverController> _moverController;
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::Collider2D> col2d;
    engine::Ref<engine::SpringJoint2D> joint2d;
    float flowSpeed = 4.0f;
    float flowDistance = 1.5f;
    // The navigation map of the four areas.
    engine::Ref<engine::NavMap2D> navMap;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    std::vector<engine::Vector2> path;
    bool isPathPending = false;
    bool isAutoMoving = false;
    engine::ReactiveProperty<bool> isFollowing{false};
    // Path requests made (for tests: at most one a second).
    int pathRequests = 0;

    Common::Characters::Mover::DefaultSpineFreeMoverController* MoverController() const { return _moverController.get(); }

    void Start() override;
    void FixedUpdate() override { FollowAdam(); }

    void AutoMoving(bool value);
    void WalkToIntro();
    void SetLayer(const std::string& sortingLayer);
    void EnterSubway(float duration, const engine::Vector3& target, SubwayDir dir);
    void ExitSubway(float duration, const engine::Vector3& target);

    // The steps (public for tests).
    void FollowAdam();
    void OnStreetChanged(Street street);

private:
    UberRoadWaitMainActorController* Adam();
    void Act(bool walk);
    void SetStencil(float value);
    void OnFollowingChanged(bool following);
    void RequestPath();
};

}  // namespace Codes::Levels::L058::Container::ViewController
