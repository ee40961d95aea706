// Level "L099" played headless: the doctor's errands, the hand at the pain board, the drip that
// ends the level, the buttons, the frame split, the bed, the collapse roll, the TV and the burger
// pile, and a second visit's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "Codes/Levels/L099/Container/ViewController/HospitalControllers.h"
#include "Codes/Levels/L099/HospitalButtons.h"
#include "Codes/Levels/L099/HospitalizedMainActorController.h"
#include "Codes/Levels/L099/L099LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using namespace Codes::Levels::L099;
using namespace Codes::Levels::L099::Container;
using namespace Codes::Levels::L099::Container::ViewController;
using namespace Codes::Levels::L099::Gameplay;
using Rating = HospitalizedMainActorController::EPainRating;
using Side = TabletSideButtonInteractable;

class L099ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L099");
        hand = &Find<HospitalizedMainActorController>();
        doctor = &Find<DoctorController>();
        iv = &Find<IvGroupController>();
        bed = &Find<BedGroupController>();
        room = &Find<FirstPersonBackgroundController>();
        cart = &Find<BurgerCartController>();
        flow = &Find<L099LevelFlow>();
        call = &Find<CallDoctorButtonInteractable>();
        for (auto* b : engine::FindObjectsOfType<TabletSideButtonInteractable>()) sides.push_back(b);
        ASSERT_TRUE(StepUntil([] { return HospitalizedContainer::LiveModel() != nullptr; }, 1));
        ASSERT_TRUE(StepUntil([this] { return !doctor->ivDripPath.empty(); }, 4));  // "Interaction"
    }
    Model::HospitalizedModel& M() { return *HospitalizedContainer::LiveModel(); }
    EDoctorState Doctor() { return M().DoctorState.Value(); }
    template <class C>
    void Send(C&& command) {
        HospitalizedContainer::Container()->SendCommand(command);
    }
    void SetDoctor(EDoctorState s) { Send(Command::ChangeDoctorStateCommand(s)); }
    void SetMattress(EMattressLevel l) { Send(Command::ChangeMattressLevelCommand(l)); }
    void Touch(Codes::Modules::InteractableSystem::Core::InteractableBase& item) {
        item.InteractWith(engine::RaycastHit2D{}, hand->interactableActor.get());
    }
    TabletSideButtonInteractable& SideButton(Side::EButtonType type, Side::EButtonDirection dir) {
        for (auto* b : sides)
            if (b->buttonType == type && b->buttonDirection == dir) return *b;
        throw std::runtime_error("no such side button");
    }
    // Calls the doctor and waits until he holds up the board and the hand may answer.
    void CallToBoard() {
        Touch(*call);
        ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::RatePain; }, 4));
        StepSeconds(1.05);
    }
    void Press() {
        hand->PerformInteraction(true);
        hand->PerformInteraction(false);
    }
    float DoctorX() { return doctor->transform().position().x; }
    bool DoctorFacesRight() { return doctor->spineController->FacingDirection() == SpineBaseController::Direction::Right; }
    float FillHeight(const engine::Ref<engine::SpriteRenderer>& f) { return f->size().y; }

    HospitalizedMainActorController* hand = nullptr;
    DoctorController* doctor = nullptr;
    IvGroupController* iv = nullptr;
    BedGroupController* bed = nullptr;
    FirstPersonBackgroundController* room = nullptr;
    BurgerCartController* cart = nullptr;
    L099LevelFlow* flow = nullptr;
    CallDoctorButtonInteractable* call = nullptr;
    std::vector<TabletSideButtonInteractable*> sides;
};

// ---- the doctor

