// Level "L023" played headless and seeded: the course of the deals and the ending, the fans, the
// table's sorting orders and its two achievement checks, the friends' dealing hands and their
// slaps, the caught cheat's punishment, the left hand's states and lean, the panner and the
// close-up camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "Codes/Levels/L023/Container/ViewController/CardTableControllers.h"
#include "Codes/Levels/L023/L023LevelFlow.h"
#include "Codes/Levels/L023/PlayCardsLeftHandMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Graphics.h"
#include "engine/frame/FrameRender.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/L023/L023Scene.h"

namespace {

using namespace Codes::Levels::L023;
using namespace Codes::Levels::L023::Container;
using namespace Codes::Levels::L023::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr double kFrame = 1.0 / 60.0;

class L023ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::string& scene = "L023", const std::function<void()>& beforeFirstFrame = {}) {
        LoadLevel(scene, beforeFirstFrame);
        flow = &Find<L023LevelFlow>();
        hand = &Find<PlayCardsLeftHandMainActorController>();
        table = &Find<UmoCardsController>();
        panner = &Find<FriendsPannerController>();
        focus = &Find<PlayCardsVirtualCameraController>();
        adam = &Find<AdamHoldingCardsController>();
        for (auto* h : engine::FindObjectsOfType<FriendHandController>()) hands[static_cast<int>(h->friendType)] = h;
        for (auto* f : engine::FindObjectsOfType<FriendController>()) figures[static_cast<int>(f->friendType)] = f;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(hands[i] && figures[i]);
    }
    // The level in "Interaction"; interaction is the game time it began.
    void LoadPlaying(const std::string& scene = "L023", const std::function<void()>& beforeFirstFrame = {}) {
        Load(scene, beforeFirstFrame);
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        const auto entered = LinesWith("enter Interaction");
        ASSERT_FALSE(entered.empty());
        interaction = entered.front().time;
    }
    void StepTo(double sinceInteraction) { StepSeconds(sinceInteraction - (Now() - interaction)); }
    FriendHandController& Hand(EFriend f) { return *hands[static_cast<int>(f)]; }
    FriendController& Figure(EFriend f) { return *figures[static_cast<int>(f)]; }
    // When the first line holding the fragment was logged, since "Interaction" (-1: never).
    double LoggedAt(const std::string& fragment) const {
        auto lines = LinesWith(fragment);
        return lines.empty() ? -1.0 : lines.front().time - interaction;
    }
    // Puts Adam's hand on a friend's hand and steps a frame, so the two touch.
    void TouchHand(EFriend f) {
        auto p = Hand(f).transform().position();
        hand->rb2d->SetPosition({p.x, p.y});
        StepSeconds(kFrame);
        ASSERT_EQ(hand->TouchedFriendHand(), &Hand(f));
    }
    template <class C>
    static void Send(C&& command) {
        PlayCardsContainer::Container()->SendCommand(command);
    }

    L023LevelFlow* flow = nullptr;
    PlayCardsLeftHandMainActorController* hand = nullptr;
    UmoCardsController* table = nullptr;
    FriendsPannerController* panner = nullptr;
    PlayCardsVirtualCameraController* focus = nullptr;
    AdamHoldingCardsController* adam = nullptr;
    FriendHandController* hands[3] = {};
    FriendController* figures[3] = {};
    double interaction = 0;
};

// ---------------------------------------------------------------- the course of the level

// Two cards alike part by part: shown or hidden alike, on the same layer, in the same poses, with
// the same faces and sorting, their bodies and boxes as made.
void ExpectCardsAlike(engine::GameObject& a, engine::GameObject& b, const std::string& path) {
    EXPECT_EQ(a.activeSelf(), b.activeSelf()) << path;
    EXPECT_EQ(a.layer(), b.layer()) << path;
    auto& ta = a.transform();
    auto& tb = b.transform();
    EXPECT_LT((ta.localPosition() - tb.localPosition()).magnitude(), 1e-5f) << path;
    EXPECT_LT((ta.localScale() - tb.localScale()).magnitude(), 1e-5f) << path;
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(ta.localRotation(), tb.localRotation())), 1.0f - 1e-6f) << path;
    if (auto* ra = a.GetComponent<engine::SpriteRenderer>()) {
        auto* rb = b.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(rb, nullptr) << path;
        EXPECT_EQ(ra->sprite(), rb->sprite()) << path;
        EXPECT_EQ(ra->sortingLayerID(), rb->sortingLayerID()) << path;
        EXPECT_EQ(ra->sortingOrder(), rb->sortingOrder()) << path;
        EXPECT_EQ(ra->enabled(), rb->enabled()) << path;
    }
    if (auto* ba = a.GetComponent<engine::Rigidbody2D>()) {
        auto* bb = b.GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(bb, nullptr) << path;
        EXPECT_EQ(ba->bodyType(), bb->bodyType()) << path;
        EXPECT_EQ(ba->simulated(), bb->simulated()) << path;
        EXPECT_EQ(ba->gravityScale(), bb->gravityScale()) << path;
        EXPECT_EQ(ba->drag(), bb->drag()) << path;
        EXPECT_LT((ba->velocity() - bb->velocity()).magnitude(), 1e-6f) << path;
    }
    if (auto* ca = a.GetComponent<engine::BoxCollider2D>()) {
        auto* cb = b.GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(cb, nullptr) << path;
        EXPECT_EQ(ca->enabled(), cb->enabled()) << path;
        EXPECT_LT((ca->size() - cb->size()).magnitude(), 1e-6f) << path;
    }
    ASSERT_EQ(ta.childCount(), tb.childCount()) << path;
    for (int i = 0; i < ta.childCount(); ++i)
        ExpectCardsAlike(ta.GetChild(i)->gameObject(), tb.GetChild(i)->gameObject(), path + "/" + ta.GetChild(i)->gameObject().name());
}

