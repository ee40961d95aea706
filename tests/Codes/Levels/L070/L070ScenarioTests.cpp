// Level "L070" played headless and seeded: the frame's split for each control type, the hand's
// presses and releases (over nothing, with a ring held, the bubble), the pillow's edge, the
// falling copy's pose, the floor's contacts, the vicar's fetch timeline (the special ring never
// fetched, a missing hand ring, two fetches queued), his status table, and the visual novel's
// presses.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L070/Container/RingCommands.h"
#include "Codes/Levels/L070/Container/ViewController/DialogueWindowController.h"
#include "Codes/Levels/L070/Container/ViewController/VicarController.h"
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "Codes/Levels/L070/Gameplay/VisualNovelSubActorController.h"
#include "Codes/Levels/L070/L070LevelFlow.h"
#include "Codes/Levels/L070/WeddingHandMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextElement.h"
#include "engine/text/WorldText.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Codes::Levels::L070;
using Container::EPlayerControlType;
using Container::WaitInWeddingContainer;
using Container::ViewController::DialogueWindowController;
using Container::ViewController::VicarController;
using Container::ViewController::VicarDialogueBubbleController;
using Gameplay::VisualNovelSubActorController;
using Gameplay::Interactable::RingItemData;
using Gameplay::Interactable::RingType;
using Status = VicarController::EVicarStatus;

class L070ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L070");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    Container::Model::WaitInWeddingModel& Model() { return *WaitInWeddingContainer::LiveModel(); }
    L070LevelFlow& WeddingFlow() { return Find<L070LevelFlow>(); }
    WeddingHandMainActorController& Hand() { return Find<WeddingHandMainActorController>(); }
    VicarController& Vicar() { return Find<VicarController>(); }
    RingItemData& PillowRing(RingType t) { return *WeddingFlow().GetPillowRingItemData(t); }
    RingItemData& HandRing(RingType t) { return *Gameplay::Interactable::FirstRingOfType(Hand().onHandRings, t); }
    // The hand placed at a point (world x, y) and kept there.
    void PutHand(float x, float y) {
        auto& t = Hand().transform();
        t.SetPosition({x, y, t.position().z});
        StepSeconds(0.05);
    }
    void PutHandOn(engine::GameObject& target) {
        const auto p = target.transform().position();
        PutHand(p.x, p.y);
    }
    void Press() { Hand().PerformInteraction(true); }
    void Release() { Hand().PerformInteraction(false); }
    static void Send(MorvLib::MVCContainer::ICommand&& command) { WaitInWeddingContainer::Instance()->SendCommand(command); }
    static bool InputOn(Codes::Levels::Common::Characters::Base::UnitController::BaseInputUnitController& actor) {
        auto* input = actor.GetInputController();
        return input && input->IsInGameInputEnabled();
    }
    int FallingCopies() const {
        int n = 0;
        for (auto* body : engine::FindObjectsOfType<engine::Rigidbody2D>())
            if (body->gameObject().name().rfind("FallingRing", 0) == 0) ++n;
        return n;
    }
    engine::GameObject* FallingCopy() const {
        for (auto* body : engine::FindObjectsOfType<engine::Rigidbody2D>())
            if (body->gameObject().name().rfind("FallingRing", 0) == 0) return &body->gameObject();
        return nullptr;
    }
};

// ---------------------------------------------------------------- the frame

// "Entry" split the frame to 0.55 in two panels, with the control type still Hand; the visual
// novel's control gives one panel (1).
TEST_F(L070ScenarioTest, TheFrameSplitsForTheHandAndFillsForTheVisualNovel) {
    auto* frame = WeddingFlow().cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::Hand);
    EXPECT_NEAR(frame->clipValue, 0.55f, 1e-4f);
    Model().PlayerControlType.SetValue(EPlayerControlType::VisualNovel);
    StepSeconds(1.2);
    EXPECT_NEAR(frame->clipValue, 1.0f, 1e-4f);
    EXPECT_FALSE(InputOn(Hand()));
    EXPECT_TRUE(InputOn(Find<VisualNovelSubActorController>()));
}

// ---------------------------------------------------------------- the hand

