// Level "L001" played headless and seeded: the idle run to the end, a fall and the fork's catch,
// the back-to-talk spot, five (and six) falls, a push off the bridge, the boat, and the cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <optional>
#include <vector>

#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L001/Container/ViewController/BubbleQueueController.h"
#include "Codes/Levels/L001/Container/ViewController/SceneControllers.h"
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"
#include "Codes/Levels/L001/L001LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/L001/L001Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L001;
using namespace Codes::Levels::L001::Container::ViewController;
using Codes::Levels::L001::Container::BirthContainer;
using Codes::Levels::L001::Container::Model::BirthModel;
using Codes::Levels::L001::Container::Model::EAdamState;
using Codes::Levels::L001::Container::Model::EVcamState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// The length of one step. Checks of times allow about one such frame, because an event is seen in
// the first frame after it is due.
constexpr double kFrame = 1.0 / 60.0;

// Tests call Load(), which puts the level in place and starts recording Adam's states, then drive
// the actor through its input methods and wait with StepUntil(). Load() must come first, as the
// members below are empty until then. FallOffTheFront() and InWaterAt() are used in that order,
// the second waiting for the water the first lets him fall into.
class L001ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        // Every test plays the level as a fresh run of the game would.
        testsupport::ForgetContainer<BirthContainer>();
        LoadLevel("L001");
        queue = &Find<BubbleQueueController>();
        actor = &Find<BirthMainActorController>();
        // A plain pointer into the container. Load() drops the old container first, so the model
        // is fetched after the level is in place.
        model = BirthContainer::Instance()->GetModel<BirthModel>();
        ASSERT_NE(model, nullptr);
        model->adamState.Subscribe(*actor, [this](EAdamState s) {
            states.push_back(s);
            stateTimes.push_back(Now());
            // The index is taken at the moment of the return. The queue goes on moving during his
            // four or six seconds of travel, so a later reading would give a smaller number.
            if (s == EAdamState::ThrownUp || s == EAdamState::ResetToQueue) slotOrderOnReturn = SlotIndexOf(queue->AdamSlot());
        });
        // Forgets what was recorded while subscribing, so states begins with the first real change
        // and can be compared as a whole.
        states.clear();
        stateTimes.clear();
    }
    int SlotIndexOf(SlotUnitController* slot) const {
        const auto& slots = queue->Slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].get() == slot) return i;
        // No such slot in the queue, which is also the answer for a null slot.
        return -1;
    }
    EAdamState State() const { return model->adamState.Value(); }
    // Walks Adam off the front of the bridge and lets go of the stick once he falls.
    void FallOffTheFront() {
        actor->OnPerformMove({0, -1});
        // Fails with its own message instead of letting the later waits run out one by one.
        ASSERT_TRUE(StepUntil([&] { return State() == EAdamState::Falling; }, 3)) << "Adam did not leave the bridge";
        actor->OnCancelMove({0, 0});
    }
    // Once Adam is in the water, takes him to x (as if he drifted there).
    void InWaterAt(float x) {
        // The position is set only after he is in the water, since a shift during the fall would
        // change what he lands on.
        ASSERT_TRUE(StepUntil([&] { return State() == EAdamState::InWater; }, 5)) << "Adam did not reach the water";
        engine::Vector3 p = actor->transform().position();
        actor->transform().SetPosition({x, p.y, 0});
    }

    engine::Ref<BubbleQueueController> queue;
    engine::Ref<BirthMainActorController> actor;
    BirthModel* model = nullptr;
    // states and stateTimes grow together: stateTimes[i] is when states[i] was entered.
    std::vector<EAdamState> states;
    std::vector<double> stateTimes;
    // Stays -1 until Adam is thrown up or put back, so a test that reads it too early cannot see a
    // valid index.
    int slotOrderOnReturn = -1;
};


// Two slots alike below their roots: the same parts, shown or hidden alike, in the same poses.
void ExpectSlotPartsAlike(engine::Transform& a, engine::Transform& b, const std::string& path, bool root) {
    EXPECT_EQ(a.gameObject().activeSelf(), b.gameObject().activeSelf()) << path;
    // The roots stand apart on purpose, so their positions are not compared. Below them each local
    // position must agree.
    if (!root) {
        EXPECT_LT((a.localPosition() - b.localPosition()).magnitude(), 1e-4f) << path;
    }
    EXPECT_LT((a.localScale() - b.localScale()).magnitude(), 1e-4f) << path;
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // what has to be near 1.
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(a.localRotation(), b.localRotation())), 1.0f - 1e-5f) << path;
    // Stops here when the counts differ, because the loop below asks both parents for the same
    // child index.
    ASSERT_EQ(a.childCount(), b.childCount()) << path;
    for (int i = 0; i < a.childCount(); ++i)
        ExpectSlotPartsAlike(*a.GetChild(i), *b.GetChild(i), path + "/" + a.GetChild(i)->gameObject().name(), false);
}

