// Level "L085" played headless and seeded: the ceremony's timeline, Adam's seated and standing
// poses, the doors' timings and sorting, the guards' contacts in and out of uniform, the statue's
// rectangle, the nominees' skins, the trophy pictures, the parts that outlive their components,
// the missing pictures and stage path, and the container kept by a restart but not by a second
// visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L085/AwardCeremonyMainActorController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "Codes/Levels/L085/Container/ViewController/CeremonyControllers.h"
#include "Codes/Levels/L085/Container/ViewController/VenueControllers.h"
#include "Codes/Levels/L085/Gameplay/HallwayStatueSortingOrder.h"
#include "Codes/Levels/L085/Interaction/VenueInteractables.h"
#include "Codes/Levels/L085/L085LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L085;
using namespace Codes::Levels::L085::Container::ViewController;
using namespace Codes::Levels::L085::Interaction;
using Codes::Levels::L085::Gameplay::HallwayStatueSortingOrder;
using Container::AwardCeremonyContainer;
using Container::Command::ChangeAdamSittingCommand;
using Container::Command::ChangeAdamUniformCommand;
using Container::Command::ChangeLevelStateCommand;
using Container::Command::MoveAdamToAreaCommand;

class L085ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L085");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    static Container::Model::AwardCeremonyModel& Model() { return *AwardCeremonyContainer::LiveModel(); }
    L085LevelFlow& CeremonyFlow() { return Find<L085LevelFlow>(); }
    Container::AwardCeremonyContainerUser& User() { return CeremonyFlow(); }
    AwardCeremonyMainActorController& Adam() { return Find<AwardCeremonyMainActorController>(); }
    static std::string Clip(const Codes::Levels::Common::Characters::Spine::SpineBaseController* spine) {
        return spine && spine->CurrentState() ? *spine->CurrentState() : std::string();
    }
    engine::Collider2D& AdamReach() { return *Adam().gameObject().GetComponent<engine::Collider2D>(); }
    static AwardNomineeController* Nominee(ELevelState award) {
        for (auto* n : engine::FindObjectsOfType<AwardNomineeController>(true))
            if (n->targetLevelState == award) return n;
        return nullptr;
    }
    double TimeOf(const std::string& line) {
        const auto lines = LinesWith(line);
        return lines.empty() ? -1.0 : lines.front().time;
    }
};

// The whole programme: every state once and in order, the trophies sent for in order, each speech
// 2.8 s for each of its drawn cycles (5 to 9) and 3.3 s more, Adam walking to the stage in Award4
// and "End" once.
TEST_F(L085ScenarioTest, TheCeremonyRunsItsProgrammeOnceInOrderWithTheSpeechesTimes) {
    engine::LogCapture log;
    Load();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 200.0));
    const char* order[] = {"Award1", "Speech2", "Award2", "Speech3", "Award3", "Speech4", "Award4"};
    double last = -1;
    for (const char* state : order) {
        const auto lines = LinesWith(std::string("L085: the ceremony is at ") + state);
        ASSERT_EQ(lines.size(), 1u) << state;
        EXPECT_GT(lines[0].time, last) << state;
        last = lines[0].time;
    }
    // The first speech's call comes on the announcer's first frame, before "Introduction".
    std::vector<std::string> trophies, cycles;
    for (const auto& text : log.Texts(engine::LogType::Info)) {
        if (text.find("L085: the staff brings the ") != std::string::npos) trophies.push_back(text);
        if (text.find("L085: the announcer speaks ") != std::string::npos) cycles.push_back(text.substr(text.find("speaks ") + 7));
    }
    ASSERT_EQ(trophies.size(), 4u);
    const char* kinds[] = {"Romance", "SciFi", "Fantasy", "Children"};
    for (int i = 0; i < 4; ++i) EXPECT_NE(trophies[i].find(kinds[i]), std::string::npos) << i;
    ASSERT_EQ(cycles.size(), 4u);
    // Speeches 2 to 4 run from their trophy's call to their award: 2.8 s a cycle and 3.3 s.
    const auto calls = LinesWith("L085: the staff brings the ");
    ASSERT_EQ(calls.size(), 3u);
    const char* awards[] = {"Award2", "Award3", "Award4"};
    for (int i = 0; i < 3; ++i) {
        const int n = std::stoi(cycles[i + 1]);
        EXPECT_GE(n, 5);
        EXPECT_LE(n, 9);
        const double length = TimeOf(std::string("L085: the ceremony is at ") + awards[i]) - calls[i].time;
        EXPECT_NEAR(length, 2.8 * n + 3.3, 0.1) << awards[i];
    }
    const int first = std::stoi(cycles[0]);
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 9);
    EXPECT_EQ(LinesWith("L085: Adam walks to the stage").size(), 1u);
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Award4);
    EXPECT_TRUE(Errors().empty());
}

