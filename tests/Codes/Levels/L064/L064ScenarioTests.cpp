// Level "L064" played headless and seeded: the flow's frame and camera for each look state (and a
// split stopped where it is), the paperwork's flips (right then left, the sorting orders, a stack
// of one), a one-point sheet holding the marker still, refused sheets, a miss while the marker is
// hidden, a flaw spotted once with the camera's jolt ending where it began, the bench Adam's
// poses, skins and input by state, the questions' bubble (no mark, Left then Right, leaving
// before it opens, a single question), the candidates' chain stopping at an index nobody carries,
// walk times without depth, the thought cloud's slide (input off meanwhile, a zero direction),
// "End" staying final when Adam is called during a flip, a question change or the bubble's
// opening, and a second visit starting from a fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L064/Container/ViewController/CorridorControllers.h"
#include "Codes/Levels/L064/Container/ViewController/InterviewMindBubbleController.h"
#include "Codes/Levels/L064/InterviewMainActorController.h"
#include "Codes/Levels/L064/Container/ViewController/ThinkingBubbleController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Levels/L064/Gameplay/Paperwork.h"
#include "Codes/Levels/L064/L064LevelFlow.h"
#include "Codes/Levels/L064/WaitInterviewMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L064/L064Scene.h"

namespace {

using namespace Codes::Levels::L064;
using namespace Codes::Levels::L064::Container;
using namespace Codes::Levels::L064::Container::ViewController;
using namespace Codes::Levels::L064::Gameplay;
using Codes::Levels::L064::Interaction::FlawInteractable;

// Each test calls Load first. Load fills the four refs below, which are empty until then, and a
// test may call it again to start a second visit with the refs bound anew.
class L064ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The change callback runs inside LoadLevel, after the achievement manager is touched and
    // before the four lookups. A test uses it to edit the scene's own objects, for example to
    // switch off a sheet before the stack is gathered.
    void Load(const std::function<void()>& change = [] {}) {
        LoadLevel("L064", [&] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            change();
        });
        flow = &Find<L064LevelFlow>();
        spot = &Find<SpotFlawController>();
        bench = &Find<WaitInterviewMainActorController>();
        bubble = &Find<ThinkingBubbleController>();
    }
    // A failed ASSERT here returns from this helper only, so the calling test carries on and its
    // later checks fail too. Entering Interaction already puts Adam in LookForward, so tests need
    // not send that state first.
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3)); }
    template <class C>
    void Send(C&& command) {
        // The container is asked for at each send instead of being kept, so a command sent after a
        // second Load goes to whatever container is current then.
        WaitInInterviewContainer::Container()->SendCommand(command);
    }
    // Sets the state by command, with no key press and no regard to whether input is on. The tests
    // use it to reach states from anywhere.
    void Look(EAdamState s) { Send(Command::ChangeAdamInterviewStateCommand(s)); }
    // Read afresh through LiveModel on each call. A kept model would still show the first visit's
    // state after a second Load.
    static EAdamState State() { return WaitInInterviewContainer::LiveModel()->AdamState.Value(); }
    // Names from front to back: index 0 is the front sheet, the one whose flaw shows.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (auto& p : spot->papers) names.push_back(p->gameObject().name());
        return names;
    }
    // Throws with the name when nothing is found, so a renamed scene object fails the test with a
    // readable message instead of a null dereference.
    static engine::GameObject& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go;
    }
    // An actor with no input controller counts as off, so a false result alone does not prove that
    // a controller was switched off.
    static bool InputOn(Codes::Levels::Common::Characters::Base::LevelMainActorController& a) {
        return a.inputController && a.inputController->IsInGameInputEnabled();
    }
    // Counts matching log lines, not events since some moment. A test that needs "no further line"
    // compares with a count it took earlier.
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }

    engine::Ref<L064LevelFlow> flow;
    engine::Ref<SpotFlawController> spot;
    engine::Ref<WaitInterviewMainActorController> bench;
    engine::Ref<ThinkingBubbleController> bubble;
};