TEST_F(L070ScenarioTest, PressesAndReleasesOfTheHand) {
    int grabs = 0, letGo = 0;
    auto& bubble = Find<VicarDialogueBubbleController>();
    // A press over nothing only closes the hand: no hit line.
    PutHand(-12.0f, 4.0f);
    Press();
    StepSeconds(0.2);
    EXPECT_FALSE(Logged("raycast hit : "));
    EXPECT_NEAR(Hand().fingers->eulerAngles().z, Hand().fingersGrabZ, 0.5f);
    Release();
    StepSeconds(0.2);
    EXPECT_NEAR(Hand().fingers->eulerAngles().z, 360.0f + Hand().fingersReleaseZ, 0.5f);

    // A ring held and let go over the pillow lies down again; let go elsewhere it falls.
    PutHandOn(PillowRing(RingType::Small).gameObject());
    Press();
    EXPECT_TRUE(Logged("raycast hit : PillowRingSmall"));
    EXPECT_FALSE(PillowRing(RingType::Small).gameObject().activeSelf());
    EXPECT_TRUE(HandRing(RingType::Small).gameObject().activeSelf());
    EXPECT_EQ(Hand().heldRing.get(), &HandRing(RingType::Small));
    Release();
    EXPECT_TRUE(PillowRing(RingType::Small).gameObject().activeSelf());
    EXPECT_FALSE(HandRing(RingType::Small).gameObject().activeSelf());
    EXPECT_EQ(FallingCopies(), 0);
    PutHandOn(PillowRing(RingType::Big).gameObject());
    Press();
    PutHand(-10.0f, 3.0f);
    Release();
    EXPECT_EQ(Hand().heldRing.get(), nullptr);
    EXPECT_FALSE(PillowRing(RingType::Big).gameObject().activeSelf());
    EXPECT_FALSE(HandRing(RingType::Big).gameObject().activeSelf());
    EXPECT_EQ(FallingCopies(), 1);

    // The bubble: its grab and its release each reach the bubble once.
    Model().IsTalkingPaused.Subscribe(bubble, [&](bool paused) { (paused ? grabs : letGo) += 1; });
    grabs = letGo = 0;
    PutHandOn(bubble.gameObject());
    Press();
    EXPECT_TRUE(Hand().isHoldingBubble);
    EXPECT_TRUE(Model().IsTalkingPaused.Value());
    EXPECT_EQ(bubble.transform().parent(), &Hand().transform());
    Release();
    Release();
    EXPECT_FALSE(Hand().isHoldingBubble);
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(bubble.transform().parent(), bubble.homeParent.get());
}

// The pillow's polygon decides by the hand collider's object's position: just inside it the
// ring lies down, just outside it falls.
TEST_F(L070ScenarioTest, AReleaseJustInsideOrJustOutsideThePillow) {
    auto* pillow = WeddingFlow().pillowCollider.get();
    ASSERT_NE(pillow, nullptr);
    const auto at = pillow->transform().position();
    // The polygon's right edge runs from (1.5, -0.5) to (1.65, 0.1) about the pillow.
    struct Case {
        float dx;
        bool back;
    } cases[] = {{1.60f, true}, {1.70f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        PutHandOn(PillowRing(RingType::Small).gameObject());
        Press();
        ASSERT_EQ(Hand().heldRing.get(), &HandRing(RingType::Small));
        PutHand(at.x + c.dx, at.y + 0.05f);
        const int before = FallingCopies();
        Release();
        EXPECT_EQ(PillowRing(RingType::Small).gameObject().activeSelf(), c.back);
        EXPECT_EQ(FallingCopies(), before + (c.back ? 0 : 1));
    }
}

// A falling copy starts at the hand ring's world pose, not the template's.
TEST_F(L070ScenarioTest, AFallingCopyStartsAtTheHandRingsPose) {
    PutHandOn(PillowRing(RingType::Big).gameObject());
    Press();
    PutHand(-11.0f, 2.5f);
    Hand().transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    const auto pose = HandRing(RingType::Big).transform().position();
    const auto turn = HandRing(RingType::Big).transform().eulerAngles().z;
    Release();
    auto* copy = FallingCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().x, pose.x, 1e-3f);
    EXPECT_NEAR(copy->transform().position().y, pose.y, 1e-3f);
    EXPECT_NEAR(copy->transform().eulerAngles().z, turn, 0.1f);
    EXPECT_EQ(copy->transform().parent(), nullptr);
}

