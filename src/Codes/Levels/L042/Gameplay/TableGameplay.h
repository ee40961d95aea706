#pragma once
// What lies on the table of the reply level: the phones' touchable parts, the book with its
// leaves, tabs, pens, lines and special spots, the pattern lock of Johnny's phone and the
// quick-draw duel on the book's page 5.
//
// The pattern lock: pressing starts a pattern, the fingertip's trigger links the buttons it
// enters (the one passed over between two first), releasing compares it with the correct
// pattern. A wrong one flashes, shakes and clears 3 s later; the 5th wrong attempt locks the
// phone for 60 s, the 10th for 3659 s. The correct one unlocks "L042_A3" and Johnny takes his
// phone back.
//
// The duel: opening page 5 starts a round; Adam's phone rings after a random time ("Ready!")
// and a touch of it within the round's reaction time wins ("You Win"); before the ring loses
// "too soon", no touch in time loses "too late". Winning the last round unlocks "L042_A2"; the
// last round's first try has Johnny's phone ring first ("Fool!"). Once every round is won, page
// 5 starts no round: the wind turns the book back to page 4.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L042/Container/WaitForMessageContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L042::Container::ViewController {
class WaitForMessageRightHandSubController;
}

namespace Codes::Levels::L042::Gameplay {

using Container::EPatternLockState;
using Container::EPhoneType;
using Container::EPlayerRightHandHoldingState;
using Container::WaitForMessageInteractable;
using Container::WaitForMessageViewController;
using Modules::InteractableSystem::Actors::InteractableActor;
using TesskUtil::Core::FluentExt::RxTimerInfo;

// The right hand behind a touching actor, or null.
Container::ViewController::WaitForMessageRightHandSubController* RightHandOf(InteractableActor* actor);

// ---------------------------------------------------------------- phones

class InteractablePhoneOnTable : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractablePhoneOnTable)
    EPhoneType phoneType = EPhoneType::Adam;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnPhoneRing(const Container::Event::NotifyPhoneRingEventArgs& args);
    void OnTakePhoneBack();
};

class InteractablePhoneHomeButton : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractablePhoneHomeButton)
    EPhoneType phoneType = EPhoneType::Adam;
    engine::Vector3 restScale{1, 1, 1};
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

// ---------------------------------------------------------------- pattern lock

class InteractablePatternLockButton : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractablePatternLockButton)
    engine::Ref<engine::SpriteRenderer> ring;
    int index = 0;
    float ringScale = 4.4f;
    engine::Color ringColor = engine::Color::white();
    engine::Color ringCorrectColor = engine::Color(0.2f, 0.8f, 0.3f, 1);
    engine::Color ringWrongColor = engine::Color(0.9f, 0.2f, 0.2f, 1);

    void ShowRing();
    void HideRing();
    void ShowCorrectResultEffect();
    void ShowWrongResultEffect();
    // Touching a button does nothing: buttons are linked by the fingertip's trigger only.
    void InteractWith(const engine::RaycastHit2D&, InteractableActor*) override {}
};

class PatternLockController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(PatternLockController)
    // Scene data.
    engine::Ref<engine::Transform> lockGroup;
    engine::Ref<engine::WorldText> lockTimeTextMesh;
    engine::Ref<engine::Collider2D> patternLockTrigger;
    std::shared_ptr<engine::Prefab> patternLineTemplate;
    std::vector<engine::Ref<engine::LineRenderer>> lines;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<InteractablePatternLockButton>> patternLockButtons;
    std::vector<int> correctPatternIndexList;
    int failCountForLockOneMinute = 5;
    int failCountForLockOneHour = 10;
    float autoHidePatternTime = 3.0f;
    // Run time.
    std::vector<int> linkedIndexList;
    int failCount = 0;
    bool isAcceptingLinks = true;
    float lockTimer = 0.0f;
    float lockDuration = 0.0f;
    RxTimerInfo autoHideTimer;
    bool hasAutoHideTimer = false;

    void Start() override;
    void Update() override;

    // The button a straight stroke from a to b passes through, or -1.
    static int IsPassingIndex(int a, int b);
    // The countdown's text for `remaining` seconds of lock-out.
    static std::string LockTimeText(float remaining);
    // A button's index entered by the fingertip.
    void LinkIndex(int index);
    // The lock-out countdown's step.
    void UpdateLock(float deltaTime);
    // A pattern's start: the dot the fingertip rests on is linked at once.
    void LinkButtonsUnderTip();

private:
    void OnStateChanged(EPatternLockState state);
    void OnFinished();
    void OnWrong();
    void ClearPattern();
    void CancelAutoHide();
    void RedrawSegments();
    void SetSegment(int i, const engine::Vector3& a, const engine::Vector3& b);
    engine::Vector3 ButtonPoint(int index) const;
    EPatternLockState State() const;
    bool started_ = false;
};

// ---------------------------------------------------------------- book

class BookPageController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(BookPageController)
    engine::Ref<engine::Transform> frontPage;
    engine::Ref<engine::Transform> backPage;
    bool isFrontShown = true;

    void FlipToBack(float duration, float delay);
    void FlipToFront(float duration, float delay);
    void UpdateVisibleSide();

private:
    void Turn(const engine::Vector3& to, float duration, float delay);
};

