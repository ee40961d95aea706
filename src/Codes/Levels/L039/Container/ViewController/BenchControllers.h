#pragma once
// The bench rows of level L039 and who sits on them.
//
// BenchSlotsController: one row of numberOfSlots slots, SlotSpacing (1.5) apart from leftPoint.
// It makes one touchable slot per place (shown only where no student sits) and the row's
// students, and decides every attempt of Adam to sit on one of its slots (DecideSit): a neighbour
// beside the slot squeezes one slot away when the place beyond it is free (and the place it lands
// on), else Adam is pushed the other way or cannot sit. A neighbour outside the row counts as
// absent, and a slot outside the row cannot be sat on. Every squeeze recounts the row's talking
// pairs (FindTalkingPairs: two students of one kind with one slot between them, read left to
// right) and reports them to the model and the tracker before the seated figure hears the answer.
//
// StudentTalkingController: a student's three pictures, its talking look and its squeeze moves.
// StudentAppearanceConstructor: the picture sets the students draw from.
// StudentsTracker: the rows' draw order from Adam's height, "L039_A2" once every row has counted
// and none has a pair left, and the count of hot students ("L039_A1" when it comes to 0).
// StudentIceCreamInteractable: a hot (Yellow) student takes a Good or Melting ice cream and eats
// it; the served count drops 2 s after the hand-over.
// AdamBenchController: Adam seated on a bench, sliding, pushed along, getting up and sitting
// down; more than five pushes in a row (later more than one) get him up ("L039_A3").
//
// Every listener and timer here is bound to its component: removed when it is destroyed, never
// run after that.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L039::Container::ViewController {

class StudentsTracker;

// ---- the sit decision and the talking scan (pure; the row applies them)

struct SitDecision {
    bool leftPresent = false, rightPresent = false;
    bool leftMoves = false, rightMoves = false;
    ESitResult result = ESitResult::CanSit;
    std::string text;
};
// The decision for an attempt at slot y of a row whose places hold `types`.
SitDecision DecideSit(const std::vector<EStudentType>& types, int y);

struct TalkingScan {
    std::vector<std::pair<int, int>> pairs;  // (left slot, right slot)
    std::vector<int> notTalking;              // students set NotTalking
};
TalkingScan FindTalkingPairs(const std::vector<EStudentType>& types);

// ---- students

struct HeadSpritesPair {
    HeadSpritesPair() = default;
    HeadSpritesPair(std::shared_ptr<engine::Sprite> idle, std::shared_ptr<engine::Sprite> talk)
        : idleHead(std::move(idle)), talkHead(std::move(talk)) {}
    std::shared_ptr<engine::Sprite> idleHead;
    std::shared_ptr<engine::Sprite> talkHead;
};
struct FullBodySpritesSet {
    std::shared_ptr<engine::Sprite> head, upperBody, lowerBody;
};

class StudentAppearanceConstructor : public engine::Component {
public:
    ENGINE_TYPE_NAME(StudentAppearanceConstructor)
    std::vector<std::shared_ptr<engine::Sprite>> redUpperBodies, greenUpperBodies, blueUpperBodies, studentLowerBodies;
    FullBodySpritesSet johnnySprites, vickeySprites;
    std::shared_ptr<engine::Sprite> yellowUpperBody;
    std::vector<HeadSpritesPair> studentHeadPairs;

    std::shared_ptr<engine::Sprite> GetUpperBody(EStudentType type) const;
    std::shared_ptr<engine::Sprite> GetLowerBody(EStudentType type) const;
    HeadSpritesPair GetHeadPairs(EStudentType type) const;

private:
    // The element at a random index of `list` (none from an empty list).
    static std::shared_ptr<engine::Sprite> GetRandomSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list);
};

class StudentTalkingController : public WaitOrientationViewController {
public:
    ENGINE_TYPE_NAME(StudentTalkingController)
    // Template data.
    engine::Ref<engine::SpriteRenderer> upperBody, lowerBody, head;
    // The talking lines beside the head: their object shows only while the student talks, and
    // their clip runs at a speed drawn anew (0.5 to 1) at every change of the talking state.
    engine::Ref<engine::Animator> talkingLinesAnimator;
    engine::Ref<Common::IdleScaleControl> scaleControl;
    engine::Ref<StudentAppearanceConstructor> appearanceConstructor;
    // Run time.
    EStudentType studentType = EStudentType::Empty;
    int rowNumber = 0, slotNumber = 0;
    HeadSpritesPair headSprites;
    engine::ReactiveProperty<ETalkingState> talkingState{ETalkingState::NotTalking};

    void Initialize(EStudentType type, BenchCoordinate coordinate);
    void SetCoordinate(int row, int slot);
    EStudentType GetStudentType() const { return studentType; }
    void SetTalkingState(ETalkingState state) { talkingState.SetValue(state); }
    void DoSqueezeMove(float x);
    void DoSqueezeFail(bool toLeft);

    void Start() override;

private:
    void SetupAppearance();
    void OnTalkingStateChanged(ETalkingState state);
    void PunchUpperBody();
};

class StudentIceCreamInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                    public WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(StudentIceCreamInteractable)
    static constexpr float kServedDelay = 2.0f;
    // Template data.
    engine::Ref<engine::ParticleSystem> sweatParticle;
    engine::Ref<engine::SpriteRenderer> upperBody, head, lowerBody;
    engine::Ref<engine::Transform> iceCream;
    engine::Color overHeatColor{1.0f, 0.55f, 0.35f, 1.0f};
    engine::Vector3 iceCreamEatPosition{0.3f, 2.3f, 0};
    engine::Vector3 iceCreamEatRotation{0, 0, 30};
    // Run time.
    engine::Vector3 iceCreamRestPosition;
    engine::Ref<Common::IdleScaleControl> idleScaleControl;
    engine::ReactiveProperty<bool> isCooledDown{false};
    engine::Ref<StudentsTracker> studentsTracker;
    float eatTimer = 0.0f;

    void Awake() override;
    void SetCoolDown(bool coolDown);
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnCoolDownChanged(bool cooled);
    void EatIceCreamAsync();
};