// Seated at the start: sittingPosition, the formal back skin, "Sit_Back", facing Right, the reach
// off, moves ignored; the interaction key stands him up in the aisle, front skin, "Idle", facing
// Left, the reach on; a second stand-up changes nothing.
TEST_F(L085ScenarioTest, AdamStartsSeatedAndTheInteractionStandsHimUpOnce) {
    Load();
    auto& adam = Adam();
    auto* spine = adam.GetAdamSpineController();
    ASSERT_NE(spine, nullptr);
    EXPECT_TRUE(Model().IsAdamSitting.Value());
    EXPECT_EQ(adam.transform().localPosition(), adam.sittingPosition);
    EXPECT_EQ(spine->SkinName(), "Adam_MidAge_Formal_Back");
    EXPECT_EQ(Clip(spine), "Sit_Back");
    EXPECT_EQ(spine->FacingDirection(), Direction::Right);
    EXPECT_FALSE(AdamReach().enabled());
    adam.PerformMove({-1, 0});
    StepSeconds(1.0);
    EXPECT_EQ(adam.transform().localPosition(), adam.sittingPosition) << "a seated Adam does not walk";

    adam.PerformInteraction();
    const engine::Vector3 standing = adam.sittingPosition + engine::Vector3{-2.5f, 3.5f, 0};
    EXPECT_FALSE(Model().IsAdamSitting.Value());
    EXPECT_EQ(adam.transform().localPosition(), standing);
    EXPECT_EQ(spine->SkinName(), "Adam_MidAge_Formal");
    EXPECT_EQ(Clip(spine), "Idle");
    EXPECT_EQ(spine->FacingDirection(), Direction::Left);
    EXPECT_TRUE(AdamReach().enabled());
    adam.transform().SetLocalPosition(standing + engine::Vector3{1, 0, 0});
    User().Send<ChangeAdamSittingCommand>(false);
    const engine::Vector3 moved = standing + engine::Vector3{1, 0, 0};
    EXPECT_EQ(adam.transform().localPosition(), moved) << "standing again moves nobody";
    EXPECT_EQ(LinesWith("L085: Adam stands").size(), 1u);
}

// The seat: touched while he sits, nothing; while he stands, one walk there and a seat once.
TEST_F(L085ScenarioTest, TheSeatWalksAStandingAdamBackAndSeatsHimOnce) {
    Load();
    auto& seat = Find<AdamSitInteractable>();
    seat.InteractWith({}, Adam().interactableActor.get());
    StepSeconds(2.0);
    EXPECT_FALSE(Logged("L085: Adam is seated")) << "seated since the start (before \"Introduction\")";
    Adam().PerformInteraction();
    seat.InteractWith({}, Adam().interactableActor.get());
    ASSERT_TRUE(StepUntil([] { return AwardCeremonyContainer::LiveModel()->IsAdamSitting.Value(); }, 5.0));
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("L085: Adam is seated").size(), 1u);
    EXPECT_EQ(Adam().transform().localPosition(), Adam().sittingPosition);
}

