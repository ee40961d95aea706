#pragma once
// The touchable things of L011. Each runs the base interaction first (sound, event, freeze).
//   AnchorInteractable  an anchor's shoelaces: Adam walks to its walk-to target and, if the
//                       interactable is still active and enabled, StartUntieShoelacesCommand.
//   PomPomInteractable  the pom-poms: Adam walks to them and cheers (AdamState Cheering); the
//                       pom-poms lying ready hide while he cheers and show otherwise.
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::L011::Interaction {

class AnchorInteractable : public Container::WaitForBatonInteractable {
public:
    ENGINE_TYPE_NAME(AnchorInteractable)
    Container::ELane anchorLane = Container::ELane::Top;
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class PomPomInteractable : public Container::WaitForBatonInteractable {
public:
    ENGINE_TYPE_NAME(PomPomInteractable)
    engine::Ref<engine::GameObject> pomPomGroup;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnReachedPomPoms();

private:
    Container::Model::WaitForBatonModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L011::Interaction