// A card a hand deals is one the table made for the deals when they began (each hand's turns, and
// a cheat card and a re-deal's card for each cheat turn), handed out under the hand as its new copy
// of the card template would be: alike part by part, last under the hand; past them a deal makes
// a new copy.
TEST_F(L023ScenarioTest, ADealtCardMadeUpFrontIsLikeANewCopy) {
    LoadPlaying();
    const int made = table->DealCardsLeft();
    int expected = static_cast<int>(table->dealSequence.size());
    for (int f = 0; f < 3; ++f) {
        auto& h = Hand(static_cast<EFriend>(f));
        int turns = 0;
        for (const auto& t : table->dealSequence) turns += t.friendType == h.friendType ? 1 : 0;
        for (int turn = 1; turn <= turns; ++turn)
            if (std::find(h.cheatTurnList.begin(), h.cheatTurnList.end(), turn) != h.cheatTurnList.end()) expected += 2;
    }
    EXPECT_EQ(made, expected);

    auto& h = Hand(EFriend::Peter);
    ASSERT_FALSE(table->frontCardSprites.empty());
    const auto& face = table->frontCardSprites.front();
    h.DealCard(face, true);
    auto* dealt = h.DealtCard();
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(table->DealCardsLeft(), made - 1);
    // The new copy the hand made before the cards were made up front, set as a deal sets it.
    auto& fresh = engine::Instantiate(*h.umoCardPrefab, h.cardInHandContainer.get(), false);
    fresh.transform().SetLocalPosition({0, 0, 0});
    fresh.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
    fresh.transform().SetLocalScale({1, 1, 1});
    auto* r = fresh.GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(r, nullptr);
    r->SetSortingLayerName(h.inHandCardSortingLayerName);
    r->SetSortingOrder(h.inHandCardSortingOrder);
    r->SetSprite(face);
    EXPECT_EQ(dealt->transform().parent(), h.cardInHandContainer.get());
    EXPECT_EQ(dealt->transform().GetSiblingIndex(), fresh.transform().GetSiblingIndex() - 1);
    ExpectCardsAlike(*dealt, fresh, "dealt");
    engine::Destroy(&fresh);

    // Past the cards made up front, new copies.
    for (int i = 1; i < made; ++i) h.DealCard(face, true);
    EXPECT_EQ(table->DealCardsLeft(), 0);
    h.DealCard(face, true);
    ASSERT_NE(h.DealtCard(), nullptr);
    EXPECT_TRUE(h.DealtCard()->activeSelf());
}


// Left alone: three turns of 5.3 s, "To End" when Peter's hand is back, "End" after the 0.5 s
// pan to Adam, Peter hidden 0.5 s into Adam's turn and Adam's ten cards 2 s into it; no
// achievement. (Each timed step ends on a frame, so the times may come a frame early a turn.)
TEST_F(L023ScenarioTest, LeftAloneTheThreeTurnsRunAndThePanToAdamEndsTheLevel) {
    LoadPlaying();
    auto& adamFan = *adam->adamInHandCard;
    const int adamCards = adamFan.CardCount();
    StepTo(15.7);
    EXPECT_EQ(LoggedAt("To End"), -1.0);
    EXPECT_EQ(table->DealIndex(), 2);
    ASSERT_TRUE(StepUntil([&] { return Logged("To End"); }, 0.4));
    const double toEnd = LoggedAt("To End");
    EXPECT_NEAR(toEnd, 15.9, 0.07);
    ASSERT_TRUE(StepUntil([&] { return !adam->peter->activeSelf(); }, 1));
    EXPECT_NEAR(Now() - interaction - toEnd, 0.5, 0.03);
    EXPECT_NEAR(LoggedAt("enter End") - toEnd, 0.5, 0.03);
    ASSERT_TRUE(StepUntil([&] { return adamFan.CardCount() != adamCards; }, 3));
    EXPECT_EQ(adamFan.CardCount(), adamCards + 10);
    EXPECT_NEAR(Now() - interaction - toEnd, 2.0, 0.03);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 4));
    EXPECT_FALSE(Logged("Catch the cheater!"));
    for (const char* key : {"L023_A0", "L023_A1", "L023_A2"}) EXPECT_FALSE(Unlocked(key)) << key;
}