// A slot that left the queue comes back from the pool at the tail as a new copy of the template
// would be: alike below its root, its sorting order, collider, animator state, bodies and kind
// as made, a look of its list drawn, and no copy of the template made while one waits.
TEST_F(L001ScenarioTest, ASlotFromThePoolIsLikeANewCopy) {
    Load();
    // The addresses of the slots made at the start. A tail slot found in this set later must be
    // one that was used again.
    std::set<const SlotUnitController*> built;
    for (const auto& slot : queue->Slots()) built.insert(slot.get());
    // The first jump's slot gone to the pool, then handed out again at a later jump's top.
    ASSERT_TRUE(StepUntil([&] { return queue->WaitingSlots() > 0; }, 10));
    ASSERT_TRUE(StepUntil([&] { return built.count(queue->Slots().back().get()) > 0; }, 10));
    SlotUnitController& pooled = *queue->Slots().back();
    EXPECT_TRUE(pooled.gameObject().activeSelf());
    EXPECT_FALSE(pooled.IsPutAway());

    // A new copy, away from the queue (their bubbles would push each other), for three frames.
    auto& freshObject = engine::Instantiate(*queue->bubbleSlotPrefab, &queue->transform(), false);
    freshObject.transform().SetLocalPosition(pooled.transform().localPosition() + engine::Vector3(200, 0, 0));
    auto* fresh = freshObject.GetComponent<SlotUnitController>();
    ASSERT_NE(fresh, nullptr);
    // The first pass compares before any step, the next two after one and two frames, so a
    // difference that appears only when the parts start to update is seen too.
    for (int frame = 0; frame < 3; ++frame) {
        const std::string at = "frame " + std::to_string(frame);
        ExpectSlotPartsAlike(pooled.transform(), fresh->transform(), at, true);
        EXPECT_EQ(pooled.slotUnitType, fresh->slotUnitType) << at;
        auto* a = pooled.connectedBubbleUnit.get();
        auto* b = fresh->connectedBubbleUnit.get();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->connectedSlotUnitSortingGroup->sortingOrder(), b->connectedSlotUnitSortingGroup->sortingOrder()) << at;
        EXPECT_EQ(a->connectedSlotUnitCollider->enabled(), b->connectedSlotUnitCollider->enabled()) << at;
        // (The new copy's animator enters its first state at its first frame; the pooled slot was
        // handed out a frame before.)
        if (frame > 0) {
            EXPECT_TRUE(a->connectedSlotUnitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << at;
            EXPECT_TRUE(b->connectedSlotUnitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << at;
        }
        EXPECT_LT(a->bubbleRigidbody->velocity().magnitude(), 1e-3f) << at;
        EXPECT_LT(b->bubbleRigidbody->velocity().magnitude(), 1e-3f) << at;
        // The two looks may differ, as each is drawn from the list. The check is therefore that
        // the sprite belongs to the list, not that both are equal.
        for (auto* bubble : {a, b}) {
            auto* look = bubble->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
            ASSERT_NE(look, nullptr);
            const auto& list = bubble->generalBubbleSprites;
            EXPECT_NE(std::find(list.begin(), list.end(), look->sprite()), list.end()) << at;
        }
        StepSeconds(kFrame);
    }
    // The copy does not belong to the queue and would spoil the count of slots below.
    engine::Destroy(&freshObject);

    // Later jumps take their slots from the pool: the queue's slots, shown and waiting, are the
    // ones built at the start and the first jump's new one.
    StepSeconds(12);
    // The search includes inactive objects, so slots waiting in the pool count as well. The one
    // extra is the slot made for the first jump, when the pool was still empty.
    EXPECT_LE(engine::FindObjectsOfType<SlotUnitController>(true).size(), built.size() + 1);
}

TEST_F(L001ScenarioTest, TheIdleRunEndsWhenAdamReachesTheHead) {
    Load();
    // An empty optional means the event has not come. Zero would not do, being a possible time.
    std::optional<double> endAt, exitAt, finalJumpAt, unfollowAt;
    int orderAtEnd = -1;
    auto* flow = Flow();
    std::vector<std::string> posts;
    flow->RegisterStateCallback("End", Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter, [&] {
        endAt = Now();
        // Read inside the callback, because the queue changes again at the top of the jump that
        // starts now.
        orderAtEnd = queue->AdamQueueOrder();
    });
    flow->RegisterStateCallback("Exit", Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter, [&] { exitAt = Now(); });
    BirthContainer::Container()->RegisterEvent(SimpleEvent<Container::Event::NotifyAdamFinalJumpEventArgs>::Create(
        [&](Sender, const Container::Event::NotifyAdamFinalJumpEventArgs&) { finalJumpAt = Now(); }));
    BirthContainer::Container()->RegisterEvent(SimpleEvent<Container::Event::NotifySetCameraUnfollowEventArgs>::Create(
        [&](Sender, const Container::Event::NotifySetCameraUnfollowEventArgs&) { unfollowAt = Now(); }));

    ASSERT_TRUE(StepUntil([&] { return exitAt.has_value(); }, 60)) << "the level never left \"End\"";
    const auto jumps = LinesWith("first bubble jump");
    // Adam starts at index 10. Nine jumps bring him to index 1, and the tenth begins with him
    // right behind the head, which enters "End".
    ASSERT_EQ(jumps.size(), 10u) << "Adam's slot needs nine removals to be second, then the tenth jump ends the level";
    // The first jump once the timer is strictly above 1 s: the 61st frame of the queue.
    EXPECT_NEAR(SinceLoad(jumps[0].time), 61 * kFrame, 1e-4);
    // 1 to 3 s apart; a jump due while the head slot still jumps (before its top, 1.5 s in) is
    // left out, so two intervals can pass between two jumps.
    for (size_t i = 1; i < jumps.size(); ++i) {
        // An example of a left-out jump: with intervals of 1.4 s and 1.2 s the first falls before
        // the top at 1.5 s, so the gap read here is 2.6 s.
        const double gap = jumps[i].time - jumps[i - 1].time;
        EXPECT_GT(gap, 1.0) << "jump " << i;
        EXPECT_TRUE(gap <= 3.0 + kFrame + 1e-4 || (gap > 2.0 && gap <= 6.0 + 2 * kFrame + 1e-4)) << "jump " << i << ": " << gap;
    }
    // All three are checked before they are dereferenced below, since reading an empty optional is
    // undefined.
    ASSERT_TRUE(endAt && finalJumpAt && unfollowAt);
    EXPECT_NEAR(*endAt, jumps.back().time, 1e-6) << "\"End\" comes as the jump in front of Adam starts";
    EXPECT_EQ(orderAtEnd, 1);
    EXPECT_NEAR(*finalJumpAt - *endAt, 1.5, kFrame + 1e-4) << "at the jump's top";
    EXPECT_TRUE(queue->IsQueueStopped());
    EXPECT_NEAR(*unfollowAt - *finalJumpAt, 1.5 + 4.0, 2 * kFrame + 1e-4) << "the glide, then 4 s after the jump";
    // Counted from "End": the final jump is at 1.5 s, the camera lets go at 7 s, and the level
    // leaves at 8 s.
    EXPECT_NEAR(*exitAt - *endAt, 8.0, 2 * kFrame + 1e-4);
    EXPECT_TRUE(Logged("Achievement") == false) << "nothing to unlock when Adam stays in line";

    // Sound 100001 at the finish of each jump that started with Adam at most five behind.
    const auto landings = SoundTimes(Sounds::L001_Voice_Baby);
    ASSERT_EQ(landings.size(), 5u);
    // Jump i starts with Adam 10 - i places behind the head, so jumps[5] is the first with him
    // five behind and jumps[9] the last with one. Each lands 2 s after its start.
    for (size_t i = 0; i < landings.size(); ++i) EXPECT_NEAR(landings[i] - jumps[5 + i].time, 2.0, kFrame + 1e-4);
    EXPECT_EQ(SoundTimes(Sounds::L001_Music_Bridge).size(), 1u);

    auto* transition = Codes::Modules::Transition::LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    // The ids show which change of level was asked for, without the test having to wait for "L002"
    // itself.
    EXPECT_EQ(transition->lastCurrentSceneId, "L001");
    EXPECT_EQ(transition->lastNextSceneId, "L002");
    EXPECT_TRUE(Codes::Modules::LinkingSystem::LevelStatus::IsLevelCleared(L001LevelFlow::kLevelId));
}

TEST_F(L001ScenarioTest, AFallEndsInTheWaterAndTheForkThrowsAdamBackToSlot17) {
    Load();
    // Half a second lies before the first jump, due after one second, so he falls from a queue
    // that has not moved yet.
    StepSeconds(0.5);
    FallOffTheFront();
    // Waits for four changes instead of a state, because he is on the bridge at the start as well.
    ASSERT_TRUE(StepUntil([&] { return states.size() >= 4; }, 30)) << "Adam did not come back";
    ASSERT_EQ(states, (std::vector<EAdamState>{EAdamState::Falling, EAdamState::InWater, EAdamState::ThrownUp, EAdamState::OnBridge}));
    EXPECT_EQ(model->dropCount.Value(), 1);
    EXPECT_EQ(LinesWith("Adam Drop").size(), 1u);

    const auto splash = SoundTimes(Sounds::L001_Voice_Baby);
    ASSERT_FALSE(splash.empty()) << AudioReport();
    // stateTimes[1] is the entry into the water, the second of the four states.
    EXPECT_NEAR(splash.front(), stateTimes[1], kFrame) << "sound 100001 as Adam enters the water (in a physics step of that frame)";
    const auto strike = LinesWith("Achievement: L001_A0 is unlocked!");
    const auto thrown = LinesWith("Throw Adam");
    ASSERT_EQ(strike.size(), 1u);
    ASSERT_EQ(thrown.size(), 1u);
    // Both lines are compared with each other, not with the fall, since how long he drifts to the
    // fork is not fixed.
    EXPECT_NEAR(thrown[0].time - strike[0].time, 0.2, kFrame + 1e-4) << "unlocked as the strike starts, thrown when the fork arrives";
    ASSERT_EQ(SoundTimes(Sounds::L001_Fork_Strike).size(), 1u);
    EXPECT_TRUE(Unlocked("L001_A0"));

    EXPECT_EQ(slotOrderOnReturn, 17) << "thrown back to the insert slot";
    EXPECT_NEAR(stateTimes[3] - stateTimes[2], 4.0, kFrame + 1e-4) << "the arc lasts 3 + 1 s";
    ASSERT_NE(queue->AdamSlot(), nullptr);
    // On landing he becomes a child of the slot and from then on moves with the queue.
    EXPECT_EQ(actor->transform().parent(), &queue->AdamSlot()->transform());
    EXPECT_LT(actor->transform().localPosition().magnitude(), 0.05f) << "lands at his slot's centre";
    const auto flyAway = SoundTimes(Sounds::L001_Bubble_FlyAway);
    ASSERT_EQ(flyAway.size(), 1u) << "the bubble in his new slot flies away, with its sound";
    // The arc takes 4 s and the bubble is hit at 3.9 s, so the slot is already free when he
    // reaches its centre.
    EXPECT_NEAR(flyAway[0] - stateTimes[2], 3.9, kFrame + 1e-4) << "hit 0.1 s before he lands";
    EXPECT_EQ(queue->AdamSlot()->slotUnitType, Container::Model::EBubbleSlotUnitType::Adam);

    // The check is armed again: a second fall is seen.
    StepSeconds(0.5);
    FallOffTheFront();
    // The count has already gone up when the state reads Falling; it does not wait for the water.
    EXPECT_EQ(model->dropCount.Value(), 2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L001ScenarioTest, AdamDriftingPastTheFishermanIsPutBackByTheTalk) {
    Load();
    auto* talk = engine::FindObjectOfType<BackToTalkController>();
    ASSERT_NE(talk, nullptr);
    engine::TextElement* line = talk->talkTextList[0].get();
    ASSERT_NE(line, nullptr);
    // The line is there from the start but fully transparent; the talk fades it in.
    EXPECT_EQ(line->alpha(), 0.0f);
    StepSeconds(0.5);
    FallOffTheFront();
    // At -50 the fork never gets to him, whereas the tests that want him caught place him at -26.
    InWaterAt(-50.0f);  // left of the fisherman's reach
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L001_A3 is unlocked!"); }, 30)) << "Adam did not drift to the spot";
    // The time of the unlock starts the talk and is the zero point for the times checked below.
    // Taking it from the log avoids counting the frame in which the wait noticed it.
    const double t0 = LinesWith("Achievement: L001_A3 is unlocked!")[0].time;
    EXPECT_TRUE(Unlocked("L001_A3"));
    EXPECT_FALSE(Logged("L001_A0")) << "the fork never struck";
    EXPECT_TRUE(model->isBackToTalkPlaying);
    EXPECT_EQ(model->vcamState.Value(), EVcamState::Intro);
    ASSERT_EQ(SoundTimes(Sounds::L001_BackToTalk).size(), 1u);

    // The line's alpha: 0 until 2.6 s, up to 1 by 2.9 s, held to 3.9 s, down to 0 by 4.2 s.
    struct Sample {
        double at;
        // The bounds allowed for the alpha. During the two fades they are wide, as the exact value
        // depends on the frame; halfway, at 2.75 s and 4.05 s, it should be near 0.5.
        float low, high;
    };
    const std::vector<Sample> samples = {{2.55, 0, 0}, {2.75, 0.05f, 0.95f}, {2.95, 1, 1}, {3.85, 1, 1}, {4.05, 0.05f, 0.95f}, {4.3, 0, 0}};
    for (const Sample& s : samples) {
        // The samples must be in rising order, since the clock only moves forward and a time
        // already past would be read too late.
        StepUntil([&] { return Now() >= t0 + s.at; }, 10);
        EXPECT_GE(line->alpha(), s.low) << "at " << s.at;
        EXPECT_LE(line->alpha(), s.high) << "at " << s.at;
        // By now the reset, 2.5 s after the start, has taken place: Adam is in his new slot and
        // the play camera is back, while the line is still invisible.
        if (s.at == 2.55) {
            EXPECT_EQ(State(), EAdamState::ResetToQueue);
            EXPECT_EQ(slotOrderOnReturn, 17);
            EXPECT_EQ(model->vcamState.Value(), EVcamState::Interaction);
        }
    }
    // The bubble in his new slot goes 3.9 s after the reset, without a sound.
    SlotUnitController* slot = queue->AdamSlot();
    ASSERT_NE(slot, nullptr);
    // The reset at 2.5 s plus 3.9 s is 6.4 s, so this reads the bubble 0.05 s after it should have
    // gone.
    StepUntil([&] { return Now() >= t0 + 2.5 + 3.95; }, 10);
    // A switched-off collider is the sign that the bubble has left, as no sound tells of it here.
    EXPECT_FALSE(slot->connectedBubbleUnit->connectedSlotUnitCollider->enabled());
    EXPECT_TRUE(SoundTimes(Sounds::L001_Bubble_FlyAway).empty()) << "the fly-away is silent while the talk plays";
    StepUntil([&] { return Now() >= t0 + 7.25; }, 10);
    EXPECT_FALSE(model->isBackToTalkPlaying);
    ASSERT_TRUE(StepUntil([&] { return State() == EAdamState::OnBridge; }, 3));
    // The talk is over by 7.25 s, but Adam is back only at 8.5 s, so the end of the talk and his
    // return are separate events.
    EXPECT_NEAR(Now() - t0, 2.5 + 6.0, 2 * kFrame + 1e-4) << "back on the bridge 6 s after the reset";
    EXPECT_EQ(talk->talkIndex, 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L001ScenarioTest, TheFifthFallRaisesTheFencesAndASixthChangesNothing) {
    Load();
    auto* fences = engine::FindObjectOfType<FenceGroupController>();
    ASSERT_NE(fences, nullptr);
    ASSERT_NE(fences->fenceAnimator.get(), nullptr);
    // The animator is held still by a speed of zero; the fences rise when the speed becomes 1.
    EXPECT_EQ(fences->fenceAnimator->speed(), 0.0f);
    StepSeconds(0.2);
    // Six rounds, one more than needed: the first four must leave the fences down, the fifth
    // raises them, and the last must neither raise them again nor unlock twice.
    for (int fall = 1; fall <= 6; ++fall) {
        SCOPED_TRACE(fall);
        FallOffTheFront();
        InWaterAt(-26.0f);  // into the fisherman's reach
        ASSERT_TRUE(StepUntil([&] { return State() == EAdamState::OnBridge; }, 15)) << "not thrown back";
        EXPECT_EQ(model->dropCount.Value(), fall);
        // Checked once he is back on the bridge, so the expected speed holds for the whole round:
        // 0 after falls one to four and 1 after five and six.
        EXPECT_EQ(fences->fenceAnimator->speed(), fall >= 5 ? 1.0f : 0.0f);
        EXPECT_EQ(Unlocked("L001_A2"), fall >= 5);
        StepSeconds(0.2);
    }
    const auto unlocks = LinesWith("Achievement: L001_A2 is unlocked!");
    ASSERT_EQ(unlocks.size(), 1u) << "only the count of five raises them";
    const auto rise = SoundTimes(Sounds::L001_Fence_Rise);
    ASSERT_EQ(rise.size(), 1u);
    // The unlock comes first and the sound of the rising fences 0.7 s later. The waits inside the
    // loop are long enough for both.
    EXPECT_NEAR(rise[0] - unlocks[0].time, 0.7, kFrame + 1e-4);
}

TEST_F(L001ScenarioTest, APushPastTheCutLineThenAFallUnlocksL001A1) {
    Load();
    // Near the head (world x above 10) every bubble contact is a push.
    ASSERT_TRUE(StepUntil([&] { return actor->transform().position().x > 11.0f; }, 40));
    // Walks him forward into the bubble ahead until a push is logged, and only then steers him off
    // the front. The achievement needs both, in this order.
    actor->OnPerformMove({1, 0});
    ASSERT_TRUE(StepUntil([&] { return Logged("Pushing Adam"); }, 3)) << "Adam never touched the bubble ahead";
    actor->OnPerformMove({0, -1});
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L001_A1 is unlocked!"); }, 3));
    const auto pushes = LinesWith("Pushing Adam");
    const double unlockAt = LinesWith("Achievement: L001_A1 is unlocked!")[0].time;
    // Staying in contact can log several pushes, so the time is taken from the latest one.
    EXPECT_NEAR(unlockAt - pushes.back().time, 0.6, 0.02 + kFrame) << "0.6 s after the last push";
    EXPECT_EQ(State(), EAdamState::Falling);
    EXPECT_TRUE(Unlocked("L001_A1"));
}

TEST_F(L001ScenarioTest, APushWithoutAFallUnlocksNothing) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return actor->transform().position().x > 11.0f; }, 40));
    actor->OnPerformMove({1, 0});
    ASSERT_TRUE(StepUntil([&] { return Logged("Pushing Adam"); }, 3));
    actor->OnCancelMove({0, 0});
    // Well over the 0.6 s after which a push with a fall would unlock it.
    StepSeconds(1.5);
    // The push itself may throw him off. Either way the rule is the same, that the achievement
    // goes with the fall, so both outcomes have an expectation.
    if (State() == EAdamState::OnBridge) {
        EXPECT_FALSE(Logged("L001_A1"));
    } else {
        EXPECT_TRUE(Logged("L001_A1")) << "bumped off the bridge after all";
    }
}

