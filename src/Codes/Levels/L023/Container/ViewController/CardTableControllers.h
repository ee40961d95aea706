#pragma once
// The card table of L023 and everyone at it but Adam's left hand.
//
// InHandCardController: one fan of small cards. Card i of n lies at cardRotationUnit * i -
// cardRotationUnit * (n - 1) / 2 degrees (symmetric about 0). Laid out at once the cards take the
// angle as their world rotation; animated, their local rotation turns to it (in-out cubic,
// updateCardsAnimationDuration). AddCards appends copies of the template (animated ones rise from
// 3 units below, out-back); RemoveCards drops the oldest ("No Enough Cards In Hand!" and all of
// them when asked for more than the fan holds).
//
// AdamHoldingCardsController: Adam's turn. 0.5 s after it begins `peter` hides; after
// showEndingAdamDelay Adam's fan grows by ten (animated) and his animator gets the trigger "End".
//
// UmoCardsController: the table. At its start it scatters initialCardsNumber cards at random over
// [left, right] x [down, top] (local scale 0.8, a random world z rotation), layer "Background",
// order sortingOrderIncreaseStep * n for the n-th card; those whose number is in
// backCardNumberList lie face down. Every card put on the table (scattered or dealt) goes
// through IncreaseCurrentCardsNumber, which first puts the darkening mask one order below the
// cards counted so far and then counts the card: after a cheating deal (the cheat card counted
// first) exactly the two new cards lie above the mask. It runs the deal sequence (StartAllDeals,
// then DoNextDealInSequence from each dealing hand that is back; after the last turn "To End" and
// AdamTurnCommand), fades the mask to focusMaskAlpha while a cheat is spotted, and watches the
// two achievements of the scattered cards each frame until each is given once: "L023_A1" when
// every face-down card lies at least cardRadius (local, 3D) from every face-up card, "L023_A2"
// when every two face-up cards lie within stackMaxDistance and their world z angles, each taken
// modulo 180, differ by at most stackMaxRotation (no wrap-around: 179 and 1 differ by 178). Each
// check needs a pair to look at: with no face-down card, or fewer than two face-up cards, it
// gives nothing (an empty list would otherwise give the achievement in the first frame without
// play). Dealt cards count for neither.
// Both achievements are the player's doing, never the scatter's: a loose card counts as moved by
// the player once it has left the place the scatter laid it (only Adam's hand moves the loose
// cards: they pass through one another and through the dealt ones). "L023_A1" asks for every
// face-down card to have been moved, "L023_A2" for all the face-up cards but one (the pile's
// base) to have been; so a scatter that happens to lie separated or stacked gives nothing until
// the player has made it so.
//
// The cards the hands deal are made up front, when the deals start: as many as the deal sequence
// can deal (each hand's turns, and for each of its cheat turns a cheat card and a fair re-deal's
// card), hidden under the table in the order they are made; a deal takes the next one, as the
// hand's new copy of the card template would be (under the hand, shown), so the dealt cards keep
// the order of their making among the table's bodies. A deal past them makes a new copy.
//
// A table without face sprites cannot show a face-up card: its start reports the scene's error
// and the scattered and cheat cards show no face (nothing throws).
//
// FriendHandController: a friend's dealing hand. On a deal for its friend the friend thinks for
// thinkDuration, then the hand deals: the turn's card (and, on the friend's own turns listed in
// cheatTurnList, counted from 1 and not counting re-deals, a cheat card under it) goes into the
// hand, the hand reaches to a pose drawn between its two corners (dealDuration, in-cubic), throws
// the cards onto the table (they carry the hand's offset as velocity), holds for holdDuration and
// goes back (backDuration, in-cubic); once back the table moves on. Hit (Adam's slap) pauses every
// tween of the hand and the friend's tilt, shakes the hand for 0.15 s and then either spots the
// cheat (when the hand was on its way back from a cheating deal: "Catch the cheater!",
// SpotCheatCommand, "L023_A0", the hand goes home without moving the table on) or resumes
// (the friend "Questioning"). A slap while already hit is ignored. When the punishment is over
// (SpotCheatCommand not spotted) the friend thinks again and deals the same card fairly.
//
// FriendController: a friend's figure: the face shows the mood, the thought bubble's animator
// gets "State" = the mood's number (back to 0 after the hold time of Confident, Questioning and
// Busted); a confident deal leans the body and dips the fan (one card taken, two when cheating);
// a slap pauses both and shakes the body; each card thrown back adds one to the fan.
//
// FriendsPannerController: pans (its own local position, 0.5 s, in-out cubic) to the friend
// named by each deal and, on Adam's turn, to Adam; arriving there it moves the current flow to
// "End". PlayCardsVirtualCameraController: while a cheat is spotted the close-up shows, aimed at
// the middle of the two cards and then, each frame while both exist and the camera component is
// enabled, at the cheat card.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L023::Container::ViewController {