// One level run goes through all the states in turn, so each case also proves the return from the
// one before: Walk has to bring the camera down from LookUp's height, and the second LookDown has
// to close a frame that was opened again. End comes last because no state follows it in play.
TEST_F(L064ScenarioTest, EachLookStateGivesItsFrameAndCameraHeight) {
    Load();
    StepSeconds(1.0);
    // Entry and Intro: the full frame at the start height.
    EXPECT_FLOAT_EQ(flow->frameOutlineControl->ClipValue(), 1.0f);
    EXPECT_FLOAT_EQ(flow->virtualCamera->localPosition().y, 0.0f);
    ToInteraction();
    struct Case {
        EAdamState state;
        float clip, cameraY, papersX;
    };
    const Case cases[] = {
        {EAdamState::LookDown, 0.53f, 0.0f, Scenes::L064::kPapersSplitX}, {EAdamState::LookForward, 1.0f, 0.0f, Scenes::L064::kPapersEndX},
        {EAdamState::LookUp, 1.0f, Scenes::L064::kCameraLookUpY, Scenes::L064::kPapersEndX}, {EAdamState::Walk, 1.0f, 0.0f, Scenes::L064::kPapersEndX},
        {EAdamState::LookDown, 0.53f, 0.0f, Scenes::L064::kPapersSplitX}, {EAdamState::End, 1.0f, 0.0f, Scenes::L064::kPapersEndX},
    };
    for (const auto& c : cases) {
        Look(c.state);
        // Long enough for frame, camera and papers to come to rest. A split is still on its way
        // after 1 s, which the next test depends on.
        StepSeconds(2.2);
        SCOPED_TRACE(engine::Format("{0}", c.state));
        EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), c.clip, 1e-3);
        EXPECT_NEAR(flow->virtualCamera->localPosition().y, c.cameraY, 1e-3);
        EXPECT_NEAR(flow->cutsceneControl.cutscene1->localPosition().x, c.papersX, 1e-3);
    }
}

TEST_F(L064ScenarioTest, AStateChangeDuringASplitGoesOnFromWhereItStopped) {
    Load();
    ToInteraction();
    // Lets the look forward that began with Interaction finish, so the split below starts from a
    // frame at rest.
    StepSeconds(2.1);
    Look(EAdamState::LookDown);
    StepSeconds(1.0);
    const float midway = flow->frameOutlineControl->ClipValue();
    // The split runs from 1.0 down to 0.53. These two bounds prove it was caught on the way; at
    // either end the check for a jump would show nothing.
    ASSERT_LT(midway, 0.99f);
    ASSERT_GT(midway, 0.54f);
    Look(EAdamState::LookForward);
    StepSeconds(1.0 / 60);
    // The 0.02 leaves room for one frame of the way back. From a clip of 0.75, say, a jump to the
    // split's end at 0.53 would miss by 0.22.
    EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), midway, 0.02) << "no jump to the split's end";
    StepSeconds(2.1);
    EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), 1.0f, 1e-3);
}

// A right flip sends the front sheet to the back and a left flip brings the back sheet to the
// front. With sheets A, B, C: right gives B C A, left gives A B C again, and another left gives C
// A B.
TEST_F(L064ScenarioTest, FlipsRightThenLeftRestoreTheStackAndOrderItsSortingNMinusI) {
    Load();
    ToInteraction();
    Look(EAdamState::LookDown);
    StepSeconds(2.2);
    const std::vector<std::string> start{"PaperResume", "PaperCoverLetter", "PaperReference"};
    ASSERT_EQ(Order(), start);
    // Checks the whole resting pose of the stack, not just its order, since a flip has to
    // renumber, shift and turn every sheet and hand the flaw over to the new front one.
    auto check = [&](const std::vector<std::string>& order) {
        ASSERT_EQ(Order(), order);
        for (size_t i = 0; i < spot->papers.size(); ++i) {
            auto* p = spot->papers[i].get();
            // Three sheets get 3, 2 and 1 from front to back, so the front sheet draws over the
            // others and the last one still has an order above 0.
            EXPECT_EQ(p->GetSortingGroup()->sortingOrder(), static_cast<int>(spot->papers.size() - i)) << p->gameObject().name();
            // Offsets and angles grow with the index, so the front sheet lies at x 0 and unturned.
            // A sheet that kept its place from before the flip would fail here.
            EXPECT_NEAR(p->transform().localPosition().x, static_cast<float>(i) * spot->paperPositionDifferenceX, 1e-3);
            EXPECT_NEAR(p->transform().localEulerAngles().z, static_cast<float>(i) * spot->paperRotationDifference, 1e-2);
            EXPECT_EQ(p->flaw->gameObject().activeSelf(), i == 0) << "only the front sheet's flaw shows";
        }
    };
    spot->FlipPaper(true);
    StepSeconds(0.7);
    check({"PaperCoverLetter", "PaperReference", "PaperResume"});
    spot->FlipPaper(false);
    StepSeconds(0.7);
    check(start);
    spot->FlipPaper(false);
    StepSeconds(0.7);
    check({"PaperReference", "PaperResume", "PaperCoverLetter"});
}

