#pragma once
// The burger minigame behind the right-hand counter: the orders and their icons, the
// ingredients and their bins, the ordering student across the counter, the plate, the tong hand
// and the controller that runs the orders.
//
// BurgerOrder draws one order when it first becomes active (a lettuce wrap or a bun burger, with
// standard or random fillings; every chance is taken when a fresh draw in [0, 1] is below it).
// OrderingStudent wears the orderer's look (its first SetLook only), shows the order as icons in
// its bubble and rates the burger: Good for the exact order within maxMisalignmentForGood, Okay
// for the same parts in any order within maxMisalignmentForOkay, else Bad. BurgerPlateController
// catches falling parts on top of its stack, measures how crooked the stack is and finishes the
// burger when the order's last part lands (a wrap's first lettuce does not). The controller
// calls a student when Adam starts serving, hands Okay and Good burgers over, sends the student
// away and calls the next; the fifth Good burger unlocks "L041_A2". The hand steps over the grid
// of bins, trash and tong holder, glides to the drop point with a part and lets it fall.
//
// The gaps the burger game meets are settled so: an order with no student at the counter is
// ignored (the orderer who stood at the counter from the start gives one before any student is
// made); a finished burger with no student, or with a student who has no order yet, is ignored
// and the plate stays open; each new student replaces the one kept before (the old one is
// removed); the pending calls stop when Adam leaves the game. The tongs refuse to take the
// plate's top part while they hold one.
#include "Codes/Levels/Common/Kit/PartsAsMade.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L041::Gameplay {

using Container::EBurgerPart;
using Container::EGender;
using Container::EOrderRating;

class BurgerOrder : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerOrder)
    float lettuceWrapChance = 0.1f;
    float tomatoChance = 0.9f;
    float cheeseChance = 0.8f;
    float doubleChance = 0.6f;
    float onionChance = 0.5f;
    float pickleChance = 0.7f;
    float randomBurgerChance = 0.25f;
    MorvLib::Types::MinMaxInt randomBurgerInternalPartCountRange{3, 6};
    std::vector<EBurgerPart> randomBurgerInternalPartOptionsDefault;
    std::vector<EBurgerPart> randomBurgerInternalPartOptionsLettuceWrap;
    std::vector<EBurgerPart> parts;
    // Where the chances' draws come from: the engine's shared generator (uniform in [0, 1])
    // unless another source is given.
    std::function<float()> drawSource;

    void Start() override;
    void GenerateOrder();
    // The parts drawn anew (as at the start), in room kept for the longest order.
    void NewOrder();
    const std::vector<EBurgerPart>& GetOrder() const { return parts; }

private:
    bool Chance(float c) const;
    void AddFillings(bool wrap);
    void AddRandomFillings(bool wrap);
    void AddStandardFillings(bool wrap);
};

class BurgerOrderPart : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerOrderPart)
    engine::Ref<engine::SpriteRenderer> partRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> partSprites;
    float punchTime = 0.2f;
    float shakeInterval = 1.0f;
    float shakeTime = 0.3f;
    float shakeStrength = 1.0f;
    int shakeVibrato = 10;
    float punchInDelay = 0.0f;

    void Start() override;
    void SetSprite(EBurgerPart part);
    void SetSortingOrder(int order);
    void SetPunchInDelay(float seconds) { punchInDelay = seconds; }
    // Stops the wobbling and a pop-in still to come; with `animate` the icon shrinks away.
    void CleanUp(bool animate);
    // For its student's next order: no wobble and no pop-in to come, and not cleaned up.
    void Reuse();

private:
    void PunchIn();
    void ScheduleShake();
    void Shake();
    TesskUtil::Core::FluentExt::RxTimerInfo timer_;
    bool timerPending_ = false;
    bool cleanedUp_ = false;
};

class BurgerPart : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerPart)
    engine::Ref<engine::Transform> stackPointTransform;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::Rigidbody2D> rb2d;
    EBurgerPart partType = EBurgerPart::BottomBun;
    int startLayer = 0;

    void Start() override;
    void Fall();
    void StopFall();
    void ReGrab();
    engine::Vector3 GetStackPoint() const;
    EBurgerPart GetPartType() const { return partType; }
    void SetSortingOrder(int order);
};

