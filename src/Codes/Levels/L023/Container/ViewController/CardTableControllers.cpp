/*
 * Runs the card game as a chain of commands. UmoCardsController sends one deal for an entry of
 * dealSequence; the friend's FriendHandController thinks, deals, throws and, once its hand is
 * back, asks the table for the next entry. After the last entry the Adam turn pans to him and
 * triggers the End state. A slap that catches a cheat breaks the chain, which goes on only when a
 * SpotCheat event with IsSpotted false brings a fair redeal. The figures, the panner and the
 * close-up camera follow the same events without steering the deals.
 */
#include "Codes/Levels/L023/Container/ViewController/CardTableControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L023::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {

// The handler receives the component by reference. The registration is cleared when that component
// is destroyed, which is what keeps the captured reference valid for each call.
template <class TArgs, class C, class F>
void Listen(C& self, F&& handler) {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        self, SimpleEvent<TArgs>::Create(&self, [&self, handler](Sender, const TArgs& e) { handler(self, e); }));
}

// The first sprite renderer of a card (its own object included).
engine::SpriteRenderer* CardRenderer(engine::GameObject& card) { return card.GetComponentInChildren<engine::SpriteRenderer>(true); }

}  // namespace

// ---------------------------------------------------------------- InHandCardController

float InHandCardController::CardAngle(int i, int n, float unit) {
    // Spreads the cards evenly around zero: four cards with a unit of 10 get -15, -5, 5 and 15,
    // and a single card gets 0.
    return unit * static_cast<float>(i) - unit * static_cast<float>(n - 1) / 2.0f;
}

void InHandCardController::Start() {
    for (int i = 0; i < initialCardsNumber; ++i) NewCard();
    LayoutCards(false);
}

engine::GameObject& InHandCardController::NewCard() {
    engine::GameObject* card = nullptr;
    // Without a prefab an empty object takes the card's place, so the count and the layout still
    // work though there is nothing to see.
    if (miniCardPrefab) {
        card = &engine::Instantiate(*miniCardPrefab, &transform(), false);
    } else {
        card = &engine::GameObject::Create("MiniCard", &transform());
    }
    cards_.emplace_back(card);
    return *card;
}

void InHandCardController::AddCards(int count, bool animate) {
    for (int i = 0; i < count; ++i) {
        auto& card = NewCard();
        if (animate) {
            // The new card starts three units below the fan's origin and rises to it, while the
            // layout after the loop turns old and new cards to their angles for the new count.
            card.transform().SetLocalPosition({0, -3, 0});
            tween::LocalMove(card.transform(), {0, 0, 0}, updateCardsAnimationDuration).SetEase(engine::Ease::OutBack);
        }
    }
    LayoutCards(animate);
}

void InHandCardController::RemoveCards(int count) {
    // Asking for more than the hand holds is logged and cut to what is there: two from a hand of
    // one removes one. Without the cut the loop below would read the front of an empty list.
    if (count > CardCount()) {
        D::Log("No Enough Cards In Hand!");
        count = CardCount();
    }
    for (int i = 0; i < count; ++i) {
        // Cards leave from the front, so the oldest go first. An entry whose object is already
        // gone is still erased, which keeps the count true to the number asked for.
        if (auto* card = cards_.front().get()) engine::Destroy(card);
        cards_.erase(cards_.begin());
    }
    LayoutCards(false);
}

void InHandCardController::LayoutCards(bool animate) {
    const int n = CardCount();
    for (int i = 0; i < n; ++i) {
        auto* card = cards_[static_cast<size_t>(i)].get();
        // A card destroyed elsewhere is skipped but still counted in n, so its place in the fan
        // stays open.
        if (!card) continue;
        const float angle = CardAngle(i, n, cardRotationUnit);
        if (animate) {
            tween::LocalRotate(card->transform(), {0, 0, angle}, updateCardsAnimationDuration).SetEase(engine::Ease::InOutCubic);
        } else {
            card->transform().SetRotation(engine::Quaternion::Euler(0, 0, angle));
        }
    }
}

// ---------------------------------------------------------------- AdamHoldingCardsController

void AdamHoldingCardsController::Start() {
    Listen<Event::NotifyAdamTurnEventArgs>(*this, [](AdamHoldingCardsController& c, const auto&) { c.OnAdamTurn(); });
}

void AdamHoldingCardsController::OnAdamTurn() {
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] {
        if (auto* p = peter.get()) p->SetActive(false);
    });
    // Both timers count from the same event, so this delay is not added to the half second above.
    RxTimerExtension::AttachRxTimer(*this, showEndingAdamDelay, [this] {
        if (auto* fan = adamInHandCard.get()) fan->AddCards(10, true);
        if (auto* a = animator.get()) a->SetTrigger("End");
    });
}

