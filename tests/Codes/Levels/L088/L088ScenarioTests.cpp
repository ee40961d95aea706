// Level "L088" played headless: the surgery clock's bands, a replay's fresh model, the hand-over to
// the next scene made once, the heart monitor beating on without any scene wiring, and the
// whispers' lengths and their forced end.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Levels/L088/Container/ViewController/EkgController.h"
#include "Codes/Levels/L088/Container/ViewController/EndingControllers.h"
#include "Codes/Levels/L088/Container/ViewController/EyelidController.h"
#include "Codes/Levels/L088/Container/ViewController/MemoryControllers.h"
#include "Codes/Levels/L088/Container/ViewController/SeatedFigureControllers.h"
#include "Codes/Levels/L088/Container/ViewController/TheatreControllers.h"
#include "Codes/Levels/L088/Interaction/CorridorInteractables.h"
#include "Codes/Levels/L088/L088LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L088;
using namespace Codes::Levels::L088::Container::ViewController;
using namespace Codes::Levels::L088::Interaction;
using Container::DadInHospitalContainer;
namespace Command = Container::Command;

class L088ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L088");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    L088LevelFlow& LevelFlow() { return Find<L088LevelFlow>(); }
    Container::Model::DadInHospitalModel& Model() { return *DadInHospitalContainer::LiveModel(); }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // A component whose object may be hidden.
    template <class T>
    T& FindHidden() {
        T* found = engine::FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("the scene L088 has no such component");
        return *found;
    }
    // The component T on the object `name` (hidden ones too).
    template <class T>
    T& Named(const std::string& name) {
        for (T* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject().name() == name) return *c;
        throw std::runtime_error("the scene L088 has no " + name);
    }
    void Send(Codes::Levels::L088::Container::Command::ChangeAdamStateCommand command) { LevelFlow().SendWhileLive(command); }
    // Vickey and Julia quiet (as at "End"), so that only a test's own whisper reports its end.
    void QuietThePair() { Find<VickeyAndJuliaController>().OnEndEnter(); }
};

// One frame of the clock from `from` seconds left by `delta`: which band acts. The bands are
// tested from the lowest up, one command a frame, so a frame jumping over a band never sends it.
struct ClockCase {
    const char* name;
    float from;
    float delta;
    size_t heartbeats;
    size_t forced;
    bool ends;
};

TEST_F(L088ScenarioTest, TheClockSendsAtMostOneCommandAFrameFromTheLowestBandUp) {
    Load();
    const ClockCase cases[] = {
        {"above every band", 70.0f, 1.0f, 0, 0, false},
        {"into the mid band", 60.5f, 1.0f, 1, 0, false},
        {"61 to 29 s left: only the low band", 61.0f, 32.0f, 1, 0, false},
        {"into the flat band", 10.5f, 1.0f, 1, 0, false},
        {"11 to 4 s left: the eyes only", 11.0f, 7.0f, 0, 1, false},
        {"to 0: End and nothing else", 1.0f, 1.0f, 0, 0, true},
    };
    auto& flow = LevelFlow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flow.lowerToMid = flow.lowerToLow = flow.lowerToFlat = flow.forceOpened = false;
        flow.surgeryTimeLeft = c.from;
        const size_t beats = Count("L088: the heart monitor steps down");
        const size_t forced = Count("Adam's eyes are forced open");
        flow.StepSurgeryClock(c.delta);
        EXPECT_EQ(Count("L088: the heart monitor steps down") - beats, c.heartbeats);
        EXPECT_EQ(Count("Adam's eyes are forced open") - forced, c.forced);
        EXPECT_EQ(flow.IsInState("End"), c.ends);
    }
}