class BurgerGameZone : public engine::Component {
public:
    ENGINE_TYPE_NAME(BurgerGameZone)
};
class TongZone : public BurgerGameZone {
public:
    ENGINE_TYPE_NAME(TongZone)
};
class TrashZone : public BurgerGameZone {
public:
    ENGINE_TYPE_NAME(TrashZone)
};
class IngredientBin : public BurgerGameZone {
public:
    ENGINE_TYPE_NAME(IngredientBin)
    std::shared_ptr<engine::Prefab> partTemplate;
    EBurgerPart ingredientType = EBurgerPart::BottomBun;

    BurgerPart* SpawnIngredient(engine::Transform* parent);
    EBurgerPart GetIngredientType() const { return ingredientType; }
};

class OrderingStudent : public engine::Component {
public:
    ENGINE_TYPE_NAME(OrderingStudent)
    engine::Ref<engine::Animator> studentAnimator;
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Transform> firstPartPoint;
    engine::Ref<engine::Transform> lastPartPoint;
    engine::Ref<engine::Transform> orderPartContainer;
    std::shared_ptr<engine::Prefab> burgerOrderPart;
    engine::Ref<engine::Transform> burgerContainer;
    engine::Ref<engine::Transform> goodRating, okayRating, badRating;
    engine::Ref<engine::Transform> defaultMaleLook, defaultFemaleLook, jacketLook;
    float maxMisalignmentForGood = 1.0f;
    float maxMisalignmentForOkay = 2.0f;
    float takeBurgerTime = 1.0f;
    float partPopInDelay = 0.2f;
    float showRatingDelay = 0.5f;
    float ratingPunchTime = 0.3f;
    std::vector<EBurgerPart> orderPartTypes;
    std::array<int, Container::kBurgerPartCount> countOfEachPartInOrder{};
    std::vector<engine::Ref<BurgerOrderPart>> orderPartControllers;
    bool lookSet = false;
    bool hasOrder = false;
    engine::Vector3 burgerContainerStartPosition;

    void Start() override;
    void SetLook(int skinNum, EGender gender);
    void SetOrderParts(const std::vector<EBurgerPart>& parts);
    void ShowOrderBubble();
    EOrderRating ScoreBurger(const std::vector<EBurgerPart>& parts, float misalignment);
    void TakeBurger();
    void Leave();
    void ForceDestroy();
    engine::Transform* GetBurgerContainer() const { return burgerContainer.get(); }

    // A copy kept by the game's pool: what it is like as made (every part's pose and whether it
    // is shown) is kept, and its order icons are kept for its next order.
    void KeepAsMade();
    // Sent away without its burger: its icons stop, the burger it holds goes, and it is hidden.
    void PutAway();
    // Back as made (parts, animator, fields, no icon shown); it starts again as a new copy does.
    void BackAsMade();
    int KeptIcons() const { return static_cast<int>(icons_.size()); }

    // The rating of a burger against an order (the bounds included).
    static EOrderRating Rate(const std::vector<EBurgerPart>& order, const std::vector<EBurgerPart>& burger, float misalignment,
                             float maxForGood, float maxForOkay);

private:
    void ShowRating(engine::Transform* mark);
    Common::Kit::PartsAsMade madeParts_;
    struct KeptIcon {
        engine::Ref<BurgerOrderPart> icon;
        engine::Quaternion localRotation;
        engine::Vector3 localScale;
    };
    std::vector<KeptIcon> icons_;
    TesskUtil::Core::FluentExt::RxTimerInfo ratingTimer_;
};

class BurgerPlateController : public Container::WaitInCafeteriaViewController {
public:
    ENGINE_TYPE_NAME(BurgerPlateController)
    engine::Ref<engine::Transform> burgerPartContainer;
    engine::Ref<engine::BoxCollider2D> placeTrigger;
    std::vector<engine::Ref<BurgerPart>> burgerParts;
    EBurgerPart endingPart = EBurgerPart::BottomBun;
    bool ignoreEndingPart = false;

    void Start() override;
    void SetEndingPart(EBurgerPart part);
    float GetMisalignmentValue() const;
    void TransferBurger(engine::Transform* receivingContainer);
    BurgerPart* PopTopBurgerPart();
    // The handlers (public for tests).
    void OnPartLanded(BurgerPart& part);
    void OnAdamStateChanged(Container::EAdamState state);
    void OnServeFood();
    bool IsOpen() const;

private:
    void CompleteBurger();
    void UpdatePlaceTrigger();
};

