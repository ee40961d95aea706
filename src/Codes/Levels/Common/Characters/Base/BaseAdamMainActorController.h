#pragma once
// BaseAdamMainActorController: the main actor of the levels where the player walks the hero. The
// move input goes to PerformMove (the mover stores it and picks the walk clip), the interaction
// press to PerformInteraction (HandleActorInteractions of its InteractableActor); the release
// does nothing. Level actors override PerformMove and PerformInteraction; one whose PerformMove
// does not call the base leaves the figure standing.
//
// ActivateAdamSpineController / DeActivateAdamSpineController show or hide the shadow and the
// skeletal figure and put the body back into the simulation (rotation frozen) or take it out.
// A mover without a skeletal controller changes only the shadow and the body; without a mover
// there is no body either, and only the shadow changes.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/IMoverJump.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/CharacterSpriteSwitcher.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}

namespace Codes::Levels::Common::Characters::Base {

class BaseAdamMainActorController : public LevelMainActorController,
                                    public virtual Modules::InputSystem::Actor::IDefaultCharacterActor,
                                    public virtual Modules::InteractableSystem::Actors::IWalkingActor {
public:
    ENGINE_TYPE_NAME(BaseAdamMainActorController)

    // Scene data.
    engine::Ref<Mover::DefaultSpineFreeMoverController> moverController;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<Spine::CharacterSpriteSwitcher> spriteSwitcher;
    engine::Ref<engine::Transform> shadow;

    Mover::DefaultSpineFreeMoverController* MoverController() const { return moverController.get(); }
    Modules::InteractableSystem::Actors::IWalkMover* WalkMover() override { return moverController.get(); }
    Spine::CharacterSpriteSwitcher* SpriteSwitcher() const { return spriteSwitcher.get(); }
    // The mover as a jumping mover; null when it cannot jump.
    Mover::IMoverJump* MoverJump() const { return dynamic_cast<Mover::IMoverJump*>(moverController.get()); }
    Spine::AdamDefaultSpineController* GetAdamSpineController() const {
        auto* mover = moverController.get();
        return mover ? mover->GetSpineController<Spine::AdamDefaultSpineController>() : nullptr;
    }

    // Virtual operations, in slot order.
    void OnPerformMove(engine::Vector2 direction) override { PerformMove(direction); }
    void OnCancelMove(engine::Vector2 direction) override { PerformMove(direction); }
    void OnStartPerformInteraction(bool isPressed) override {
        if (isPressed) PerformInteraction();
    }
    virtual void PerformMove(engine::Vector2 direction) {
        if (auto* mover = moverController.get()) mover->Move(direction);
    }
    virtual void PerformInteraction();

    void ActivateAdamSpineController();
    void DeActivateAdamSpineController();

    BaseAdamMainActorController() = default;
};

// The platform levels' hero: jumps when the level's input handling calls Jump.
class BasePlatformMainActorController : public BaseAdamMainActorController, public Mover::IMoverJump {
public:
    ENGINE_TYPE_NAME(BasePlatformMainActorController)

    void Jump() override { PerformJump(); }
    // The mover jumps at its next physics step when it is a jumping mover; else nothing.
    virtual void PerformJump() {
        if (auto* jump = MoverJump()) jump->Jump();
    }

protected:
    BasePlatformMainActorController() = default;
};

struct BaseAdamMainActorUtility {
    // The actor's main controller of that type; else the one on the transform's object; null
    // when neither exists.
    static BaseAdamMainActorController* FindAdamController(engine::Transform* transform,
                                                           Modules::InteractableSystem::Actors::InteractableActor* actor);
};

}  // namespace Codes::Levels::Common::Characters::Base
