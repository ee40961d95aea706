#pragma once
// Young Adam in winter clothes in the New Year crowd, the level's main actor. The player's input
// by AdamState:
//   Walking        move: the mover walks him; interaction: he stops (zero move, the friends
//                  stopped, ShiftLookingCommand with his local x) and looks — LookingClear in the
//                  clear-view zone, else LookingNormal
//   LookingNormal, LookingClear
//                  move: the look side from the sign of x, a jump when y > 0; interaction: walk on
//   LookingSewer   move: the look side, and MoveInSewerCommand; interaction while looking ahead:
//                  ClimbLadderCommand
// The interaction button does nothing while the flow's split runs. His trigger contacts: the
// clear-view zone (entered and left) and the sewer marker (the fall: the frame tilted, input
// off, the mover frozen, the friends stopped, the walk to the fall point, then the sink of
// fallDist over fallTime with "_EnableClip" 1 and "_ClipY" tweened to fallDist; then input on and
// LookingSewer). The friends inside friendAdjacencyTrigger count as beside him; when he starts to
// look each friend's offset is synced (notAdjacentOffset, facing left, for one not beside him).
// AdamState's current value is skipped at set-up: he keeps the scene's skin until the flow sets
// Walking. "End": input off, and LookingClear when he stands in the clear-view zone.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L029/Container/ViewController/AdamFriendControllers.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L029 {

class L029LevelFlow;

class WaitForCountdownMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                            public Container::WaitForCountdownContainerUser,
                                            public Container::ICountdownActor,
                                            public FlowMachine::IOnInteractionEnter,
                                            public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitForCountdownMainActorController)

    static constexpr const char* kWalkSkin = "Adam_Young_Winter";
    static constexpr const char* kWalkConfig = "Default";
    static constexpr const char* kLookSkin = "Adam_Young_Winter_Back";
    static constexpr const char* kLookConfig = "Back";

    // Scene data.
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::Collider2D> capsuleCollider2D;
    engine::Ref<engine::Transform> sewerExitPos;
    engine::Ref<engine::Collider2D> friendAdjacencyTrigger;
    float fallDist = 12.0f;
    float fallTime = 1.0f;
    float notAdjacentOffset = 50.0f;
    // Run time.
    bool inClearViewZone = false;
    engine::Ref<Container::ViewController::AdamFriendController> adjacentJessi, adjacentPeter, adjacentDylan;


    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void EnterClearView(engine::Collider2D* other) override;
    void ExitClearView(engine::Collider2D* other) override;
    void StartFall(engine::Collider2D* other) override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnFriendAdjacent(engine::Collider2D* other);
    void OnFriendNotAdjacent(engine::Collider2D* other);

protected:
    void InitActor() override;

private:
    L029LevelFlow* Flow() const;
    void SetLookingSideFromInput(float x);
    void SyncFriends();
    void SyncFriend(Container::ViewController::AdamFriendController* friendController, float adamX, Container::EAdamFriend which);
    void OnFallTargetReached();
    void OnFallComplete();
    engine::Ref<Container::ViewController::AdamFriendController>& AdjacentSlot(Container::EAdamFriend which);

    engine::Tween sinkTween_;
    engine::Tween clipTween_;
};

}  // namespace Codes::Levels::L029