// ---------------------------------------------------------------- UmoCardsController

void UmoCardsController::Start() {
    // An empty list is only reported: GetRandomFrontCardSprite then returns null and the game goes
    // on without faces.
    if (frontCardSprites.empty())
        D::Err("UmoCardsController: frontCardSprites is empty; the face-up and cheat cards show no face");
    Listen<Event::NotifySpotCheatEventArgs>(*this, [](UmoCardsController& c, const auto& e) { c.OnSpotCheat(e); });
    ScatterTableCards();
}

std::shared_ptr<engine::Sprite> UmoCardsController::GetRandomFrontCardSprite() const {
    if (frontCardSprites.empty()) return nullptr;
    // Staying inside the list relies on the whole-number Range leaving out its upper end.
    return frontCardSprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(frontCardSprites.size())))];
}

void UmoCardsController::ScatterTableCards() {
    currentCardsNumber = 0;
    if (initialCardsNumber <= 0 || !umoCardPrefab) return;
    // The loop moves on only through IncreaseCurrentCardsNumber at its end, so that call has to
    // run for each card or the loop would not finish.
    while (currentCardsNumber < initialCardsNumber) {
        // backCardNumberList holds positions in laying order counted from 0, so an entry of 0
        // turns the first card face down.
        const bool faceDown = std::find(backCardNumberList.begin(), backCardNumberList.end(), currentCardsNumber) != backCardNumberList.end();
        auto& card = engine::Instantiate(*umoCardPrefab, &transform(), false);
        const float x = engine::Random::Range(left, right);
        const float y = engine::Random::Range(down, top);
        card.transform().SetLocalPosition({x, y, 0});
        card.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        card.transform().SetRotation(engine::Quaternion::Euler(0, 0, engine::Random::Range(0.0f, 360.0f)));
        if (auto* renderer = CardRenderer(card)) {
            renderer->SetSortingLayerName("Background");
            renderer->SetSortingOrder(sortingOrderIncreaseStep * currentCardsNumber);
            renderer->SetSprite(faceDown ? backCardSprite : GetRandomFrontCardSprite());
        }
        (faceDown ? backCards_ : frontCards_).emplace_back(&card.transform());
        (faceDown ? backLaid_ : frontLaid_).push_back({card.transform().localPosition(), card.transform().eulerAngles().z, false});
        IncreaseCurrentCardsNumber();
    }
}

void UmoCardsController::IncreaseCurrentCardsNumber() {
    // Runs before the increment, so while the table is being laid the mask ends one below the
    // newest card: with a step of 5 the third card has order 10, the mask goes to 9 and the count
    // becomes 3.
    if (auto* mask = focusMask.get()) mask->SetSortingOrder(currentCardsNumber * sortingOrderIncreaseStep - 1);
    ++currentCardsNumber;
}

void UmoCardsController::SendDeal(const DealTurn& turn) { Send<Command::DealCardCommand>(turn.friendType, turn.cardSprite); }

// Makes the cards for the whole deal sequence ahead of time and keeps them inactive, so that a
// deal normally takes a ready card instead of creating one. The counting follows the rules of
// DealCard and must change along with them.
void UmoCardsController::MakeDealCards() {
    // Set even when there is no prefab, so StartAllDeals does not try again.
    dealCardsMade_ = true;
    if (!umoCardPrefab) return;
    size_t count = 0;
    for (auto* hand : engine::FindObjectsOfType<FriendHandController>(true)) {
        // TakeDealCard gives out only copies of this table's prefab, and hands ask their own
        // table, so counting other hands would make cards that nobody takes.
        if (hand->umoCardsController.get() != this || hand->umoCardPrefab != umoCardPrefab) continue;
        const auto turns = std::count_if(dealSequence.begin(), dealSequence.end(),
                                         [hand](const DealTurn& t) { return t.friendType == hand->friendType; });
        long cheats = 0;
        // Turns are counted from 1 and looked up in cheatTurnList as DealCard looks up
        // turnNumber_. A number listed twice still counts as one cheat.
        for (long turn = 1; turn <= turns; ++turn)
            if (std::find(hand->cheatTurnList.begin(), hand->cheatTurnList.end(), turn) != hand->cheatTurnList.end()) ++cheats;
        // A fair turn uses one card. A cheating turn uses two, and a third if it is caught and
        // dealt again, hence two extra for each cheat: five turns with one cheat need seven cards.
        const auto cards = static_cast<size_t>(turns + 2 * cheats);
        count += cards;
        // The hand's container lists each card as it is dealt, and its played cards as they leave.
        if (auto* container = hand->cardInHandContainer.get()) container->ReserveChildren(container->childCount() + cards);
    }
    dealCards_.reserve(count);
    transform().ReserveChildren(transform().childCount() + count);
    for (size_t i = 0; i < count; ++i) {
        auto& card = engine::Instantiate(*umoCardPrefab, &transform(), false);
        card.SetActive(false);
        dealCards_.emplace_back(&card);
    }
}