// Call, then "Good": he walks to the rating place in |start - rate| / speed, holds up the board,
// then walks straight back facing right (no path) and the state returns to None at his start.
TEST_F(L099ScenarioTest, AGoodAnswerSendsTheDoctorStraightBack) {
    Load();
    const float startX = doctor->startPosition.x;
    const double walk = std::fabs(startX - doctor->ratePainPoint->position().x) / doctor->moveSpeed;
    Touch(*call);
    StepSeconds(0.25);
    EXPECT_EQ(Doctor(), EDoctorState::Coming);
    StepSeconds(walk - 0.15);
    EXPECT_EQ(Doctor(), EDoctorState::Coming);
    StepSeconds(0.2);
    EXPECT_EQ(Doctor(), EDoctorState::RatePain);
    EXPECT_EQ(doctor->spineController->skeletonAnimation->skinName(), "Doctor_Back_HoldBoard");
    StepSeconds(1.05);
    Press();
    EXPECT_EQ(Doctor(), EDoctorState::Leaving);
    StepSeconds(0.1);
    EXPECT_TRUE(DoctorFacesRight());
    EXPECT_NEAR(doctor->transform().position().y, doctor->ratePainPoint->position().y, 1e-4);  // no path: x alone
    ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::None; }, walk + 0.3));
    EXPECT_NEAR(DoctorX(), startX, 1e-3);
}

// "Medium": the IV path, the arms raised, the bag replaced 1 s after arrival (the medium bag
// shown full, "L099_A1"), Leaving 2 s after arrival along leavePath, then None at his start.
TEST_F(L099ScenarioTest, AMediumAnswerRefillsTheDripAndLeavesByThePath) {
    Load();
    CallToBoard();
    hand->OnStartPerformRight(true);
    StepSeconds(0.6);
    Press();
    ASSERT_EQ(Doctor(), EDoctorState::RefillBagMedium);
    const auto& stand = doctor->ivDripPath.back();
    ASSERT_TRUE(StepUntil([&] { return std::fabs(DoctorX() - stand.x) < 1e-3f; }, 5));
    StepSeconds(0.05);
    EXPECT_EQ(doctor->spineController->skeletonAnimation->skinName(), "Doctor_Back");
    EXPECT_FALSE(iv->mediumBagGroup->gameObject().activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(iv->mediumBagGroup->gameObject().activeSelf());
    EXPECT_FALSE(iv->smallBagGroup->gameObject().activeSelf());
    EXPECT_NEAR(FillHeight(iv->mediumFill), iv->mediumFullHeight, 1e-4);
    EXPECT_TRUE(Logged("Achievement: L099_A1 is unlocked!"));
    EXPECT_TRUE(Unlocked("L099_A1"));
    EXPECT_EQ(Doctor(), EDoctorState::RefillBagMedium);
    StepSeconds(1.0);
    EXPECT_EQ(Doctor(), EDoctorState::Leaving);
    ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::None; }, 4));
    EXPECT_NEAR(doctor->transform().position().x, doctor->startPosition.x, 1e-3);
}

// "Burger": three legs of d each, with B = rate x - 5; the burger is placed at the end of the
// second leg, and "L099_A2" comes at the very end with the state None.
TEST_F(L099ScenarioTest, TheBurgerErrandTakesThreeEqualLegs) {
    Load();
    const float rateX = doctor->ratePainPoint->position().x;
    const double d = std::fabs(doctor->startPosition.x - rateX) / doctor->moveSpeed;
    CallToBoard();
    hand->OnStartPerformUp(true);
    StepSeconds(0.6);
    Press();
    ASSERT_EQ(Doctor(), EDoctorState::BringBurger);
    StepSeconds(d + 0.02);
    EXPECT_NEAR(DoctorX(), doctor->startPosition.x, 0.1);
    StepSeconds(1.0 + d - 0.1);
    EXPECT_EQ(cart->burgerCount, 0);
    StepSeconds(0.15);
    EXPECT_NEAR(DoctorX(), rateX - 5.0f, 0.1);
    EXPECT_EQ(cart->burgerCount, 1);
    EXPECT_FALSE(Logged("Achievement: L099_A2"));
    StepSeconds(1.5 + d - 0.1);
    EXPECT_EQ(Doctor(), EDoctorState::BringBurger);
    StepSeconds(0.15);
    EXPECT_EQ(Doctor(), EDoctorState::None);
    EXPECT_TRUE(Unlocked("L099_A2"));
}