// The wide intro camera goes as "Introduction" begins, the close one 2 s later and not before.
TEST_F(L023ScenarioTest, TheIntroCamerasHideInTurn) {
    Load();
    EXPECT_FALSE(flow->introCamera->gameObject().activeSelf());
    EXPECT_TRUE(flow->introCloseCamera->gameObject().activeSelf());
    StepSeconds(1.95);
    EXPECT_TRUE(flow->introCloseCamera->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(flow->introCloseCamera->gameObject().activeSelf());
}

// Three turns send three deals, one for each friend in order, then one Adam's turn.
TEST_F(L023ScenarioTest, TheDealSequenceSendsEachTurnThenAdamsTurn) {
    Load();
    std::vector<EFriend> deals;
    int adamTurns = 0;
    auto* c = PlayCardsContainer::Container();
    c->RegisterEvent(SimpleEvent<Event::NotifyDealCardEventArgs>::Create([&](Sender, const Event::NotifyDealCardEventArgs& e) {
        deals.push_back(e.Friend);
    }));
    c->RegisterEvent(SimpleEvent<Event::NotifyAdamTurnEventArgs>::Create([&](Sender, const Event::NotifyAdamTurnEventArgs&) { ++adamTurns; }));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 25));
    EXPECT_EQ(deals, (std::vector<EFriend>{EFriend::Jessi, EFriend::Dylan, EFriend::Peter}));
    EXPECT_EQ(adamTurns, 1);
    EXPECT_EQ(LinesWith("To End").size(), 1u);
}

// A command for one friend changes nothing of the others.
TEST_F(L023ScenarioTest, ACommandForOneFriendLeavesTheOthersAlone) {
    Load();
    const int jessi = Figure(EFriend::Jessi).inHandCardController->CardCount();
    const int peter = Figure(EFriend::Peter).inHandCardController->CardCount();
    const int dylan = Figure(EFriend::Dylan).inHandCardController->CardCount();
    Send(Command::AddCardsInHandCommand(EFriend::Dylan));
    Send(Command::ChangeFriendStateCommand(EFriend::Dylan, EFriendState::Busted, false));
    EXPECT_EQ(Figure(EFriend::Dylan).inHandCardController->CardCount(), dylan + 1);
    EXPECT_EQ(Figure(EFriend::Jessi).inHandCardController->CardCount(), jessi);
    EXPECT_EQ(Figure(EFriend::Peter).inHandCardController->CardCount(), peter);
    EXPECT_EQ(Figure(EFriend::Dylan).spriteRenderer->sprite(), Figure(EFriend::Dylan).bustedSprite);
    EXPECT_NE(Figure(EFriend::Jessi).spriteRenderer->sprite(), Figure(EFriend::Jessi).bustedSprite);
    EXPECT_EQ(Figure(EFriend::Jessi).thoughtsAnimator->GetInteger("State"), 0);
    EXPECT_EQ(Figure(EFriend::Dylan).thoughtsAnimator->GetInteger("State"), 4);
}

// ---------------------------------------------------------------- the fans

TEST_F(L023ScenarioTest, AFanSpreadsSymmetricallyAboutZero) {
    const struct {
        int n;
        std::vector<float> angles;
    } cases[] = {{1, {0}}, {4, {-1.5f, -0.5f, 0.5f, 1.5f}}, {5, {-2, -1, 0, 1, 2}}};
    for (const auto& c : cases)
        for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(InHandCardController::CardAngle(i, c.n, 1.0f), c.angles[static_cast<size_t>(i)]) << c.n << " " << i;
    // A laid-out fan of the scene (unit 8) shows the same spread, scaled, as world rotations.
    Load();
    auto& fan = *Figure(EFriend::Jessi).inHandCardController;
    ASSERT_EQ(fan.CardCount(), 5);
    const float base = fan.transform().eulerAngles().z;
    (void)base;
    for (int i = 0; i < 5; ++i) {
        float z = fan.CardAt(i)->transform().eulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, 8.0f * (i - 2), 1e-3f) << i;
    }
}

TEST_F(L023ScenarioTest, RemovingMoreCardsThanTheFanHoldsEmptiesIt) {
    Load();
    auto& fan = *Figure(EFriend::Peter).inHandCardController;
    fan.RemoveCards(4);
    ASSERT_EQ(fan.CardCount(), 1);
    EXPECT_FALSE(Logged("No Enough Cards In Hand!"));
    fan.RemoveCards(2);
    EXPECT_EQ(fan.CardCount(), 0);
    EXPECT_EQ(LinesWith("No Enough Cards In Hand!").size(), 1u);
    fan.RemoveCards(1);
    EXPECT_EQ(fan.CardCount(), 0);
    EXPECT_EQ(LinesWith("No Enough Cards In Hand!").size(), 2u);
}