// The doors: the auditorium's opens (its frame sorted over Adam at 1), and places him 0.3 s after
// his walk ends, its frame back at -1; the hallway's places him 0.2 s after and closes back to the
// x scale it started with; each touch one walk and one "send event".
TEST_F(L085ScenarioTest, TheDoorsPlaceAdamAfterTheirClosingWithTheirSortingAndScales) {
    Load();
    Adam().PerformInteraction();
    auto& auditorium = Find<AuditoriumDoorInteractable>();
    auto* frame = auditorium.doorFrameLeftSorting.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sortingOrder(), -1);
    engine::LogCapture log;
    // Without an actor the auditorium's door does nothing.
    const engine::Vector3 before = Adam().transform().position();
    auditorium.InteractWith({}, nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(frame->sortingOrder(), -1);
    EXPECT_EQ(Adam().transform().position(), before);
    auditorium.InteractWith({}, Adam().interactableActor.get());
    EXPECT_EQ(frame->sortingOrder(), 1);
    const engine::Vector3 moveIn = auditorium.moveInPoint->position();
    ASSERT_TRUE(StepUntil([&] { return (Adam().transform().position() - moveIn).magnitude() < 1e-3f; }, 10.0));
    const double arrived = Now();
    ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogType::Info, "send event"); }, 2.0));
    EXPECT_NEAR(Now() - arrived, 0.3, 0.04);
    EXPECT_EQ(frame->sortingOrder(), -1);
    EXPECT_EQ(Adam().currentArea, EAreaType::Hallway);
    EXPECT_EQ(Adam().transform().position(), auditorium.teleportPoint->position());

    HallwayDoorInteractable* hallway = nullptr;
    for (auto* d : engine::FindObjectsOfType<HallwayDoorInteractable>()) hallway = d;
    ASSERT_NE(hallway, nullptr);
    const float restScaleX = hallway->doorPivot->localScale().x;
    hallway->doorPivot->SetLocalScale({0.8f, 1, 1});  // not 1: the door closes to what it started with
    StepSeconds(0.5);
    hallway->InteractWith({}, nullptr);
    const engine::Vector3 hallwayMoveIn = hallway->moveInPoint->position();
    ASSERT_TRUE(StepUntil([&] { return (Adam().transform().position() - hallwayMoveIn).magnitude() < 1e-3f; }, 10.0));
    const double arrivedAtHallwayDoor = Now();
    ASSERT_TRUE(StepUntil([&] { return Adam().currentArea == EAreaType::Auditorium; }, 2.0));
    EXPECT_NEAR(Now() - arrivedAtHallwayDoor, 0.2, 0.04);
    EXPECT_NEAR(hallway->doorPivot->localScale().x, restScaleX, 1e-4f);
    size_t sent = 0;
    for (const auto& text : log.Texts())
        if (text.find("send event") != std::string::npos) ++sent;
    EXPECT_EQ(sent, 2u);
}

// The guards' contacts: formally dressed, "Blocking" on every contact and the idles on every
// leave; in uniform, one walk aside (the second contact and the leave do nothing), back at their
// posts 0.2 s after Adam is placed outside the hallway and aside again on the next contact.
TEST_F(L085ScenarioTest, TheGuardsBlockTheFormalAdamAndStepAsideOnceForTheUniform) {
    Load();
    auto& guards = Find<SecurityGuardsController>();
    auto& reach = AdamReach();
    const float origin1 = guards.guard1SpineController->transform().localPosition().x;
    struct Case {
        bool uniform;
        bool enter;
        const char* guard1;
        bool aside;
    };
    const Case cases[] = {
        {false, true, "Blocking", false}, {false, false, "Idle", false}, {false, true, "Blocking", false}, {false, false, "Idle", false},
        {true, true, "Walk", true},       {true, true, "Walk", true},    {true, false, "Walk", true},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(step++);
        if (Model().IsInUniform.Value() != c.uniform) User().Send<ChangeAdamUniformCommand>(c.uniform);
        if (c.enter)
            guards.OnTriggerEnter2D(reach);
        else
            guards.OnTriggerExit2D(reach);
        EXPECT_EQ(Clip(guards.guard1SpineController.get()), c.guard1);
        EXPECT_EQ(guards.hasSteppedAside, c.aside);
    }
    EXPECT_EQ(LinesWith("L085: the guards play Walk").size(), 1u) << "one walk aside";
    EXPECT_EQ(guards.guardCollider->size(), guards.inUniformColliderSize);
    StepSeconds(1.1);
    EXPECT_NEAR(guards.guard1SpineController->transform().localPosition().x, guards.guard1MoveX, 1e-4f);
    EXPECT_EQ(Clip(guards.guard1SpineController.get()), "Idle");
    // A collider that is not Adam's changes nothing.
    guards.OnTriggerEnter2D(*guards.guardCollider.get());
    EXPECT_EQ(Clip(guards.guard1SpineController.get()), "Idle");
    // Placed in the hallway: they stay; placed in the lounge: back at their posts 0.2 s later.
    User().Send<MoveAdamToAreaCommand>(EAreaType::Hallway, Adam().transform().position(), Direction::Right);
    StepSeconds(0.3);
    EXPECT_TRUE(guards.hasSteppedAside);
    User().Send<MoveAdamToAreaCommand>(EAreaType::Lounge, Adam().transform().position(), Direction::Right);
    EXPECT_FALSE(guards.hasSteppedAside);
    StepSeconds(0.25);
    EXPECT_NEAR(guards.guard1SpineController->transform().localPosition().x, origin1, 1e-4f);
    guards.OnTriggerEnter2D(reach);
    EXPECT_EQ(Clip(guards.guard1SpineController.get()), "Walk");
    User().Send<ChangeAdamUniformCommand>(false);
    EXPECT_EQ(guards.guardCollider->size(), guards.startColliderSize);
}

