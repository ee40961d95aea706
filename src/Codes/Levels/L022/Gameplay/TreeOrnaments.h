#pragma once
// The Christmas tree and its nine ornaments.
//   TreeInteractable    walks Adam to the tree (his input frozen); there he takes his tree pose,
//                       the base interaction runs, and then adamState becomes ByTree.
//   OrnamentInteractable one ornament on its hinge: on the hand, on a nail (the tree is checked
//                       then), or falling; touching it through the interactables does nothing.
//   OrnamentsContainerController keeps the ornaments in draw order (the one taken last on top)
//                       and checks the tree each time an ornament is hung: the perfect tree
//                       (child i on nail "SPC_Nail_" + expectedNailNumbers[i]) unlocks "L022_A2"
//                       ("Achievement: L022_A2 is unlocked!"), else "Tree is not perfect yet...".
//                       The check reads each hinge's recorded body, enabled or not, so an
//                       ornament in the hand, dropped, or never hung is a mismatch.
#include <array>
#include <vector>

#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace Codes::Levels::L022::Gameplay {

class TreeInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(TreeInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class OrnamentInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(OrnamentInteractable)
    engine::Ref<engine::HingeJoint2D> hingeJoint2D;
    engine::Ref<engine::SortingGroup> sortingGroup;

    void InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) override {}
    void PutOnHand(engine::Rigidbody2D* handBody);
    void PutOnNail(engine::Rigidbody2D* nailBody);
    void PutInAir();
    int SortingOrder() const;
    void SetSortingOrder(int order);
};

class OrnamentsContainerController : public Container::WaitForGiftViewController {
public:
    ENGINE_TYPE_NAME(OrnamentsContainerController)
    static constexpr int kOrnamentCount = 9;
    std::vector<engine::Ref<OrnamentInteractable>> ornaments;
    std::vector<engine::Ref<engine::HingeJoint2D>> joints;
    std::array<int, kOrnamentCount> expectedNailNumbers{4, 8, 3, 2, 5, 1, 6, 0, 7};

    void Start() override;
    void RefreshSortingOrders();
    void OnReorderOrnaments(OrnamentInteractable* ornament);
    void OnCheckTreeGameResult();
    bool IsTreePerfect() const;
};

}  // namespace Codes::Levels::L022::Gameplay