class InHandCardController : public engine::Component {
public:
    ENGINE_TYPE_NAME(InHandCardController)

    // Scene data.
    std::shared_ptr<engine::Prefab> miniCardPrefab;
    int initialCardsNumber = 5;
    float cardRotationUnit = 1.0f;
    float updateCardsAnimationDuration = 0.5f;

    // The angle of card i of n.
    static float CardAngle(int i, int n, float unit);

    void AddCards(int count, bool animate);
    void RemoveCards(int count);
    void LayoutCards(bool animate);
    int CardCount() const { return static_cast<int>(cards_.size()); }
    engine::GameObject* CardAt(int i) const { return cards_.at(static_cast<size_t>(i)).get(); }

    void Start() override;

private:
    engine::GameObject& NewCard();
    std::vector<engine::Ref<engine::GameObject>> cards_;
};

class AdamHoldingCardsController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(AdamHoldingCardsController)

    // Scene data.
    engine::Ref<engine::GameObject> peter;
    engine::Ref<engine::Animator> animator;
    engine::Ref<InHandCardController> adamInHandCard;
    float showEndingAdamDelay = 2.0f;

    void Start() override;
    void OnAdamTurn();
};

class UmoCardsController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(UmoCardsController)

    struct DealTurn {
        EFriend friendType = EFriend::Jessi;
        std::shared_ptr<engine::Sprite> cardSprite;
    };

    // Scene data.
    std::vector<DealTurn> dealSequence;
    std::shared_ptr<engine::Prefab> umoCardPrefab;
    std::vector<std::shared_ptr<engine::Sprite>> frontCardSprites;
    std::shared_ptr<engine::Sprite> backCardSprite;
    engine::Ref<engine::SpriteRenderer> focusMask;
    int sortingOrderIncreaseStep = 10;
    int currentCardsNumber = 0;
    int initialCardsNumber = 40;
    std::vector<int> backCardNumberList;
    float left = -10.0f;
    float right = 10.0f;
    float top = 6.0f;
    float down = -6.0f;
    float focusMaskFadeDuration = 0.1f;
    float focusMaskAlpha = 0.5f;
    float stackMaxDistance = 0.5f;
    float stackMaxRotation = 30.0f;
    float cardRadius = 1.0f;

    void StartAllDeals();
    void DoNextDealInSequence();
    // The next card made for the deals, under `parent` and shown; null when none is left or the
    // template is not the table's.
    engine::GameObject* TakeDealCard(const engine::Prefab& source, engine::Transform& parent);
    int DealCardsLeft() const { return static_cast<int>(dealCards_.size() - nextDealCard_); }
    void IncreaseCurrentCardsNumber();
    int SortingOrderCurrent() const { return sortingOrderIncreaseStep * currentCardsNumber; }
    // A random face (null, with the scene's error reported at the start, when there is none).
    std::shared_ptr<engine::Sprite> GetRandomFrontCardSprite() const;
    void ScatterTableCards();

    // The checks of the two achievements (public for tests; each sets its flag when it holds).
    bool AreBackCardsSeparated();
    bool AreFrontCardsStacked();
    // The pair rules of the two checks.
    static bool AreApart(const engine::Vector3& back, const engine::Vector3& front, float radius);
    static bool AreStacked(const engine::Vector3& a, float angleA, const engine::Vector3& b, float angleB, float maxDistance,
                           float maxRotation);

    const std::vector<engine::Ref<engine::Transform>>& FrontCards() const { return frontCards_; }
    const std::vector<engine::Ref<engine::Transform>>& BackCards() const { return backCards_; }
    int DealIndex() const { return dealIndex_; }
    // The loose cards the player has moved so far (face down, face up).
    int MovedBackCards() const { return movedBack_; }
    int MovedFrontCards() const { return movedFront_; }
    bool IsBackCardsSeparated() const { return isBackCardsSeparated_; }
    bool IsFrontCardsStacked() const { return isFrontCardsStacked_; }

    void Start() override;
    void Update() override;

