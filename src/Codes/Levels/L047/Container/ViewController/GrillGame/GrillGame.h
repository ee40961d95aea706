#pragma once
// The grill game of the pool party: a grid of 14 x 6 cells (2.52 units each, from the grid's
// origin), some of which burn, and a kebab that the player steps over it.
//
// GrillController: one fire layout (FireCoordSet) per kebab to finish. The kebab count lights
// layout n (the old fires shrink away); past the last one the game is complete: "L047_A2", the
// kebab in Adam's hand (ShowKebabCommand) and Adam walking again. After every finished kebab
// step each burning cell of the current layout cooks what lies on it (CookMeatCommand).
//
// GrillFire: one flame of a burning cell, one of its pictures at random, grown in and shrunk away.
//
// KebabController / MeatBlockController: the kebab and its blocks. A step left or right rolls it
// (every block's faces swap), up or down slides it; a step off the grid is a bump that changes
// nothing; at the end of a step every block on a burning cell is cooked on its back face. A
// cooked face cooked again burns the block, and a burning kebab is dropped burnTime later. A
// kebab whose blocks are done is handed in by a step right from the last column. An input in
// the last bufferWindowPercentage of a step is kept for right after it (the latest one).
//
// KebabHandController: the hand that fetches each kebab from the reserve, lets it go on its start
// cell, follows it, carries a finished one to the turn-in point (IncrementNumCompletedKebabs) and
// throws a burnt one (or the one on the grill when Adam leaves) away with a swing of the elbow;
// it fetches the next while Adam still grills, and turns with each step left or right.
//
// Everything here is bound to its component: its timers, tweens and listeners end with it.
#include <memory>
#include <vector>

#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L047::Container::ViewController::GrillGame {

class GrillFire : public engine::Component {
public:
    ENGINE_TYPE_NAME(GrillFire)
    std::vector<engine::Ref<engine::SpriteRenderer>> fires;
    float scaleTime = 0.4f;
    // The picture shown (-1: none).
    int shownIndex = -1;

    void Start() override;
    void DestroyFire();
};

class GrillController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(GrillController)
    struct GridCoords {
        int x = 0;
        int y = 0;
        bool operator==(const GridCoords&) const = default;
    };
    struct FireCoordSet {
        std::vector<GridCoords> coordSet;
    };
    static constexpr int GridWidth = 14;
    static constexpr int GridHeight = 6;
    static constexpr float CellSize = 2.52f;
    // The world position of cell (0, 0), taken when a grill starts.
    static engine::Vector3 gridOrigin;
    static engine::Vector3 GridCoordToPos(const GridCoords& cell);

    // Scene data.
    engine::Ref<engine::Transform> gridOriginTransform;
    std::shared_ptr<engine::Prefab> firePrefab;
    engine::Ref<engine::Transform> fireContainer;
    std::vector<FireCoordSet> fireCoords;
    // Run time.
    std::vector<GridCoords> activeFireCoords;

    void Start() override;
    // The handlers (public for tests).
    void OnCompletedKebabsChanged(int n);
    void OnKebabMoveFinished();

private:
    void SetUpStage(int n);
};

class MeatBlockController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(MeatBlockController)
    enum class ECookState { Uncooked = 0, Cooked = 1, Burnt = 2 };
    static int TurnLeftHash();
    static int TurnRightHash();

    // Template data.
    engine::Ref<engine::Transform> leftPivot;
    engine::Ref<engine::Transform> rightPivot;
    engine::Ref<engine::SpriteRenderer> frontRenderer;
    engine::Ref<engine::SpriteRenderer> backRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> frontSprites;
    std::vector<std::shared_ptr<engine::Sprite>> backSprites;
    engine::Ref<engine::ParticleSystem> cookParticles;
    engine::Ref<engine::ParticleSystem> burnParticles;
    engine::Ref<engine::Animator> speedLineAnimator;
    float squishTime = 0.3f;
    float squishScale = 0.5f;
    // Run time.
    ECookState frontSideState = ECookState::Uncooked;
    ECookState backSideState = ECookState::Uncooked;
    float initialScaleX = 1.0f;

    void Start() override;
    void FlipRotate(bool left);
    void BounceRotate(bool left);
    void Cook();
    bool IsCooked() const { return frontSideState == ECookState::Cooked && backSideState == ECookState::Cooked; }