class BookController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(BookController)
    std::vector<engine::Ref<BookPageController>> pageList;
    float flipDuration = 0.5f;
    float flipDelayIncreaseStep = 0.1f;
    int shownPageIndex = 0;

    void Start() override;
    void FlipTo(int target);

private:
    void OnPageChanged(int page);
};

class InteractablePageNoteArea : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractablePageNoteArea)
    int pageIndex = 0;
    engine::Vector3 hoverMoveDelta{1, 0, 0};
    engine::Vector3 restLocalPosition;
    engine::Ref<engine::SpriteRenderer> noteRenderer;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class InteractableItemOnTable : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractableItemOnTable)
    EPlayerRightHandHoldingState type = EPlayerRightHandHoldingState::RedHighlighter;
    engine::Ref<engine::Collider2D> itemCollider;
    engine::Ref<engine::SpriteRenderer> itemRenderer;
    bool isPickedUp = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnHoldingStateChanged(EPlayerRightHandHoldingState value);
};

class InteractableHighlighterArea : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractableHighlighterArea)
    engine::Ref<engine::LineRenderer> highlighterLineRenderer;
    engine::Ref<engine::LineRenderer> witeOutLineRenderer;
    int pageIndex = 0;
    engine::Color yellow = engine::Color(1, 0.95f, 0.3f, 0.8f);
    engine::Color green = engine::Color(0.4f, 0.95f, 0.4f, 0.8f);
    engine::Color blue = engine::Color(0.4f, 0.7f, 1, 0.8f);
    engine::Color red = engine::Color(1, 0.4f, 0.45f, 0.8f);
    bool isHighlighted = false;
    bool isWhitedOut = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    engine::Color GetHeldHighlighterColor();

private:
    void DrawHighlight();
    void DrawWhiteOut();
    engine::Ref<Container::ViewController::WaitForMessageRightHandSubController> hand_;
};

class InteractableSpecialSpotOnBook : public WaitForMessageInteractable {
public:
    ENGINE_TYPE_NAME(InteractableSpecialSpotOnBook)
    engine::Ref<engine::SpriteRenderer> finalPicture;
    engine::Ref<engine::LineRenderer> highlighterLineRenderer;
    EPlayerRightHandHoldingState requiredItem = EPlayerRightHandHoldingState::RedHighlighter;
    bool isPainted = false;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;

private:
    void PaintAlongLine();
    void OnPaintingShown();
    engine::Ref<Container::ViewController::WaitForMessageRightHandSubController> hand_;
};

// ---------------------------------------------------------------- duel

enum class EQuickDrawState { TooSoon = 0, JustRight = 1, TooLate = 2 };
ENGINE_ENUM_NAMES(EQuickDrawState, "TooSoon", "JustRight", "TooLate")
enum class ECowboyState { Ready = 0, Fire = 1, Sign = 2, Surrender = 3 };
ENGINE_ENUM_NAMES(ECowboyState, "Ready", "Fire", "Sign", "Surrender")

class CowboyPageController : public engine::Component {
public:
    ENGINE_TYPE_NAME(CowboyPageController)
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::SpriteRenderer>> medalList;
    void SwitchCowboyState(ECowboyState state);
    void UnlockMedal(int index);
};

class BlackBarController : public engine::Component {
public:
    ENGINE_TYPE_NAME(BlackBarController)
    engine::Ref<engine::Transform> barUp;
    engine::Ref<engine::Transform> barDown;
    float showDuration = 0.5f;
    float hideDuration = 0.5f;
    float showY = 9.36f;
    float hideY = 13.6f;
    void ShowBlackBar();
    void HideBlackBar();
};

class QuickDrawGameController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(QuickDrawGameController)
    // Scene data.
    engine::Ref<engine::GameObject> vcamInteraction;
    engine::Ref<engine::Collider2D> rightBlockCollider;
    engine::Ref<CowboyPageController> cowboyPage;
    engine::Ref<BlackBarController> blackBarController;
    engine::Ref<engine::Animator> windAnimator;
    std::vector<float> enemyReactionTimeList;
    MorvLib::Types::MinMaxFloat phoneRingsTimeRange{3, 10};
    MorvLib::Types::MinMaxFloat lastRoundJohnnyPhoneRingsTimeRange{3, 6};
    MorvLib::Types::MinMaxFloat lastRoundPhoneRingsTimeRange{8, 12};
    float showResultTime = 2.0f;
    float vcamCenterX = 0.0f;
    float vcamRightX = 13.0f;
    // Run time.
    int roundIndex = 0;
    EQuickDrawState drawState = EQuickDrawState::TooSoon;
    bool isJohnnyTrickDone = false;
    bool isJohnnyPhoneShowPending = false;
    RxTimerInfo ringTimer;
    RxTimerInfo reactionTimer;
    RxTimerInfo johnnyRingTimer;

    void Start() override;
    // Every round has been won.
    bool IsDuelWon() const { return roundIndex >= static_cast<int>(enemyReactionTimeList.size()); }

private:
    void OnPageChanged(int page);
    void StartRound();
    void RingAdamPhone();
    void RingJohnnyPhone();
    void OnReactionTimeOver();
    void OnFire();
    void ShowRoundResult();
    void CancelRoundTimers();
    void AfterTooSoonResult();
    void AfterWinResult();
    void AfterTooLateResult();
    void EndDuel();
    void OnTakePhoneBack();
    bool started_ = false;
};

}  // namespace Codes::Levels::L042::Gameplay