// After the switch to the visual novel the hand neither moves nor grabs.
TEST_F(L070ScenarioTest, AfterTheVisualNovelTheHandDoesNothing) {
    Model().PlayerControlType.SetValue(EPlayerControlType::VisualNovel);
    EXPECT_FALSE(InputOn(Hand()));
    Find<Codes::Modules::InputSystem::GameInput>();
    auto* input = Hand().GetInputController();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->IsInGameInputEnabled());
}

// ---------------------------------------------------------------- the floor and the fetch

// A ring copy on the floor: the line, a drop animation under its container (every type), the
// ring data gone (a second contact only logs the name); the special ring is never fetched.
TEST_F(L070ScenarioTest, TheFloorsContactsAndTheSpecialRing) {
    auto* container = WeddingFlow().ringDropAnimatorContainer.get();
    ASSERT_NE(container, nullptr);
    const int animations = container->childCount();
    PutHandOn(PillowRing(RingType::Special).gameObject());
    Press();
    PutHand(-9.0f, 1.0f);
    Release();
    ASSERT_TRUE(StepUntil([this] { return Logged("ring dropped on ground : Special"); }, 3.0));
    EXPECT_EQ(container->childCount(), animations + 1);
    auto* copy = FallingCopy();
    ASSERT_NE(copy, nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(copy->GetComponent<RingItemData>(), nullptr);
    WeddingFlow().OnRingDroppedGroundEntered(copy->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(Logged("sth dropped on ground : " + copy->name()));
    EXPECT_EQ(LinesWith("ring dropped on ground : ").size(), 1u);
    // The vicar goes on talking; the special ring stays off the pillow.
    EXPECT_FALSE(Vicar().IsFetching());
    EXPECT_EQ(Vicar().VicarStatus.Value(), Status::Idle);
    StepSeconds(13.0);
    EXPECT_FALSE(PillowRing(RingType::Special).gameObject().activeSelf());
}

// The fetch from the event: 0 s walk out, 3 s picking up, 5 s walk back, 8 s laying down, 10 s
// the hand to the pillow, 11 s the ring on the pillow, 12 s idle and the speech resumes.
TEST_F(L070ScenarioTest, TheFetchTimeline) {
    auto& vicar = Vicar();
    auto& pillow = PillowRing(RingType::Small);
    pillow.gameObject().SetActive(false);
    const auto home = vicar.transform().position();
    auto* carried = Gameplay::Interactable::FirstRingOfType(vicar.onHandRings, RingType::Small);
    ASSERT_NE(carried, nullptr);
    Send(Container::Command::RingDroppedOnGroundCommand(RingType::Small));
    EXPECT_EQ(vicar.VicarStatus.Value(), Status::WalkToRing);
    EXPECT_FALSE(vicar.talkActionSequence.IsRunning());
    struct Mark {
        double at;
        Status status;
        bool carried, onPillow, speaking;
    } marks[] = {{1.5, Status::WalkToRing, false, false, false}, {4.0, Status::PickRing, false, false, false},
                 {6.5, Status::WalkBack, false, false, false},   {9.0, Status::PlaceRing, false, false, false},
                 {10.5, Status::PlaceRing, true, false, false},  {11.5, Status::PlaceRing, false, true, false},
                 {12.5, Status::Idle, false, true, true}};
    double now = 0;
    for (const auto& m : marks) {
        SCOPED_TRACE(m.at);
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(vicar.VicarStatus.Value(), m.status);
        EXPECT_EQ(carried->gameObject().activeSelf(), m.carried);
        EXPECT_EQ(pillow.gameObject().activeSelf(), m.onPillow);
        EXPECT_EQ(vicar.talkActionSequence.IsRunning(), m.speaking);
    }
    EXPECT_NEAR((vicar.transform().position() - home).magnitude(), 0.0f, 1e-3f);
}

// Without a hand ring of the type the vicar's laying stops after closing his hand: the pillow ring
// stays hidden, and the speech still resumes.
TEST_F(L070ScenarioTest, AMissingHandRingLeavesThePillowRingHidden) {
    auto& vicar = Vicar();
    vicar.onHandRings.clear();
    auto& pillow = PillowRing(RingType::Big);
    pillow.gameObject().SetActive(false);
    Send(Container::Command::RingDroppedOnGroundCommand(RingType::Big));
    StepSeconds(12.5);
    EXPECT_FALSE(pillow.gameObject().activeSelf());
    EXPECT_EQ(vicar.VicarStatus.Value(), Status::Idle);
    EXPECT_TRUE(vicar.talkActionSequence.IsRunning());
}

// Two rings on the floor at once: the second fetch waits for the first, so the vicar comes back
// to his own place and the speech resumes only after both.
TEST_F(L070ScenarioTest, TwoFetchesAreQueued) {
    auto& vicar = Vicar();
    const auto home = vicar.transform().position();
    PillowRing(RingType::Small).gameObject().SetActive(false);
    PillowRing(RingType::Big).gameObject().SetActive(false);
    Send(Container::Command::RingDroppedOnGroundCommand(RingType::Small));
    StepSeconds(1.5);
    Send(Container::Command::RingDroppedOnGroundCommand(RingType::Big));
    EXPECT_EQ(vicar.QueuedFetches(), 1u);
    StepSeconds(11.0);  // 12.5 s after the first: the second fetch has begun, the speech still waits
    EXPECT_TRUE(PillowRing(RingType::Small).gameObject().activeSelf());
    EXPECT_EQ(vicar.VicarStatus.Value(), Status::WalkToRing);
    EXPECT_FALSE(vicar.talkActionSequence.IsRunning());
    StepSeconds(12.0);
    EXPECT_TRUE(PillowRing(RingType::Big).gameObject().activeSelf());
    EXPECT_EQ(vicar.VicarStatus.Value(), Status::Idle);
    EXPECT_TRUE(vicar.talkActionSequence.IsRunning());
    EXPECT_NEAR((vicar.transform().position() - home).magnitude(), 0.0f, 1e-3f);
}

// While the speech is held (the bubble in the hand), the level does not end; once it has, a second
// "End" asked for changes nothing and the graph moves on to "Exit".
TEST_F(L070ScenarioTest, AHeldBubbleHoldsTheEnd) {
    Model().IsTalkingPaused.SetValue(true);
    StepSeconds(35.0);
    EXPECT_TRUE(Flow()->IsInState("Interaction"));
    Model().IsTalkingPaused.SetValue(false);
    EXPECT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 30.0));
    Flow()->TriggerState("End");
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 4.0));
}