// The statue's rectangle from (0, 0) to (4, 2): under Adam below it and in its right half (strictly
// inside its height), over him everywhere else; applied only on a change.
TEST(L085Statue, TheRectangleDecidesWhetherTheStatueIsOverOrUnderAdam) {
    using O = HallwayStatueSortingOrder::EStatueOrder;
    const engine::Vector3 bl{0, 0, 0}, tr{4, 2, 0};
    struct Case {
        engine::Vector3 adam;
        O order;
    } cases[] = {
        {{1, -0.5f, 0}, O::BehindAdam},   // below
        {{1, 3, 0}, O::InFrontAdam},      // above
        {{1, 2, 0}, O::InFrontAdam},      // at the top edge
        {{2, 1, 0}, O::BehindAdam},       // at the middle x
        {{1.99f, 1, 0}, O::InFrontAdam},  // a little left of it
        {{3, 0, 0}, O::InFrontAdam},      // at the bottom edge exactly
        {{6, 1, 0}, O::BehindAdam},       // right of the rectangle, inside its height
    };
    for (const auto& c : cases) EXPECT_EQ(HallwayStatueSortingOrder::Decide(c.adam, bl, tr), c.order) << c.adam.x << "," << c.adam.y;
}

TEST_F(L085ScenarioTest, TheStatueSortsAgainstAdamInTheScene) {
    Load();
    auto& statue = Find<HallwayStatueSortingOrder>();
    auto* renderer = statue.statueRenderer.get();
    ASSERT_NE(renderer, nullptr);
    Adam().transform().SetPosition(statue.bottomLeftPoint->position() + engine::Vector3{0, -1, 0});
    StepSeconds(0.1);
    EXPECT_EQ(renderer->sortingOrder(), 0);
    Adam().transform().SetPosition(statue.topRightPoint->position() + engine::Vector3{0, 1, 0});
    StepSeconds(0.1);
    EXPECT_EQ(renderer->sortingOrder(), 1);
}

// The nominees' skins: "Nominee_0" and (state + 1) / 2, the back skin with "_Back".
TEST(L085Nominees, TheSkinOfEachAwardIsItsNumber) {
    const std::pair<ELevelState, const char*> cases[] = {
        {ELevelState::Award1, "Nominee_01"}, {ELevelState::Award2, "Nominee_02"}, {ELevelState::Award3, "Nominee_03"}, {ELevelState::Award4, "Nominee_04"}};
    for (const auto& [state, skin] : cases) EXPECT_EQ(AwardNomineeController::FrontSkinFor(state), skin);
}

