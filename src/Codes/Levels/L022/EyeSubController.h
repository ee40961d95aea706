#pragma once
// Adam's eyes while he lies in bed (a second actor with its own input; it never registers as
// the level's main actor), and the eyelids over that view.
//
// OnBed outside "Entry": the eye input goes on and a transition starts; 3 s the first time
// (1 s later on) the eyes close (FakeCloseEyes) and the eye camera shows, and 0.5 s after that
// a press gets Adam up (OnGround, "Change from eye to spine"). The rotation containers snap to
// no rotation at each OnBed while yaw and pitch are kept, so the view turns back to them.
// OnGround, ByTree, or OnBed while the flow is still in "Entry": "Open Eyes", the eye input off,
// the eyes open and both eye cameras hidden. The force-see event frames its target in the
// force-seeing camera and shows it; "End" opens the eyes slowly.
//
// Looking around: every frame yaw and pitch move by the move input x speed (per frame, not
// scaled by time), clamped to their ranges; the yaw container turns to (0, yaw, 0) and the pitch
// container to (-pitch, 0, 0) by in-out cubic tweens of `smoother` seconds. A new tween starts
// when the angle to reach changes or the container is not there and no tween is running, so a
// still view starts none.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L022 {

namespace Gameplay {

class ChristmasEyelidController : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChristmasEyelidController)
    engine::Ref<engine::Animator> eyelidAnimation;
    std::string eyeIsOpenParameter = "EyeIsOpen";
    std::string openEyeGraduallyParameter = "OpenEyeGradually";
    bool eyeIsOpen = false;

    void Awake() override;
    void OpenEyes();
    void FakeCloseEyes();
    void OpenEyesGradually();
};

}  // namespace Gameplay

class EyeSubController : public Common::Characters::Base::LevelMainActorController,
                         public Container::WaitForGiftContainerUser,
                         public virtual Modules::InputSystem::Actor::IDefaultCharacterActor,
                         public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(EyeSubController)

    // Scene data.
    engine::Ref<engine::Transform> vcamRotationContainerYaw;
    engine::Ref<engine::Transform> vcamRotationContainerPitch;
    engine::Ref<engine::VirtualCamera> vcamForEye;
    engine::Ref<engine::VirtualCamera> vcamForceSeeingTarget;
    engine::Ref<Gameplay::ChristmasEyelidController> adamEyeLid;
    MorvLib::Types::MinMaxFloat vcamRotationRangeY{-20.0f, 20.0f};
    MorvLib::Types::MinMaxFloat vcamRotationRangeX{-5.0f, 20.0f};
    float smoother = 0.2f;
    float speed = 0.3f;
    float transitionDuration = 0.5f;
    float delayToGetOnBed = 1.0f;
    float delayToGetOnBedForIntro = 3.0f;
    // Run time.
    float yaw = 0.0f;
    float pitch = 0.0f;
    engine::Vector2 moveInput{0, 0};
    bool isInTransition = false;
    bool isFirstTimeOnBed = true;

    EyeSubController() { isSetMainActor = false; }

    void OnPerformMove(engine::Vector2 direction) override { moveInput = direction; }
    void OnCancelMove(engine::Vector2 direction) override { moveInput = direction; }
    void OnStartPerformInteraction(bool isPressed) override;
    void OnEndEnter() override;
    void Update() override { UpdateLookRotation(); }

    // The steps (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnForceSee(engine::Transform* target);
    void CompleteStateEntry();
    void EndTransition() { isInTransition = false; }
    void UpdateLookRotation();

protected:
    void InitActor() override;

private:
    static void Show(engine::VirtualCamera* cam, bool shown);
    void TurnTo(engine::Transform* container, const engine::Vector3& euler, engine::Vector3& lastTarget, engine::Tween& running);
    engine::Vector3 yawTarget_{1e9f, 0, 0};
    engine::Vector3 pitchTarget_{1e9f, 0, 0};
    engine::Tween yawTween_;
    engine::Tween pitchTween_;
};

}  // namespace Codes::Levels::L022