TEST_F(L088ScenarioTest, EachBandActsOnceAndTheEyesAreForcedOpenOnce) {
    Load();
    auto& flow = LevelFlow();
    int decreases = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyDecreaseHeartbeatArgs>(flow, [&decreases] { ++decreases; });
    flow.surgeryTimeLeft = 65.0f;
    for (int i = 0; i < 60 * 62; ++i) flow.StepSurgeryClock(1.0f / 60.0f);
    EXPECT_EQ(decreases, 3);
    EXPECT_EQ(Count("Adam's eyes are forced open"), 1u);
}

TEST_F(L088ScenarioTest, StasisAtItsRequirementUnlocksOnceAndAReplayStartsFromAFreshModel) {
    Load();
    auto& flow = LevelFlow();
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    EXPECT_FALSE(Unlocked("L088_A3"));
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L088_A3"));
    flow.SendWhileLive(Command::IncrementStasisCountCommand());
    EXPECT_EQ(Model().StasisCount.Value(), 3);
    EXPECT_EQ(Count("Achievement: L088_A3 is unlocked!"), 1u);
    flow.SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Standing));
    flow.SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InMomHand));

    // A second visit: sitting again, the handkerchief in the bag, no stasis.
    Load();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Sitting);
    EXPECT_EQ(Model().HandkerchiefState.Value(), EHandkerchiefState::InBag);
    EXPECT_EQ(Model().StasisCount.Value(), 0);
}

TEST_F(L088ScenarioTest, ASecondHandOverToTheNextSceneIsIgnored) {
    Load();
    auto& flow = LevelFlow();
    const size_t entries = Count("[State Machine Log] - enter Entry");
    flow.TransitToLevel();
    flow.TransitToLevel();
    StepSeconds(3.0);
    EXPECT_EQ(Count("[State Machine Log] - enter Entry") - entries, 1u) << "one next scene starts";
    EXPECT_EQ(Count("the level has already gone on to its next scene"), 1u);
}

TEST_F(L088ScenarioTest, TheHeartMonitorBeatsEveryIntervalWhilePrayingWithoutSceneWiring) {
    Load();
    auto& ekg = FindHidden<EkgController>();
    EXPECT_FALSE(ekg.gameObject().activeSelf());
    LevelFlow().SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Praying));
    EXPECT_TRUE(ekg.gameObject().activeSelf());
    StepSeconds(3.0 + 4 * (3.0 + 1.5) + 0.2);
    EXPECT_EQ(ekg.BeatsStarted(), 5);
    // Sitting hides it and pauses the countdown; the steps down still count, never past the last.
    LevelFlow().SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Sitting));
    for (int i = 0; i < 5; ++i) LevelFlow().SendWhileLive(Command::DecreaseHeartbeatCommand());
    StepSeconds(6.0);
    EXPECT_EQ(ekg.BeatsStarted(), 5);
    EXPECT_EQ(ekg.pathIndex, 3);
}

TEST_F(L088ScenarioTest, AWhisperTypesItsDrawnLengthAndAForcedEndSendsNoReport) {
    Load();
    QuietThePair();
    auto& whisper = Named<WhisperBubbleController>("DoctorBubbleWhisper");
    whisper.gameObject().SetActive(true);
    int finishes = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishWhisperArgs>(LevelFlow(), [&finishes] { ++finishes; });
    for (int length : {5, 6, 7}) {
        SCOPED_TRACE(length);
        whisper.messageLengthRange = {length, length};
        whisper.Whisper();
        StepSeconds(0.6 + (length - 1) * 0.1 - 0.05);
        EXPECT_EQ(static_cast<int>(whisper.Typed().size()), length);
        EXPECT_EQ(finishes, length - 5);
        for (char c : whisper.Typed()) EXPECT_NE(std::string(WhisperBubbleController::WhisperLetters).find(c), std::string::npos);
        StepSeconds(0.1);
        EXPECT_EQ(finishes, length - 4);
    }
    whisper.messageLengthRange = {7, 7};
    whisper.Whisper();
    StepSeconds(0.45);
    whisper.ForceEndWhisper();
    const size_t typed = whisper.Typed().size();
    StepSeconds(1.5);
    EXPECT_EQ(whisper.Typed().size(), typed);
    EXPECT_EQ(finishes, 3);
}