// ---------------------------------------------------------------- the table

// The scatter counts its 40 cards at orders 0..390 and leaves the mask at 389; after Dylan's
// cheating deal only his two cards lie above the mask, the dealt one over the cheat card.
TEST_F(L023ScenarioTest, TheScatterAndADealHandOutSortingOrdersAboveTheMask) {
    LoadPlaying();
    std::vector<int> orders;
    for (const auto& list : {table->FrontCards(), table->BackCards()})
        for (const auto& card : list) orders.push_back(card->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sortingOrder());
    std::sort(orders.begin(), orders.end());
    ASSERT_EQ(orders.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(orders[static_cast<size_t>(i)], 10 * i);
    EXPECT_EQ(table->BackCards().size(), 4u);
    // The first deal is Jessi's, so the mask is still where the scatter left it.
    EXPECT_EQ(table->focusMask->sortingOrder(), 389);
    StepTo(9.45);
    auto& dylan = Hand(EFriend::Dylan);
    ASSERT_TRUE(dylan.IsCheating());
    auto* dealt = dylan.DealtCard()->GetComponentInChildren<engine::SpriteRenderer>(true);
    auto* cheat = dylan.CheatCard()->GetComponentInChildren<engine::SpriteRenderer>(true);
    const int mask = table->focusMask->sortingOrder();
    EXPECT_EQ(mask, 419);
    EXPECT_EQ(cheat->sortingOrder(), 420);
    EXPECT_EQ(dealt->sortingOrder(), 430);
    EXPECT_EQ(std::string(dealt->sortingLayerName()), "Background");
    auto* jessiCard = Hand(EFriend::Jessi).DealtCard()->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_LT(jessiCard->sortingOrder(), mask);
    EXPECT_EQ(dylan.CheatCard()->transform().parent(), &table->transform());
}

TEST_F(L023ScenarioTest, TheAchievementPairRulesTakeTheirLimitsAsPassing) {
    using V = engine::Vector3;
    // A face-down card from a face-up one.
    const struct {
        V back, front;
        bool apart;
    } apart[] = {{{0, 0, 0}, {1, 0, 0}, true}, {{0, 0, 0}, {0.999f, 0, 0}, false}, {{0, 0, 0}, {0.6f, 0.8f, 0}, true}, {{0, 0, 0}, {0, 0, 1.5f}, true}};
    for (const auto& c : apart) EXPECT_EQ(UmoCardsController::AreApart(c.back, c.front, 1.0f), c.apart) << c.front.x << "," << c.front.y;
    // Two face-up cards: distance and angle (each angle modulo 180, no wrap-around).
    const struct {
        V b;
        float angleA, angleB;
        bool stacked;
    } stacked[] = {{{0.5f, 0, 0}, 0, 30, true},    {{0.51f, 0, 0}, 0, 0, false}, {{0, 0, 0}, 0, 30.5f, false},
                   {{0, 0, 0}, 10, 190, true},     {{0, 0, 0}, 179, 1, false},   {{0.3f, 0.4f, 0}, 200, 350, false},
                   {{0.3f, 0.4f, 0}, 185, 355, false}, {{0, 0, 0}, 355, 170, true}};
    for (const auto& c : stacked)
        EXPECT_EQ(UmoCardsController::AreStacked({0, 0, 0}, c.angleA, c.b, c.angleB, 0.5f, 30.0f), c.stacked) << c.angleA << " " << c.angleB;
}

// On the small table (three cards, the last face down) neither achievement comes by itself; the
// face-down card carried clear of both others gives "L023_A1", then one face-up card laid on the
// other "L023_A2". A dealt card is counted by neither.
TEST_F(L023ScenarioTest, TheSmallTablesAchievementsComeFromMovingItsCards) {
    LoadPlaying("L023SmallTable");
    ASSERT_EQ(table->FrontCards().size(), 2u);
    ASSERT_EQ(table->BackCards().size(), 1u);
    StepSeconds(0.5);
    EXPECT_FALSE(table->IsBackCardsSeparated());
    EXPECT_FALSE(table->IsFrontCardsStacked());
    auto* back = table->BackCards()[0].get();
    auto* a = table->FrontCards()[0].get();
    auto* b = table->FrontCards()[1].get();
    back->SetLocalPosition({20, 20, 0});
    StepSeconds(2 * kFrame);
    EXPECT_TRUE(table->IsBackCardsSeparated());
    EXPECT_FALSE(table->IsFrontCardsStacked());
    b->SetLocalPosition(a->localPosition() + engine::Vector3{0.2f, 0, 0});
    b->SetRotation(a->rotation());
    StepSeconds(2 * kFrame);
    EXPECT_TRUE(table->IsFrontCardsStacked());
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L023_A1"));
    EXPECT_TRUE(Unlocked("L023_A2"));
}

// The default scene sets its face-down cards; with none at all the check has no pair to look at
// and gives nothing (it would otherwise be given in the first frame).
TEST_F(L023ScenarioTest, WithoutAPairNeitherCheckGivesItsAchievement) {
    Load();
    UmoCardsController lone;
    EXPECT_FALSE(lone.AreBackCardsSeparated());
    EXPECT_FALSE(lone.AreFrontCardsStacked());
    StepSeconds(1.0);
    EXPECT_FALSE(table->IsBackCardsSeparated());
    EXPECT_FALSE(table->IsFrontCardsStacked());
}

// A scatter that already holds a rule gives nothing until the player has moved the cards: a
// table of two whose face-down card is laid clear of the face-up one, and a table of two face-up
// cards laid one on the other (its area collapsed to a point, its angle limit opened to any
// angle). Moving the face-down card a little (it stays clear) gives "L023_A1"; moving one
// face-up card a little on the other gives "L023_A2".
TEST_F(L023ScenarioTest, AScatterThatAlreadyHoldsARuleGivesNothingUntilThePlayerMovesTheCards) {
    LoadPlaying("L023SmallTable");
    auto newTable = [&](const char* name) -> UmoCardsController& {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({0, 30, 0});
        auto& t = go.AddComponent<UmoCardsController>();
        t.umoCardPrefab = table->umoCardPrefab;
        t.frontCardSprites = table->frontCardSprites;
        t.backCardSprite = table->backCardSprite;
        t.initialCardsNumber = 2;
        return t;
    };
    auto& separated = newTable("SeparatedTable");
    separated.backCardNumberList = {1};
    auto& stacked = newTable("StackedTable");
    stacked.left = stacked.right = 0;
    stacked.top = stacked.down = 0;
    stacked.stackMaxRotation = 180;
    StepSeconds(kFrame);
    ASSERT_EQ(separated.BackCards().size(), 1u);
    ASSERT_EQ(stacked.FrontCards().size(), 2u);
    auto* back = separated.BackCards()[0].get();
    auto* front = separated.FrontCards()[0].get();
    // As laid, the rules hold.
    ASSERT_TRUE(UmoCardsController::AreApart(back->localPosition(), front->localPosition(), separated.cardRadius + 0.3f));
    ASSERT_LT(engine::Vector3::Distance(stacked.FrontCards()[0]->localPosition(), stacked.FrontCards()[1]->localPosition()), 1e-4f);
    StepSeconds(1.0);
    EXPECT_FALSE(separated.IsBackCardsSeparated());
    EXPECT_FALSE(stacked.IsFrontCardsStacked());
    EXPECT_EQ(separated.MovedBackCards(), 0);
    EXPECT_EQ(stacked.MovedFrontCards(), 0);
    EXPECT_FALSE(Logged("L023_A1"));
    EXPECT_FALSE(Logged("L023_A2"));
    // The player moves the face-down card 0.2 further away from the face-up one.
    const auto away = (back->localPosition() - front->localPosition()).normalized() * 0.2f;
    back->SetLocalPosition(back->localPosition() + away);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(separated.MovedBackCards(), 1);
    EXPECT_TRUE(separated.IsBackCardsSeparated());
    EXPECT_FALSE(stacked.IsFrontCardsStacked());
    // ... then one face-up card 0.1 aside on the other.
    auto* top = stacked.FrontCards()[1].get();
    top->SetLocalPosition(top->localPosition() + engine::Vector3{0.1f, 0, 0});
    StepSeconds(2 * kFrame);
    EXPECT_EQ(stacked.MovedFrontCards(), 1);
    EXPECT_TRUE(stacked.IsFrontCardsStacked());
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("Achievement: L023_A1 is unlocked!").size(), 1u);
    EXPECT_EQ(LinesWith("Achievement: L023_A2 is unlocked!").size(), 1u);
}