TEST_F(L085ScenarioTest, ANomineeSitsWithItsBackSkinAndAfterItsAwardHoldsItsTrophyBesideIt) {
    Load();
    auto* nominee = Nominee(ELevelState::Award2);
    ASSERT_NE(nominee, nullptr);
    EXPECT_EQ(nominee->backSkinName, "Nominee_02_Back");
    EXPECT_EQ(nominee->spineController->SkinName(), "Nominee_02_Back");
    EXPECT_EQ(Clip(nominee->spineController.get()), "Sitting_Back");
    EXPECT_FALSE(nominee->trophyRenderer->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([] { return AwardCeremonyContainer::LiveModel()->LevelState.Value() == ELevelState::Speech3; }, 120.0));
    StepSeconds(0.1);
    EXPECT_TRUE(nominee->trophyRenderer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(nominee->trophyRenderer->transform().localPosition().x, -5.0f);
    EXPECT_EQ(nominee->trophyRenderer->sortingOrder(), -1);
    EXPECT_EQ(nominee->spineController->SkinName(), "Nominee_02_Back");
}

// Two pictures of one trophy type: the later in the staff's list is the one the ceremony shows.
TEST_F(L085ScenarioTest, TheLaterOfTwoPicturesOfOneTrophyIsUsed) {
    auto later = Scenes::Templates::Picture("l085_test_second_romance", {0.6f, 0.9f});
    LoadLevel("L085", [&] { engine::FindObjectOfType<TrophyStaffController>()->trophySpritePairs.push_back({ETrophyType::Romance, later}); });
    EXPECT_EQ(Model().TrophySprites.at(ETrophyType::Romance), later);
    StepSeconds(0.2);
    EXPECT_EQ(Find<TrophyStaffController>().trophyRenderer->sprite(), later);
}

// A speech whose announcer is gone ends there: no stale award state reaches the model.
TEST_F(L085ScenarioTest, ASpeechEndsWithItsAnnouncer) {
    Load();
    auto& announcer = Find<AnnouncerController>();
    engine::Destroy(&announcer);
    StepSeconds(35.0);
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Speech1);
    EXPECT_FALSE(Logged("L085: the ceremony is at Award1"));
    EXPECT_TRUE(Errors().empty());
}

// A nominee's walk and waits whose nominee is gone do nothing more: no next speech, no error.
TEST_F(L085ScenarioTest, ANomineesWalkEndsWithItsNominee) {
    Load();
    ASSERT_TRUE(StepUntil([] { return AwardCeremonyContainer::LiveModel()->LevelState.Value() == ELevelState::Award1; }, 40.0));
    StepSeconds(0.5);
    // The nominee's component goes; its figure stays where the walk leaves it.
    auto* nominee = Nominee(ELevelState::Award1);
    ASSERT_NE(nominee, nullptr);
    auto* spine = nominee->spineController.get();
    engine::Destroy(nominee);
    auto& staff = Find<TrophyStaffController>();
    StepSeconds(8.0);
    EXPECT_EQ(spine->SkinName(), "Nominee_01_Back") << "no walk step ran for the gone nominee";
    EXPECT_EQ(Clip(spine), "Idle_Back");
    StepSeconds(22.0);
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Award1);
    EXPECT_TRUE(Errors().empty());
    // The staff's trip likewise: gone mid-walk, the trophy is never put down.
    engine::LogCapture log;
    User().Send<Container::Command::StaffBringTrophyCommand>(ETrophyType::SciFi);
    StepSeconds(3.0);
    engine::Destroy(&staff);
    StepSeconds(12.0);
    auto& table = Find<TrophyTableController>();
    EXPECT_EQ(table.trophyRenderer->sprite(), Model().TrophySprites.at(ETrophyType::Romance)) << "the table still shows the Romance trophy";
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

// A trophy without a picture is logged and left without one; the ceremony goes on.
TEST_F(L085ScenarioTest, ATrophyWithoutAPictureIsLoggedAndTheCeremonyGoesOn) {
    engine::LogCapture log;
    LoadLevel("L085", [] {
        auto& pairs = engine::FindObjectOfType<TrophyStaffController>()->trophySpritePairs;
        std::erase_if(pairs, [](const TrophyStaffController::TrophySpritePair& p) { return p.trophyType == ETrophyType::SciFi; });
    });
    ASSERT_TRUE(StepUntil([] { return AwardCeremonyContainer::LiveModel()->LevelState.Value() == ELevelState::Speech3; }, 120.0));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "finds no picture of the SciFi trophy"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_TRUE(Errors().empty());
}

