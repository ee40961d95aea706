#pragma once
// The touchable things of the painter's room, reached by the standing Adam with the interact
// input: the stools that each hold one item (Adam's own at the easel, the paint can's, the one
// under the window), the window switch and the curtain switch.
//
// StoolInteractable: Adam holding an item puts it down (swapping it with the stool's item when
// there is one, else he stands with empty hands); Adam standing empty-handed takes the stool's
// item. Then he turns: his back to the stool's facing point when he is below it, else sideways.
// AdamStoolInteractable: hidden while Adam sits; touched while he stands empty-handed and it
// holds nothing, it walks him to it and seats him.
// WindowStoolInteractable: ignores touches while the window is open; when the window opens its
// item falls away (the stool is then empty) and its touch area is off for fallLockoutTime.
// WindowInteractable / CurtainInteractable: shown only while Adam stands empty-handed; a touch
// walks Adam there, then toggles the window (and turns his back) or the curtain.
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L055 {
class WaitForInspirationAgainMainActorController;
}
namespace Codes::Levels::L055::Container::ViewController {
class ItemController;
}

namespace Codes::Levels::L055::Container::Interaction {

class StoolInteractable : public WaitForInspirationAgainInteractable {
public:
    ENGINE_TYPE_NAME(StoolInteractable)

    // Scene data.
    engine::Ref<engine::Transform> itemContainer;
    engine::Ref<engine::Transform> facingPoint;
    ELocation location = ELocation::AdamStool;
    engine::Ref<ViewController::ItemController> initialItem;
    // Run time.
    bool hasItem = false;
    engine::Ref<ViewController::ItemController> slottedItem;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // The stool's use with Adam (public for tests).
    void UseWith(WaitForInspirationAgainMainActorController& adam);
    // The turn after a use: back turned when Adam at `adam` is below `facing`, else sideways;
    // true: Adam is right of the point and faces left.
    static void TurnAdam(WaitForInspirationAgainMainActorController& adam, const engine::Vector3& adamPosition,
                         const engine::Vector3& facing);
};

class AdamStoolInteractable : public StoolInteractable {
public:
    ENGINE_TYPE_NAME(AdamStoolInteractable)

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnReachedStool();
};

class WindowStoolInteractable : public StoolInteractable {
public:
    ENGINE_TYPE_NAME(WindowStoolInteractable)

    // Scene data.
    engine::Ref<engine::Transform> fallingItemContainer;
    engine::Ref<engine::Collider2D> interactableTrigger;
    float fallLockoutTime = 2.0f;
    // Run time.
    bool windowOpen = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // The handler (public for tests).
    void OnToggleWindow(const Event::NotifyToggleWindowArgs& args);

private:
    void EnableTrigger();
};

class WindowInteractable : public WaitForInspirationAgainInteractable {
public:
    ENGINE_TYPE_NAME(WindowInteractable)

    // Run time.
    bool open = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnReachedWindow();
    engine::Ref<engine::Component> adam_;
};

class CurtainInteractable : public WaitForInspirationAgainInteractable {
public:
    ENGINE_TYPE_NAME(CurtainInteractable)

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnReachedCurtain();
};

}  // namespace Codes::Levels::L055::Container::Interaction