// FollowPath: a leg to the right faces Right, straight left or straight up (same x) faces Left;
// an empty path runs only its callback.
TEST_F(L099ScenarioTest, FollowPathFacesEachLegAndAnEmptyPathOnlyCallsBack) {
    Load();
    const auto at = doctor->transform().position();
    struct Case {
        engine::Vector3 to;
        bool right;
    };
    for (const Case& c : {Case{at + engine::Vector3{1, 0, 0}, true}, Case{at, false}, Case{at + engine::Vector3{0, 0.5f, 0}, false}}) {
        bool done = false;
        doctor->FollowPath({c.to}, [&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 2));
        EXPECT_EQ(DoctorFacesRight(), c.right) << c.to.x << "," << c.to.y;
    }
    bool called = false;
    doctor->FollowPath({}, [&] { called = true; });
    StepSeconds(0.05);
    EXPECT_TRUE(called);
}

// The sorting layer follows the doctor's height only in the four walking states; at the same
// height as the point, and at the board, it is left alone.
TEST_F(L099ScenarioTest, TheSortingLayerChangesOnlyWhileWalking) {
    Load();
    auto* group = doctor->sortingGroup.get();
    ASSERT_NE(group, nullptr);
    const float pivot = doctor->doctorChangeSortingPoint->position().y;
    auto placeAt = [&](float y) {
        auto p = doctor->transform().position();
        doctor->transform().SetPosition({p.x, y, p.z});
        doctor->UpdateSortingLayer();
    };
    M().DoctorState.SetValue(EDoctorState::Coming);
    placeAt(pivot + 1);
    EXPECT_EQ(group->sortingLayerName(), "Background");
    placeAt(pivot - 1);
    EXPECT_EQ(group->sortingLayerName(), "Overlay");
    placeAt(pivot);
    EXPECT_EQ(group->sortingLayerName(), "Overlay");
    M().DoctorState.SetValue(EDoctorState::RatePain);
    placeAt(pivot + 1);
    EXPECT_EQ(group->sortingLayerName(), "Overlay");
}

// ---- the hand

// At the board: left at Good starts nothing; right moves to Medium in 0.5 s and a second right
// during the move is ignored; up works only on Channel1; from Burger only down (back to Good).
TEST_F(L099ScenarioTest, TheHandStepsTheAnswersOnTheBoard) {
    Load();
    CallToBoard();
    hand->OnStartPerformLeft(true);
    EXPECT_EQ(hand->painRating.Value(), Rating::Good);
    EXPECT_FALSE(hand->isRatingMoving);
    hand->OnStartPerformRight(true);
    EXPECT_TRUE(hand->isRatingMoving);
    hand->OnStartPerformRight(true);
    EXPECT_EQ(hand->painRating.Value(), Rating::Medium);
    StepSeconds(0.55);
    EXPECT_FALSE(hand->isRatingMoving);
    EXPECT_LT((hand->transform().position() - hand->ratePainPoints[1]->position()).magnitude(), 1e-3f);
    M().TvChannel.SetValue(ETvChannel::Channel2);
    hand->OnStartPerformUp(true);
    EXPECT_EQ(hand->painRating.Value(), Rating::Medium);
    M().TvChannel.SetValue(ETvChannel::Channel1);
    hand->OnStartPerformUp(true);
    EXPECT_EQ(hand->painRating.Value(), Rating::Burger);
    StepSeconds(0.55);
    EXPECT_NEAR(hand->burgerThinkingBubble->localScale().x, 1.0f, 1e-3);
    for (auto step : {&HospitalizedMainActorController::OnStartPerformLeft, &HospitalizedMainActorController::OnStartPerformRight,
                      &HospitalizedMainActorController::OnStartPerformUp}) {
        (hand->*step)(true);
        EXPECT_EQ(hand->painRating.Value(), Rating::Burger);
    }
    hand->OnStartPerformDown(true);
    EXPECT_EQ(hand->painRating.Value(), Rating::Good);
    // Interact during the move to a new answer sends the new one.
    StepSeconds(0.55);
    hand->OnStartPerformRight(true);
    hand->OnStartPerformRight(true);  // ignored: still moving
    Press();
    EXPECT_EQ(Doctor(), EDoctorState::RefillBagMedium);
}

