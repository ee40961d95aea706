#pragma once
// Young Adam in pyjamas on Christmas night, the level's main actor. He follows the model's
// adamState (the current value skipped at set-up):
//   OnBed     input off; he walks to onBedTarget (1 s, the body frozen), sits (back skin,
//             "Idle_Sitting_Back") for 0.5 s and is hidden in the bed ("IsOnBed" true)
//   OnGround  input on; from the bed: 1 s later he stands beside it (back turned, "Idle_Back"),
//             0.5 s later he walks to offBedTarget over 1 s and is free again; from the tree:
//             0.6 s later he turns back to idle. Both are busy: moves and interactions ignored.
//   ByTree    input off (the tree's walk left him in his tree pose)
// The introduction sends him to bed ("Go to bed in intro.", yellow); his own body entering the
// bed's trigger does too. The room's interactables ask for his poses when he reaches them.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L022 {

class WaitForGiftMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                       public Container::WaitForGiftContainerUser,
                                       public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(WaitForGiftMainActorController)

    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kIdleBack = "Idle_Back";
    static constexpr const char* kIdleSittingBack = "Idle_Sitting_Back";
    static constexpr const char* kInteractBack = "Interact_Back";
    static constexpr const char* kUntieShoelaces = "UntieShoelaces";
    static constexpr const char* kOpenWindow = "OpenWindow";
    static constexpr const char* kCloseWindow = "CloseWindow";

    // Scene data.
    float delayToGetUp = 1.0f;
    float walkDuration = 1.0f;
    float standDuration = 0.5f;
    float sitDuration = 0.5f;
    float returnFromTreeDelay = 0.6f;
    engine::Ref<engine::Transform> offBedTarget;
    engine::Ref<engine::Transform> onBedTarget;
    engine::Ref<engine::Animator> bedAnimator;
    engine::Ref<engine::Collider2D> bedTrigger;
    std::string isOnBedParameter = "IsOnBed";
    std::string frontSkinName = "Adam_Young_Pajama";
    std::string backSkinName = "Adam_Young_Pajama_Back";
    // Run time.
    bool isBusy = false;
    Container::EAdamState lastAdamState = Container::EAdamState::OnBed;


    void OnIntroductionEnter() override;
    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;

    // The poses the room's interactables ask for.
    void StandByTree();
    void StandBySock();
    void StandByDoor();
    void StandByFireplace(bool isLeft);
    void StandByWindow(bool opening);
    void BackToIdle();
    void SetFaceDirectionWithTarget(const engine::Transform& target);

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnBedTriggerEnter(engine::Collider2D* other);

protected:
    void InitActor() override;

private:
    void Send(Container::EAdamState state);
    void Play(const char* clip, bool restart, bool instantly = false);
    void SetSkin(const std::string& skin);
    void Face(bool left);
    void GetUpFromBed();
    void StandUpBesideBed();
    void WalkOffBed();
    void OnWalkedOffBed();
    void WalkToBed();
    void SitOnBed();
    void LieInBed();
    void ShowFigure(bool shown);
};

}  // namespace Codes::Levels::L022