// Vickey and Julia: Julia first, then by turns, each pause drawn in [3, 5] s; at "End" the current
// whisper closes without a report, and a later finish (the doctor's) starts no whisper of theirs.
TEST_F(L088ScenarioTest, ThePairWhispersByTurnsUntilEndAndAFinishAfterEndStartsNothing) {
    Load();
    StepSeconds(26.0);
    const auto whispers = LinesWith(" whispers");
    ASSERT_GE(whispers.size(), 4u);
    for (size_t i = 0; i < whispers.size(); ++i)
        EXPECT_NE(whispers[i].text.find(i % 2 == 0 ? "Julia" : "Vickey"), std::string::npos) << whispers[i].text;
    const auto pauses = LinesWith("L088: the next whisper in ");
    ASSERT_GE(pauses.size(), 3u);
    for (const auto& line : pauses) {
        const float pause = std::stof(line.text.substr(line.text.find(" in ") + 4));
        EXPECT_GE(pause, 3.0f);
        EXPECT_LE(pause, 5.0f);
    }
    auto& pair = Find<VickeyAndJuliaController>();
    int finishes = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishWhisperArgs>(LevelFlow(), [&finishes] { ++finishes; });
    pair.OnEndEnter();
    StepSeconds(6.0);
    EXPECT_EQ(finishes, 0);
    const size_t before = LinesWith(" whispers").size();
    // The doctor's whisper runs to its end after "End": the pair stays quiet.
    auto& doctor = Named<WhisperBubbleController>("DoctorBubbleWhisper");
    doctor.gameObject().SetActive(true);
    doctor.Whisper();
    StepSeconds(8.0);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(LinesWith(" whispers").size(), before);
}

// The eyes shut for a full second make Adam pray; rising above the shut band (-0.05) before the
// second is over cancels the wait, and the forced opening blocks it for good.
TEST_F(L088ScenarioTest, ThePrayerWaitsAFullSecondOfShutEyesAndTheForcedOpeningBlocksIt) {
    Load();
    auto& eyelid = Find<EyelidController>();
    auto& model = Model();
    struct Case {
        const char* name;
        float riseAfter;  // seconds shut before the eyes rise to -0.04 (negative: never)
        bool forced;
        bool prays;
    };
    const Case cases[] = {{"shut a full second", -1.0f, false, true},
                          {"risen after 0.9 s", 0.9f, false, false},
                          {"forced open while the wait runs", -1.0f, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Send(Command::ChangeAdamStateCommand(EAdamState::Sitting));
        eyelid.blockMemories = false;
        eyelid.inputY = -1.0f;
        StepUntil([&] { return eyelid.toMemoriesTimerStarted; }, 4.0);
        eyelid.inputY = 0.0f;
        if (c.riseAfter >= 0) {
            StepSeconds(c.riseAfter);
            eyelid.inputY = 1.0f;
            StepSeconds(0.1);
            eyelid.inputY = 0.0f;
            EXPECT_FALSE(eyelid.toMemoriesTimerStarted);
        }
        if (c.forced) LevelFlow().SendWhileLive(Command::ForceEyelidFadeInCommand());
        StepSeconds(1.2);
        EXPECT_EQ(model.AdamState.Value() == EAdamState::Praying, c.prays);
        Send(Command::ChangeAdamStateCommand(EAdamState::Standing));
        StepSeconds(0.5);
    }
}

// The window: the first look counts one stasis deed, the end of every look locks the interaction
// (until the join ends), and changes between other states send nothing.
TEST_F(L088ScenarioTest, TheWindowCountsTheFirstLookAndLocksAfterEveryLook) {
    Load();
    int locks = 0;
    MorvLib::MVCContainer::Listen<Container::Event::NotifyToggleAdamInteractionLockoutArgs>(
        LevelFlow(), [&locks](const Container::Event::NotifyToggleAdamInteractionLockoutArgs& e) { locks += e.IsLockedOut ? 1 : 0; });
    struct Step {
        EAdamState to;
        int stasis;
        int locks;
    };
    const Step steps[] = {{EAdamState::Standing, 0, 0}, {EAdamState::Looking, 1, 0}, {EAdamState::Standing, 1, 1},
                          {EAdamState::Looking, 1, 1},  {EAdamState::Sitting, 1, 2}, {EAdamState::Standing, 1, 2}};
    auto& window = Find<WindowViewController>();
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.to));
        // The eyelid locks too while it tweens: only the window's locks are counted here.
        const int before = locks;
        const bool wasLooking = window.looking;
        Send(Command::ChangeAdamStateCommand(step.to));
        EXPECT_EQ(Model().StasisCount.Value(), step.stasis);
        if (wasLooking) {
            EXPECT_GE(locks - before, 1);
        }
        StepSeconds(1.2);
    }
    EXPECT_TRUE(window.lookedOnce);
}