// The input pauses: 4 s after a mattress change, 0.6 s after the collapse, 1 s after the doctor
// is at the board; and the hand is reset 1 s after Leaving.
TEST_F(L099ScenarioTest, TheHandsInputPauses) {
    Load();
    StepSeconds(4.1);
    ASSERT_TRUE(hand->inputOn);
    struct Case {
        EMattressLevel to;
        double off;
    };
    for (const Case& c : {Case{EMattressLevel::Level1, 4.0}, Case{EMattressLevel::Level4, 0.6}}) {
        SetMattress(c.to);
        EXPECT_FALSE(hand->inputOn);
        StepSeconds(c.off - 0.1);
        EXPECT_FALSE(hand->inputOn) << static_cast<int>(c.to);
        StepSeconds(0.15);
        EXPECT_TRUE(hand->inputOn) << static_cast<int>(c.to);
    }
    Touch(*call);
    StepSeconds(0.25);
    EXPECT_FALSE(hand->inputOn);
    ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::RatePain; }, 4));
    StepSeconds(0.9);
    EXPECT_FALSE(hand->inputOn);
    StepSeconds(0.15);
    EXPECT_TRUE(hand->inputOn);
    hand->OnStartPerformRight(true);
    StepSeconds(0.6);
    SetDoctor(EDoctorState::Leaving);
    StepSeconds(1.05);
    EXPECT_EQ(hand->painRating.Value(), Rating::Good);
    EXPECT_LT((hand->transform().localPosition() - hand->initialLocalPosition).magnitude(), 1e-4f);
}

// The board rides with the room: at every mattress level the hand lands on the board's "Good"
// where it is drawn, and Right takes it to "Medium" on the same board.
TEST_F(L099ScenarioTest, TheHandPointsAtTheBoardAtEveryMattressLevel) {
    Load();
    StepSeconds(4.1);
    const engine::Transform& board = *room->doctor;
    for (EMattressLevel level : {EMattressLevel::Level4, EMattressLevel::Level2, EMattressLevel::Level1}) {
        SetMattress(level);
        StepSeconds(4.2);  // the room has moved and the hand's input is back
        SetDoctor(EDoctorState::RatePain);
        StepSeconds(1.05);
        const engine::Vector3 good = hand->transform().position() - board.position();
        EXPECT_NEAR(good.x, -1.4f, 1e-3f) << static_cast<int>(level);
        EXPECT_NEAR(good.y, -0.6f, 1e-3f) << static_cast<int>(level);
        hand->OnStartPerformRight(true);
        StepSeconds(0.6);
        const engine::Vector3 medium = hand->transform().position() - board.position();
        EXPECT_NEAR(medium.x, 0.0f, 1e-3f) << static_cast<int>(level);
        EXPECT_NEAR(medium.y, -0.6f, 1e-3f) << static_cast<int>(level);
        SetDoctor(EDoctorState::Leaving);  // the answer "Good": he walks back, the hand resets
        ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::None; }, 4));
        StepSeconds(1.1);
    }
}

// ---- the drip

// A fill of 1.5 with nobody in and no mattress move ends the level 90 s after the first 4 s; a
// visit of the doctor holds the drain for all of it.
TEST_F(L099ScenarioTest, TheDripDrainsOnlyWithNoDoctorAndEndsTheLevel) {
    Load();
    IvGroupController::SetFillHeight(*iv->smallFill, 1.5f);
    const float before = FillHeight(iv->smallFill);
    SetDoctor(EDoctorState::Coming);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(FillHeight(iv->smallFill), before);
    SetDoctor(EDoctorState::None);
    doctor->SetEnabled(false);
    const double start = Now();
    ASSERT_TRUE(StepUntil([this] { return Logged(" [State Machine Log] - enter End "); }, 100));
    EXPECT_NEAR(Now() - start, 60.0 * before, 0.2);
}

// Two medium refills both reset the medium bag and both ask for "L099_A1"; a big one after
// shows the big bag full; a refill with another state is ignored.
TEST_F(L099ScenarioTest, RefillsResetTheirBag) {
    Load();
    auto replace = [&](EDoctorState s) { Send(Command::ReplaceBagCommand(s)); };
    replace(EDoctorState::Leaving);
    EXPECT_TRUE(iv->smallBagGroup->gameObject().activeSelf());
    EXPECT_FALSE(Logged("L099_A1"));
    replace(EDoctorState::RefillBagMedium);
    IvGroupController::SetFillHeight(*iv->mediumFill, 0.2f);
    replace(EDoctorState::RefillBagMedium);
    EXPECT_NEAR(FillHeight(iv->mediumFill), iv->mediumFullHeight, 1e-5);
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return LinesWith("Achievement: L099_A1 is unlocked!").size() >= 2; }, 1.0);
    EXPECT_EQ(LinesWith("Achievement: L099_A1 is unlocked!").size(), 2u);
    replace(EDoctorState::RefillBagBig);
    EXPECT_FALSE(iv->mediumBagGroup->gameObject().activeSelf());
    EXPECT_TRUE(iv->bigBagGroup->gameObject().activeSelf());
    EXPECT_EQ(iv->currentFill.get(), iv->bigFill.get());
}