TEST_F(L064ScenarioTest, AStackOfOneFlipsInPlace) {
    // Inactive sheets are not gathered into the stack, so switching two of them off during the
    // load leaves a stack of one.
    Load([] {
        Named("PaperCoverLetter").SetActive(false);
        Named("PaperReference").SetActive(false);
    });
    ToInteraction();
    Look(EAdamState::LookDown);
    StepSeconds(2.2);
    ASSERT_EQ(spot->papers.size(), 1u);
    // With a single sheet the front and the back are the same one. Both directions must put it
    // back at x 0 with its flaw showing and give the input back.
    for (bool right : {true, false}) {
        spot->FlipPaper(right);
        StepSeconds(0.75);
        ASSERT_EQ(Order(), std::vector<std::string>{"PaperResume"});
        EXPECT_NEAR(spot->frontPaper->transform().localPosition().x, 0.0f, 1e-3);
        EXPECT_TRUE(spot->frontPaper->flaw->gameObject().activeSelf());
        EXPECT_TRUE(InputOn(*spot));
    }
}

TEST_F(L064ScenarioTest, AOnePointSheetHoldsTheMarkerStill) {
    Load();
    // The resume's points as read when it was made, cut to their first.
    spot->frontPaper->GetTargetPositions().resize(1);
    ToInteraction();
    Look(EAdamState::LookDown);
    // 2.2 s for the look, then 5 s more in which a marker with a second point to go to would have
    // begun a leg.
    StepSeconds(2.2 + 1.0 + 4.0);
    auto& marker = *spot->flawSpotter;
    ASSERT_EQ(marker.targetPositions.size(), 1u);
    EXPECT_EQ(marker.legsWalked, 0);
    // An exact comparison, because the marker is to stand on the point itself and not merely near
    // it.
    EXPECT_EQ(marker.transform().localPosition(), marker.targetPositions.front());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L064ScenarioTest, SheetsAndAMarkerThatWouldBreakTheStackAreRefusedWithAnError) {
    Load();
    // Adds 1 for each error containing the text. Comparing with exactly 1 also catches an error
    // that is reported twice.
    auto errorWith = [&](const std::string& text) {
        size_t n = 0;
        for (auto& e : Errors()) n += e.find(text) != std::string::npos;
        return n;
    };
    // A sheet made with its flaw inactive and no points holder.
    auto& sheet = engine::GameObject::Create("SheetWithoutFlaw");
    // The flaw is built and switched off before the sheet gets its InterviewPaperwork, because the
    // sheet looks for its flaw and points while that component is being added: both errors are
    // expected with no frame stepped in between.
    auto& flawObject = engine::GameObject::Create("InactiveFlaw");
    flawObject.transform().SetParent(&sheet.transform(), false);
    flawObject.AddComponent<FlawInteractable>();
    flawObject.SetActive(false);
    auto& bad = sheet.AddComponent<InterviewPaperwork>();
    EXPECT_EQ(errorWith("SheetWithoutFlaw has no active flaw"), 1u);
    EXPECT_EQ(errorWith("SheetWithoutFlaw has no spotter points"), 1u);
    // Both directions are tried, since being made the front sheet shows a flaw and leaving the
    // front hides one. Neither may touch the flaw of a refused sheet.
    bad.SetAsFrontPaper(true);
    bad.SetAsFrontPaper(false);
    EXPECT_FALSE(flawObject.activeSelf()) << "a refused flaw is left alone";
    // The marker has to turn down such a sheet itself; without points it would have no place to
    // stand.
    spot->flawSpotter->StartTracking(bad);
    EXPECT_EQ(errorWith("cannot track SheetWithoutFlaw"), 1u);
    // A marker that cannot move stays on its first point.
    ToInteraction();
    // Set before the look down, as the marker starts its walk during that look.
    spot->flawSpotter->moveSpeed = 0.0f;
    Look(EAdamState::LookDown);
    StepSeconds(2.2 + 1.1);
    EXPECT_EQ(errorWith("moveSpeed is not above 0"), 1u);
    EXPECT_EQ(spot->flawSpotter->legsWalked, 0);
}