// The couch: frozen until Adam enters its push trigger; its limit counts once, in either
// direction, and freezes it for good.
TEST_F(L088ScenarioTest, TheCouchCountsItsLimitOnceAndStaysFrozen) {
    Load();
    auto& couch = Find<CouchController>();
    auto* body = couch.couchRigidbody.get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    couch.UnfreezeCouch();
    EXPECT_EQ(body->constraints(), couch.initialConstraints);
    const engine::Vector3 start = couch.transform().localPosition();
    // Back towards the start, short of the limit: nothing.
    couch.transform().SetLocalPosition(start + engine::Vector3{-0.3f, 0, 0});
    couch.CheckMaxDistance();
    EXPECT_EQ(Model().StasisCount.Value(), 0);
    couch.transform().SetLocalPosition(start + engine::Vector3{-0.5f, 0, 0});
    couch.CheckMaxDistance();
    couch.CheckMaxDistance();
    EXPECT_EQ(Model().StasisCount.Value(), 1);
    EXPECT_TRUE(couch.maxDistanceReached);
    couch.UnfreezeCouch();
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
}

// A memory is found only when a fade-in completes: left half-way and entered again, it needs a
// whole second from the last entry; found, it reports nothing more.
TEST_F(L088ScenarioTest, AMemoryIsCountedOnlyAfterAWholeSecondUnderTheLens) {
    Load();
    auto& memory = Named<MemoryController>("Memory_BICYCLE");
    auto& panner = FindHidden<MemoryPannerController>();
    memory.FadeInMemory();
    StepSeconds(0.5);
    memory.FadeOutMemory();
    StepSeconds(0.2);
    memory.FadeInMemory();
    StepSeconds(0.9);
    EXPECT_FALSE(memory.found);
    EXPECT_EQ(panner.memoriesFound, 0);
    StepSeconds(0.2);
    EXPECT_TRUE(memory.found);
    EXPECT_EQ(panner.memoriesFound, 1);
    memory.FadeOutMemory();
    StepSeconds(1.1);
    memory.FadeInMemory();
    StepSeconds(1.1);
    EXPECT_EQ(panner.memoriesFound, 1);
}

// The panner listens to Adam's own input component, which is on for the whole level: a move
// while he prays pans the field (an input component of the panner's own starts switched off, and
// the field would never move).
TEST_F(L088ScenarioTest, ThePannerSharesTheMainActorsInputSoTheFieldPans) {
    Load();
    auto& adam = Find<DadInHospitalMainActorController>();
    auto& panner = FindHidden<MemoryPannerController>();
    ASSERT_NE(panner.gameInput.get(), nullptr);
    EXPECT_EQ(panner.gameInput.get(), adam.GetInputController());
    Send(Command::ChangeAdamStateCommand(EAdamState::Praying));
    ASSERT_TRUE(panner.gameInput->IsInGameInputEnabled());
    auto& memory = Named<MemoryController>("Memory_BICYCLE");
    const float x = memory.transform().position().x;
    engine::InputSystem::Current().QueueKey(engine::Key::D, true);
    StepSeconds(1.0);
    engine::InputSystem::Current().QueueKey(engine::Key::D, false);
    StepSeconds(0.1);
    EXPECT_LT(memory.transform().position().x, x - 0.5f);
}