// ---- the buttons

TEST_F(L099ScenarioTest, TheCallButtonCallsOnceAndOnlyAnEmptyRoom) {
    Load();
    Touch(*call);
    StepSeconds(0.1);
    Touch(*call);  // dropped: busy
    StepSeconds(0.15);
    EXPECT_EQ(Doctor(), EDoctorState::Coming);
    EXPECT_EQ(LinesWith("interacts with [CallButton]").size(), 1u);
    SetDoctor(EDoctorState::RatePain);
    Touch(*call);
    StepSeconds(0.25);
    EXPECT_EQ(Doctor(), EDoctorState::RatePain);
}

TEST_F(L099ScenarioTest, TheSideButtonsStepTheMattressAndWrapTheTv) {
    Load();
    StepSeconds(0.6);
    using D = Side::EButtonDirection;
    using T = Side::EButtonType;
    auto& up = SideButton(T::MattressLevel, D::Up);
    auto& down = SideButton(T::MattressLevel, D::Down);
    down.ApplyPress();
    EXPECT_EQ(M().MattressLevel.Value(), EMattressLevel::Level4);
    for (auto expected : {EMattressLevel::Level3, EMattressLevel::Level2, EMattressLevel::Level1, EMattressLevel::Level1}) {
        up.ApplyPress();
        EXPECT_EQ(M().MattressLevel.Value(), expected);
    }
    EXPECT_EQ(room->beyondAttempts, 1);
    up.ApplyPress();
    EXPECT_EQ(room->beyondAttempts, 2);
    struct Case {
        D dir;
        ETvChannel from, to;
    };
    for (const Case& c : {Case{D::Up, ETvChannel::Channel1, ETvChannel::Channel3}, Case{D::Up, ETvChannel::Channel2, ETvChannel::Channel1},
                          Case{D::Down, ETvChannel::Channel3, ETvChannel::Channel1}, Case{D::Down, ETvChannel::Channel1, ETvChannel::Channel2}}) {
        M().TvChannel.SetValue(c.from);
        SideButton(T::TvChannel, c.dir).ApplyPress();
        EXPECT_EQ(M().TvChannel.Value(), c.to);
    }
    // Every side button is off for 0.5 s after a channel change.
    for (auto* b : sides) EXPECT_FALSE(b->buttonCollider->enabled());
    StepSeconds(0.55);
    for (auto* b : sides) EXPECT_TRUE(b->buttonCollider->enabled());
}

// ---- the flow's frame

TEST_F(L099ScenarioTest, AMattressMoveSplitsTheFrameForThreeSeconds) {
    Load();
    auto* frame = flow->frameOutlineControl.get();
    StepSeconds(1.2);
    EXPECT_NEAR(frame->clipValue, flow->defaultClip, 1e-3);
    SetMattress(EMattressLevel::Level1);
    StepSeconds(1.05);
    EXPECT_NEAR(frame->clipValue, flow->moveMattressClip, 1e-3);
    EXPECT_NEAR(flow->cutsceneControl.cutscene2->localPosition().x, flow->cutscene2MoveMattressX, 1e-3);
    StepSeconds(2.0);
    EXPECT_NEAR(frame->clipValue, flow->moveMattressClip, 1e-3);
    StepSeconds(1.1);
    EXPECT_NEAR(frame->clipValue, flow->defaultClip, 1e-3);
    // The collapse back to Level4 leaves the frame alone.
    SetMattress(EMattressLevel::Level4);
    StepSeconds(1.1);
    EXPECT_NEAR(frame->clipValue, flow->defaultClip, 1e-3);
    // The first entry for a state wins.
    flow->doctorStateClipValues.insert(flow->doctorStateClipValues.begin(), {EDoctorState::BringBurger, 0.25f, 1.0f});
    flow->doctorStateClipValues.push_back({EDoctorState::BringBurger, 0.75f, 2.0f});
    flow->OnDoctorStateChanged(EDoctorState::BringBurger);
    StepSeconds(1.05);
    EXPECT_NEAR(frame->clipValue, 0.25f, 1e-3);
}