// Each pillow ring is an interactable of the level whose ring data is its own object's.
TEST_F(L070ScenarioTest, ThePillowRingsAreInteractablesWithTheirOwnRingData) {
    int rings = 0;
    for (auto* item : engine::FindObjectsOfType<Gameplay::Interactable::RingInteractItem>()) {
        ++rings;
        EXPECT_EQ(item->ringItemData.get(), item->gameObject().GetComponent<RingItemData>()) << item->gameObject().name();
        EXPECT_EQ(item->ringItemData.get(), WeddingFlow().GetPillowRingItemData(item->ringItemData->GetRingType()));
    }
    EXPECT_EQ(rings, 3);
}

// The status table: each status's skin and clip.
TEST(L070Vicar, StatusSkinsAndClips) {
    struct Row {
        Status status;
        const char* skin;
        const char* clip;
    } rows[] = {{Status::Idle, "Vicar_Speech", "Static"},         {Status::Talk, "Vicar_Speech", "Talk"},
                {Status::WalkToRing, "Vicar_Speech", "Walk"},     {Status::PickRing, "Vicar_PickingUpRing", "Static"},
                {Status::WalkBack, "Vicar_Speech", "Walk"},       {Status::PlaceRing, "Vicar_PickingUpRing", "Static"}};
    for (const auto& r : rows) {
        EXPECT_STREQ(VicarController::SkinOf(r.status), r.skin);
        EXPECT_STREQ(VicarController::ClipOf(r.status), r.clip);
    }
}

// ---------------------------------------------------------------- the visual novel

