#pragma once
// Middle-aged Adam waiting at the gate, the level's main actor. Alone he is the default skeleton;
// arm in arm with Julia (IsWithJulia) the pair's skeleton, swapped with a short squash of his
// scale (input off while it runs), keeping his facing and clip.
//
// While the vending close-up is open (IsSplitScreen) he stands with his back to the player, input
// off; when it closes he turns round and his input returns DefaultTweenDuration later.
//
// Scripted walks (NotifyAutoMoveArgs) run at autoMoveSpeed with his collider off and tell the
// requester when they arrive. The walkway pushes him with walkWayPushingForce every physics step
// while it says so; pushed past transitFollowCameraX the follow camera takes over
// (IsCameraTransition), and left of transitDefaultCameraX it hands back. A teleport places him
// 1.5 s later, walks him 10 up and 10 right, and unlocks "L086_A2".
//
// The interaction touches what is in reach; with nothing there and Julia beside him, she punches
// (0.4 s on track 1 of the pair's skeleton, her fists' colliders shown by its fist events) or,
// when she holds the noodle, pushes it.
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L086/Container/ViewController/HandOverrideControllers.h"

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::L086 {

class WaitPlaneBoardingMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                             public Container::WaitPlaneBoardingContainerUser,
                                             public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitPlaneBoardingMainActorController)
    // How long a fist's collider stays shown after its event: at least one physics step at any
    // frame rate, so the screen's trigger always sees it.
    static constexpr float kPunchColliderSeconds = 0.05f;

    // Scene data.
    engine::Ref<engine::SkeletonAnimation> defaultSpine;
    engine::Ref<engine::SkeletonAnimation> withJuliaSpine;
    // Found among Adam's child objects at set-up.
    engine::Ref<Container::ViewController::WithJuliaHandOverrideController> withJuliaHandOverride;
    engine::Ref<engine::Collider2D> rightPunchCollider;
    engine::Ref<engine::Collider2D> leftPunchCollider;
    std::vector<engine::Ref<engine::Renderer>> defaultMeshRenderers;
    std::vector<engine::Ref<engine::Renderer>> withJuliaMeshRenderers;
    engine::Vector3 walkWayPushingForce{0, 0, 0};
    float transitDefaultCameraX = 0.0f;
    float transitFollowCameraX = 0.0f;
    float autoMoveSpeed = 5.0f;
    // Run time.
    bool isWalkWayPushing = false;
    engine::Ref<engine::Rigidbody2D> actorRigidbody;
    engine::Ref<engine::Collider2D> bodyCollider;
    engine::ReactiveProperty<bool> isJuliaPunching{false};
    const std::string idleBackAnimName = "Idle_Back";
    const std::string idleAnimName = "Idle";
    const std::string walkAnimName = "Walk";
    const std::string defaultSkin = "Adam_MidAge_Default";
    const std::string defaultBackSkin = "Adam_MidAge_Default_Back";
    const std::string withJuliaSkin = "AdamAndJulia";
    const std::string withJuliaBackSkin = "AdamAndJulia_Back";
    const std::string juliaPunchAnimName = "Julia_Punch";
    const std::string juliaIdleAnimName = "Julia_Idle";
    const std::string punchFistRightEventName = "PunchFist_Right";
    const std::string punchFistLeftEventName = "PunchFist_Left";

    void PerformInteraction() override;
    void OnEndEnter() override;
    void FixedUpdate() override;
    void Update() override;

    void OnWithJuliaChanged(bool value);
    void OnSplitScreenChanged(bool value);
    void OnJuliaPunchingChanged(bool value);
    void OnAutoMove(const Container::Event::NotifyAutoMoveArgs& e);
    void OnTeleportAdam(const Container::Event::NotifyTeleportAdamArgs& e);
    void OnWalkWayPush(const Container::Event::NotifyWalkWayPushAdamArgs& e);
    void OnJuliaSpineEvent(const std::string& eventName);
    void AutoMoveTo(const engine::Vector3& target, Interface::IAutoMoveCallback* callback, bool isInputEnabledOnComplete,
                    std::function<void()> completion);
    void RestoreInput();
    void EndJuliaPunch();
    void OnTeleportWalkDone();

    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    void ShowFist(engine::Collider2D* fist);
    bool WithJulia();
    Container::Model::WaitPlaneBoardingModel* LiveModel() { return Container::WaitPlaneBoardingContainer::LiveModel(); }
    bool inputOn_ = false;
    bool fistEventsOn_ = true;
};

}  // namespace Codes::Levels::L086