class BurgerGameController : public Container::WaitInCafeteriaViewController {
public:
    ENGINE_TYPE_NAME(BurgerGameController)
    std::shared_ptr<engine::Prefab> orderingStudentTemplate;
    engine::Ref<engine::Transform> orderingStudentContainer;
    engine::Ref<BurgerPlateController> plateController;
    float studentLeaveWithBurgerDelay = 1.0f;
    float studentLeaveBehindBurgerDelay = 0.2f;
    float callNextStudentDelay = 1.0f;
    int correctBurgersForAchievement = 5;
    engine::Ref<OrderingStudent> orderingStudent;
    int orderingStudentSkinNum = 0;
    EGender orderingStudentGender = EGender::F;
    int correctBurgers = 0;

    void Start() override;
    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnCallStudent(Container::EQueueSide side);
    void OnSyncOrdererLook(int skinNum, EGender gender);
    void OnGiveBurgerOrder(const std::vector<EBurgerPart>& parts);
    void OnCompleteBurgerOrder(const std::vector<EBurgerPart>& parts);
    void OnSkipBurgerOrder();

    // Students sent away without their burger, waiting hidden to be called again (for tests).
    int WaitingStudents() const { return static_cast<int>(waitingStudents_.size()); }

private:
    void DismissStudent();
    void CancelPending();
    // A copy of the template as made: a waiting one put back, or a new one.
    OrderingStudent* TakeStudent();
    void PutAwayStudent(OrderingStudent& student);
    struct WaitingStudent {
        engine::Ref<OrderingStudent> student;
        int frame = 0;  // the frame it was put away in
    };
    std::vector<WaitingStudent> waitingStudents_;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer_;
    bool pendingTimerSet_ = false;
    // The pending dismissal and call: left behind when Adam leaves the game.
    std::vector<engine::Disposable> pending_;
};

class BurgerGameHandController : public Container::WaitInCafeteriaViewController {
public:
    ENGINE_TYPE_NAME(BurgerGameHandController)
    enum class EHoveredZone { Plate = 0, IngredientBin = 1, Trash = 2, TongHolder = 3, None = 4 };

    engine::Ref<engine::CircleCollider2D> handTrigger;
    engine::Ref<engine::Transform> ingredientContainer;
    engine::Ref<Common::Characters::Mover::GridMoverController> gridMover;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::Transform> fallingIngredientContainer;
    engine::Ref<engine::Transform> tongsGrabbing;
    engine::Ref<engine::Transform> tongsNotGrabbing;
    engine::Ref<engine::Collider2D> stackChecker;
    float tweenToDropPointTime = 0.7f;
    float tongPunchScale = 1.1f;
    float tongPunchTime = 0.4f;
    MorvLib::Types::MinMaxFloat dropRange{-3.0f, 3.0f};
    MorvLib::Types::MinMaxFloat dropVarianceRange{0.0f, 0.0f};
    MorvLib::Types::MinMaxFloat maxDropPosRange{-100.0f, 100.0f};
    engine::Ref<BurgerPart> heldBurgerPart;
    engine::Ref<IngredientBin> hoveredIngredientBin;
    engine::Ref<BurgerPlateController> hoveredBurgerPlate;
    engine::Vector3 dropPoint;
    EHoveredZone hoveredZone = EHoveredZone::Plate;
    bool placingIngredient = false;
    bool inTween = false;
    engine::Vector3 returnPoint;
    int blockingOverlaps = 0;

    // The action an interaction runs now (Ignored: none, no punch).
    enum class EAction { Ignored, DropHeldPart, TakeFromPlate, ReturnToBin, TakeFromBin, TrashHeldPart, LeaveBurgerGame };
    EAction ChooseAction() const;

    void Start() override;
    // The handlers (public for tests).
    void OnBurgerGameMove(engine::Vector2 moveInput);
    void OnBurgerGameInteract();
    void OnUpdateDropPoint(float dropPointX, bool isPlateEmpty);
    void OnHandZoneEnter(engine::Collider2D* other);
    void OnHandZoneExit(engine::Collider2D* other);
    void CheckDropRange();

private:
    void PunchTongs(EAction action);
    void RunAction(EAction action);
    void MoveToDropPoint();
    void ReturnFromDropPoint();
};

}  // namespace Codes::Levels::L041::Gameplay