// The bag opens and closes at each visit and moves the handkerchief between bag and hand, never
// once his mother holds it.
TEST_F(L088ScenarioTest, TheBagAlternatesAndMovesTheHandkerchiefUntilTheMotherHasIt) {
    Load();
    auto& bag = Find<BagInteractable>();
    struct Visit {
        EHandkerchiefState before;
        bool opened;
        EHandkerchiefState after;
    };
    const Visit visits[] = {{EHandkerchiefState::InBag, true, EHandkerchiefState::InAdamHand},
                            {EHandkerchiefState::InAdamHand, false, EHandkerchiefState::InBag},
                            {EHandkerchiefState::InMomHand, true, EHandkerchiefState::InMomHand},
                            {EHandkerchiefState::InMomHand, false, EHandkerchiefState::InMomHand}};
    for (const auto& v : visits) {
        SCOPED_TRACE(static_cast<int>(v.before));
        LevelFlow().SendWhileLive(Command::SwitchHandkerchiefStateCommand(v.before));
        bag.OnArrivedAtBag(nullptr);
        StepSeconds(0.6);
        EXPECT_EQ(bag.opened, v.opened);
        EXPECT_EQ(bag.openedBag->gameObject().activeSelf(), v.opened);
        EXPECT_EQ(bag.closedBag->gameObject().activeSelf(), !v.opened);
        EXPECT_EQ(Model().HandkerchiefState.Value(), v.after);
    }
}

// The hand-over shows at the peak of the mother's punch, a quarter second in; a cry step inside
// that quarter second drops it (kept as the design has it): the handkerchief stays in Adam's
// hand, nothing is unlocked, and a later try succeeds.
TEST_F(L088ScenarioTest, ACryStepWithinAQuarterSecondDropsTheHandOverAndALaterTryTakes) {
    Load();
    auto& mom = Find<MomInteractable>();
    LevelFlow().SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InAdamHand));
    // Her first cry step comes cryDelay (10 s) into "Introduction": Adam arrives 0.1 s before it.
    StepSeconds(mom.cryDelay - 0.1 - Now());
    mom.OnArrivedAtMom(nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(Model().HandkerchiefState.Value(), EHandkerchiefState::InAdamHand);
    EXPECT_EQ(mom.momState, MomInteractable::EMomState::Crying);
    EXPECT_FALSE(Logged("Achievement: L088_A2 is unlocked!"));
    mom.OnArrivedAtMom(nullptr);
    StepSeconds(0.3);
    EXPECT_EQ(Model().HandkerchiefState.Value(), EHandkerchiefState::InMomHand);
    EXPECT_EQ(mom.momState, MomInteractable::EMomState::StandingWithHandkerchief);
    EXPECT_TRUE(Logged("Achievement: L088_A2 is unlocked!"));
    // Her cycle is over: she keeps the handkerchief.
    StepSeconds(20.0);
    EXPECT_EQ(mom.momState, MomInteractable::EMomState::StandingWithHandkerchief);
}

