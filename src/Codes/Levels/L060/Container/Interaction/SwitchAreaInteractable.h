#pragma once
// A doorway between the restroom and the janitor closet, leading to targetArea. It stays
// untouchable (collider off) until the closet's keypad is solved. A touch from the other area lifts
// the wall pieces around it to "Front" (so they cover Adam), hides the obstacle that blocks the
// doorway and has the navigation map rebuilt, walks Adam to moveTarget and sets AreaSwitch. On
// arrival the area switches (the flow's black fade, Adam's teleport and walk-in), the obstacle is
// back, the map is rebuilt with it and the wall pieces return to "Middle". A walk through that
// ends short of moveTarget (no path, or dropped on the way) calls CancelPassage instead: the
// obstacle is back, the map rebuilt with it, the wall pieces on "Middle" and the area unchanged;
// a walk that fails before its touch is over leaves Adam as the failure set him (not AreaSwitch).
//
// Every change of the area to one that is not this doorway's target lifts its wall pieces to
// "Front" for areaSwitchDuration (2 s), also when Adam came through the other doorway.
#include <vector>

#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Container::Interaction {

class SwitchAreaInteractable : public Common::Kit::LevelInteractable<WaitForPoopContainer>,
                               public Interface::IPolyNavCallback {
public:
    ENGINE_TYPE_NAME(SwitchAreaInteractable)

    // Scene data.
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<engine::NavObstacle2D> obstacle;
    std::vector<engine::Ref<engine::SpriteRenderer>> wallMasks;
    EArea targetArea = EArea::JanitorCloset;
    // Run time.
    engine::Ref<engine::Collider2D> interactCollider;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void InvokePolyNavCallback() override;
    // Adam's walk through did not reach moveTarget: undo the passage's changes.
    void CancelPassage();
    bool IsPassing() const { return passing_; }

private:
    void OnPuzzleSolved(EPuzzleType type);
    void OnAreaChanged(EArea area);
    void SetWallMasksSortingLayer(int layerId);
    void ShowObstacle(bool on);

    bool passing_ = false;  // Adam is on his way through this doorway
};

}  // namespace Codes::Levels::L060::Container::Interaction