// A table built without any face picture reports the scene's error and plays on: the scatter
// lays its face-up cards without a face, Dylan's cheat card has none either, nothing throws, and
// the level reaches its end.
TEST_F(L023ScenarioTest, ATableWithoutFacesReportsTheErrorAndPlaysOn) {
    LoadPlaying("L023", [] {
        auto* t = engine::FindObjectOfType<UmoCardsController>();
        ASSERT_TRUE(t);
        t->frontCardSprites.clear();
    });
    auto faceless = [](const std::string& e) { return e.find("frontCardSprites is empty") != std::string::npos; };
    EXPECT_EQ(std::count_if(Errors().begin(), Errors().end(), faceless), 1);
    ASSERT_EQ(table->FrontCards().size(), 36u);
    for (const auto& card : table->FrontCards())
        EXPECT_EQ(card->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sprite(), nullptr);
    StepTo(9.45);
    auto& dylan = Hand(EFriend::Dylan);
    ASSERT_TRUE(dylan.IsCheating());
    ASSERT_TRUE(dylan.CheatCard());
    EXPECT_EQ(dylan.CheatCard()->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite(), nullptr);
    EXPECT_TRUE(dylan.DealtCard()->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 10));
    EXPECT_EQ(LinesWith("To End").size(), 1u);
    EXPECT_EQ(std::count_if(Errors().begin(), Errors().end(), faceless), 1);
}