TEST_F(L001ScenarioTest, AFallingAdamOnTheBoatSinksItAndLeavesOneCop) {
    Load();
    auto* boat = engine::FindObjectOfType<BoatController>();
    ASSERT_NE(boat, nullptr);
    StepSeconds(0.5);
    // Bring the boat under Adam, a little ahead of him as it drifts toward negative x.
    const engine::Vector3 adam = actor->transform().position();
    // Placed 1.5 ahead because the boat keeps moving while he walks off and falls. Its own height
    // is kept.
    boat->transform().SetPosition({adam.x + 1.5f, boat->transform().position().y, 0});
    EXPECT_FALSE(boat->isTurningOver) << "Adam on the bridge does not tip it";
    FallOffTheFront();
    ASSERT_TRUE(StepUntil([&] { return boat->isTurningOver; }, 3)) << "the boat did not capsize";
    // The cop that remains is the sign that the sinking is complete, after which the boat is
    // expected back at its starting point.
    ASSERT_TRUE(StepUntil([&] { return boat->CopsLeft() == 1; }, 20)) << "the boat did not sink";
    EXPECT_EQ(engine::FindObjectsOfType<CatchableCopInWater>().size(), 1u);
    EXPECT_FALSE(boat->isTurningOver) << "started over";
    // A whole unit is allowed, since the boat may already have drifted a little from its starting
    // point.
    EXPECT_NEAR(boat->transform().localPosition().x, boat->respawnPointX, 1.0f);
    // A little longer with the same count shows that the boat's new round does not drop a second
    // cop by itself.
    StepSeconds(2);
    EXPECT_EQ(engine::FindObjectsOfType<CatchableCopInWater>().size(), 1u) << "one cop per sinking";
}