private:
    void ShowFaces();
    void Squash(engine::Transform* pivot, engine::LiveHandler<void()> onSquashed);
    void Release(engine::Transform* pivot);
};

class KebabController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(KebabController)
    using GridCoords = GrillController::GridCoords;

    // Template data.
    std::vector<engine::Ref<MeatBlockController>> meatControllers;
    engine::Ref<engine::SpriteRenderer> kebabRenderer;
    engine::Ref<engine::Transform> kebabRotPivot;
    GridCoords initialRootCoord;
    std::vector<int> meatYOffsets;
    float invalidMoveDist = 0.3f;
    float moveTime = 0.5f;
    float bufferWindowPercentage = 0.3f;
    float toGridSpeed = 8.0f;
    float burnTime = 0.5f;
    // Run time.
    GridCoords targetCoord;
    GridCoords rootCoord;
    bool inGrid = false;
    bool inTween = false;
    bool canBuffer = false;
    bool bufferMove = false;
    bool burning = false;
    engine::Vector2 bufferDir;
    float bufferWindowStart = 0.0f;

    void Start() override;
    void MoveToGrid();
    void Drop() { inGrid = false; }
    engine::Transform* GetRotPivot() const { return kebabRotPivot.get(); }
    bool AllMeatCooked() const;
    bool IsValidMove(engine::Vector2 direction) const;
    // The handlers (public for tests).
    void OnMoveKebab(engine::Vector2 direction);
    void OnCookMeat(int gridX, int gridY);
    void OnBurnKebab();

private:
    void Move(engine::Vector2 direction);
    void AdvanceTargetCoord(engine::Vector2 direction);
    void PerformValidMove(engine::Vector2 direction);
    void PerformInvalidMove(engine::Vector2 direction);
    void RunBufferedMove();
    void EndMove(bool finished, engine::Vector2 direction);
};

class KebabHandController : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(KebabHandController)

    // Scene data.
    std::shared_ptr<engine::Prefab> kebabTemplate;
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> kebabContainer;
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> defaultHandGroup;
    engine::Ref<engine::Transform> grabbingHandGroup;
    engine::Ref<engine::Transform> kebabSpawnTarget;
    engine::Ref<engine::Transform> reserveTarget;
    engine::Ref<engine::Transform> turnInTarget;
    engine::Ref<engine::Transform> turnInKebabContainer;
    engine::Ref<engine::Transform> elbowPivot;
    engine::Ref<engine::Transform> throwKebabContainer;
    engine::Ref<engine::Transform> kebabThrowTarget;
    engine::Ref<engine::Transform> noTurnGroup;
    engine::Ref<engine::Transform> leftTurnGroup;
    engine::Ref<engine::Transform> rightTurnGroup;
    float tweenSpeed = 4.0f;
    float punchScale = 1.1f;
    float punchTime = 0.2f;
    float elbowRotTime = 1.5f;
    float elbowRotResetTime = 1.5f;
    float elbowThrowRot = 90.0f;
    float kebabRotTime = 1.5f;
    float kebabTweenSpeed = 8.0f;
    float kebabThrowRot = 900.0f;
    float releaseDelay = 0.3f;
    float toReserveDelay = 2.0f;
    float handTurnTime = 0.16f;
    // Run time.
    bool inTween = false;
    bool onKebab = false;
    engine::Ref<KebabController> currentKebab;
    engine::Vector3 initialHandLocalPosition;
    engine::Quaternion initialElbowRotation;
    TesskUtil::Core::FluentExt::RxTimerInfo turnResetTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo fetchTimer;

    void Start() override;
    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnDropKebab(bool turnIn);
    void OnMoveHand(engine::Vector2 direction);

private:
    void FetchKebab();
    void GrabNewKebab();
    void SpawnKebab();
    void PlaceKebabOnGrid();
    void TurnInKebab();
    void FinishTurnIn();
    void ThrowKebab();
    void StartReleasePunch();
    void ReleaseKebab();
    void OnThrowFinished();
    void CreatePunchSequence(engine::LiveHandler<void()> callback, engine::LiveHandler<void()> onComplete = {});
    void ShowNoTurn();
    void ShowGroup(engine::Ref<engine::Transform>& group, bool on);
    bool Grilling() const;
    void MoveHandTo(engine::Transform* target, engine::LiveHandler<void()> onArrive);
};

}  // namespace Codes::Levels::L047::Container::ViewController::GrillGame
