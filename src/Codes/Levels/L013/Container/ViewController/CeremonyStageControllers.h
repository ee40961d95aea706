#pragma once
// The podium and the winner platform of the ceremony.
//
// PodiumController: each award opening (NotifyDropTrophyArgs) sets, dropTrophyAnimatorDelay
// later, the drop trigger of the trophy currentTrophy names then ("DropBronze", "DropSilver",
// "DropGold"); the animator's pull-out state carries a PodiumAnimatorStateBehavior whose exit
// spawns (SpawnTrophyCommand): the current trophy is shown and currentTrophy advances, Gold
// staying Gold. The spawn, not the drop, advances it.
//
// WinnerPlatformController: each award opening announces the next (walk, jump, offset) set to
// the nominees while sets last (the smaller of the walk and jump counts; a missing offset is an
// error and announces nothing); a landed winner (NotifyParentNomineeArgs) is re-parented under
// nomineeContainer keeping its world pose.
#include <vector>

#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L013::Interaction {
class TrophyInteractable;
}

namespace Codes::Levels::L013::Container::ViewController {

class PodiumController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(PodiumController)
    enum class EPodiumTrophy { Bronze = 0, Silver = 1, Gold = 2 };

    // Scene data.
    engine::Ref<engine::Animator> trophyAnimator;
    engine::Ref<Interaction::TrophyInteractable> bronzeTrophy;
    engine::Ref<Interaction::TrophyInteractable> silverTrophy;
    engine::Ref<Interaction::TrophyInteractable> goldTrophy;
    float dropTrophyAnimatorDelay = 0.3f;
    // Run-time state.
    EPodiumTrophy currentTrophy = EPodiumTrophy::Bronze;

    // The animator trigger names by trophy.
    static const char* TriggerName(EPodiumTrophy trophy);

    void Start() override;
    void OnDropTrophy();
    void PlayDropTrophyAnimation();
    void OnSpawnTrophy();
};

// On the podium's pull-out states: leaving one logs "Podium pull out complete! Spawning a trophy
// now." and sends SpawnTrophyCommand (every exit).
class PodiumAnimatorStateBehavior : public engine::StateMachineBehaviour, public WaitForAwardContainerUser {
public:
    const char* TypeName() const override { return "PodiumAnimatorStateBehavior"; }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class WinnerPlatformController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(WinnerPlatformController)

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> walkTargets;
    std::vector<engine::Ref<engine::Transform>> jumpTargets;
    std::vector<float> platformOffsets;
    engine::Ref<engine::Transform> nomineeContainer;
    // Run-time state.
    int targetIndex = 0;

    void Start() override;
    void OnDropTrophy();
    void OnParentNominee(engine::Transform* nominee);
};

}  // namespace Codes::Levels::L013::Container::ViewController