TEST_F(L001ScenarioTest, WhileAdamIsOutOfTheQueueTheLevelCannotEnd) {
    Load();
    StepSeconds(0.5);
    FallOffTheFront();
    InWaterAt(-150.0f);  // far beyond the fisherman and the talk spot
    const size_t jumpsBefore = LinesWith("first bubble jump").size();
    StepSeconds(25);
    // Even at the longest interval of 3 s, eight of them come to 24 s and fit into the 25 s
    // waited.
    EXPECT_GE(LinesWith("first bubble jump").size(), jumpsBefore + 8) << "the jumps go on";
    // Without a slot the order reads as the end of the line, here a queue of 40. That keeps him
    // far from the index of 1 that brings on "End" and from the five places that give a landing
    // sound.
    EXPECT_EQ(queue->AdamQueueOrder(), 39) << "no slot of his: the last index";
    EXPECT_FALSE(Flow()->IsInState("End"));
    EXPECT_EQ(SoundTimes(Sounds::L001_Voice_Baby).size(), 1u) << "only his own splash, no landing sound of a jump";
    EXPECT_EQ(State(), EAdamState::InWater);
}

TEST_F(L001ScenarioTest, ACopAtTheTalkSpotStartsNothing) {
    Load();
    engine::GameObject& cop = engine::Instantiate(*Scenes::L001::CopTemplate());
    // Starts four units above the spot so that it drops into it, as a thing arriving in play
    // would, instead of appearing inside.
    cop.transform().SetPosition(Scenes::L001::kBackToTalkPosition + engine::Vector3(0, 4, 0));
    StepSeconds(3);
    EXPECT_FALSE(Logged("L001_A3"));
    EXPECT_FALSE(model->isBackToTalkPlaying);
    // The camera must stay on the play view. With Adam at this spot it would have gone to the
    // intro view.
    EXPECT_EQ(model->vcamState.Value(), EVcamState::Interaction);
    EXPECT_TRUE(SoundTimes(Sounds::L001_BackToTalk).empty());
}