private:
    void SendDeal(const DealTurn& turn);
    void OnSpotCheat(const Event::NotifySpotCheatEventArgs& e);
    // Where the scatter laid a loose card, and whether the player has moved it since.
    struct LaidCard {
        engine::Vector3 position;
        float angle = 0;
        bool moved = false;
    };
    // Marks the loose cards that have left their scatter places; returns how many are marked.
    static int NoteMovedCards(const std::vector<engine::Ref<engine::Transform>>& cards, std::vector<LaidCard>& laid);

    std::vector<engine::Ref<engine::Transform>> frontCards_;
    std::vector<engine::Ref<engine::Transform>> backCards_;
    std::vector<LaidCard> frontLaid_;
    std::vector<LaidCard> backLaid_;
    int movedFront_ = 0;
    int movedBack_ = 0;
    bool isBackCardsSeparated_ = false;
    bool isFrontCardsStacked_ = false;
    int dealIndex_ = 0;
    engine::Tween maskTween_;
    void MakeDealCards();
    std::vector<engine::Ref<engine::GameObject>> dealCards_;
    size_t nextDealCard_ = 0;
    bool dealCardsMade_ = false;
};

class FriendHandController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(FriendHandController)

    // Scene data.
    engine::Ref<engine::Transform> cardInHandContainer;
    std::shared_ptr<engine::Prefab> umoCardPrefab;
    engine::Ref<UmoCardsController> umoCardsController;
    EFriend friendType = EFriend::Jessi;
    std::vector<int> cheatTurnList;
    engine::Vector3 waitPosition;
    engine::Vector3 waitRotation;
    engine::Vector3 dealPositionRandomRangeA;
    engine::Vector3 dealPositionRandomRangeB;
    engine::Vector3 dealRotationRandomRangeA;
    engine::Vector3 dealRotationRandomRangeB;
    float dealDuration = 1.0f;
    float holdDuration = 0.3f;
    float backDuration = 1.0f;
    float dealVelocityMultiply = 1.1f;
    float dealAngularVelocityMultiply = 1.2f;
    float cheatDealVelocityMultiply = 0.9f;
    float cheatDealAngularVelocityMultiply = 0.7f;
    engine::Vector3 cheatCardInitialLocalRotation{0, 0, 3};
    float thinkDuration = 3.0f;
    std::string inHandCardSortingLayerName = "Middle";
    int inHandCardSortingOrder = 0;
    int inHandCheatCardSortingOrder = -1;
    std::string onTableCardSortingLayerName = "Background";

    // Adam's slap.
    void Hit();

    EFriendHandState State() const { return friendHandState_; }
    int TurnNumber() const { return turnNumber_; }
    bool IsCheating() const { return isCheating_; }
    engine::GameObject* DealtCard() const { return dealtCard_.get(); }
    engine::GameObject* CheatCard() const { return cheatCard_.get(); }
    const engine::Vector3& DealPosition() const { return dealPosition_; }

    // The steps (public for tests).
    void OnDealCard(EFriend f, const std::shared_ptr<engine::Sprite>& sprite);
    void PlayTurn();
    void RedealFairly();
    void DealCard(const std::shared_ptr<engine::Sprite>& sprite, bool forceFair);
    void ThrowCardsOnTable();
    void OnHandBack();

    void Start() override;