// ---- rows

class BenchSlotInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                              public WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(BenchSlotInteractable)
    int rowNumber = 0, slotNumber = 0;
    void SetSlotCoordinate(BenchCoordinate c) {
        rowNumber = c.x;
        slotNumber = c.y;
    }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class BenchSlotsController : public WaitOrientationViewController {
public:
    ENGINE_TYPE_NAME(BenchSlotsController)
    static constexpr float kFirstCountDelay = 0.1f;
    // Scene data.
    engine::Ref<engine::Transform> leftPoint;
    engine::Ref<engine::Transform> benchSlotsHolder;
    std::shared_ptr<engine::Prefab> studentPrefab;
    std::shared_ptr<engine::Prefab> interactableSlotPrefab;
    int rowNumber = 1;
    int numberOfSlots = 7;
    std::vector<EStudentType> studentTypeList;
    // Run time.
    std::vector<engine::Ref<StudentTalkingController>> studentControllers;
    std::vector<engine::Ref<BenchSlotInteractable>> interactableSlots;
    int talkingPairsCount = 0;
    bool hasCounted = false;
    engine::Ref<StudentsTracker> studentsTracker;

    int TalkingPairsCount() const { return talkingPairsCount; }
    engine::Vector3 GetSlotPosition(int slot) const;
    void RefreshTalkingPairs();
    void OnTrySit(BenchCoordinate coordinate);

    void Awake() override;

private:
    engine::Vector3 startPosition_;
    void CreateInteractableSlots();
    void SpawnStudents();
    void SqueezeStudent(StudentTalkingController& student, int from, bool toLeft);
    void ShowSlot(int slot, bool shown);
    StudentTalkingController* StudentAt(int slot) const;
};

class StudentsTracker : public engine::Component {
public:
    ENGINE_TYPE_NAME(StudentsTracker)
    enum class EAdamRowPosition { Front = 0, BehindFirstRow = 1, BehindSecondRow = 2, BehindThirdRow = 3 };
    // Scene data.
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::SortingGroup> firstRow, secondRow, thirdRow;
    int hotStudentNumber = 0;
    // Run time.
    float firstRowY = 0, secondRowY = 0, thirdRowY = 0;
    engine::Ref<BenchSlotsController> benchRows[3];
    engine::ReactiveProperty<EAdamRowPosition> adamRowPosition{EAdamRowPosition::Front};

    static EAdamRowPosition RowPositionFor(float y, float first, float second, float third);
    void ChangeHotStudentsNumber(int delta);
    void CheckAllStudentsTalking();

    void Start() override;
    void Update() override;

private:
    void OnAdamRowPositionChanged(EAdamRowPosition position);
    // Each row (first, second, third) draws over Adam while he is not yet past it.
    void SetRowSortingOrders(EAdamRowPosition position);
};
ENGINE_ENUM_NAMES(StudentsTracker::EAdamRowPosition, "Front", "BehindFirstRow", "BehindSecondRow", "BehindThirdRow")

// ---- Adam seated

class AdamBenchController : public Common::Characters::Base::LevelMainActorController,
                            public WaitOrientationContainerUser,
                            public Modules::InputSystem::Actor::Base::IInputInteractionActor,
                            public Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                            public Modules::InputSystem::Actor::Base::IInputPressRightActor {
public:
    ENGINE_TYPE_NAME(AdamBenchController)
    // Scene data.
    engine::Ref<BenchSlotsController> firstRow, secondRow, thirdRow;
    engine::Ref<engine::Transform> visualHolder;
    engine::Ref<engine::SpriteRenderer> upperBody, head;
    engine::Ref<engine::SpriteRenderer> iceCream;
    engine::Ref<engine::ParticleSystem> sweatParticle, meltingParticle;
    std::shared_ptr<engine::Sprite> iceCreamOriginalSprite, iceCreamMeltingSprite, iceCreamMeltedSprite;
    BenchCoordinate initialCoordinate{1, 2};
    // Run time.
    BenchCoordinate currentCoordinate{1, 2};
    int pushingCounter = 0;
    int pushingLimit = 5;
    bool isSeated = true;
    bool isMoving = false;
    engine::Ref<engine::Transform> upperBodyTransform;
    float upperBodyRestY = 0.0f;
    engine::Vector3 upperBodyRestScale{1, 1, 1};
    engine::Ref<Common::IdleScaleControl> idleScaleControl;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    AdamBenchController() { isSetMainActor = false; }

    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;
    void Start() override;

    void OnSitResult(BenchCoordinate coordinate, ESitResult result);
    void PlaceAtCoordinate(BenchCoordinate coordinate);
    void SlideAlongBench(int direction);
    void StandUp();

private:
    using Step = void (AdamBenchController::*)();
    void StandUpAfterPushedTooOften();
    void SlideLeft();
    void SlideRight();
    void SchedulePending(Step step);
    void CancelPending();
    void PlayStandUpMotion(Step finalAction);
    void FinishStandUp();
    void PlaySitDownMotion(Step finalAction);
    void MarkSeated();
    void OnShadingStateChanged(EShadingState state);
    void OnIceCreamStateChanged(EIceCreamState state);
    void OnSweatingChanged(bool sweating);
};

}  // namespace Codes::Levels::L039::Container::ViewController