// Gives out the prepared cards in order, each at most once, passing over any destroyed meanwhile.
// Null means a different prefab or an empty stock, and the caller then makes its own copy.
engine::GameObject* UmoCardsController::TakeDealCard(const engine::Prefab& source, engine::Transform& parent) {
    if (&source != umoCardPrefab.get()) return nullptr;
    while (nextDealCard_ < dealCards_.size()) {
        auto* card = dealCards_[nextDealCard_++].get();
        if (!card) continue;
        card->transform().SetParent(&parent, false);
        card->SetActive(true);
        return card;
    }
    return nullptr;
}

void UmoCardsController::StartAllDeals() {
    // The cards are made once only; a second start begins the sequence again with whatever is left
    // of them.
    if (!dealCardsMade_) MakeDealCards();
    dealIndex_ = 0;
    if (dealSequence.empty()) {
        D::Err("UmoCardsController: the deal sequence has no turn");
        return;
    }
    // Only the first turn is sent here; the later ones follow from DoNextDealInSequence as each
    // hand returns.
    SendDeal(dealSequence[0]);
}

// Called by a hand that is back in its waiting place. With three turns the first two calls send
// the second and third deals, and the third call moves the index to 3 and hands over to Adam.
void UmoCardsController::DoNextDealInSequence() {
    ++dealIndex_;
    if (dealIndex_ < static_cast<int>(dealSequence.size())) {
        SendDeal(dealSequence[static_cast<size_t>(dealIndex_)]);
        return;
    }
    D::Log("To End");
    Send<Command::AdamTurnCommand>();
}

void UmoCardsController::OnSpotCheat(const Event::NotifySpotCheatEventArgs& e) {
    auto* mask = focusMask.get();
    if (!mask) return;
    // A fade still under way is stopped first, or two tweens would write the mask's alpha at the
    // same time.
    maskTween_.Kill();
    // The tween's callbacks hold this Ref rather than the raw pointer, so they notice when the
    // mask has been destroyed and leave it alone.
    engine::Ref<engine::SpriteRenderer> ref(mask);
    maskTween_ = tween::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                                [ref](engine::Color c) {
                                    if (ref) ref->SetColor(c);
                                },
                                e.IsSpotted ? focusMaskAlpha : 0.0f, focusMaskFadeDuration)
                     .SetTarget(*this);
}

bool UmoCardsController::AreApart(const engine::Vector3& back, const engine::Vector3& front, float radius) {
    // A distance of exactly the radius already counts as apart.
    return engine::Vector3::Distance(back, front) >= radius;
}

bool UmoCardsController::AreStacked(const engine::Vector3& a, float angleA, const engine::Vector3& b, float angleB, float maxDistance,
                                    float maxRotation) {
    if (engine::Vector3::Distance(a, b) > maxDistance) return false;
    // Angles are taken modulo 180 because a card turned half round covers the same shape: 190 and
    // 10 both become 10 and differ by 0.
    const float ma = std::fmod(angleA, 180.0f), mb = std::fmod(angleB, 180.0f);
    return std::fabs(ma - mb) <= maxRotation;
}

// Counts the cards that have left the place or angle they were laid at. The moved mark is never
// taken back, so a card pushed away and returned still counts. Both lists are filled together by
// ScatterTableCards, and the same index must mean the same card in each.
int UmoCardsController::NoteMovedCards(const std::vector<engine::Ref<engine::Transform>>& cards, std::vector<LaidCard>& laid) {
    // Beyond what the physics' own rounding of a card at rest could shift it.
    constexpr float kMovedDistance = 0.01f;
    constexpr float kMovedDegrees = 0.5f;
    int moved = 0;
    for (size_t i = 0; i < cards.size() && i < laid.size(); ++i) {
        auto& place = laid[i];
        if (!place.moved) {
            auto* card = cards[i].get();
            if (!card) continue;
            // The difference is measured the short way round: a card laid at 350 and now at 10
            // gives 340, of which the smaller side is 20, so it has moved. One going from 359.9 to
            // 0.1 differs by only 0.2 and has not.
            const float turn = std::fmod(std::fabs(card->eulerAngles().z - place.angle), 360.0f);
            place.moved = engine::Vector3::Distance(card->localPosition(), place.position) > kMovedDistance ||
                          std::min(turn, 360.0f - turn) > kMovedDegrees;
        }
        moved += place.moved ? 1 : 0;
    }
    return moved;
}