private:
    void OnSpotCheat(const Event::NotifySpotCheatEventArgs& e);
    void OnHitShakeComplete();
    engine::GameObject* NewCard(const engine::Vector3& localEuler, int order, const std::shared_ptr<engine::Sprite>& sprite,
                                engine::Ref<engine::SpriteRenderer>& renderer);
    void Throw(engine::GameObject* card, float velocityMultiply, float angularMultiply);
    static engine::Vector3 Between(const engine::Vector3& a, const engine::Vector3& b);

    EFriendHandState friendHandState_ = EFriendHandState::Wait;
    EFriendHandState cachedState_ = EFriendHandState::Wait;
    int turnNumber_ = 1;
    bool isCheating_ = false;
    engine::Vector3 dealPosition_;
    engine::Vector3 dealRotation_;
    engine::Ref<engine::GameObject> dealtCard_;
    engine::Ref<engine::GameObject> cheatCard_;
    engine::Ref<engine::SpriteRenderer> dealtCardRenderer_;
    engine::Ref<engine::SpriteRenderer> cheatCardRenderer_;
    std::shared_ptr<engine::Sprite> turnCardSprite_;
    std::vector<engine::Tween> pausedTweens_;
};

class FriendController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(FriendController)

    // Scene data.
    std::shared_ptr<engine::Sprite> thinkingSprite;
    std::shared_ptr<engine::Sprite> confidentSprite;
    std::shared_ptr<engine::Sprite> questioningSprite;
    std::shared_ptr<engine::Sprite> bustedSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Common::IdleScaleControl> idleScaleControl;
    engine::Ref<InHandCardController> inHandCardController;
    engine::Ref<engine::Animator> thoughtsAnimator;
    EFriend friendType = EFriend::Jessi;
    engine::Vector3 dealCardRotation{0, 0, 5};
    float dealCardRotateDuration = 1.0f;
    float dealCardHoldDuration = 1.0f;
    float scaleFrequencyWhenThinking = 5.0f;
    float scaleFrequencyWhenConfident = 15.0f;
    float questioningHoldTime = 0.5f;
    float confidentHoldTime = 0.5f;
    float bustedHoldTime = 1.0f;
    engine::Vector3 inHandCardShowPos;
    engine::Vector3 inHandCardHidePos;

    void OnChangeFriendState(EFriendState state, bool isCheating);
    void OnPauseFriendTiltAnimation(bool paused);
    void OnAddCardsInHand();
    void PlayDealTilt(bool isCheating);
    bool HasStateTimer() const { return !stateTimer_.DisposableTimer.IsDisposed(); }
    const engine::Tween& TiltSequence() const { return tiltSequence_; }
    const engine::Tween& FanSequence() const { return fanSequence_; }

    void Start() override;

private:
    void SetThought(int state);
    void HoldThenClear(float seconds);

    TesskUtil::Core::FluentExt::RxTimerInfo stateTimer_;
    engine::Tween tiltSequence_;
    engine::Tween fanSequence_;
};

class FriendsPannerController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(FriendsPannerController)

    // Scene data.
    engine::Vector3 dylanPannerPos;
    engine::Vector3 peterPannerPos;
    engine::Vector3 jessiPannerPos;
    engine::Vector3 adamPannerPos;
    float panDuration = 0.5f;

    void OnDealCard(EFriend f);
    void OnAdamTurn();

    void Start() override;
};

class PlayCardsVirtualCameraController : public PlayCardsViewController {
public:
    ENGINE_TYPE_NAME(PlayCardsVirtualCameraController)

    // Scene data.
    engine::Ref<engine::VirtualCamera> cameraFocus;
    engine::Ref<engine::Transform> focusPoint;

    void OnSpotCheat(const Event::NotifySpotCheatEventArgs& e);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> dealtCard_;
    engine::Ref<engine::Transform> cheatCard_;
};

}  // namespace Codes::Levels::L023::Container::ViewController