TEST_F(L070ScenarioTest, TheVisualNovelsPresses) {
    auto& novel = Find<VisualNovelSubActorController>();
    Model().PlayerControlType.SetValue(EPlayerControlType::VisualNovel);
    // The first press: Adam's fade in on the left and his picture, the first line typing.
    novel.OnStartPerformInteraction(true);
    EXPECT_EQ(novel.currentActionIndex, 2);
    EXPECT_TRUE(novel.isInTransition);
    EXPECT_EQ(novel.characterLeft->sprite(), novel.adamSpriteList[1]);
    EXPECT_EQ(novel.dialogueText->text(), "Adam: What a lovely wedding.");
    EXPECT_LT(novel.dialogueText->maxVisibleCharacters(), 5);
    // A press while typing completes the fade and the line, and goes no further.
    novel.OnStartPerformInteraction(true);
    EXPECT_FALSE(novel.isInTransition);
    EXPECT_EQ(novel.currentActionIndex, 2);
    EXPECT_FLOAT_EQ(novel.characterLeft->color().a, 1.0f);
    EXPECT_GE(novel.dialogueText->maxVisibleCharacters(), static_cast<int>(novel.dialogueText->text().size()));
    // A release does nothing; the next press: the vicar on the right, past the background, line 2.
    novel.OnStartPerformInteraction(false);
    novel.OnStartPerformInteraction(true);
    EXPECT_EQ(novel.currentActionIndex, 5);
    EXPECT_EQ(novel.characterRight->sprite(), novel.vicarSpriteList[0]);
    // The typed line's end clears the transition itself (the scene binds it).
    StepSeconds(4.0);
    EXPECT_FALSE(novel.isInTransition);
    // TransitOut still sets its sprite, and fades Adam out.
    novel.OnStartPerformInteraction(true);
    EXPECT_EQ(novel.currentActionIndex, 7);
    EXPECT_EQ(novel.characterLeft->sprite(), novel.adamSpriteList[0]);
    StepSeconds(4.0);
    EXPECT_FLOAT_EQ(novel.characterLeft->color().a, 0.0f);
    // Past the script's end a press changes nothing.
    const std::string last = novel.dialogueText->text();
    novel.OnStartPerformInteraction(true);
    EXPECT_EQ(novel.currentActionIndex, 7);
    EXPECT_FALSE(novel.isInTransition);
    EXPECT_EQ(novel.dialogueText->text(), last);
}

// Dropping the bubble on the window switches to the visual novel; outside it, only the shadow hides.
TEST_F(L070ScenarioTest, TheBubbleDroppedInOrOutOfTheWindow) {
    auto& window = Find<DialogueWindowController>();
    auto& bubble = Find<VicarDialogueBubbleController>();
    PutHandOn(bubble.gameObject());
    Press();
    EXPECT_TRUE(window.dialogueWindowShadow->activeSelf());
    Release();
    EXPECT_FALSE(window.dialogueWindowShadow->activeSelf());
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::Hand);
    StepSeconds(1.2);
    PutHandOn(bubble.gameObject());
    Press();
    PutHandOn(window.gameObject());
    StepSeconds(0.1);
    EXPECT_TRUE(Model().IsBubbleInSnapRange.Value());
    Release();
    EXPECT_TRUE(Logged("Change to visual novel view"));
    EXPECT_TRUE(window.dialogueWindow->gameObject().activeSelf());
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::VisualNovel);
    StepSeconds(1.2);
    EXPECT_NEAR(bubble.transform().localScale().x, 0.0f, 1e-4f);
}

}  // namespace

// The stand-in pictures carry their names: the vicar's figure reads "Vicar" wherever he walks, and
// each picture slot of the visual novel names the character it shows, faded with the picture.
TEST_F(L070ScenarioTest, TheStandInsCarryTheirNames) {
    auto* vicarName = Vicar().gameObject().GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(vicarName, nullptr);
    EXPECT_EQ(vicarName->text(), "Vicar");
    auto& novel = Find<VisualNovelSubActorController>();
    auto nameOf = [](engine::SpriteRenderer* slot) { return slot->gameObject().GetComponentInChildren<engine::WorldText>(); };
    auto* left = nameOf(novel.characterLeft.get());
    auto* right = nameOf(novel.characterRight.get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(left->color().a, 0.0f);
    Model().PlayerControlType.SetValue(EPlayerControlType::VisualNovel);
    novel.OnStartPerformInteraction(true);
    novel.OnStartPerformInteraction(true);
    novel.OnStartPerformInteraction(true);
    StepSeconds(1.0);
    EXPECT_EQ(left->text(), "Adam");
    EXPECT_FLOAT_EQ(left->color().a, 1.0f);
    EXPECT_EQ(right->text(), "Vicar");
    EXPECT_FLOAT_EQ(right->color().a, novel.characterRight->color().a);
    // Adam's fade out takes his name with it.
    StepSeconds(4.0);
    novel.OnStartPerformInteraction(true);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(left->color().a, 0.0f);
}