bool UmoCardsController::AreBackCardsSeparated() {
    if (backCards_.empty() || frontCards_.empty()) return false;
    movedBack_ = NoteMovedCards(backCards_, backLaid_);
    // Every face-down card must have been moved before distances are looked at; otherwise a lucky
    // scatter would pass with no help from the player. It also spares the pair checks until then.
    if (movedBack_ < static_cast<int>(backCards_.size())) return false;
    for (const auto& back : backCards_) {
        if (!back) continue;
        for (const auto& front : frontCards_) {
            // One pair closer than cardRadius is enough to fail, so each face-down card must be
            // clear of all the face-up ones.
            if (front && !AreApart(back->localPosition(), front->localPosition(), cardRadius)) return false;
        }
    }
    isBackCardsSeparated_ = true;
    return true;
}

bool UmoCardsController::AreFrontCardsStacked() {
    if (frontCards_.size() < 2) return false;
    movedFront_ = NoteMovedCards(frontCards_, frontLaid_);
    // One card may stay where it was laid, as the base the others are brought to: of five cards,
    // four must have moved.
    if (movedFront_ < static_cast<int>(frontCards_.size()) - 1) return false;
    for (size_t i = 0; i < frontCards_.size(); ++i) {
        auto* a = frontCards_[i].get();
        if (!a) continue;
        // Each card is compared with all the others and not just a neighbour, so a long row does
        // not pass: at 0, 1 and 2 with a limit of 1, the outer two are too far apart.
        for (size_t j = 0; j < frontCards_.size(); ++j) {
            auto* b = frontCards_[j].get();
            if (i == j || !b) continue;
            if (!AreStacked(a->localPosition(), a->eulerAngles().z, b->localPosition(), b->eulerAngles().z, stackMaxDistance,
                            stackMaxRotation))
                return false;
        }
    }
    isFrontCardsStacked_ = true;
    return true;
}

void UmoCardsController::Update() {
    // The two flags end the checks once they have succeeded, so each unlock is asked for once and
    // the pair loops no longer run every frame.
    if (!isBackCardsSeparated_ && AreBackCardsSeparated()) UnlockAchievement("L023_A1");
    if (!isFrontCardsStacked_ && AreFrontCardsStacked()) UnlockAchievement("L023_A2");
}

// ---------------------------------------------------------------- FriendHandController

void FriendHandController::Start() {
    Listen<Event::NotifyDealCardEventArgs>(*this, [](FriendHandController& c, const auto& e) { c.OnDealCard(e.Friend, e.CardSprite); });
    Listen<Event::NotifySpotCheatEventArgs>(*this, [](FriendHandController& c, const auto& e) { c.OnSpotCheat(e); });
}

void FriendHandController::OnDealCard(EFriend f, const std::shared_ptr<engine::Sprite>& sprite) {
    if (f != friendType) return;
    // Kept because the card is dealt only after the thinking time, and because a redeal after a
    // caught cheat must show the same face again.
    turnCardSprite_ = sprite;
    Send<Command::ChangeFriendStateCommand>(friendType, EFriendState::Thinking, false);
    RxTimerExtension::AttachRxTimer(*this, thinkDuration, [this] { PlayTurn(); });
}

void FriendHandController::PlayTurn() {
    // DealCard has to come first: it decides isCheating_, which the state change then carries to
    // the figure so that its fan loses the right number of cards.
    DealCard(turnCardSprite_, false);
    Send<Command::ChangeFriendStateCommand>(friendType, EFriendState::Confident, isCheating_);
}

void FriendHandController::RedealFairly() {
    DealCard(turnCardSprite_, true);
    Send<Command::ChangeFriendStateCommand>(friendType, EFriendState::Confident, false);
}

// Each axis is drawn on its own, so the result lies anywhere in the box between the two corners.
// The named locals fix the order of the random draws as x, y, z.
engine::Vector3 FriendHandController::Between(const engine::Vector3& a, const engine::Vector3& b) {
    const float x = engine::Random::Range(a.x, b.x);
    const float y = engine::Random::Range(a.y, b.y);
    const float z = engine::Random::Range(a.z, b.z);
    return {x, y, z};
}

