#pragma once
// The small views of the phone game.
// - EndBattleAnimationController: the battle-end animation (animator trigger "Battle") on the
//   battle-end event.
// - CoinSpawnController: a coin flying across the world map again and again: from local (0, r1)
//   to (30, r2) (r in -3..3) over moveTimeMin..moveTimeMax s, then spawnTimeInterval s of pause.
//   A tap (the flying-coin event) ends the flight, hides it for 2 s ("Hide"), then pauses
//   before the next flight; at the battle's end it leaves 20 up and the spawner hides.
// - EyeMovementController: an eye following the hand's screen ratios inside the ellipse
//   inscribed in its ranges (a degenerate range keeps the eye at the range's start, no NaN).
// - EraseSmudgeController: the smudge on the black screen, wiped by strokes of the pressed
//   finger; an erased share of cleanProcessLimit or more fills the rest and gives "L006_A2" once.
// - ReflectionHandController: the hand's reflection in the black screen.
// Timers are game-time one-shots bound to their component.
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L006::Container::ViewController {

class MobileGameSoundController;

class EndBattleAnimationController : public engine::Component, public MobileGameContainerUser {
public:
    ENGINE_TYPE_NAME(EndBattleAnimationController)
    void Start() override;

private:
    engine::Ref<engine::Animator> animator_;
};

class CoinSpawnController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(CoinSpawnController)

    engine::Ref<engine::Transform> coin;
    engine::Ref<engine::Collider2D> collider;
    float spawnTimeInterval = 3;
    float moveTimeMin = 4;
    float moveTimeMax = 6;

    void Start() override;
    void Spawn();
    void HideCoin();
    bool BattleEnded() const { return battleEnded_; }

private:
    void OnFlightComplete();
    void OnHideComplete();
    void OnEndBattle();
    engine::Vector3 startLocalPosition_, endLocalPosition_;
    engine::Ref<engine::Animator> coinAnimator_;
    bool battleEnded_ = false;
};

class EyeMovementController : public engine::Component, public MobileGameContainerUser {
public:
    ENGINE_TYPE_NAME(EyeMovementController)

    MorvLib::Types::MinMaxFloat eyePositionRangeX;
    MorvLib::Types::MinMaxFloat eyePositionRangeY;

    void Update() override;
    // The eye's local position for the ratios h and v in the ranges.
    static engine::Vector3 EyePosition(float h, float v, const MorvLib::Types::MinMaxFloat& rx, const MorvLib::Types::MinMaxFloat& ry);
};

class EraseSmudgeController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(EraseSmudgeController)

    engine::Ref<Common::AppModule::AppPage> blackScreenPage;
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    engine::Ref<engine::Transform> interactionPoint;
    float cleanProcessLimit = 0.95f;

    void Start() override;
    void Update() override { UpdateErase(); }
    void UpdateErase();
    void OnPressReflectionFinger(bool isPressed);
    void OnHandMovingChanged(bool moving);
    bool IsCleaned() const { return isCleaned_; }
    bool IsScratchVisible() const { return isScratchVisible_.Value(); }
    bool IsEraseSoundOn() const { return isEraseSoundOn_; }
    // The erased share of the smudge (0 without a progress).
    float EraseProgress() const;

private:
    bool BlackScreenClosed() const;
    void CompleteCleaning();
    engine::ReactiveProperty<bool> isScratchVisible_{false};
    engine::Ref<MobileGameSoundController> soundController_;
    bool isFingerPressed_ = false;
    bool isEraseSoundOn_ = false;
    bool isCleaned_ = false;
};

class ReflectionHandController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(ReflectionHandController)

    engine::Ref<engine::Transform> mainHand;
    engine::Ref<engine::Transform> indexFinger;
    float reflectHandDifferenceX = 0;
    float reflectHandDifferenceY = 0;

    void Start() override;
    void Update() override { FollowMainHand(); }
    void FollowMainHand();
    void OnPressReflectionFinger(bool isPressed);

private:
    engine::Vector3 fingerRestRotation_, fingerPressedRotation_;
};

}  // namespace Codes::Levels::L006::Container::ViewController