// The thought bubble shows one look for each value of "State": hidden at 0, and at 1 to 4 the
// mark of that mood alone.
TEST_F(L023ScenarioTest, TheThoughtBubbleHasALookForEachMood) {
    Load();
    auto& figure = Figure(EFriend::Peter);
    auto* animator = figure.thoughtsAnimator.get();
    auto& bubble = *animator->transform().Find("Bubble");
    const char* marks[] = {"Thinking", "Confident", "Questioning", "Busted"};
    for (int state : {1, 2, 3, 4, 0, 3}) {
        animator->SetInteger("State", state);
        StepSeconds(0.3);
        const char* name = state == 0 ? "Empty" : marks[state - 1];
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(name)) << state;
        EXPECT_NEAR(bubble.localScale().x, state == 0 ? 0.0f : 1.0f, 1e-3f) << state;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bubble.Find(marks[i])->gameObject().activeSelf(), i + 1 == state) << state << " " << marks[i];
    }
}

// ---------------------------------------------------------------- the friends' hands

// A slap in each state of a hand: in Wait, Deal and the Back of a fair deal the friend questions
// and the hand goes on where it was; in the Back of a cheating deal the cheat is caught.
struct SlapCase {
    const char* name;
    EFriend who;
    double at;
    EFriendHandState state;
    bool spotted;
};
class L023SlapTest : public L023ScenarioTest, public ::testing::WithParamInterface<SlapCase> {};

TEST_P(L023SlapTest, ASlapInEachStateOfTheHand) {
    const SlapCase& c = GetParam();
    LoadPlaying();
    StepTo(c.at);
    auto& h = Hand(c.who);
    ASSERT_EQ(h.State(), c.state);
    const auto before = h.transform().localPosition();
    h.Hit();
    EXPECT_EQ(h.State(), EFriendHandState::Hit);
    StepSeconds(0.1);
    // Paused: the hand does not move on (the shake aside).
    EXPECT_LT(engine::Vector3::Distance(h.transform().localPosition(), before), 0.6f);
    StepSeconds(0.1);
    EXPECT_EQ(Logged("Catch the cheater!"), c.spotted);
    auto& figure = Figure(c.who);
    EXPECT_EQ(figure.spriteRenderer->sprite(), c.spotted ? figure.bustedSprite : figure.questioningSprite);
    EXPECT_EQ(h.State(), c.spotted ? EFriendHandState::Hit : c.state);
    if (c.spotted) {
        StepSeconds(1.0);
        EXPECT_EQ(h.State(), EFriendHandState::Wait);
    }
    // Either way the level still reaches its end.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 30));
    EXPECT_EQ(Unlocked("L023_A0"), c.spotted);
}

INSTANTIATE_TEST_SUITE_P(HandStates, L023SlapTest,
                         ::testing::Values(SlapCase{"Wait", EFriend::Jessi, 1.0, EFriendHandState::Wait, false},
                                           SlapCase{"Deal", EFriend::Jessi, 3.5, EFriendHandState::Deal, false},
                                           SlapCase{"FairBack", EFriend::Jessi, 4.5, EFriendHandState::Back, false},
                                           SlapCase{"CheatingBack", EFriend::Dylan, 9.6, EFriendHandState::Back, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second slap while the hand is hit changes nothing: one shake, one mood.
TEST_F(L023ScenarioTest, ASecondSlapWhileHitIsIgnored) {
    LoadPlaying();
    StepTo(3.5);
    auto& h = Hand(EFriend::Jessi);
    int moods = 0;
    PlayCardsContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyChangeFriendStateEventArgs>::Create(
        [&](Sender, const Event::NotifyChangeFriendStateEventArgs& e) { moods += e.State == EFriendState::Questioning; }));
    h.Hit();
    StepSeconds(0.05);
    h.Hit();
    StepSeconds(0.3);
    EXPECT_EQ(moods, 1);
    EXPECT_EQ(h.State(), EFriendHandState::Deal);
}

// Dylan cheats on his first own turn only; the fair re-deal after his catch does not count as a
// turn, so Peter's turn follows it and Dylan's next turn would be his second.
TEST_F(L023ScenarioTest, TheCaughtCheaterRedealsFairlyWithoutCountingATurn) {
    LoadPlaying();
    StepTo(9.4);
    auto& dylan = Hand(EFriend::Dylan);
    ASSERT_TRUE(dylan.IsCheating());
    EXPECT_EQ(dylan.TurnNumber(), 2);
    TouchHand(EFriend::Dylan);
    hand->PerformInteraction(true);
    hand->PerformInteraction(false);
    ASSERT_TRUE(StepUntil([&] { return Logged("Catch the cheater!"); }, 0.5));
    ASSERT_TRUE(StepUntil([&] { return dylan.State() == EFriendHandState::Deal; }, 15));
    EXPECT_FALSE(dylan.IsCheating());
    EXPECT_EQ(dylan.TurnNumber(), 2);
    EXPECT_EQ(table->DealIndex(), 1);
    ASSERT_TRUE(StepUntil([&] { return table->DealIndex() == 2; }, 5));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 15));
    EXPECT_TRUE(Unlocked("L023_A0"));
}