// Puts a card into the hand and reports its sprite renderer through the last parameter, which
// becomes null when no card could be made or the card has no renderer. Callers therefore have to
// check both results.
engine::GameObject* FriendHandController::NewCard(const engine::Vector3& localEuler, int order, const std::shared_ptr<engine::Sprite>& sprite,
                                                  engine::Ref<engine::SpriteRenderer>& renderer) {
    auto* container = cardInHandContainer.get();
    if (!umoCardPrefab || !container) {
        renderer = nullptr;
        return nullptr;
    }
    // One of the table's cards made for the deals, or a new copy past them.
    auto* table = umoCardsController.get();
    engine::GameObject* made = table ? table->TakeDealCard(*umoCardPrefab, *container) : nullptr;
    auto& card = made ? *made : engine::Instantiate(*umoCardPrefab, container, false);
    // The pose is set in full, so a prepared card and a fresh copy look the same in the hand.
    card.transform().SetLocalPosition({0, 0, 0});
    card.transform().SetLocalRotation(engine::Quaternion::Euler(localEuler.x, localEuler.y, localEuler.z));
    card.transform().SetLocalScale({1, 1, 1});
    auto* r = CardRenderer(card);
    renderer = r;
    if (r) {
        r->SetSortingLayerName(inHandCardSortingLayerName);
        r->SetSortingOrder(order);
        r->SetSprite(sprite);
    }
    return &card;
}

void FriendHandController::DealCard(const std::shared_ptr<engine::Sprite>& sprite, bool forceFair) {
    friendHandState_ = EFriendHandState::Deal;
    // A forced fair deal leaves turnNumber_ alone, because it repeats a turn already counted;
    // raising it would shift all later entries of cheatTurnList. In a normal deal the lookup comes
    // before the increment: at turn 2 with 2 in the list the friend cheats, and the number then
    // becomes 3.
    if (forceFair) {
        isCheating_ = false;
    } else {
        isCheating_ = std::find(cheatTurnList.begin(), cheatTurnList.end(), turnNumber_) != cheatTurnList.end();
        ++turnNumber_;
    }
    dealtCard_ = NewCard({0, 0, 0}, inHandCardSortingOrder, sprite, dealtCardRenderer_);
    // Cleared so that a fair turn keeps no hold on the cheat card of an earlier one.
    cheatCard_ = nullptr;
    cheatCardRenderer_ = nullptr;
    if (isCheating_) {
        auto* table = umoCardsController.get();
        cheatCard_ = NewCard(cheatCardInitialLocalRotation, inHandCheatCardSortingOrder, table ? table->GetRandomFrontCardSprite() : nullptr,
                             cheatCardRenderer_);
    }
    // Stored in members because Throw later works out the cards' speed and spin from them.
    dealPosition_ = Between(dealPositionRandomRangeA, dealPositionRandomRangeB);
    dealRotation_ = Between(dealRotationRandomRangeA, dealRotationRandomRangeB);
    auto& t = transform();
    // All four tweens start now and the two for the way back wait: with a deal of 0.3 and a hold
    // of 0.2 the cards are thrown at 0.3 and the hand turns back at 0.5. Move and rotation take
    // equal time, so one callback on the rotation serves both.
    const float backDelay = dealDuration + holdDuration;
    tween::LocalMove(t, dealPosition_, dealDuration).SetEase(engine::Ease::InCubic);
    tween::LocalRotate(t, dealRotation_, dealDuration).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] { ThrowCardsOnTable(); });
    tween::LocalMove(t, waitPosition, backDuration).SetEase(engine::Ease::InCubic).SetDelay(backDelay);
    tween::LocalRotate(t, waitRotation, backDuration).SetEase(engine::Ease::InCubic).SetDelay(backDelay).OnComplete(*this, [this] {
        OnHandBack();
    });
}

void FriendHandController::Throw(engine::GameObject* card, float velocityMultiply, float angularMultiply) {
    if (!card) return;
    auto* table = umoCardsController.get();
    card->transform().SetParent(table ? &table->transform() : nullptr, true);
    if (auto* body = card->GetComponent<engine::Rigidbody2D>()) {
        // The card flies on the way the hand was going, faster the longer the reach: waiting at y
        // 5, dealing at y 2 and a multiplier of 2 give a vertical speed of -6.
        body->SetVelocity({(dealPosition_.x - waitPosition.x) * velocityMultiply, (dealPosition_.y - waitPosition.y) * velocityMultiply});
        body->SetAngularVelocity(angularMultiply * (dealRotation_.z - waitRotation.z));
    }
}

