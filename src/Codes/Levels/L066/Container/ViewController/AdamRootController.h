#pragma once
// Adam in the car, and Adam as goalkeeper in hell.
//
// The root carries two figures: grown-up Adam seen from behind, whose right hand reaches for
// the panel, and Adam as goalkeeper. Exactly one of them is shown. The car's drop awaits
// MoveToGoalKeeperPosition (1.5 s to the goal); in GoalKeeper mode the direction keys dive (a
// dive holds 0.5 s, then Adam springs back to the centre; a new dive only once that spring has
// ended, 0.7 s after the dive began). Each finished challenge, saved or scored, sends the car on
// to the next hell floor (-666, -444, -333, -111, -66) with the next demon; after the fifth the
// car counts up to floor 1 with its doors shut, Adam walks back to his place in 1 s and the
// mode returns to ElevatorDefault. At the level's end he walks out in two 2 s legs.
//
// Both are skeletons: grown-up Adam plays "Walk_Back_Flipped", "Idle_Back_Flipped" and
// "Idle_Back_ElevatorHand"; the goalkeeper's poses are his skins ("Adam_Goalkeeper_Center",
// ..._Up, _Down, _Left, _Right) with the clips "Idle_Center", "Idle_Up", "Idle_Down" and
// "Idle_Side". Showing one switches the other's renderer off. The hand bone is the link
// `rightHandOverride` on Adam's hand target: in Follow it takes rightHandFollowPosition one frame
// after a walk begins, in Override (its object poses the bone) it gets its rest position back one
// frame after the walk back.
#include <array>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Modules::InputSystem {
class GameInput;
}

namespace Codes::Levels::L066 {

class ElevatorController;

class AdamRootController : public Container::InTheElevatorViewController,
                           public Modules::InputSystem::Actor::Base::IInputPressControlActor {
public:
    ENGINE_TYPE_NAME(AdamRootController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> adamAdultSpineController;
    engine::Ref<Common::Characters::Spine::SpineBaseController> goalKeeperSpineController;
    engine::Ref<engine::SkeletonBoneLink> rightHandOverride;
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Transform> fightPosition;
    engine::Ref<engine::Transform> leaveElevatorBetweenPosition;
    engine::Ref<engine::Transform> leaveElevatorPosition;
    engine::Ref<ElevatorController> elevatorController;
    engine::Vector3 rightHandFollowPosition;

    static constexpr std::array<int, 5> hellFloors{-666, -444, -333, -111, -66};

    void Start() override;

    // Walks Adam to the goal (1.5 s, linear); ends when he is there, or cancelled with him.
    engine::Task<> MoveToGoalKeeperPosition();

    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;

    // The handlers (public for tests).
    void TryDive(bool isPressed, EGoalKeepDirection direction);
    void OnGameModeChanged(EGameMode mode);
    void OnGoalKeepDirectionChanged(EGoalKeepDirection direction);
    void GoToNextHellFloor();
    // A challenge is over, saved or not: on to the next hell floor.
    void OnFinishCurrentDemonChallenge(bool isSaved);

    int CurrentHellFloor() const { return currentHellFloor; }
    bool CanDive() const { return canDive; }
    const std::string& AdultAnimation() const { return adultAnimation; }
    const std::string& GoalKeeperAnimation() const { return goalKeeperAnimation; }
    const std::string& GoalKeeperSkin() const { return goalKeeperSkin; }
    bool GoalKeeperFacesRight() const { return goalKeeperFacesRight; }
    bool IsGoalKeeperShown() const;
    engine::Transform* GoalKeeper() const;

private:
    void StartGoalKeeping();
    void ShowGoalKeeper(bool on);
    void SetGoalKeeperSkin(const std::string& skin);
    void PlayAdult(const char* clip);
    void FaceAdult(bool right);
    void SetHandMode(engine::SkeletonBoneLinkMode mode);
    void WalkBackToElevator(std::function<void()> onDone);
    void FollowHandNextFrame();
    engine::Task<> LeaveElevator();

    int currentHellFloor = -666;
    bool canDive = true;
    bool leaving = false;
    engine::Vector3 startPosition;
    engine::Vector3 goalKeeperBaseScale{1, 1, 1};
    engine::Vector3 handRestLocalPosition;
    std::string adultAnimation;
    std::string goalKeeperAnimation;
    std::string goalKeeperSkin;
    bool goalKeeperFacesRight = false;
    engine::Ref<engine::SkeletonAnimation> adamAdultRenderer;
    engine::Ref<engine::SkeletonAnimation> goalKeeperRenderer;
};

}  // namespace Codes::Levels::L066