// The punishment: input off, the close-up on the middle of the two cards and then on the cheat
// card, the mask darkened; both cards carried to Dylan (his fan +2) and destroyed; the hand back
// where it stood, the input on, the close-up hidden and the mask clear again.
TEST_F(L023ScenarioTest, ThePunishmentCarriesBothCardsToTheCheater) {
    LoadPlaying();
    StepTo(9.4);
    auto& dylan = Hand(EFriend::Dylan);
    auto& fan = *Figure(EFriend::Dylan).inHandCardController;
    TouchHand(EFriend::Dylan);
    const auto start = hand->transform().position();
    hand->PerformInteraction(true);
    hand->PerformInteraction(false);
    ASSERT_TRUE(StepUntil([&] { return hand->IsPunishing(); }, 0.5));
    const int cards = fan.CardCount();
    auto* dealt = dylan.DealtCard();
    auto* cheat = dylan.CheatCard();
    ASSERT_TRUE(dealt && cheat);
    auto* cam = focus->cameraFocus.get();
    EXPECT_TRUE(cam->gameObject().activeSelf());
    const auto mid = (dealt->transform().position() + cheat->transform().position()) * 0.5f;
    EXPECT_LT(engine::Vector3::Distance(focus->focusPoint->position(), mid), 1e-3f);
    StepSeconds(kFrame);
    EXPECT_LT(engine::Vector3::Distance(focus->focusPoint->position(), cheat->transform().position()), 1e-3f);
    StepSeconds(0.2);
    EXPECT_NEAR(table->focusMask->color().a, 0.5f, 1e-3f);
    // The dealt card is carried first, hanging on the hand.
    ASSERT_TRUE(StepUntil([&] { return hand->HeldCard() == dealt; }, 3));
    ASSERT_TRUE(StepUntil([&] { return fan.CardCount() == cards + 1; }, 5));
    ASSERT_TRUE(StepUntil([&] { return hand->HeldCard() == cheat; }, 5));
    ASSERT_TRUE(StepUntil([&] { return fan.CardCount() == cards + 2; }, 5));
    ASSERT_TRUE(StepUntil([&] { return !hand->IsPunishing(); }, 5));
    StepSeconds(0.2);
    EXPECT_LT(engine::Vector3::Distance(hand->transform().position(), start), 0.05f);
    EXPECT_FALSE(cam->gameObject().activeSelf());
    EXPECT_NEAR(table->focusMask->color().a, 0.0f, 1e-3f);
    EXPECT_EQ(dylan.DealtCard(), nullptr);
    EXPECT_EQ(Figure(EFriend::Dylan).spriteRenderer->sprite(), Figure(EFriend::Dylan).thinkingSprite);
}

// ---------------------------------------------------------------- Adam's left hand

TEST_F(L023ScenarioTest, TheHandLeansByItsPosition) {
    const struct {
        float x, z;
    } cases[] = {{-20, 15}, {-15, 15}, {0, -5}, {15, -25}, {20, -25}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PlayCardsLeftHandMainActorController::TiltZ(c.x, -15, 15, 15, -25), c.z) << c.x;
    EXPECT_FLOAT_EQ(PlayCardsLeftHandMainActorController::TiltZ(3, 2, 2, 15, -25), 15);
    Load();
    hand->rb2d->SetPosition({0, -6});
    StepSeconds(2 * kFrame);
    float z = hand->transform().eulerAngles().z;
    EXPECT_NEAR(z > 180 ? z - 360 : z, -5, 1e-3f);
}

