#pragma once
// The touchable objects of the rain level. Each runs the base interaction first.
//   PugInteractable     resting pug: Adam walks to the petting spot and both pet; running pug:
//                       Adam picks it up (HoldingPug); held or forced to chase: nothing more.
//   ArcadeInteractable  wobbles ("Wobble"), then ignores touches for wobbleTime seconds.
//   DoorInteractable    swings open once (to world angles (0, rotAmount, 0), sound 500010); a
//                       touch during the swing starts it again; open, the doorway's edge hides.
//   KappaInteractable   hands Adam its leaf (HoldingLeaf, sound 500012); hides when the leaf is
//                       blown away.
//   WindowInteractable  Adam walks to the window and looks through it (LookingThroughWindow).
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L005::Container::ViewController {
class LeafController;
}

namespace Codes::Levels::L005::Interaction {

// The container access every rain-level interactable shares.
using RainInteractable = Common::Kit::LevelInteractable<Container::WaitRainStopContainer>;

class PugInteractable : public RainInteractable {
public:
    ENGINE_TYPE_NAME(PugInteractable)
    float petDuration = 1.0f;
    Container::Model::EPetDir petDir = Container::Model::EPetDir::Left;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class ArcadeInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(ArcadeInteractable)
    static constexpr int kWobble = engine::Animator::StringToHash("Wobble");
    engine::Ref<engine::Animator> wobbleAnimator;
    float wobbleTime = 2.0f;
    bool wobbling = false;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class DoorInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(DoorInteractable)
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Collider2D> edge;
    float rotAmount = 40.0f;
    float openTime = 1.0f;
    bool open = false;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class KappaInteractable : public RainInteractable {
public:
    ENGINE_TYPE_NAME(KappaInteractable)
    engine::Ref<Container::ViewController::LeafController> kappaLeaf;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class WindowInteractable : public RainInteractable {
public:
    ENGINE_TYPE_NAME(WindowInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L005::Interaction