// ---- the bed, the collapse roll, the TV and the cart

// The bed's timers: a change shows its level 1 s later; Level3 to Level4 is ordinary, Level1 to
// Level4 unlocks "L099_A0" at once and shows Level4 0.3 s later; a try beyond away from Level1
// does nothing.
TEST_F(L099ScenarioTest, TheBedFollowsTheMattressWithItsTimers) {
    Load();
    auto skin = [&] { return bed->spineController->skeletonAnimation->skinName(); };
    EXPECT_EQ(skin(), "AdamOld_MattressUp4");
    SetMattress(EMattressLevel::Level3);
    StepSeconds(0.9);
    EXPECT_EQ(skin(), "AdamOld_MattressUp4");
    StepSeconds(0.15);
    EXPECT_EQ(skin(), "AdamOld_MattressUp3");
    EXPECT_TRUE(bed->level3Mattress->gameObject().activeSelf());
    SetMattress(EMattressLevel::Level4);
    EXPECT_FALSE(Logged("L099_A0"));
    StepSeconds(1.05);
    SetMattress(EMattressLevel::Level1);
    StepSeconds(1.05);
    EXPECT_EQ(skin(), "AdamOld_MattressUp1");
    Send(Command::TryBeyondMattressLevelCommand());
    SetMattress(EMattressLevel::Level4);
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return Logged("Achievement: L099_A0 is unlocked!"); }, 1.0);
    EXPECT_TRUE(Logged("Achievement: L099_A0 is unlocked!"));
    EXPECT_NEAR(bed->level1Mattress->localPosition().x, bed->level1MattressX, 1e-5);
    StepSeconds(0.35);
    EXPECT_EQ(skin(), "AdamOld_MattressUp4");
    EXPECT_TRUE(bed->level4Mattress->gameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_NEAR(bed->level4Mattress->localScale().x, 1.0f, 1e-5);
}

// The collapse rule with a scripted draw: five tries bump whatever the draw; the sixth collapses
// with 0.19 but bumps with 0.2; leaving Level1 starts the count again.
TEST_F(L099ScenarioTest, TheCollapseNeedsMoreThanFiveTriesAndADrawBelowAFifth) {
    Load();
    float draw = 0.0f;
    room->drawChance = [&] { return draw; };
    SetMattress(EMattressLevel::Level1);
    for (int i = 0; i < 5; ++i) Send(Command::TryBeyondMattressLevelCommand());
    EXPECT_EQ(M().MattressLevel.Value(), EMattressLevel::Level1);
    draw = 0.2f;
    Send(Command::TryBeyondMattressLevelCommand());
    EXPECT_EQ(M().MattressLevel.Value(), EMattressLevel::Level1);
    SetMattress(EMattressLevel::Level2);
    SetMattress(EMattressLevel::Level1);
    EXPECT_EQ(room->beyondAttempts, 0);
    draw = 0.0f;
    for (int i = 0; i < 5; ++i) Send(Command::TryBeyondMattressLevelCommand());
    draw = 0.19f;
    Send(Command::TryBeyondMattressLevelCommand());
    EXPECT_EQ(M().MattressLevel.Value(), EMattressLevel::Level4);
    EXPECT_EQ(room->beyondAttempts, 0);
    StepSeconds(0.7);
    EXPECT_TRUE(Unlocked("L099_A0"));
    EXPECT_NEAR(room->transform().localPosition().y, room->mattressLevel4Y, 1e-3);
}