// The marker's start on a new front sheet comes some time after the flip, when the input is
// already back on. A miss in that gap must drop the waiting start, or the marker would walk the
// new sheet after all.
TEST_F(L064ScenarioTest, AMissWhileTheMarkerIsHiddenCancelsThePendingStart) {
    Load();
    ToInteraction();
    Look(EAdamState::LookDown);
    StepSeconds(2.2);
    // Shows that the marker does start on an ordinary look down, so the count of 0 at the end
    // means a cancelled start and not a log line that is never written.
    ASSERT_EQ(Count("L064: the marker walks PaperResume"), 1u);
    spot->FlipPaper(true);
    StepSeconds(0.7);
    ASSERT_TRUE(InputOn(*spot));
    spot->OnStartPerformInteraction(true);  // nothing under the hidden marker: a miss
    EXPECT_FALSE(InputOn(*spot));
    StepSeconds(1.1);
    EXPECT_TRUE(InputOn(*spot)) << "input back 1 s after the miss";
    // Together with the 1.1 s above this is over 4 s since the miss, well past the time at which
    // the waiting start was due.
    StepSeconds(3.0);
    EXPECT_EQ(Count("L064: the marker walks PaperCoverLetter"), 0u) << "the start on the new front sheet was cancelled";
}

TEST_F(L064ScenarioTest, AFlawIsSpottedOnceAndTheJoltEndsWhereItBegan) {
    Load();
    ToInteraction();
    Look(EAdamState::LookDown);
    StepSeconds(2.2);
    auto& group = Named("VcamGroup").transform();
    // A copy, not a reference, so it keeps the resting position while the group is being shaken.
    const auto rest = group.localPosition();
    auto& flaw = *spot->frontPaper->flaw;
    flaw.SpotFlaw();
    StepSeconds(0.1);
    EXPECT_NE(group.localPosition(), rest) << "the camera shakes";
    // Sent during the first jolt, the worst moment for a repeat: it may not log again, add the
    // sheet a second time, or take the shaken position as the place to return to.
    flaw.SpotFlaw();
    EXPECT_EQ(Count("L064: the flaw on PaperResume is spotted"), 1u);
    EXPECT_EQ(spot->spottedPapers.size(), 1u);
    StepSeconds(0.5);
    // Compared exactly. Even a small remainder would add up and let the camera drift with every
    // flaw spotted.
    EXPECT_EQ(group.localPosition(), rest);
    StepSeconds(1.0);
    EXPECT_FALSE(flaw.gameObject().activeSelf()) << "the flaw's pop-up ends hidden";
    EXPECT_TRUE(flaw.circle->gameObject().activeInHierarchy()) << "its circle stays on the sheet";
    // Looking down again on the spotted sheet shows no marker.
    Look(EAdamState::LookForward);
    // No frame is stepped between the two looks, so the sheet is looked down on anew as a full
    // state change. An unspotted sheet would bring the count below to 2.
    Look(EAdamState::LookDown);
    StepSeconds(2.5);
    EXPECT_EQ(Count("L064: the marker walks PaperResume"), 1u);
}