void FriendHandController::ThrowCardsOnTable() {
    // From here until OnHandBack, the hold included, a slap can catch a cheat; OnHitShakeComplete
    // tests for this very state.
    friendHandState_ = EFriendHandState::Back;
    auto* table = umoCardsController.get();
    Throw(dealtCard_.get(), dealVelocityMultiply, dealAngularVelocityMultiply);
    if (isCheating_) {
        Throw(cheatCard_.get(), cheatDealVelocityMultiply, cheatDealAngularVelocityMultiply);
        // Each thrown card takes a table number of its own before its sorting order is read. The
        // cheat card goes first, so the dealt card gets the later number.
        if (table) table->IncreaseCurrentCardsNumber();
        if (auto* r = cheatCardRenderer_.get()) {
            r->SetSortingLayerName(onTableCardSortingLayerName);
            if (table) r->SetSortingOrder(table->SortingOrderCurrent());
        }
    }
    if (table) table->IncreaseCurrentCardsNumber();
    if (auto* r = dealtCardRenderer_.get()) {
        r->SetSortingLayerName(onTableCardSortingLayerName);
        if (table) r->SetSortingOrder(table->SortingOrderCurrent());
    }
}

void FriendHandController::OnHandBack() {
    friendHandState_ = EFriendHandState::Wait;
    if (auto* table = umoCardsController.get()) table->DoNextDealInSequence();
}

void FriendHandController::Hit() {
    // A further slap during the shake is ignored; it would otherwise store Hit as the state to
    // return to.
    if (friendHandState_ == EFriendHandState::Hit) return;
    // The verdict falls only after the shake, so the state at the moment of the slap is kept for
    // it.
    cachedState_ = friendHandState_;
    friendHandState_ = EFriendHandState::Hit;
    // Only the tweens running now are paused (and later resumed); the shake started below is not.
    pausedTweens_.clear();
    for (auto& t : tween::TweensOf(transform())) {
        // Tweens already paused by something else are left out, so the resume later does not set
        // them going.
        if (!t.IsActive() || t.IsPaused()) continue;
        t.Pause();
        pausedTweens_.push_back(t);
    }
    Send<Command::PauseFriendTiltAnimationCommand>(friendType, true);
    tween::ShakePosition(transform(), 0.15f, 0.5f,
                         {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full})
        .OnComplete(*this, [this] { OnHitShakeComplete(); });
}

void FriendHandController::OnHitShakeComplete() {
    EFriendState mood = EFriendState::Questioning;
    // Both conditions matter: isCheating_ keeps its value after an uncaught cheat until the next
    // deal, so a slap at a waiting hand would otherwise count as a catch.
    if (cachedState_ == EFriendHandState::Back && isCheating_) {
        D::Log("Catch the cheater!");
        auto* dealt = dealtCard_.get();
        auto* cheat = cheatCard_.get();
        Send<Command::SpotCheatCommand>(true, friendType, dealt ? &dealt->transform() : nullptr, cheat ? &cheat->transform() : nullptr);
        UnlockAchievement("L023_A0");
        // The killed tweens include the return whose end would call OnHandBack and start the next
        // deal. The new return tweens only set the state to Wait, so the sequence stands still
        // until the redeal has brought the hand back.
        for (auto& t : pausedTweens_) t.Kill();
        pausedTweens_.clear();
        tween::LocalMove(transform(), waitPosition, backDuration).SetEase(engine::Ease::InCubic);
        tween::LocalRotate(transform(), waitRotation, backDuration).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] {
            friendHandState_ = EFriendHandState::Wait;
        });
        mood = EFriendState::Busted;
    } else {
        D::Log(engine::Format("{0} questions the slap", EngineEnumName(friendType)));
        // The old state is put back before the tweens run on, so that their callbacks can change
        // it as in an undisturbed turn.
        friendHandState_ = cachedState_;
        for (auto& t : pausedTweens_) t.Play();
        pausedTweens_.clear();
    }
    // After a catch, OnSpotCheat has already sent Busted during the send above; this second one
    // only sets the same face and thought and starts their hold time afresh.
    Send<Command::ChangeFriendStateCommand>(friendType, mood, false);
    Send<Command::PauseFriendTiltAnimationCommand>(friendType, false);
}

