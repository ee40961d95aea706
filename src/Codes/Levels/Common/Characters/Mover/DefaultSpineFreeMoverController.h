#pragma once
// DefaultSpineFreeMoverController: the direct mover of a skeletal character. Each request is
// also handed to the character's table-driven controller, which picks walk or idle and turns
// the figure. Without a controller only the request is stored.
//
// With keepInWalkArea the body's world position is kept inside walkXRange x walkYRange: a step
// that would carry it past an edge stops on that edge (the velocity along that axis shortened to
// reach it, never reversed); a body outside may move back in, and nothing pushes it. No collider
// is involved, so nothing else in the scene meets the edges.
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "MorvLib/Types/MinMax.h"

namespace Codes::Levels::Common::Characters::Mover {

class DefaultSpineFreeMoverController : public AbstractMoverController,
                                        public Modules::InteractableSystem::Actors::IWalkMover {
public:
    ENGINE_TYPE_NAME(DefaultSpineFreeMoverController)

    // Scene data; the walk-to targets read it to turn the figure.
    engine::Ref<Spine::TableAnimSpineController> spineController;
    // Scene data: the walk area (world units), off unless keepInWalkArea.
    bool keepInWalkArea = false;
    MorvLib::Types::MinMaxFloat walkXRange;
    MorvLib::Types::MinMaxFloat walkYRange;

    void FixedUpdate() override;

    void Move(engine::Vector2 direction) override {
        moveVector = direction;
        if (auto* controller = spineController.get()) controller->OnMoveSpineAnimationUpdate(direction);
    }

    Modules::InteractableSystem::Actors::IWalkAnimation* WalkAnimation() override { return spineController.get(); }

    // The controller as a T; null when there is none or it is not a T.
    template <class T>
    T* GetSpineController() const {
        return dynamic_cast<T*>(spineController.get());
    }
    engine::Vector2 GetMoveVector() const { return moveVector; }
    // Stores the request without the animation update.
    void SetMoveVector(engine::Vector2 v) { moveVector = v; }
    engine::Vector2 GetRigidBody2DVelocity() {
        engine::Rigidbody2D* body = Body();
        return body ? body->velocity() : engine::Vector2::zero();
    }
    engine::Rigidbody2D* GetRigidBody2D() const { return rb2d.get(); }
};

}  // namespace Codes::Levels::Common::Characters::Mover
