/*
 * Steps a headless engine frame by frame and compares recorded strings, to pin down when animator
 * states report their phases and when the events tied to them run. Some tests put a recording
 * behaviour on the states and read its journal. Others give a state timeline entries that carry a
 * callback id; once the phase or normalised time is reached, the id is queued in the hub on the
 * animator's object, and the hub runs the matching listeners after the frame's updates. Tests that
 * need a hub add it before they set the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorBaseStateMachineBehaviour.h"
#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorEventHub.h"
#include "MorvLib/Module/ExAnimator/Runtime/TesskStateMachineAnimatorEventController.h"
#include "engine/animator/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Module::ExAnimator::Runtime;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::AnimatorState;
using engine::AnimatorStateInfo;
using engine::AnimationClip;
using engine::LogCapture;
using engine::LogType;

namespace {

using Journal = std::vector<std::string>;

// Notes the phases, and brackets each engine call so a test sees which phases one call reported.
class PhaseRecorder : public TesskAnimatorBaseStateMachineBehaviour {
public:
    PhaseRecorder(Journal* journal, std::string state) : journal_(journal), state_(std::move(state)) {}

    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
        // The base handler reports phases by calling the protected overrides below, so whatever it
        // reports lands between this entry and the closing brace. A phase noted outside the
        // brackets came from another engine call, such as the state's update.
        journal_->push_back(state_ + " enter{");
        TesskAnimatorBaseStateMachineBehaviour::OnStateEnter(a, info, layer);
        journal_->push_back("}");
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info, int layer) override {
        journal_->push_back(state_ + " exit{");
        TesskAnimatorBaseStateMachineBehaviour::OnStateExit(a, info, layer);
        journal_->push_back("}");
    }

protected:
    void OnStateEnterTransitionStart(Animator&, const AnimatorStateInfo&, int) override { Note("enter-start"); }
    void OnStateEnterTransitionEnd(Animator&, const AnimatorStateInfo&, int) override { Note("enter-end"); }
    void OnStateUpdated(Animator&, const AnimatorStateInfo&, int) override { Note("updated"); }
    void OnStateExitTransitionStart(Animator&, const AnimatorStateInfo&, int) override { Note("exit-start"); }
    void OnStateExitTransitionEnd(Animator&, const AnimatorStateInfo&, int) override { Note("exit-end"); }

private:
    void Note(const char* phase) { journal_->push_back(state_ + " " + phase); }
    Journal* journal_;
    std::string state_;
};

// Idle (1 s, looping) -> Walk on "Go" with a 0.25 s blend; Walk -> Idle on "Stop" at once.
std::shared_ptr<AnimatorController> WalkController(AnimatorState::BehaviourFactory idle = {},
                                                   AnimatorState::BehaviourFactory walk = {}) {
    auto c = std::make_shared<AnimatorController>("Walker");
    c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Stop", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto& idleState = layer.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    auto& walkState = layer.AddState("Walk", std::make_shared<AnimationClip>("Walk", 1.0f, true));
    // With 1 s clips, normalised time equals the seconds spent in the state. The 0.25 s blend
    // outlasts the frame it starts in, while the 0 s move back is over within one.
    idleState.AddTransition("Walk").If("Go").duration = 0.25f;
    walkState.AddTransition("Idle").If("Stop").duration = 0.0f;
    if (idle) idleState.AddBehaviour(std::move(idle));
    if (walk) walkState.AddBehaviour(std::move(walk));
    return c;
}

class AnimatorEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = &engine::GameObject::Create("Walker");
        animator = &go->AddComponent<Animator>();
    }
    // A hub with the given events, added to the animator's object.
    TesskAnimatorEventHub& AddHub(std::vector<AnimatorEvent> events) {
        engine::GameObject& holder = *go;
        // Events are set before the hub wakes, as a scene builder does.
        holder.SetActive(false);
        auto& hub = holder.AddComponent<TesskAnimatorEventHub>();
        hub.events = std::move(events);
        holder.SetActive(true);
        return hub;
    }
    AnimatorEvent Event(const std::string& name, int id) {
        AnimatorEvent event(name, id);
        // The name is captured by value because the listener outlives this call's argument. The
        // time is read when the listener runs, so times holds the state's position at the flush,
        // one entry for each in fired.
        event.callbackEvent.Add([this, name] {
            fired.push_back(name);
            times.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
        });
        return event;
    }

    // Declared before the engine: objects destroyed with it may still report here.
    Journal journal;
    Journal fired;
    std::vector<float> times;
    engine::HeadlessEngine e;
    engine::GameObject* go = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorEventsTest, AStateEnteredWithoutABlendReportsItsThreePhasesInOneCall) {
    Journal* j = &journal;
    // The lambda copies the pointer, so it stays usable whenever the animator builds the
    // behaviour; the journal it points to belongs to the fixture.
    animator->SetController(WalkController([j] { return std::make_unique<PhaseRecorder>(j, "Idle"); }));
    e.step(1);
    EXPECT_EQ(journal, (Journal{"Idle enter{", "Idle enter-start", "Idle enter-end", "Idle updated", "}"}));
}

TEST_F(AnimatorEventsTest, ABlendedMoveReportsEveryPhaseOfBothStatesInOrder) {
    Journal* j = &journal;
    animator->SetController(WalkController([j] { return std::make_unique<PhaseRecorder>(j, "Idle"); },
                                           [j] { return std::make_unique<PhaseRecorder>(j, "Walk"); }));
    e.step(2);
    journal.clear();
    animator->SetTrigger("Go");
    e.step(1);
    EXPECT_EQ(journal, (Journal{"Walk enter{", "Walk enter-start", "Walk updated", "}", "Idle updated", "Idle exit-start"}))
        << "the destination starts entering; the source starts leaving at its next update";

    journal.clear();
    // How many updates are noted during the blend depends on the frame length, so only the end of
    // the journal is compared. The limit of 60 frames keeps a blend that never ends from hanging
    // the test.
    e.stepUntil([&] { return !animator->IsInTransition(0); }, 60);
    ASSERT_GE(journal.size(), 4u);
    const Journal last(journal.end() - 5, journal.end());
    EXPECT_EQ(last, (Journal{"Idle exit{", "Idle exit-end", "}", "Walk enter-end", "Walk updated"}))
        << "the blend's end finishes the source's exit, then the destination is fully in";

    journal.clear();
    animator->SetTrigger("Stop");
    // Stop has a zero duration, so one frame carries both states through: Walk starts and ends its
    // exit inside one exit call, then Idle reports entry start, entry end and first update inside
    // one enter call.
    e.step(1);
    EXPECT_EQ(journal, (Journal{"Walk exit{", "Walk exit-start", "Walk exit-end", "}", "Idle enter{", "Idle enter-start",
                                "Idle enter-end", "Idle updated", "}"}))
        << "a move without a blend still passes every phase";
}

TEST_F(AnimatorEventsTest, AMarkWithRepeatFiresOnEveryLoopAndWithoutRepeatOnce) {
    AddHub({Event("repeat", 7), Event("once", 8)});
    animator->SetController(WalkController([] {
        auto c = std::make_unique<TesskStateMachineAnimatorEventController>();
        TimelineEventData repeat;
        repeat.callbackId = 7;
        repeat.normalizedTime = 0.5f;
        repeat.repeat = true;
        TimelineEventData once = repeat;
        once.callbackId = 8;
        once.repeat = false;
        c->onNormalizedTimeReached = {repeat, once};
        return c;
    }));
    e.step(11, 0.25);  // normalised time 0, 0.25 ... 2.5 at the updates
    // Updates 3, 7 and 11 stand at 0.5, 1.5 and 2.5. Both marks fire at the first of these, in
    // list order, and only the repeating one at the other two, which gives four entries.
    EXPECT_EQ(fired, (Journal{"repeat", "once", "repeat", "repeat"}));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_FLOAT_EQ(times[0], 0.5f);
    EXPECT_FLOAT_EQ(times[1], 0.5f);
    EXPECT_FLOAT_EQ(times[2], 1.5f);
    EXPECT_FLOAT_EQ(times[3], 2.5f);
}

TEST_F(AnimatorEventsTest, AnAtLeastOnceMarkNeverReachedFiresWhenTheStateEnds) {
    AddHub({Event("late", 3), Event("left", 4)});
    animator->SetController(WalkController([] {
        auto c = std::make_unique<TesskStateMachineAnimatorEventController>();
        TimelineEventData mark;
        mark.callbackId = 3;
        mark.normalizedTime = 0.9f;
        mark.atLeastOnce = true;
        c->onNormalizedTimeReached = {mark};
        TimelineEventData left;
        left.callbackId = 4;
        c->onStateExitTransitionEnd = {left};
        return c;
    }));
    // Three frames of 0.2 s cannot take the 1 s clip past 0.6, so the mark at 0.9 is still
    // unreached when Play moves to Walk.
    e.step(2, 0.2);  // Idle at 0.4
    EXPECT_TRUE(fired.empty());
    animator->Play("Walk");
    e.step(1, 0.2);
    EXPECT_EQ(fired, (Journal{"left", "late"})) << "the exit list first, then the missed mark";
}

TEST_F(AnimatorEventsTest, EnterAndExitListsRaiseTheirEventsAfterTheFramesUpdates) {
    AddHub({Event("entering", 1), Event("entered", 2), Event("leaving", 3)});
    // Only Walk gets the behaviour, so Idle's own phases raise nothing here. Each list holds a
    // copy of d, which is why d can be reused with a new id.
    animator->SetController(WalkController({}, [] {
        auto c = std::make_unique<TesskStateMachineAnimatorEventController>();
        TimelineEventData d;
        d.callbackId = 1;
        c->onStateEnterTransitionStart = {d};
        d.callbackId = 2;
        c->onStateEnterTransitionEnd = {d};
        d.callbackId = 3;
        c->onStateExitTransitionStart = {d};
        return c;
    }));
    e.step(1);
    animator->SetTrigger("Go");
    e.step(1);
    // The blend is still running after this frame, so the event for the entry's end has to wait
    // for a later one.
    EXPECT_EQ(fired, (Journal{"entering"}));
    e.stepUntil([&] { return fired.size() >= 2; }, 60);
    EXPECT_EQ(fired, (Journal{"entering", "entered"}));
    animator->SetTrigger("Stop");
    e.step(1);
    EXPECT_EQ(fired, (Journal{"entering", "entered", "leaving"}));
}

TEST_F(AnimatorEventsTest, TheHubRunsQueuedEventsOncePerFrameInOrderAndLaterDuplicatesWin) {
    // Two entries share id 5: GetEventById finds "first", while CallEvent goes through the map,
    // where "second" has replaced it.
    auto& hub = AddHub({Event("first", 5), Event("second", 5), Event("other", 6)});
    EXPECT_TRUE(hub.IsEventsByIdReady());
    ASSERT_NE(hub.GetEventById(5), nullptr);
    EXPECT_EQ(hub.GetEventById(5)->eventName, "first") << "GetEventById returns the first entry";
    EXPECT_EQ(hub.GetEventById(99), nullptr);

    // Each call is queued on its own, so id 5 runs twice, once on either side of id 6.
    hub.CallEvent(5);
    hub.CallEvent(6);
    hub.CallEvent(5);
    EXPECT_TRUE(fired.empty()) << "nothing runs before the frame's updates are done";
    e.step(1);
    EXPECT_EQ(fired, (Journal{"second", "other", "second"})) << "the later entry wins in the map";

    // An event raised during the flush waits for the next one.
    fired.clear();
    // This listener joins "other" after the hub woke and is still reached through id 6. Its call
    // for id 5 must not extend the flush in progress.
    hub.events[2].callbackEvent.Add([&hub] { hub.CallEvent(5); });
    hub.CallEvent(6);
    e.step(1);
    EXPECT_EQ(fired, (Journal{"other"}));
    e.step(1);
    EXPECT_EQ(fired, (Journal{"other", "second"}));

    LogCapture capture;
    // An unknown id is logged as an error at once and leaves nothing in the queue.
    hub.CallEvent(42);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Event eventId [42] not found"));
    EXPECT_EQ(hub.pendingCount(), 0u);
}

TEST(AnimatorEventIds, ANewEventWithoutAnIdTakesARunTimeOne) {
    // Without a given id, a must not be left at 0 and must differ from b; the explicit 12 is kept.
    AnimatorEvent a("a"), b("b"), c("c", 12);
    EXPECT_NE(a.id, 0);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(c.id, 12);
    TimelineEventData data;
    data.eventName = "Footstep";
    EXPECT_EQ(data.ToString(), "Footstep");
}

TEST_F(AnimatorEventsTest, AControllerWithoutAHubRaisesNothing) {
    animator->SetController(WalkController([] {
        auto c = std::make_unique<TesskStateMachineAnimatorEventController>();
        TimelineEventData d;
        d.callbackId = 1;
        c->onStateUpdated = {d};
        return c;
    }));
    // The capture starts before the first frame. The entry is due whenever Idle updates, and a
    // missing hub must not lead to a single log line.
    LogCapture capture;
    e.step(3);
    EXPECT_TRUE(capture.Lines().empty());
}