TEST_F(L064ScenarioTest, TheBenchAdamPosesSkinsAndInputByState) {
    Load();
    using Mode = engine::SkeletonBoneLinkMode;
    auto& head = *bench->headSkeleton;
    auto& hand = *bench->paperHandSkeleton;
    EXPECT_EQ(bench->spineController->SkinName(), "Adam_Interview_Sitting");
    EXPECT_NEAR(head.transform().localEulerAngles().z, bench->headForwardRotation.z, 1e-3);
    EXPECT_FALSE(InputOn(*bench)) << "Intro";
    ToInteraction();
    struct Case {
        EAdamState state;
        float headZ;
        engine::Vector3 hand;
        bool input;
        Mode mode;
    };
    // The expected poses are read from the bench's own fields, so retuning them in the scene does
    // not break the test. LookForward stands first because Interaction has already entered it.
    const Case cases[] = {
        {EAdamState::LookForward, bench->headForwardRotation.z, bench->handNormalPosition, true, Mode::Override},
        {EAdamState::LookDown, bench->headDownRotation.z, bench->handDownPosition, false, Mode::Override},
        {EAdamState::LookUp, bench->headUpRotation.z, bench->handNormalPosition, false, Mode::Override},
    };
    for (const auto& c : cases) {
        if (c.state != EAdamState::LookForward) Look(c.state);
        StepSeconds(2.2);
        SCOPED_TRACE(engine::Format("{0}", c.state));
        EXPECT_NEAR(head.transform().localEulerAngles().z, c.headZ, 1e-2);
        EXPECT_NEAR((hand.transform().localPosition() - c.hand).magnitude(), 0.0f, 1e-3);
        EXPECT_EQ(InputOn(*bench), c.input);
        EXPECT_EQ(head.mode(), c.mode);
        EXPECT_EQ(bench->spineController->SkinName(), "Adam_Interview_Sitting");
        // Up and Down act only while Adam looks forward.
        if (!c.input) {
            // The handlers are called directly, past the switched-off input, so it is their own
            // check of the state that has to hold. Without it, Up or Down would change a look
            // already under way.
            bench->OnStartPerformDown(true);
            bench->OnStartPerformUp(true);
            EXPECT_EQ(State(), c.state);
        }
        // Returns to the neutral pose between cases, so that each look is measured from the same
        // start.
        Look(EAdamState::LookForward);
        StepSeconds(2.2);
    }
    bench->OnStartPerformDown(true);
    EXPECT_EQ(State(), EAdamState::LookDown);
    // Walk (no code of the level enters it): standing skin, the links follow the animation, and
    // the input comes on a look's time later.
    Look(EAdamState::Walk);
    // Skin and bone links change at once, while the input waits: 0.1 s in it is still off, and
    // after 2.1 s it is on.
    StepSeconds(0.1);
    EXPECT_EQ(bench->spineController->SkinName(), "Adam_Interview");
    EXPECT_EQ(head.mode(), Mode::Follow);
    EXPECT_FALSE(InputOn(*bench));
    StepSeconds(2.0);
    EXPECT_TRUE(InputOn(*bench));
    Look(EAdamState::End);
    StepSeconds(0.1);
    EXPECT_EQ(head.mode(), Mode::Follow);
    EXPECT_EQ(hand.mode(), Mode::Follow);
    EXPECT_FALSE(InputOn(*bench));
}

// Times count from the look up. At 1.5 s the bubble is still closed to input; by 2.7 s its
// opening, which lasts 0.5 s, is over and the input is on.
TEST_F(L064ScenarioTest, TheQuestionsBubble) {
    Load();
    ToInteraction();
    StepSeconds(2.1);
    auto& b = bubble->thinkingBubble->gameObject();
    auto& left = bubble->leftSelection->gameObject();
    auto& right = bubble->rightSelection->gameObject();
    Look(EAdamState::LookUp);
    StepSeconds(1.5);
    EXPECT_FALSE(InputOn(*bubble)) << "not yet open";
    StepSeconds(1.2);
    ASSERT_TRUE(b.activeSelf());
    ASSERT_TRUE(InputOn(*bubble));
    bubble->OnStartPerformInteraction(true);
    EXPECT_EQ(bubble->questionIndex, 0) << "no mark: nothing to confirm";
    // Two marks in a row without a frame between them: the later one replaces the earlier, so one
    // answer at most is marked.
    bubble->OnStartPerformLeft(true);
    bubble->OnStartPerformRight(true);
    EXPECT_FALSE(left.activeSelf());
    EXPECT_TRUE(right.activeSelf());
    bubble->OnStartPerformInteraction(true);
    // The index moves on at the confirmation itself, but the input stays off until the next
    // question is in place. A second press meanwhile could otherwise confirm a question not yet
    // shown.
    EXPECT_EQ(bubble->questionIndex, 1);
    EXPECT_FALSE(InputOn(*bubble));
    StepSeconds(1.8);
    EXPECT_TRUE(InputOn(*bubble));
    EXPECT_FALSE(right.activeSelf()) << "the mark is cleared with the next question";
    EXPECT_TRUE(bubble->imaginedQuestions[1].questionHolder->gameObject().activeSelf());
    EXPECT_FALSE(bubble->imaginedQuestions[0].questionHolder->gameObject().activeSelf());
    // Leaving LookUp before the bubble opens cancels the opening.
    bubble->OnStartPerformDown(true);
    EXPECT_EQ(State(), EAdamState::LookForward);
    StepSeconds(2.2);
    Look(EAdamState::LookUp);
    // 1 s into the look, before the bubble begins to open. The 3 s that follow run past the 2.7 s
    // at which it would have been open, so a start left waiting would show up.
    StepSeconds(1.0);
    Look(EAdamState::LookForward);
    StepSeconds(3.0);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(InputOn(*bubble));
}

