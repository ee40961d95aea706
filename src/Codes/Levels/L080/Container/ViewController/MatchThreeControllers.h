#pragma once
// The match-three advert of the meditation app: a scripted hand fails one swap after another.
//
// MatchThreeAdController: a preparation hides the game-over popup (scale 0), sets the lives to
// baseLifeCount and shows the hand at its start; the play runs the script: each move delay
// seconds after the start of the one before (the first after the play), the last without a drift
// after it, then the popup gameOverPopupDelay after the last move's start. Every failed swap costs
// a life. Adam walking drops the pending step and hides the hand. A script without moves plays
// nothing.
//
// MatchThreeHandController: one move travels to the cell (world X InOutQuad, world Y OutBack,
// moveTime; the drift or an earlier move's travel and push killed), presses and grabs it, pushes
// it tryMoveDist the move's way and back (FailSwapCommand at the far point), releases it and,
// unless told not to, drifts: steps of driftRadius in a random direction over driftTime, X and Y
// each with an ease drawn from OutQuad, InQuad and InOutQuad.
#include <vector>

#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "Codes/Levels/L080/Gameplay/MatchThree.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::L080::Container::ViewController {

class MatchThreeHandController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MatchThreeHandController)
    // Scene data.
    engine::Ref<engine::Transform> handGroup;
    engine::Ref<engine::Transform> defaultHand;
    engine::Ref<engine::Transform> grabHand;
    engine::Ref<engine::Transform> cellContainer;
    float moveTime = 1.0f;
    float punchScale = 1.1f;
    float punchTime = 0.3f;
    float tryMoveDist = 2.0f;
    float tryMoveTime = 1.0f;
    float driftTime = 0.3f;
    float driftRadius = 1.0f;
    engine::Vector3 startLocalPosition;

    void Start() override;
    void ResetHand();
    void DisableHand();
    void MoveToCellAndTryMove(Gameplay::MatchThreeCell* cell, EMoveDir moveDir, bool chainDrift);
    void GrabCell(Gameplay::MatchThreeCell* cell, EMoveDir swapDir, bool chainDrift);
    void TryMoveCell(Gameplay::MatchThreeCell* cell, EMoveDir swapDir, bool chainDrift);
    void ReleaseCell(Gameplay::MatchThreeCell* cell, bool chainDrift);
    engine::Vector3 GetTryMoveOffset(EMoveDir dir) const;
    void Drift();
    // One drift axis's ease: OutQuad, InQuad or InOutQuad, equally likely.
    static engine::Ease DrawDriftEase();
};

class MatchThreeAdController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MatchThreeAdController)
    struct SwapMove {
        engine::Ref<Gameplay::MatchThreeCell> cell;
        EMoveDir swapDir = EMoveDir::Up;
        float delay = 0.0f;
    };
    // Scene data.
    engine::Ref<MatchThreeHandController> hand;
    std::vector<SwapMove> moves;
    engine::Ref<Gameplay::MatchThreeTopBar> topBar;
    engine::Ref<engine::Transform> gameOverPopup;
    int baseLifeCount = 3;
    float gameOverPopupDelay = 1.0f;
    float gameOverPopupTweenTime = 0.5f;
    // Run time.
    int moveIndex = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo moveTimer;

    void Start() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnPreparePlayAd();
    void OnPlayAd();
    void OnFailSwap();
    void ScheduleNextMove();
    void PerformNextMove(const SwapMove& move);
    void ScheduleGameOverPopup();
    void ShowGameOverPopup();
};

}  // namespace Codes::Levels::L080::Container::ViewController