// A press on the empty table opens the hand; a release lets go. A press on cards grabs the top
// one on a hinge; moving the point over a higher card moves the hinge there and lets the first
// go (its angular drag back to 2); off every card the card is let go but the hand keeps Drag.
TEST_F(L023ScenarioTest, GatherDragAndTheHingeMovingToAHigherCard) {
    LoadPlaying("L023SmallTable");
    hand->rb2d->SetPosition({-20, -20});
    StepSeconds(2 * kFrame);
    hand->PerformInteraction(true);
    EXPECT_EQ(hand->HandState(), EHandState::Gather);
    EXPECT_TRUE(hand->gatherHandCollider->enabled());
    hand->PerformInteraction(false);
    EXPECT_EQ(hand->HandState(), EHandState::Default);
    EXPECT_FALSE(hand->gatherHandCollider->enabled());

    // Two cards side by side, the higher one to the right.
    auto* low = table->FrontCards()[0].get();
    auto* high = table->BackCards()[0].get();
    for (auto* t : {low, high}) t->gameObject().GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
    low->SetPosition({-3, -3, 0});
    high->SetPosition({-2.2f, -3, 0});
    low->SetRotation(engine::Quaternion::identity());
    high->SetRotation(engine::Quaternion::identity());
    for (auto* t : {low, high}) t->gameObject().GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
    hand->rb2d->SetPosition({-3.2f, -3});
    StepSeconds(2 * kFrame);
    hand->PerformInteraction(true);
    EXPECT_EQ(hand->HandState(), EHandState::Drag);
    ASSERT_EQ(hand->HeldCard(), &low->gameObject());
    auto* joint = PlayCardsLeftHandMainActorController::LiveHinge(low->gameObject());
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->connectedBody(), hand->rb2d.get());
    EXPECT_FLOAT_EQ(low->gameObject().GetComponent<engine::Rigidbody2D>()->angularDrag(), 10.0f);
    // Where both overlap the higher card wins.
    hand->rb2d->SetPosition({-2.6f, -3});
    StepSeconds(2 * kFrame);
    hand->UpdateHeldCard();
    EXPECT_EQ(hand->HeldCard(), &high->gameObject());
    EXPECT_EQ(PlayCardsLeftHandMainActorController::LiveHinge(low->gameObject()), nullptr);
    EXPECT_FLOAT_EQ(low->gameObject().GetComponent<engine::Rigidbody2D>()->angularDrag(), 2.0f);
    EXPECT_TRUE(PlayCardsLeftHandMainActorController::LiveHinge(high->gameObject()));
    // Off every card: let go, still dragging.
    hand->rb2d->SetPosition({-20, -20});
    StepSeconds(2 * kFrame);
    hand->UpdateHeldCard();
    EXPECT_EQ(hand->HandState(), EHandState::Drag);
    EXPECT_EQ(PlayCardsLeftHandMainActorController::LiveHinge(high->gameObject()), nullptr);
    hand->PerformInteraction(false);
    EXPECT_EQ(hand->HandState(), EHandState::Default);
}

// While the hand touches a friend's hand a press slaps instead of grabbing, and touching it
// while dragging drops the card.
TEST_F(L023ScenarioTest, TouchingAFriendsHandSlapsInsteadOfGrabbing) {
    LoadPlaying();
    StepTo(1.0);
    TouchHand(EFriend::Peter);
    EXPECT_TRUE(Logged("Collided by other hand"));
    hand->PerformInteraction(true);
    EXPECT_EQ(hand->HandState(), EHandState::Default);
    EXPECT_EQ(hand->HeldCard(), nullptr);
    EXPECT_EQ(Hand(EFriend::Peter).State(), EFriendHandState::Hit);
    hand->PerformInteraction(false);
}

// ---------------------------------------------------------------- the panner and the close-up

TEST_F(L023ScenarioTest, ThePannerPansToEachPlayerAndEndsTheLevelAtAdam) {
    LoadPlaying();
    panner->OnDealCard(EFriend::Dylan);
    StepSeconds(0.55);
    EXPECT_LT(engine::Vector3::Distance(panner->transform().localPosition(), Scenes::L023::kDylanPan), 1e-3f);
    panner->OnDealCard(static_cast<EFriend>(7));
    StepSeconds(0.55);
    EXPECT_LT(engine::Vector3::Distance(panner->transform().localPosition(), Scenes::L023::kDylanPan), 1e-3f);
    Send(Command::AdamTurnCommand());
    StepSeconds(0.45);
    EXPECT_FALSE(flow->IsInState("End"));
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
}

// Once the frame has split, Adam's room shows only right of the gutter: along every row, the first
// pixel of his room's wall comes just after the gutter's outline, never on the table's side.
TEST_F(L023ScenarioTest, AdamsRoomShowsOnlyRightOfTheGutter) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    StepSeconds(3.0);
    engine::FrameRender::Render();
    const auto& screen = *engine::Graphics::ScreenBuffer();
    const engine::Color wall(0.96f, 0.9f, 0.78f, 1), outline(0.1f, 0.1f, 0.1f, 1);
    auto near = [](const engine::Color& a, const engine::Color& b, float d) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < d;
    };
    int rows = 0;
    for (int y = 60; y < 680; y += 40) {
        int first = -1;
        for (int x = 0; x < screen.width() && first < 0; ++x)
            if (near(screen.DevicePixel(x, y), wall, 0.03f)) first = x;
        if (first < 0) continue;
        ++rows;
        bool outlineBefore = false;
        for (int x = std::max(0, first - 30); x < first; ++x) outlineBefore = outlineBefore || near(screen.DevicePixel(x, y), outline, 0.3f);
        EXPECT_TRUE(outlineBefore) << "row " << y << ": Adam's wall from x " << first << " with no gutter before it";
    }
    EXPECT_GT(rows, 5) << "Adam's room is not shown";
}

}  // namespace