TEST_F(L064ScenarioTest, OneQuestionEndsTheRehearsalAtItsConfirmation) {
    // The search includes inactive objects, and the list is cut before play begins so that the
    // first question is also the last.
    Load([] { engine::FindObjectOfType<ThinkingBubbleController>(true)->imaginedQuestions.resize(1); });
    ToInteraction();
    StepSeconds(2.1);
    Look(EAdamState::LookUp);
    StepSeconds(2.7);
    bubble->OnStartPerformLeft(true);
    // With no next question the confirmation itself ends the look: the state is LookForward at
    // once, with no frame stepped, and the bubble closes within the following 0.6 s.
    bubble->OnStartPerformInteraction(true);
    EXPECT_EQ(State(), EAdamState::LookForward);
    StepSeconds(0.6);
    EXPECT_FALSE(bubble->thinkingBubble->gameObject().activeSelf());
}

// Each candidate's leaving hands the turn to the next index. With index 2 carried by nobody, no
// one leaves to raise it to 3, the index that calls Adam, so the level waits in Interaction.
TEST_F(L064ScenarioTest, TheChainStopsAtAnIndexNoCandidateCarries) {
    Load([] { Named("CandidatePlum").SetActive(false); });
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return Logged("CandidateGreen is leaving"); }, 80));
    // Simulated time in which a chain that skipped the gap would have reached Adam.
    StepSeconds(70);
    EXPECT_EQ(WaitInInterviewContainer::LiveModel()->CandidateIndex.Value(), 2);
    EXPECT_FALSE(Logged("AdamCandidate is walking"));
    EXPECT_TRUE(flow->IsInState("Interaction"));
}

TEST_F(L064ScenarioTest, WalkTimesCountXAndYOnly) {
    Load();
    auto& unit = *engine::FindObjectOfType<CandidateUnitController>();
    const auto at = unit.transform().localPosition();
    EXPECT_FLOAT_EQ(unit.GetWalkDuration(at + engine::Vector3{0, 0, 5}), 0.0f);
    // The x and y steps of 3 and 4 make a way of 5, which takes 5/6 s at a speed of 6. Counting
    // the 9 of depth too would give a way of about 10.3 and some 1.7 s.
    EXPECT_FLOAT_EQ(unit.GetWalkDuration(at + engine::Vector3{3, 4, 9}), 5.0f / 6.0f);
}

TEST_F(L064ScenarioTest, EndStaysFinalWhenAdamIsCalledDuringAFlip) {
    Load();
    ToInteraction();
    Look(EAdamState::LookDown);
    StepSeconds(2.2);
    spot->FlipPaper(true);
    // Catches the flip part way; the flip tests above find it finished after 0.7 s.
    StepSeconds(0.2);
    // Index 3 calls Adam, and the state becomes End within the command, as the next line checks
    // without stepping a frame.
    Send(Command::ChangeCandidateIndexCommand(3));
    ASSERT_EQ(State(), EAdamState::End);
    // Covers the rest of the flip and the marker's delayed start, the two things that could still
    // act after End.
    StepSeconds(3.0);
    EXPECT_FALSE(InputOn(*spot)) << "the flip's end does not switch the papers' input on again";
    EXPECT_EQ(Count("L064: the marker walks PaperCoverLetter"), 0u);
    // Called directly although the input is off: outside End, looking up from the papers would
    // change the state.
    spot->OnStartPerformUp(true);
    EXPECT_EQ(State(), EAdamState::End);
    // A flip moves a sheet from one end of the stack to the other, so one broken off midway must
    // not leave that sheet out.
    EXPECT_EQ(Order().size(), 3u) << "the stack keeps every sheet";
}

TEST_F(L064ScenarioTest, EndStaysFinalWhenAdamIsCalledDuringAQuestionChange) {
    Load();
    ToInteraction();
    StepSeconds(2.1);
    Look(EAdamState::LookUp);
    StepSeconds(2.7);
    bubble->OnStartPerformLeft(true);
    bubble->OnStartPerformInteraction(true);
    // Inside the question change, which has run its course 1.8 s after a confirmation.
    StepSeconds(0.3);
    Send(Command::ChangeCandidateIndexCommand(3));
    ASSERT_EQ(State(), EAdamState::End);
    StepSeconds(2.0);
    EXPECT_FALSE(InputOn(*bubble)) << "the question change's end does not switch the bubble's input on again";
    // Marking and confirming by direct calls must not lead back to LookForward, which is where a
    // confirmed last question goes.
    bubble->OnStartPerformRight(true);
    bubble->OnStartPerformInteraction(true);
    EXPECT_EQ(State(), EAdamState::End);
}