// A stage path without points is logged and its walk skipped: the level still ends.
TEST_F(L085ScenarioTest, AnEmptyStagePathIsLoggedAndTheLevelStillEnds) {
    engine::LogCapture log;
    LoadLevel("L085", [] { engine::FindObjectOfType<AwardCeremonyMainActorController>()->stagePoints.clear(); });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    User().Send<ChangeLevelStateCommand>(ELevelState::Award4);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 5.0));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Adam has no stage path"));
}

// Award4 while Adam is in the hallway: nothing until a door places him, then the walk 2 s later
// (from wherever the door put him).
TEST_F(L085ScenarioTest, Award4OutsideTheAuditoriumWaitsForTheNextAreaMove) {
    Load();
    Adam().PerformInteraction();
    User().Send<MoveAdamToAreaCommand>(EAreaType::Hallway, engine::Vector3{95, -4.1f, 0}, Direction::Right);
    User().Send<ChangeLevelStateCommand>(ELevelState::Award4);
    StepSeconds(3.0);
    EXPECT_FALSE(Adam().IsWalkingToStage());
    User().Send<MoveAdamToAreaCommand>(EAreaType::Lounge, engine::Vector3{190, -4.1f, 0}, Direction::Right);
    StepSeconds(1.9);
    EXPECT_FALSE(Adam().IsWalkingToStage());
    StepSeconds(0.2);
    EXPECT_TRUE(Adam().IsWalkingToStage());
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 60.0));
}

// The change of clothes happens only in the lounge: elsewhere the uniform changes neither his skin
// nor his input; in the lounge his input is off for the change's 0.4 s and he ends in the front
// uniform, facing Left, on velocity clips again.
TEST_F(L085ScenarioTest, AdamChangesClothesOnlyInTheLounge) {
    Load();
    auto& adam = Adam();
    auto* spine = adam.GetAdamSpineController();
    adam.PerformInteraction();
    User().Send<ChangeAdamUniformCommand>(true);
    EXPECT_EQ(spine->SkinName(), "Adam_MidAge_Formal");
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());
    User().Send<ChangeAdamUniformCommand>(false);
    User().Send<MoveAdamToAreaCommand>(EAreaType::Lounge, engine::Vector3{195, -4.1f, 0}, Direction::Right);
    User().Send<ChangeAdamUniformCommand>(true);
    EXPECT_FALSE(adam.inputController->IsInGameInputEnabled());
    StepSeconds(0.2);
    EXPECT_FALSE(adam.inputController->IsInGameInputEnabled());
    StepSeconds(0.4);
    EXPECT_EQ(spine->SkinName(), "Adam_MidAge_TechnicianUniform");
    EXPECT_EQ(spine->FacingDirection(), Direction::Left);
    EXPECT_EQ(spine->AnimControlMode(), Codes::Levels::Common::Characters::Spine::EAnimationControlMode::Velocity);
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());
    EXPECT_EQ(adam.leftHandOverride->mode(), engine::SkeletonBoneLinkMode::Follow);
}

// Each speech shows its own nominee and book; without a pair for it both pictures stay as they
// were and the speech runs all the same.
TEST_F(L085ScenarioTest, EachSpeechShowsItsPicturesAndOneWithoutAPairKeepsThem) {
    std::shared_ptr<engine::Sprite> sceneNominee;
    LoadLevel("L085", [&] {
        auto* announcer = engine::FindObjectOfType<AnnouncerController>();
        std::erase_if(announcer->nomineeSpritePairs,
                      [](const AnnouncerController::NomineeSpritePair& p) { return p.targetLevelState == ELevelState::Speech2; });
        sceneNominee = announcer->nomineeRenderer->sprite();
    });
    auto& announcer = Find<AnnouncerController>();
    ASSERT_FALSE(announcer.nomineeSpritePairs.empty());
    EXPECT_EQ(announcer.nomineeRenderer->sprite(), announcer.nomineeSpritePairs.front().nomineeSprite);
    EXPECT_EQ(announcer.bookRenderer->sprite(), announcer.nomineeSpritePairs.front().bookSprite);
    const auto speech1 = announcer.nomineeRenderer->sprite();
    EXPECT_NE(speech1, sceneNominee);
    ASSERT_TRUE(StepUntil([] { return AwardCeremonyContainer::LiveModel()->LevelState.Value() == ELevelState::Award2; }, 120.0));
    EXPECT_EQ(announcer.nomineeRenderer->sprite(), speech1) << "Speech2 has no pair: Speech1's pictures stay";
}