void FriendHandController::OnSpotCheat(const Event::NotifySpotCheatEventArgs& e) {
    if (e.Friend != friendType) return;
    if (e.IsSpotted) {
        Send<Command::ChangeFriendStateCommand>(friendType, EFriendState::Busted, false);
        return;
    }
    // IsSpotted false starts the repeat of the caught turn: the friend thinks once more for the
    // usual time and then deals the stored face without cheating.
    Send<Command::ChangeFriendStateCommand>(friendType, EFriendState::Thinking, false);
    RxTimerExtension::AttachRxTimer(*this, thinkDuration, [this] { RedealFairly(); });
}

// ---------------------------------------------------------------- FriendController

void FriendController::Start() {
    Listen<Event::NotifyChangeFriendStateEventArgs>(*this, [](FriendController& c, const auto& e) {
        if (e.Friend == c.friendType) c.OnChangeFriendState(e.State, e.IsCheating);
    });
    Listen<Event::NotifyPauseFriendTiltAnimationEventArgs>(*this, [](FriendController& c, const auto& e) {
        if (e.Friend == c.friendType) c.OnPauseFriendTiltAnimation(e.IsPaused);
    });
    Listen<Event::NotifyAddCardsInHandEventArgs>(*this, [](FriendController& c, const auto& e) {
        if (e.Friend == c.friendType) c.OnAddCardsInHand();
    });
    // Its face's timer comes and goes on every state, after the listeners above.
    gameObject().ReserveDestroyListeners(2);
}

void FriendController::SetThought(int state) {
    if (auto* a = thoughtsAnimator.get()) a->SetInteger("State", state);
}

// Clears only the thought; the face stays until a state with another sprite arrives. The timer is
// kept so that the next state can cancel it.
void FriendController::HoldThenClear(float seconds) {
    stateTimer_ = RxTimerExtension::AttachRxTimer(*this, seconds, [this] { SetThought(0); });
}

void FriendController::OnChangeFriendState(EFriendState state, bool isCheating) {
    // Must come before the new state is applied: a hold left over from Confident would otherwise
    // wipe the thought of a Questioning that followed it.
    stateTimer_.DisposableTimer.Dispose();
    auto face = [this](const std::shared_ptr<engine::Sprite>& s) {
        if (auto* r = spriteRenderer.get()) r->SetSprite(s);
    };
    switch (Common::Utils::CheckedEnum(state, 5, "state")) {
        case EFriendState::Idle: SetThought(0); break;
        case EFriendState::Thinking:
            face(thinkingSprite);
            SetThought(1);
            break;
        case EFriendState::Confident:
            face(confidentSprite);
            SetThought(2);
            HoldThenClear(confidentHoldTime);
            PlayDealTilt(isCheating);
            break;
        case EFriendState::Questioning:
            face(questioningSprite);
            SetThought(3);
            HoldThenClear(questioningHoldTime);
            break;
        case EFriendState::Busted:
            face(bustedSprite);
            SetThought(4);
            HoldThenClear(bustedHoldTime);
            break;
    }
}

// Starts two sequences side by side, one tilting the body with a changed pulse, the other taking
// the played cards out of the fan. Both are kept in members so that a slap can pause them and let
// them go on.
void FriendController::PlayDealTilt(bool isCheating) {
    auto* body = spriteRenderer.get();
    // The callbacks hold the friend alone (they run only while it lives) and read its scene
    // data when they come.
    auto tilt = tween::NewSequence();
    tilt.AppendCallback(*this, [this] {
        if (auto* pulse = idleScaleControl.get()) pulse->scaleFrequency = scaleFrequencyWhenConfident;
    });
    if (body) {
        tilt.Append(tween::LocalRotate(body->transform(), dealCardRotation, dealCardRotateDuration).SetEase(engine::Ease::InOutCubic));
        tilt.AppendInterval(dealCardHoldDuration);
        tilt.Append(tween::LocalRotate(body->transform(), {0, 0, 0}, dealCardRotateDuration).SetEase(engine::Ease::InOutCubic));
    } else {
        // With no body to turn, the changed pulse still lasts as long as the tilt would: a
        // rotation of 0.2 and a hold of 0.5 give 0.9.
        tilt.AppendInterval(dealCardRotateDuration * 2 + dealCardHoldDuration);
    }
    tilt.AppendCallback(*this, [this] {
        if (auto* pulse = idleScaleControl.get()) pulse->scaleFrequency = scaleFrequencyWhenThinking;
    });
    tiltSequence_ = tilt;

    auto fan = tween::NewSequence();
    if (auto* f = inHandCardController.get()) {
        // Matches what the hand puts down: a cheating turn throws the dealt card and the cheat
        // card.
        const int count = isCheating ? 2 : 1;
        fan.Append(tween::LocalMove(f->transform(), inHandCardHidePos, dealCardRotateDuration).SetEase(engine::Ease::InOutCubic));
        // The cards are taken out between the two moves, while the fan is at its hiding place, so
        // their loss and the new layout do not show. The fan is looked up again because it may be
        // gone by then.
        fan.AppendCallback(*this, [this, count] {
            if (auto* cards = inHandCardController.get()) cards->RemoveCards(count);
        });
        fan.Append(tween::LocalMove(f->transform(), inHandCardShowPos, dealCardRotateDuration).SetEase(engine::Ease::InOutCubic));
    }
    fanSequence_ = fan;
}