TEST_F(L064ScenarioTest, EndStaysFinalWhenAdamIsCalledWhileTheBubbleOpens) {
    Load();
    ToInteraction();
    StepSeconds(2.1);
    Look(EAdamState::LookUp);
    StepSeconds(2.2);  // the bubble has begun its 0.5 s opening
    auto& b = bubble->thinkingBubble->gameObject();
    ASSERT_TRUE(b.activeSelf());
    ASSERT_FALSE(InputOn(*bubble));
    Send(Command::ChangeCandidateIndexCommand(3));
    ASSERT_EQ(State(), EAdamState::End);
    StepSeconds(1.0);
    EXPECT_FALSE(InputOn(*bubble)) << "the interrupted opening does not switch the input on over a closed bubble";
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(L064ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    ToInteraction();
    Send(Command::ChangeCandidateIndexCommand(3));
    ASSERT_EQ(State(), EAdamState::End);
    // Taken before the second load: Adam's walk from the first visit may already be in the log,
    // and only a further line would mean that he was called again.
    const size_t walksBefore = Count("AdamCandidate is walking by door");
    Load();
    // A model carried over would still hold 3 here, and Adam would be called as soon as the second
    // visit began.
    EXPECT_EQ(WaitInInterviewContainer::LiveModel()->CandidateIndex.Value(), 0);
    ToInteraction();
    StepSeconds(1.0);
    EXPECT_EQ(State(), EAdamState::LookForward);
    EXPECT_EQ(Count("AdamCandidate is walking by door"), walksBefore) << "Adam is not called at once";
}

TEST_F(L064ScenarioTest, AThoughtSlidesInWithTheMainActorsInputOffAndTheWalkHidesTheCloud) {
    Load();
    ToInteraction();
    auto& mind = Find<InterviewMindBubbleController>();
    auto& adam = Find<InterviewMainActorController>();
    ASSERT_TRUE(InputOn(adam)) << "the flow's main actor takes stick input";
    // The raw pointer serves to tell the old icon from the new one. Once the slide ends the old
    // object is gone, so its end is watched through the ref below, which then reads as null.
    auto* first = mind.currentThoughtIcon.get();
    ASSERT_NE(first, nullptr);
    engine::Ref<engine::GameObject> firstObject(&first->gameObject());
    Codes::Levels::Common::Kit::RelayEventCommand<Event::OnSwitchingThoughtArgs> think(engine::Vector2{1, 0}, ImagineHeadPairData{});
    Send(think);
    auto* second = mind.currentThoughtIcon.get();
    ASSERT_NE(second, first);
    // The new icon starts 3 units out on the side opposite to the direction: a direction of (1, 0)
    // puts it at x -3, and it slides right to the centre.
    EXPECT_EQ(second->localPosition(), (engine::Vector3{-3, 0, 0}));
    // Half way through: the slide is over by 2.1 s, and until then the flag is set and the main
    // actor's input is off.
    StepSeconds(1.0);
    EXPECT_TRUE(WaitInInterviewContainer::LiveModel()->IsSwitchingThought);
    EXPECT_FALSE(InputOn(adam));
    EXPECT_TRUE(firstObject.get()) << "both icons show while they slide";
    StepSeconds(1.1);
    EXPECT_FALSE(firstObject.get()) << "the old icon is gone once its slide completes";
    EXPECT_EQ(second->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(WaitInInterviewContainer::LiveModel()->IsSwitchingThought);
    EXPECT_TRUE(InputOn(adam));
    // A zero direction: the new icon is at the centre at once.
    Codes::Levels::Common::Kit::RelayEventCommand<Event::OnSwitchingThoughtArgs> still(engine::Vector2{0, 0}, ImagineHeadPairData{});
    Send(still);
    // Checked with no frame stepped, since without a direction there is no way to slide.
    EXPECT_EQ(mind.currentThoughtIcon->localPosition(), (engine::Vector3{0, 0, 0}));
    Send(Command::AdamWalkToOfficeCommand());
    EXPECT_FALSE(mind.gameObject().activeSelf());
}

}  // namespace
