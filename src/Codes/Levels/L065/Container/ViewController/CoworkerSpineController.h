#pragma once
// A coworker in the lobby crowd before the lift. When the lift opens for boarding every coworker
// walks into the car (a linear tween at tweenWalkSpeed to its place inside, leaving the crowd's
// joint and passing through the others); a forced departure puts them all inside at once; the
// doors' closing then hides those who went in. A Coworker2 wears the "Coworker2" skin from the
// moment it goes in.
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L065::Container::ViewController {

class CoworkerSpineController : public WaitForElevatorController,
                                public Common::FrameworkContainer::Interface::ISortGroupChanger,
                                public ILayerChanger {
public:
    ENGINE_TYPE_NAME(CoworkerSpineController)
    enum class ECoworkerType { Other = 0, Coworker2 = 1 };
    // Scene data.
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::Transform> elevatorTarget;
    engine::Ref<engine::Collider2D> capsuleCollider;
    engine::Ref<engine::SpringJoint2D> springJoint;
    ECoworkerType coworkerType = ECoworkerType::Other;
    float tweenWalkSpeed = 1.0f;
    // Run time.
    bool triggeredEnd = false;

    void Start() override;
    void SetSortingGroupOrder(int order) override;
    void ChangeLayer() override;
    void UndoChangeLayer() override;

    // The steps (public for tests).
    void WalkIntoElevator(bool open);
    void OnCoworkersMoveToElevator();
    void OnDoorsClosed();

private:
    void LeaveTheCrowd();
    void TakeCoworkerSkin();
};

}  // namespace Codes::Levels::L065::Container::ViewController