void FriendController::OnPauseFriendTiltAnimation(bool paused) {
    if (paused) {
        // The tests cover a friend slapped before the first deal, who has no sequence yet.
        if (tiltSequence_) tiltSequence_.Pause();
        if (fanSequence_) fanSequence_.Pause();
        if (auto* body = spriteRenderer.get())
            tween::ShakePosition(body->transform(), 0.15f, 0.2f,
                                 {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full});
        return;
    }
    if (tiltSequence_) tiltSequence_.Play();
    if (fanSequence_) fanSequence_.Play();
}

void FriendController::OnAddCardsInHand() {
    if (auto* f = inHandCardController.get()) f->AddCards(1, true);
}

// ---------------------------------------------------------------- FriendsPannerController

void FriendsPannerController::Start() {
    Listen<Event::NotifyDealCardEventArgs>(*this, [](FriendsPannerController& c, const auto& e) { c.OnDealCard(e.Friend); });
    Listen<Event::NotifyAdamTurnEventArgs>(*this, [](FriendsPannerController& c, const auto&) { c.OnAdamTurn(); });
}

void FriendsPannerController::OnDealCard(EFriend f) {
    const engine::Vector3* to = nullptr;
    switch (f) {
        case EFriend::Jessi: to = &jessiPannerPos; break;
        case EFriend::Dylan: to = &dylanPannerPos; break;
        case EFriend::Peter: to = &peterPannerPos; break;
    }
    // A value outside the three friends leaves the panner where it is.
    if (!to) return;
    tween::LocalMove(transform(), *to, panDuration).SetEase(engine::Ease::InOutCubic);
}

void FriendsPannerController::OnAdamTurn() {
    // The End state is triggered only when the pan has finished, so the level does not close while
    // the view is still moving. Without a game manager the command carries a null flow.
    tween::LocalMove(transform(), adamPannerPos, panDuration).SetEase(engine::Ease::InOutCubic).OnComplete(*this, [this] {
        auto* manager = Modules::GameManager::InstanceOrNull();
        Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End,
                                                              manager ? manager->GetCurrentFlow() : nullptr);
    });
}

// ---------------------------------------------------------------- PlayCardsVirtualCameraController

void PlayCardsVirtualCameraController::Start() {
    Listen<Event::NotifySpotCheatEventArgs>(*this, [](PlayCardsVirtualCameraController& c, const auto& e) { c.OnSpotCheat(e); });
}

void PlayCardsVirtualCameraController::OnSpotCheat(const Event::NotifySpotCheatEventArgs& e) {
    auto* cam = cameraFocus.get();
    if (!e.IsSpotted) {
        if (cam) cam->gameObject().SetActive(false);
        return;
    }
    // Kept for Update, which goes on following the cards after this event is over.
    dealtCard_ = e.DealtCard;
    cheatCard_ = e.CheatCard;
    auto* d = dealtCard_.get();
    auto* c = cheatCard_.get();
    // The point is set before the camera is switched on, so the close-up does not begin at an old
    // place. It starts midway, x 3 for cards at 2 and 4, and Update then moves it onto the cheat
    // card.
    if (auto* point = focusPoint.get(); point && d && c) point->SetPosition((d->position() + c->position()) * 0.5f);
    if (cam) cam->gameObject().SetActive(true);
}

void PlayCardsVirtualCameraController::Update() {
    auto* cam = cameraFocus.get();
    auto* point = focusPoint.get();
    if (!cam || !point || !cam->enabled()) return;
    auto* d = dealtCard_.get();
    auto* c = cheatCard_.get();
    // A card waiting to be destroyed can still be reached through its Ref, so that is asked
    // separately. Once either card is going or gone, the point stays at its last position instead
    // of jumping.
    if (d && c && !d->gameObject().IsDestroyRequested() && !c->gameObject().IsDestroyRequested()) point->SetPosition(c->position());
}

}  // namespace Codes::Levels::L023::Container::ViewController