TEST_F(L001ScenarioTest, TheCameraGroupShowsTheCameraOfTheState) {
    Load();
    auto* group = engine::FindObjectOfType<VcamGroupController>();
    ASSERT_NE(group, nullptr);
    auto shown = [&] {
        // In the order intro, interaction, ending, which is also how the expected rows below are
        // written.
        return std::vector<bool>{group->vcamIntro->gameObject().activeSelf(), group->vcamInteraction->gameObject().activeSelf(),
                                 group->vcamEnding->gameObject().activeSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false})) << "\"Introduction\" switched to the play view";
    struct Case {
        // A plain number, so that the table can hold 7 as well, which is shown with the ending
        // camera just as 2 is.
        int state;
        std::vector<bool> expected;
    };
    // Ends with state 1 on purpose, so that switching to the ending view below is a real change
    // and not a value set twice.
    const std::vector<Case> cases = {{0, {true, false, false}}, {2, {false, false, true}}, {7, {false, false, true}}, {1, {false, true, false}}};
    for (const Case& c : cases) {
        model->vcamState.SetValue(static_cast<EVcamState>(c.state));
        EXPECT_EQ(shown(), c.expected) << "state " << c.state;
    }
    BirthContainer::Container()->SendCommand<Container::Command::SetCameraUnfollowCommand>();
    EXPECT_EQ(group->vcamEnding->follow(), nullptr);
    // The camera gave up its target while it was hidden. Showing it afterwards must not make it
    // follow again.
    model->vcamState.SetValue(EVcamState::Ending);
    EXPECT_EQ(group->vcamEnding->follow(), nullptr) << "stays put";
}

