#pragma once
// The main actor of the spooky night: Adam's eyes, looking round the dark room. The eyes' view is
// the virtual camera `lookTransform`; "yaw" and "pitch" are its local x and y, the way a head
// turning in bed pans this flat picture: the move input turns it at `turnSpeed` units per
// second, clamped to `yawRange` and `pitchRange`.
//
// Its set-up registers its input and switches it on; from then on the input is on exactly while
// the control type is EyeControl. A press of Interact while no look is forced and the light is
// off hands control to the hand ("Change to hand"). When a spooky thing comes into view
// (NotifyForceToSeeSpookyItemEventArgs, a world point) the look is forced: the view turns to the
// point (clamped) over forceLookAtTweenDuration (out-cubic), the eyelids are scared with that
// duration, and the look stays forced for forceSeeingDuration after the turn has ended. A
// second forced look starts its own turn and wait; the first one's wait no longer counts.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L010 {

namespace Container::ViewController {
class SpookyEyelidController;
}

class SpookyNightMainActorController : public Common::Characters::Base::LevelMainActorController,
                                       public Container::SpookyNightContainerUser,
                                       public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                       public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(SpookyNightMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> lookTransform;
    engine::Ref<Container::ViewController::SpookyEyelidController> eyelidController;
    MorvLib::Types::MinMaxFloat yawRange{-9.0f, 9.0f};
    MorvLib::Types::MinMaxFloat pitchRange{-4.0f, 4.0f};
    float turnSpeed = 7.0f;
    float forceLookAtTweenDuration = 0.4f;
    float forceSeeingDuration = 3.0f;

    bool IsForcingLook() const { return isForcingLook_; }

    void OnPerformMove(engine::Vector2 direction) override { moveInput_ = direction; }
    void OnCancelMove(engine::Vector2 direction) override { moveInput_ = direction; }
    void OnStartPerformInteraction(bool isPressed) override;
    void ForceLookAt(const engine::Vector3& worldPoint);
    void Update() override;

protected:
    void InitActor() override;

private:
    engine::Vector2 moveInput_;
    bool isForcingLook_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo forceTimer_;
};

}  // namespace Codes::Levels::L010