// The flow: one of the four cameras active at a time, switched by area moves and the audio-visual
// room's zone (its leave always back to the hallway's, a second enter of Adam's sending nothing);
// the frame turns to the close-up's side over 2 s and back, the second change stopping the first
// where it is; Adam's input off in the close-up and back 2 s after it.
TEST_F(L085ScenarioTest, TheFlowKeepsOneCameraAndTurnsTheFrameWithTheControlPanel) {
    Load();
    auto& flow = CeremonyFlow();
    auto active = [&] {
        std::vector<std::string> names;
        for (auto& c : flow.areaCameras)
            if (c.get() && c->gameObject().activeSelf()) names.push_back(c->gameObject().name());
        return names;
    };
    EXPECT_EQ(active(), std::vector<std::string>{"VcamAuditorium"});
    auto& zone = Find<AvRoomSwitchCameraController>();
    zone.OnZoneEnter(AdamReach());
    const float shifted = zone.transform().localPosition().x;
    zone.OnZoneEnter(AdamReach());
    EXPECT_EQ(active(), std::vector<std::string>{"VcamAvRoom"});
    EXPECT_FLOAT_EQ(shifted, zone.originLocalX + 3.0f);
    EXPECT_EQ(LinesWith("L085: the camera is VcamAvRoom").size(), 1u);
    zone.OnZoneExit(AdamReach());
    zone.OnZoneExit(AdamReach());
    EXPECT_EQ(active(), std::vector<std::string>{"VcamHallway"}) << "leaving the room is the hallway's camera, whatever was active";
    EXPECT_EQ(LinesWith("L085: the camera is VcamHallway").size(), 1u);
    EXPECT_FLOAT_EQ(zone.transform().localPosition().x, zone.originLocalX);
    User().Send<Container::Command::MoveAdamToAreaCommand>(static_cast<EAreaType>(7), Adam().transform().position(), Direction::Left);
    EXPECT_EQ(active(), std::vector<std::string>{"VcamHallway"}) << "an unknown area changes no camera";

    auto* frame = flow.frameOutlineControl.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->ClipValue(), 1.0f);
    User().Send<Container::Command::ChangeControlPanelCommand>(true);
    EXPECT_FALSE(Adam().inputController->IsInGameInputEnabled());
    StepSeconds(1.0);
    const float halfway = frame->ClipValue();
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    User().Send<Container::Command::ChangeControlPanelCommand>(false);
    StepSeconds(0.05);
    EXPECT_GT(frame->ClipValue(), halfway - 0.01f) << "the second change goes on from where the first stopped";
    StepSeconds(1.9);
    EXPECT_FALSE(Adam().inputController->IsInGameInputEnabled());
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(frame->ClipValue(), 1.0f);
    EXPECT_TRUE(Adam().inputController->IsInGameInputEnabled());
}

// The container: a restart of the running level keeps the model for the reloaded scene; a second
// visit (a plain load, as the level selection does) starts at Speech1 with Adam seated.
TEST_F(L085ScenarioTest, ARestartKeepsTheCeremonyAndASecondVisitStartsAfresh) {
    Load();
    User().Send<ChangeLevelStateCommand>(ELevelState::Award2);
    User().Send<ChangeAdamSittingCommand>(false);
    auto* before = AwardCeremonyContainer::LiveModel();
    Codes::Modules::Transition::LevelTransitionManager::Instance()->RestartCurrentLevel().Forget();
    ASSERT_TRUE(StepUntil([this] { return Logged("Switch scene buildIndex"); }, 1.0));
    StepSeconds(1.0);
    ASSERT_TRUE(AwardCeremonyContainer::HasInstance());
    EXPECT_EQ(AwardCeremonyContainer::LiveModel(), before);
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Award2);
    EXPECT_FALSE(Model().IsAdamSitting.Value());
    EXPECT_FALSE(Codes::Modules::Transition::LevelTransitionManager::Instance()->IsRestartingLevel());

    LoadLevel("L085");
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Speech1);
    EXPECT_TRUE(Model().IsAdamSitting.Value());
}

}  // namespace