TEST_F(L001ScenarioTest, AHopBringsAdamsFigureBackToWhereItStarted) {
    Load();
    StepSeconds(0.2);
    ASSERT_NE(actor->adamSpriteRenderer.get(), nullptr);
    engine::Transform& figure = actor->adamSpriteRenderer->transform();
    // Measured from Adam's own centre, so his movement with the bubbles drops out and only the hop
    // is left.
    auto offset = [&] { return figure.position() - actor->transform().position(); };
    EXPECT_LT(figure.localPosition().magnitude(), 1e-5f) << "the figure rests at its local origin";
    const engine::Vector3 start = offset();
    EXPECT_NEAR(start.y, -1.1f, 1e-3f) << "its feet below Adam's centre";
    // The second hop starts where the first one ended, so a small leftover height would add up and
    // show here.
    for (int hop = 1; hop <= 2; ++hop) {
        SCOPED_TRACE(hop);
        actor->OnStartPerformInteraction(true);
        // Closed in the same call as the press, before any frame, so that a second press has no
        // gap to slip through.
        EXPECT_FALSE(actor->canHop);
        StepSeconds(0.15);
        EXPECT_GT(offset().y, start.y + 0.3f) << "in the air";
        ASSERT_TRUE(StepUntil([&] { return actor->canHop; }, 1));
        EXPECT_NEAR(offset().x, start.x, 1e-4f);
        EXPECT_NEAR(offset().y, start.y, 1e-4f) << "back on his feet, not raised";
    }
}

