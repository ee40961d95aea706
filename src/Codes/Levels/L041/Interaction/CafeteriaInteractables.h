#pragma once
// The cafeteria's touchable things: the burger counter (usable while the right-hand cook is
// away: Adam walks behind it and serves burgers; leaving, or being sent away, walks him out to
// returnWalk), the trash can (the shared touch only), the tray slots (put down the tray Adam
// carries, or take the one lying there) and the burger bar's sorting switch (its alternate
// sorting group on while Adam stands in its trigger).
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L041 {
class WaitInCafeteriaMainActorController;
}

namespace Codes::Levels::L041::Interaction {

class CounterInteractable : public Container::WaitInCafeteriaInteractable {
public:
    ENGINE_TYPE_NAME(CounterInteractable)
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> returnWalk;
    bool activated = false;
    bool adamInGame = false;
    engine::Ref<WaitInCafeteriaMainActorController> cacheMainActor;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnAdamStateChanged(Container::EAdamState state);
};

class TrashCanInteractable : public Container::WaitInCafeteriaInteractable {
public:
    ENGINE_TYPE_NAME(TrashCanInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class TraySlotInteractable : public Container::WaitInCafeteriaInteractable {
public:
    ENGINE_TYPE_NAME(TraySlotInteractable)
    engine::Ref<engine::Transform> trayContainer;
    engine::Ref<engine::Transform> initialTray;
    engine::Ref<engine::Transform> tray;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // The arrival actions.
    void PutTrayDown(WaitInCafeteriaMainActorController& adam);
    void TakeTray(WaitInCafeteriaMainActorController& adam);
};

class BurgerBarLayerChanger : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerBarLayerChanger)
    engine::Ref<engine::Collider2D> layerChangeTrigger;
    engine::Ref<engine::SortingGroup> alternateSortingPoint;

    void Start() override;
    void OnActorEnter();
    void OnActorExit();
};

}  // namespace Codes::Levels::L041::Interaction