// The surgery runs out while Adam looks through the window: a second into "End" he is stood up,
// the frame joins, and the ending then plays (the door opens, the fade ends the level).
TEST_F(L088ScenarioTest, TheClockRunningOutWhileAdamLooksPlaysTheEndingOnceTheFrameHasJoined) {
    Load();
    auto& flow = LevelFlow();
    auto& ending = Find<EndingDoorController>();
    Send(Command::ChangeAdamStateCommand(EAdamState::Looking));
    StepSeconds(1.5);
    flow.surgeryTimeLeft = 0.2f;
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 1.0));
    EXPECT_TRUE(ending.endingWaitingForSplit);
    StepSeconds(1.1);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Standing);
    StepSeconds(1.2);
    EXPECT_FALSE(ending.endingWaitingForSplit) << "the join has finished";
    StepSeconds(4.0);
    EXPECT_TRUE(ending.leftOpenedDoor->gameObject().activeSelf());
}

// The mourners: a touch while they are calm walks Adam nowhere; once they cry he walks to them held
// like every other walk (his input off until he has arrived), and comforts them.
TEST_F(L088ScenarioTest, TheMournersWalkHoldsAdamLikeTheOtherWalksAndOnlyWhileTheyCry) {
    Load();
    auto& adam = Find<DadInHospitalMainActorController>();
    auto& mourners = Find<CryingActorInteractable>();
    Send(Command::ChangeAdamStateCommand(EAdamState::Standing));
    StepSeconds(0.2);
    ASSERT_FALSE(mourners.crying);
    const float x = adam.transform().position().x;
    mourners.InteractWith({}, adam.interactableActor.get());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(adam.transform().position().x, x) << "calm mourners: no walk";
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());

    ASSERT_TRUE(StepUntil([&] { return mourners.crying; }, mourners.timeToCry + 1.0));
    mourners.InteractWith({}, adam.interactableActor.get());
    StepSeconds(0.3);
    EXPECT_GT(adam.transform().position().x, x);
    EXPECT_FALSE(adam.inputController->IsInGameInputEnabled()) << "held for the walk";
    ASSERT_TRUE(StepUntil([&] { return Logged("L088: Adam comforts the mourners"); }, 10.0));
    EXPECT_FALSE(mourners.crying);
    StepSeconds(3.0);
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());
}

// Where the quarter second ends: an arrival that leaves the punch its peak before her first cry
// step hands the handkerchief over; one that does not is dropped.
TEST_F(L088ScenarioTest, TheHandOverIsDroppedOnlyByACryStepBeforeItsPeak) {
    struct Case {
        float beforeStep;  // seconds between Adam's arrival and her first cry step
        bool taken;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.2f, false}, Case{0.05f, false}}) {
        SCOPED_TRACE(c.beforeStep);
        Load();
        auto& mom = Find<MomInteractable>();
        const size_t unlocks = Count("Achievement: L088_A2 is unlocked!");
        LevelFlow().SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InAdamHand));
        StepSeconds(mom.cryDelay - c.beforeStep - Now());
        mom.OnArrivedAtMom(nullptr);
        StepSeconds(0.6);
        EXPECT_EQ(Model().HandkerchiefState.Value() == EHandkerchiefState::InMomHand, c.taken);
        EXPECT_EQ(Count("Achievement: L088_A2 is unlocked!") - unlocks, c.taken ? 1u : 0u);
    }
}

// "End" while Adam looks through the window: the ending waits for the next finished split.
TEST_F(L088ScenarioTest, TheEndingWaitsForTheSplitWhileAdamLooks) {
    Load();
    auto& ending = Find<EndingDoorController>();
    Send(Command::ChangeAdamStateCommand(EAdamState::Looking));
    StepSeconds(1.2);
    ending.OnEndEnter();
    EXPECT_TRUE(ending.endingWaitingForSplit);
    StepSeconds(4.0);
    EXPECT_FALSE(ending.leftOpenedDoor->gameObject().activeSelf());
    Send(Command::ChangeAdamStateCommand(EAdamState::Standing));
    StepSeconds(1.1);
    EXPECT_FALSE(ending.endingWaitingForSplit);
    StepSeconds(3.5);
    EXPECT_TRUE(ending.leftOpenedDoor->gameObject().activeSelf());
}

}  // namespace
