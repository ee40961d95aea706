/*
 * Drives an Animator through small controllers and checks which callbacks, times, log lines and
 * states come out. Most tests attach Recorder behaviours that append to the fixture's shared call
 * list, then advance by whole frames or by Evaluate and compare the list with the expected
 * sequence. Tests clear that list between phases, so indexes into it count from the last clear.
 * Controllers are bound after their states, transitions and behaviours are in place, since binding
 * is when faults in them are reported. The clip event test also uses the static MethodRegistry,
 * and removes its entries at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// One behaviour callback, with the values copied when it happened, so later frames cannot change
// what a test inspects.
struct Call {
    std::string what;  // "enter", "update", "exit"
    std::string state;
    float normalizedTime;
    int layer;
    bool inTransition;
};
using Calls = std::vector<Call>;

// Behaviour that logs its callbacks. It does not own the list it writes to, so the list must stay
// alive for as long as the animator can call back.
class Recorder : public StateMachineBehaviour {
public:
    Recorder(Calls* calls, std::string state) : calls_(calls), state_(std::move(state)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override { Add("enter", a, info, layer); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int layer) override { Add("update", a, info, layer); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info, int layer) override { Add("exit", a, info, layer); }

private:
    void Add(const char* what, Animator& a, const AnimatorStateInfo& info, int layer) {
        // During a blend two states are updated in the same frame; this catches the animator
        // handing one state the other's information.
        EXPECT_TRUE(info.IsName(state_)) << what << " of " << state_ << " got another state's information";
        // IsInTransition is asked inside the callback because its answer may differ by the end of
        // the frame: the source's exit must already see the blend as over.
        calls_->push_back({what, state_, info.normalizedTime, layer, a.IsInTransition(layer)});
    }
    Calls* calls_;
    std::string state_;
};

// Reduces calls to "what state" strings, so the order of a whole sequence can be compared at once
// and the times checked apart with a tolerance.
std::vector<std::string> Names(const Calls& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what + " " + c.state);
    return out;
}

// Time that one e.step(1) adds; the expected times are written as multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// Idle (1 s, looping) -> Checked (0.5 s) on the trigger "Check", blended over 0.25 s; the way
// back needs "Check" again.
std::shared_ptr<AnimatorController> CheckBoxController(Calls* calls) {
    auto c = std::make_shared<AnimatorController>("CheckBox");
    c->AddParameter("Check", AnimatorControllerParameterType::Trigger);
    // No transition uses this one; it is there for the tests that set and reset a parameter.
    c->AddParameter("Hide", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    auto& checked = layer.AddState("Checked", std::make_shared<AnimationClip>("Checked", 0.5f));
    auto& toChecked = idle.AddTransition("Checked").If("Check");
    toChecked.duration = 0.25f;
    // A user name, matched by IsUserName; IsName matches "Idle -> Checked" instead.
    toChecked.name = "check";
    checked.AddTransition("Idle").If("Check");
    idle.AddBehaviour<Recorder>(calls, std::string("Idle"));
    checked.AddBehaviour<Recorder>(calls, std::string("Checked"));
    return c;
}

// Leaves the animator without a controller, because each test binds its own and one checks what
// happens before any is bound.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = &GameObject::Create("Box");
        animator = &go->AddComponent<Animator>();
    }
    HeadlessEngine e;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    Calls calls;
};

}  // namespace

TEST(AnimatorHash, IsStableFnv1aAsASignedInt) {
    static_assert(Animator::StringToHash("Check") == AnimatorStringToHash("Check"));
    EXPECT_EQ(Animator::StringToHash(""), -2128831035);  // 0x811C9DC5
    // The 32-bit hash is read as a signed int: 0xE40C292C is 3826002220, and taking away
    // 4294967296 gives -468965076.
    EXPECT_EQ(Animator::StringToHash("a"), -468965076);  // 0xE40C292C
    EXPECT_NE(Animator::StringToHash("Start"), Animator::StringToHash("Stop"));
}

// Follows one blend frame by frame. The frame counts carry over between the phases, so an extra
// step early on shifts the times expected later.
TEST_F(AnimatorTest, MovesOnATriggerWithABlendAndCallsItsBehaviours) {
    animator->SetController(CheckBoxController(&calls));
    e.step(2);
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"enter Idle", "update Idle"}))
        << "the default state is entered in the first animator update";
    EXPECT_FLOAT_EQ(calls[0].normalizedTime, 0.0f);
    // The frame that enters a state advances it but calls no update, so the first update recorded
    // is from frame two and reads two frames, not one.
    EXPECT_NEAR(calls[1].normalizedTime, 2 * kFrame, 1e-5);
    EXPECT_FALSE(animator->IsInTransition(0));

    calls.clear();
    animator->SetTrigger("Check");
    e.step(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // In the frame that starts the blend, the destination is entered at time 0 and not advanced,
    // while the source gets its normal update.
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"enter Checked", "update Idle"}));
    EXPECT_FLOAT_EQ(calls[0].normalizedTime, 0.0f);
    EXPECT_TRUE(calls[0].inTransition) << "the destination is entered when its blend starts";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Checked"));
    AnimatorTransitionInfo t = animator->GetAnimatorTransitionInfo(0);
    // A hash of 0 stands for "no transition", which is what the check after the blend relies on.
    EXPECT_NE(t.fullPathHash, 0);
    EXPECT_TRUE(t.IsUserName("check"));
    EXPECT_TRUE(t.IsName("Idle -> Checked"));
    EXPECT_FLOAT_EQ(t.duration, 0.25f);

    // 0.25 s of blending: 15 frames, both states updated, the destination at 2 loops per second.
    calls.clear();
    e.step(14);
    EXPECT_TRUE(animator->IsInTransition(0));
    // 14 frames with two updates each, the current state before the next one.
    ASSERT_EQ(calls.size(), 28u);
    EXPECT_EQ(calls[26].what + " " + calls[26].state, "update Idle");
    EXPECT_EQ(calls[27].what + " " + calls[27].state, "update Checked");
    EXPECT_NEAR(calls[27].normalizedTime, 14 * kFrame / 0.5f, 1e-4);
    // The starting frame added no blend time, so 14 steps give 14/60 s out of 0.25 s, or 14/15.
    // One more frame completes it.
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 14.0f / 15.0f, 1e-4);

    calls.clear();
    e.step(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"exit Idle", "update Checked"}));
    // 2 frames before the trigger, 1 that started the blend, 14 during it and 1 that ended it: the
    // source still advances in the frame it exits.
    EXPECT_NEAR(calls[0].normalizedTime, 18 * kFrame, 1e-4) << "Idle played 18 frames of its 1 s loop";
    EXPECT_FALSE(calls[0].inTransition) << "the source exits once the blend has ended";
    // 15 frames are 0.25 s, half of the 0.5 s clip.
    EXPECT_NEAR(calls[1].normalizedTime, 0.5f, 1e-4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Checked"));
    EXPECT_EQ(animator->GetAnimatorTransitionInfo(0).fullPathHash, 0);

    calls.clear();
    e.step(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Checked")) << "the trigger was used up";
    // One update for each frame and nothing else. Had the trigger stayed set, Checked would have
    // gone back to Idle and added enter and exit calls.
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f)
        << "normalised time goes on past 1 for a clip that does not loop";
}

TEST_F(AnimatorTest, ExitTimeTransitionsAndPlayByName) {
    auto c = std::make_shared<AnimatorController>("Jumper");
    auto& layer = c->AddLayer("Base Layer");
    auto& jump = layer.AddState("Jump", std::make_shared<AnimationClip>("Jump", 0.5f));
    auto& land = layer.AddState("Land", std::make_shared<AnimationClip>("Land", 1.0f, true));
    auto& t = jump.AddTransition("Land");
    // This transition has no condition, so the exit time is what lets it fire. It is in normalised
    // time: 1.0 of a 0.5 s clip is 30 frames.
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    jump.AddBehaviour<Recorder>(&calls, std::string("Jump"));
    land.AddBehaviour<Recorder>(&calls, std::string("Land"));
    animator->SetController(c);

    int frames = e.framesUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Land"); }, 100);
    EXPECT_EQ(frames, 30) << "0.5 s of Jump reaches its exit time";
    ASSERT_GE(calls.size(), 3u);
    // Just the last two calls are compared, because Jump's updates come before them.
    EXPECT_EQ(Names(Calls(calls.end() - 2, calls.end())), (std::vector<std::string>{"exit Jump", "enter Land"}))
        << "a transition without a blend exits and enters in one update";
    EXPECT_NEAR(calls[calls.size() - 2].normalizedTime, 1.0f, 1e-4);

    calls.clear();
    // The start is normalised, so 0.5 enters Jump 0.25 s into its clip. No transition from Land to
    // Jump is needed.
    animator->Play("Jump", -1, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Land")) << "Play takes effect at the next update";
    e.step(1);
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"exit Land", "enter Jump"}));
    EXPECT_FLOAT_EQ(calls[1].normalizedTime, 0.5f);

    LogCapture capture;
    // An unknown name is reported by the call itself, without waiting for an update.
    animator->Play("Fly");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Animator 'Box': no state 'Fly' to play"));
}

// Counts Idle's time in frames: 1 at normal speed, 10 steps at speed 0 that add nothing, then 3 at
// double speed that add 6, making 7.
TEST_F(AnimatorTest, SpeedScalesTimeAndRebindGoesBackToDefaults) {
    animator->SetController(CheckBoxController(&calls));
    e.step(1);
    animator->SetSpeed(0.0f);
    e.step(10);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, kFrame, 1e-5) << "speed 0 holds the state";
    animator->SetSpeed(2.0f);
    e.step(3);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 7 * kFrame, 1e-5);

    animator->SetBool("Hide", true);
    animator->SetTrigger("Check");
    e.step(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Cleared while the blend is running, so an exit call made by Rebind for either state would
    // show up in the list.
    calls.clear();
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("Hide"));
    EXPECT_FALSE(animator->IsInTransition(0));
    // Rebind alone enters nothing; the default state is entered by the next update, even one of 0
    // s.
    animator->Evaluate(0.0f);
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"enter Idle"})) << "a rebind calls no exits; update by 0 enters";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    e.step(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the trigger was cleared too";
}

TEST_F(AnimatorTest, UpdatesInTheAnimationPhaseOnlyWhileEnabled) {
    class Presser : public Component {
    public:
        Animator* target = nullptr;
        bool press = false;
        void Update() override {
            // Uses the hash overload, so a parameter set by hash must reach the same one the
            // controller declared by name.
            if (press) target->SetTrigger(Animator::StringToHash("Check"));
            // Reset at once, so the trigger is set in one frame and not again in those that
            // follow.
            press = false;
        }
    };
    animator->SetController(CheckBoxController(&calls));
    auto& presser = go->AddComponent<Presser>();
    presser.target = animator;
    e.step(1);
    presser.press = true;
    e.step(1);
    EXPECT_TRUE(animator->IsInTransition(0)) << "a trigger set in Update is seen in the same frame";

    animator->SetEnabled(false);
    // The blend has just started, so the destination stands at 0. The 5 disabled frames must leave
    // it there, and enabling must not catch up on them: one frame adds 1/60 s over a 0.5 s clip.
    float before = animator->GetNextAnimatorStateInfo(0).normalizedTime;
    e.step(5);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);
    e.step(1);
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, before + kFrame / 0.5f, 1e-5)
        << "an enabled animator goes on from where it stood";
}

// A state can blend into itself, so two playbacks of it exist at once and share the same
// behaviour. A behaviour must therefore cope with a second enter before the exit of the first.
TEST_F(AnimatorTest, ASelfTransitionEntersAgainBeforeTheOldPlaybackExits) {
    auto c = std::make_shared<AnimatorController>("Wobble");
    c->AddParameter("Wobble", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto& wobble = layer.AddState("Wobble", std::make_shared<AnimationClip>("Wobble", 1.0f, true));
    layer.AddAnyStateTransition("Wobble").If("Wobble").duration = 2 * kFrame;
    wobble.AddBehaviour<Recorder>(&calls, std::string("Wobble"));
    animator->SetController(c);
    e.step(1);
    animator->SetTrigger("Wobble");
    e.step(3);
    // Frame one enters. Frame two enters the new playback and updates the old. Frame three updates
    // old, then new. In frame four the 2-frame blend is over: the old one exits at 4 frames and
    // the new one, entered at 0, updates at 2.
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"enter Wobble", "enter Wobble", "update Wobble",
                                                      "update Wobble", "update Wobble", "exit Wobble",
                                                      "update Wobble"}));
    EXPECT_FLOAT_EQ(calls[1].normalizedTime, 0.0f);
    EXPECT_NEAR(calls[5].normalizedTime, 4 * kFrame, 1e-5) << "the exit is the old playback's";
    EXPECT_NEAR(calls[6].normalizedTime, 2 * kFrame, 1e-5);
}

TEST_F(AnimatorTest, ParameterFaultsAreWarnings) {
    LogCapture capture;
    animator->SetTrigger("Check");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Animator 'Box': has no controller; parameter 'Check' ignored"));
    animator->SetController(CheckBoxController(&calls));
    // The next check compares the complete list of warnings, so the earlier one has to go.
    capture.Clear();
    animator->SetTrigger("Chek");
    // "Check" exists but is a Trigger; a wrong type is reported like a missing parameter.
    animator->SetBool("Check", true);
    // A hash that matches nothing has no name to print, so the message shows the number after a
    // '#'.
    animator->SetFloat(12345, 1.0f);
    EXPECT_EQ(capture.Texts(LogType::Warning),
              (std::vector<std::string>{"Animator 'Box': no Trigger parameter 'Chek'",
                                        "Animator 'Box': no Bool parameter 'Check'",
                                        "Animator 'Box': no Float parameter '#12345'"}));
    // Reading an unknown parameter gives false.
    EXPECT_FALSE(animator->GetBool("Nope"));
}

// Each of the four transitions has a different fault: a missing destination, a missing parameter,
// a comparison that a Bool cannot take, and nothing that could make it fire. The first three are
// errors, the last a warning, and all are reported by SetController before any frame runs.
TEST_F(AnimatorTest, BrokenTransitionsAreReportedWhenBoundAndNeverFire) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddParameter("Go", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& a = layer.AddState("A");
    layer.AddState("B");
    a.AddTransition("Nowhere").If("Go");
    a.AddTransition("B").If("Missing");
    a.AddTransition("B").AddCondition(AnimatorConditionMode::Greater, 1, "Go");
    a.AddTransition("B");
    LogCapture capture;
    animator->SetController(c);
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "transition A -> Nowhere: no such destination state"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "no parameter 'Missing'"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "the parameter 'Go' (Bool) does not fit its condition"));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "has neither conditions nor an exit time"));
    // Meets the condition of the transition to "Nowhere", so staying in A shows that a reported
    // transition is left out even when its condition holds.
    animator->SetBool("Go", true);
    e.step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

namespace {
// Target for clip events, which find its methods by registered name. The two methods cover a call
// without an argument and one that takes the event's string.
class Receiver : public Component {
public:
    ENGINE_TYPE_NAME(Receiver)
    int beeps = 0;
    std::vector<std::string> said;
    void Beep() { ++beeps; }
    void Say(const std::string& text) { said.push_back(text); }
};
}  // namespace

TEST_F(AnimatorTest, ClipEventsCallRegisteredMethodsEveryLoop) {
    // Registration belongs to the component type, not to an instance, and is done before the clip
    // plays.
    MethodRegistry::Register<Receiver>("Beep", &Receiver::Beep);
    MethodRegistry::Register<Receiver>("Say", &Receiver::Say);
    auto& receiver = go->AddComponent<Receiver>();

    auto clip = std::make_shared<AnimationClip>("Loop", 1.0f, true);
    clip->AddEvent(0.5f, "Beep");
    // AddEvent returns the new event, so its argument can be filled in here.
    clip->AddEvent(0.0f, "Say").stringParameter = "start";
    clip->AddEvent(0.75f, "Missing");
    auto c = std::make_shared<AnimatorController>("Events");
    c->AddLayer("Base Layer").AddState("Loop", clip);
    animator->SetController(c);

    LogCapture capture;
    // 140 frames are 2.33 s, which is two full rounds and a third of another: the event at 0
    // passes three times, those at 0.5 and 0.75 twice.
    e.step(140);  // 2.33 s
    EXPECT_EQ(receiver.beeps, 2) << "at 0.5 and 1.5";
    EXPECT_EQ(receiver.said, (std::vector<std::string>{"start", "start", "start"})) << "at 0, 1 and 2";
    // An event without a receiver is an error each time it passes, here at 0.75 and 1.75, and does
    // not stop the other events.
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Animation event 'Missing' of clip 'Loop' on 'Box' has no receiver"));

    // The registry is static and outlives the test, so entries left behind would still be there
    // for later tests in the same process.
    MethodRegistry::Unregister(typeid(Receiver), "Beep");
    MethodRegistry::Unregister(typeid(Receiver), "Say");
}