TEST_F(L001ScenarioTest, InputFollowsAdamsState) {
    Load();
    StepSeconds(0.2);
    auto* mover = actor->mover.get();
    ASSERT_NE(mover, nullptr);
    engine::Transform& figure = actor->adamSpriteRenderer->transform();
    // While a hop is under way a press starts no second one.
    actor->canHop = false;
    actor->OnStartPerformInteraction(true);
    StepSeconds(0.15);
    EXPECT_LT(figure.localPosition().magnitude(), 1e-5f) << "no hop without canHop";
    // Opened again by hand: the test closed it itself, and no hop has run that would do so at its
    // end.
    actor->canHop = true;
    actor->OnStartPerformInteraction(false);
    EXPECT_TRUE(actor->canHop) << "a release is no hop";

    struct Case {
        EAdamState state;
        // A full stick would hide the axes, so x and y differ: a result of (0.6, 0) shows plainly
        // that the vertical part was dropped.
        engine::Vector2 move;  // what the mover is asked for when the stick is at (0.6, 0.8)
        bool hops;
    };
    // A vector that neither the stick nor a reset to zero would give. Finding it afterwards proves
    // that the call left the mover alone.
    const engine::Vector2 untouched{0.25f, -0.25f};
    const std::vector<Case> cases = {{EAdamState::OnBridge, {0.6f, 0.8f}, true},
                                     {EAdamState::Falling, {0.6f, 0}, false},
                                     {EAdamState::InWater, {0.6f, 0}, false},
                                     {EAdamState::ThrownUp, untouched, false},
                                     {EAdamState::ResetToQueue, untouched, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The state is set straight in the model and no frame runs within the loop, so the game
        // cannot move him on to another state between the checks.
        model->adamState.SetValue(c.state);
        // The case before may have used up the hop, so the gate is opened again for each state.
        actor->canHop = true;
        mover->moveVector = untouched;
        actor->OnPerformMove({0.6f, 0.8f});
        EXPECT_FLOAT_EQ(mover->moveVector.x, c.move.x);
        EXPECT_FLOAT_EQ(mover->moveVector.y, c.move.y);
        mover->moveVector = untouched;
        // The release is given the same stick position instead of zero. With zero, a dropped
        // vertical part could not be told from one passed on.
        actor->OnCancelMove({0.6f, 0.8f});
        EXPECT_FLOAT_EQ(mover->moveVector.y, c.move.y) << "a release goes the same way";
        actor->OnStartPerformInteraction(true);
        // A hop that starts closes the gate, so canHop being false afterwards means that the press
        // was accepted.
        EXPECT_EQ(!actor->canHop, c.hops);
    }
}

TEST_F(L001ScenarioTest, TheForkUnlocksL001A0ForAdamOnlyAndHoldsOneItemAtATime) {
    Load();
    auto* fisherman = engine::FindObjectOfType<FishermanBubbleController>();
    auto* adamCatchable = engine::FindObjectOfType<CatchableAdamInWater>();
    ASSERT_TRUE(fisherman && adamCatchable);
    engine::Collider2D* adamCollider = adamCatchable->gameObject().GetComponent<engine::Collider2D>();
    engine::GameObject& cop = engine::Instantiate(*Scenes::L001::CopTemplate());
    cop.transform().SetPosition({-31, -19, 0});
    engine::Collider2D* copCollider = cop.GetComponentInChildren<engine::Collider2D>(true);
    auto* copItem = cop.GetComponentInChildren<CatchableCopInWater>(true);
    ASSERT_TRUE(adamCollider && copCollider && copItem);

    // The fork takes the cop; Adam arriving while it is busy is left alone.
    fisherman->OnCatchTriggerEntered(*copCollider);
    EXPECT_EQ(fisherman->heldItem.get(), copItem);
    fisherman->OnCatchTriggerEntered(*adamCollider);
    EXPECT_EQ(fisherman->heldItem.get(), copItem) << "a second catch while the fork is busy";
    // Longer than the 0.2 s between strike and throw, so an unlock or a throw of Adam would have
    // been logged by now.
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("L001_A0")) << "a cop is no reason for the achievement";
    EXPECT_FALSE(Unlocked("L001_A0"));
    EXPECT_FALSE(Logged("Throw Adam"));
    EXPECT_EQ(SoundTimes(Sounds::L001_Fork_Strike).size(), 1u);
    // The refused catch leaves no trace on Adam either: he is still on the bridge and not on his
    // way up.
    EXPECT_EQ(State(), EAdamState::OnBridge);

    // Once the fork is back, Adam is the one caught.
    ASSERT_TRUE(StepUntil([&] { return !fisherman->heldItem; }, 10)) << "the fork never came back";
    EXPECT_FALSE(Unlocked("L001_A0"));
    fisherman->OnCatchTriggerEntered(*adamCollider);
    EXPECT_EQ(fisherman->heldItem.get(), adamCatchable);
    // One frame is enough, because the unlock comes as the strike starts and not with the throw.
    StepSeconds(kFrame);
    EXPECT_TRUE(Logged("Achievement: L001_A0 is unlocked!"));
    EXPECT_TRUE(Unlocked("L001_A0"));
}