// The TV skips the channel it has at the start; a change swaps the picture halfway.
TEST_F(L099ScenarioTest, TheTvSkipsItsFirstValue) {
    Load();
    EXPECT_NEAR(room->tvContentPivot->localScale().x, 1.0f, 1e-5);
    EXPECT_TRUE(room->tvContents[0]->gameObject().activeSelf());
    M().TvChannel.SetValue(ETvChannel::Channel3);
    StepSeconds(0.1);
    EXPECT_TRUE(room->tvContents[0]->gameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(room->tvContents[0]->gameObject().activeSelf());
    EXPECT_TRUE(room->tvContents[2]->gameObject().activeSelf());
    EXPECT_NEAR(room->tvContentPivot->localScale().x, 1.0f, 1e-3);
}

// The pile: the first burger at the template's place, the n-th (n - 1) heights higher, drawn
// with order n, each ending at scale one.
TEST_F(L099ScenarioTest, BurgersPileUpOnTheCart) {
    Load();
    const auto first = cart->burgerPrefab->transform().localPosition();
    for (int i = 0; i < 3; ++i) Send(Command::PlaceBurgerCommand());
    StepSeconds(0.3);
    ASSERT_EQ(cart->burgers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto& b = *cart->burgers[static_cast<size_t>(i)];
        EXPECT_NEAR(b.transform().localPosition().y, first.y + static_cast<float>(i) * cart->burgerHeight, 1e-4);
        EXPECT_NEAR(b.transform().localScale().x, 1.0f, 1e-3);
        EXPECT_EQ(b.GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder(), i + 1);
    }
}

// ---- all three in one run

// The burger, a medium refill and the collapse, then the drain to "End": one burger on the cart,
// the bed back at Level4 with its skin, the room at its Level4 height, and the lines in order.
TEST_F(L099ScenarioTest, AllThreeThenTheDrainEndTheLevel) {
    Load();
    CallToBoard();
    hand->OnStartPerformUp(true);
    StepSeconds(0.6);
    Press();
    ASSERT_TRUE(StepUntil([this] { return Logged("Achievement: L099_A2 is unlocked!"); }, 12));
    StepSeconds(1.1);
    CallToBoard();
    hand->OnStartPerformRight(true);
    StepSeconds(0.6);
    Press();
    ASSERT_TRUE(StepUntil([this] { return Logged("Achievement: L099_A1 is unlocked!"); }, 8));
    ASSERT_TRUE(StepUntil([this] { return Doctor() == EDoctorState::None; }, 6));
    room->drawChance = [] { return 0.1f; };
    SetMattress(EMattressLevel::Level1);
    StepSeconds(4.1);  // the hand's input is off this long: no try comes sooner in play
    for (int i = 0; i < 6; ++i) Send(Command::TryBeyondMattressLevelCommand());
    ASSERT_TRUE(Logged("Achievement: L099_A0 is unlocked!"));
    ASSERT_TRUE(StepUntil([this] { return Logged(" [State Machine Log] - enter End "); }, 70));
    EXPECT_EQ(cart->burgerCount, 1);
    EXPECT_EQ(bed->spineController->skeletonAnimation->skinName(), "AdamOld_MattressUp4");
    EXPECT_TRUE(bed->level4Mattress->gameObject().activeSelf());
    EXPECT_FALSE(bed->level1Mattress->gameObject().activeSelf());
    EXPECT_NEAR(room->transform().localPosition().y, room->mattressLevel4Y, 1e-3);
    const double a2 = LinesWith("Achievement: L099_A2 is unlocked!").front().time;
    const double a1 = LinesWith("Achievement: L099_A1 is unlocked!").front().time;
    const double a0 = LinesWith("Achievement: L099_A0 is unlocked!").front().time;
    const double end = LinesWith(" [State Machine Log] - enter End ").front().time;
    EXPECT_LT(a2, a1);
    EXPECT_LT(a1, a0);
    EXPECT_LT(a0, end);
}

// ---- a second visit

// A visit left with the doctor at the board and the mattress at Level1 hands the next visit a
// fresh model: no doctor (he does not resume his errand) and the mattress at Level4.
TEST_F(L099ScenarioTest, ASecondVisitStartsWithNoDoctor) {
    Load();
    SetMattress(EMattressLevel::Level1);
    SetDoctor(EDoctorState::RatePain);
    LoadLevel("L099");
    ASSERT_TRUE(StepUntil([] { return HospitalizedContainer::LiveModel() != nullptr; }, 1));
    EXPECT_EQ(M().DoctorState.Value(), EDoctorState::None);
    EXPECT_EQ(M().MattressLevel.Value(), EMattressLevel::Level4);
}

}  // namespace
