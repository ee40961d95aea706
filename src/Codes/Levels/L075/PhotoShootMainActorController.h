#pragma once
// The main actor of the photo shoot: the camera's framing box, moved over the landscape like a
// hand. While the camera is Shooting the move input moves the box and a press of interact takes a
// photo of the target under it (one photo at a time: the lock clears when the shutter's flash has
// faded). While Managing the box stands still, the four direction presses navigate the gallery
// and interact selects its highlighted option.
//
// The photo target is the one of the last target contact that began; any target contact that
// ends resets it to None, even while the box still lies over another target.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L075 {

class PhotoShootMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                      public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                      public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                                      public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                                      public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                                      public Container::PhotoShootContainerUser {
public:
    ENGINE_TYPE_NAME(PhotoShootMainActorController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::BoxCollider2D> photoTargetBox;
    // Run time.
    EPhotoTarget photoTarget = EPhotoTarget::None;
    bool takePhotoLockout = false;
    bool enableGalleryNav = false;

    void PerformInteraction(bool pressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void OnStartPerformUp(bool pressed) override { Navigate(pressed, {0, 1}); }
    void OnStartPerformDown(bool pressed) override { Navigate(pressed, {0, -1}); }
    void OnStartPerformLeft(bool pressed) override { Navigate(pressed, {-1, 0}); }
    void OnStartPerformRight(bool pressed) override { Navigate(pressed, {1, 0}); }

    void OnCameraStateChanged(ECameraState state);
    void OnPhotoTargetEnter(engine::Collider2D* other);
    void OnPhotoTargetExit(engine::Collider2D* other);
    void OnFinishTakePhoto() { takePhotoLockout = false; }

protected:
    void InitActor() override;

private:
    ECameraState CurrentCameraState();
    void Navigate(bool pressed, engine::Vector2 direction);
};

}  // namespace Codes::Levels::L075