TEST_F(L001ScenarioTest, AJumpAskedForWhileTheHeadStillJumpsIsLeftOut) {
    Load();
    const size_t slotCount = queue->Slots().size();
    // Searches active objects alone, so slots waiting in the pool are not counted, unlike in the
    // searches that pass true.
    const auto liveSlots = [] { return engine::FindObjectsOfType<SlotUnitController>().size(); };
    ASSERT_EQ(liveSlots(), slotCount);
    SlotUnitController* head = queue->Slots().front().get();
    SlotUnitController* second = queue->Slots()[1].get();
    queue->FirstBubbleJump();
    queue->FirstBubbleJump();  // the same head, still jumping
    // The jump reaches its top after 1.5 s, so at 0.5 s the head still blocks a third request.
    StepSeconds(0.5);
    queue->FirstBubbleJump();
    EXPECT_EQ(LinesWith("first bubble jump").size(), 1u);
    // The queue's own jump, due 1 s in, also meets the jumping head; the next is 1 to 3 s later.
    StepSeconds(1.1);
    EXPECT_EQ(LinesWith("first bubble jump").size(), 1u);
    ASSERT_EQ(queue->Slots().size(), slotCount) << "one slot left, one joined";
    EXPECT_EQ(queue->Slots().front().get(), second) << "only the head left";
    StepSeconds(0.45);  // past the finish, 2 s after the start: the jumper is gone
    // Without a slot to look at, the loop below would pass without checking anything.
    EXPECT_FALSE(engine::FindObjectsOfType<SlotUnitController>().empty());
    for (SlotUnitController* slot : engine::FindObjectsOfType<SlotUnitController>()) EXPECT_NE(slot, head);
    EXPECT_EQ(liveSlots(), queue->Slots().size()) << "no slot outside the queue";
    EXPECT_EQ(queue->Slots().size(), slotCount);
    // Down from 10 by exactly one. The three requests of this test and the queue's own at 1 s have
    // together removed a single slot.
    EXPECT_EQ(queue->AdamQueueOrder(), 9);
}

TEST_F(L001ScenarioTest, AnEmptyQueueMakesNoJump) {
    Load();
    engine::GameObject& empty = engine::GameObject::Create("EmptyQueue");
    auto& other = empty.AddComponent<BubbleQueueController>();
    // Set before the first frame, in which the controller builds its slots from these fields.
    other.initialSlotsCount = 0;
    other.bubbleSlotPrefab = Scenes::L001::SlotTemplate();
    StepSeconds(kFrame);
    ASSERT_TRUE(other.Slots().empty());
    const size_t before = LinesWith("first bubble jump").size();
    other.FirstBubbleJump();
    EXPECT_EQ(LinesWith("first bubble jump").size(), before);
    // Nothing to count in an empty queue, so the order is 0, unlike the last index given when
    // there are slots but none is his.
    EXPECT_EQ(other.AdamQueueOrder(), 0);
    const size_t slotObjects = engine::FindObjectsOfType<SlotUnitController>().size();
    // The request is repeated after half a second, so the first one must not have left anything
    // behind that acts later.
    StepSeconds(0.5);
    other.FirstBubbleJump();
    EXPECT_TRUE(other.Slots().empty());
    EXPECT_EQ(engine::FindObjectsOfType<SlotUnitController>().size(), slotObjects) << "nothing made or taken";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L001ScenarioTest, AHeadSlotWithoutItsBubbleLeavesAndTheQueueGoesOn) {
    Load();
    const size_t slotCount = queue->Slots().size();
    SlotUnitController* head = queue->Slots().front().get();
    SlotUnitController* second = queue->Slots()[1].get();
    ASSERT_NE(head->connectedBubbleUnit.get(), nullptr);
    // Starts recording before the bubble is taken away, so the warning cannot come too early to be
    // seen.
    engine::LogCapture warnings;
    engine::Destroy(&head->connectedBubbleUnit->gameObject());
    // The destruction takes effect within this frame, after which the slot's reference to its
    // bubble reads as null.
    StepSeconds(kFrame);
    ASSERT_EQ(head->connectedBubbleUnit.get(), nullptr);
    // The queue's first jump is due 1 s in: the bubble-less head leaves at once, with no jump.
    ASSERT_TRUE(StepUntil([&] { return queue->Slots().front().get() == second; }, 1.5)) << "the head never left";
    EXPECT_FALSE(Logged("first bubble jump")) << "no jump happened";
    EXPECT_TRUE(warnings.Contains(engine::LogType::Warning, "the head slot has no bubble"));
    // The size stays the same because a slot joins at the tail for the one that left, even when
    // there was no jump.
    EXPECT_EQ(queue->Slots().size(), slotCount);
    StepSeconds(kFrame);
    // This search includes inactive objects, so the total would be one higher if the broken slot
    // had been put into the pool instead of being destroyed.
    EXPECT_EQ(engine::FindObjectsOfType<SlotUnitController>().size(), slotCount) << "the head was destroyed, none left over";
    // The next jumps come as usual.
    ASSERT_TRUE(StepUntil([&] { return Logged("first bubble jump"); }, 8)) << "the queue stopped";
    EXPECT_FALSE(queue->IsQueueStopped());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
