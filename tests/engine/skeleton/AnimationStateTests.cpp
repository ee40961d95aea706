/*
 * Plays the puppet's clips through AnimationState and checks poses, timing and callbacks, then
 * poses a Skeleton directly. Animation tests go through a Rig, whose Step advances the state and
 * applies it to the skeleton frame by frame, while state-wide listeners write what is delivered to
 * a log that the tests compare or count. Expected values follow from the clips' keys in the
 * fixture and its default mix of 0.2 s, so a changed key there shifts the numbers here. Skeleton
 * tests that move bones by hand call UpdateWorldTransform before reading world positions.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/skeleton/PuppetFixture.h"

using namespace engine;
using skeleton_test::kFrame;
using skeleton_test::Puppet;

namespace {

// A skeleton and its state stepped like a component: update, apply (which delivers).
struct Rig {
    // Skeleton and state are built from the same shared data, which Puppet() loads once and keeps.
    Skeleton skeleton{Puppet()};
    AnimationState state{Puppet()};
    std::vector<std::string> log;

    // The listeners capture this, so a Rig has to stay where it was built for as long as its state
    // can deliver.
    Rig() {
        state.onStart.Add([this](TrackEntry& e) { log.push_back("start " + e.animationName()); });
        state.onInterrupt.Add([this](TrackEntry& e) { log.push_back("interrupt " + e.animationName()); });
        state.onEnd.Add([this](TrackEntry& e) { log.push_back("end " + e.animationName()); });
        state.onComplete.Add([this](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
        state.onEvent.Add([this](TrackEntry& e, const SkeletonEvent& ev) { log.push_back("event " + ev.name()); });
    }
    // Runs a whole number of frames, rounded to the nearest: 0.49 s is 29.4 frames, so 29 run and
    // the clock stands at about 0.483 s. Without the added half, a quotient just under a whole
    // number would lose a frame.
    void Step(float seconds, float dt = kFrame) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            state.Update(dt);
            state.Apply(skeleton);
        }
    }
    // The bone's local rotation in degrees, as the last Apply left it.
    float Hip() { return skeleton.FindBone("hip")->rotation; }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

TEST(AnimationState, ALoopingClipCompletesOncePerLoop) {
    Rig r;
    auto idle = r.state.SetAnimation(0, "Idle", true);
    r.Step(3.6f);
    // 3.6 s of a 1 s clip passes its end at 1, 2 and 3 s, and the event at 0.5, 1.5, 2.5 and 3.5
    // s. At 0.6 s into the loop the hip is a fifth of the way back from 10 to 0, hence 8 degrees.
    EXPECT_EQ(r.Count("complete Idle"), 3);
    EXPECT_EQ(r.Count("event Step"), 4) << "the event at 0.5 s of every loop";
    EXPECT_NEAR(idle->animationTime(), 0.6f, 1e-3f);
    EXPECT_NEAR(r.Hip(), 8.0f, 0.05f);
    EXPECT_EQ(r.log.front(), "start Idle");
}

TEST(AnimationState, AClipThatDoesNotLoopCompletesOnceAndHoldsItsLastPose) {
    Rig r;
    auto wave = r.state.SetAnimation(0, "Wave", false);
    r.Step(2.0f);
    EXPECT_EQ(r.Count("complete Wave"), 1);
    EXPECT_TRUE(wave->isComplete());
    EXPECT_EQ(r.state.GetCurrent(0), wave) << "the entry stays until replaced";
    EXPECT_NEAR(r.skeleton.FindBone("arm_upper")->rotation, 90.0f, 1e-3f);
}

TEST(AnimationState, AnEventFiresOncePerPlayWithItsPayload) {
    Rig r;
    std::vector<std::string> seen;
    auto ping = r.state.SetAnimation(0, "Ping", false);
    ping->onEvent.Add([&](TrackEntry& e, const SkeletonEvent& ev) {
        seen.push_back(ev.name() + " " + std::to_string(ev.intValue) + " " + ev.stringValue);
        EXPECT_FLOAT_EQ(ev.floatValue, 0.25f);
        // The event comes on the first frame that reaches 0.5 s, so the track time is at most one
        // frame past it. The small slack below allows for the rounding of summed frame times.
        EXPECT_GE(e.trackTime(), 0.5f - 1e-4f);
        EXPECT_LT(e.trackTime(), 0.5f + kFrame);
    });
    r.Step(0.49f);
    EXPECT_TRUE(seen.empty()) << "not before 0.5 s";
    r.Step(1.5f);
    ASSERT_EQ(seen, (std::vector<std::string>{"Ping 7 hello"}));
    // A new play of the same clip fires it again, once.
    r.state.SetAnimation(0, "Ping", false);
    // Counted in the rig's log, since the listener that fills seen was added to the first play's
    // entry.
    r.Step(2.0f);
    EXPECT_EQ(r.Count("event Ping"), 2);
}

TEST(AnimationState, SettingTheClipThatPlaysRestartsItFromTheBeginning) {
    Rig r;
    auto first = r.state.SetAnimation(0, "Wave", true);
    r.Step(0.5f);
    r.log.clear();
    auto second = r.state.SetAnimation(0, "Wave", true);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->trackTime(), 0.0f);
    EXPECT_EQ(second->mixingFrom(), first.get()) << "mixed from the previous play";
    r.Step(kFrame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"interrupt Wave", "start Wave"}));
    // Longer than the 0.2 s default mix, so the first play has ended. The new entry's clock counts
    // the single frame above as well.
    r.Step(0.3f);
    EXPECT_TRUE(first->ended()) << "ended once the mix was over";
    EXPECT_EQ(r.Count("end Wave"), 1);
    EXPECT_NEAR(second->trackTime(), 0.3f + kFrame, 1e-4f);
}

TEST(AnimationState, AnAddedClipStartsAfterItsDelayAndMixesOverItsMixDuration) {
    Rig r;
    r.state.SetAnimation(0, "Wave", true);  // keys the arm only
    auto walk = r.state.AddAnimation(0, "Walk", true, 0.5f);
    EXPECT_FLOAT_EQ(walk->mixDuration, 0.2f) << "the default mix";
    r.Step(0.45f);
    EXPECT_EQ(r.state.GetCurrent(0)->animationName(), "Wave");
    EXPECT_NEAR(r.Hip(), 0.0f, 1e-4f);
    // 36 frames have run, 0.6 s in all. One frame is a twelfth of the 0.2 s mix, or 7.5 of Walk's
    // 90 degrees, which is why the hip is allowed 8 degrees either way. Wave alone would hold the
    // arm at 54 degrees; half of that is 27, above the bound of 20.
    r.Step(0.15f);  // 0.1 s into Walk: half way through the mix
    EXPECT_EQ(r.state.GetCurrent(0), walk);
    EXPECT_NEAR(walk->mixTime(), 0.1f, 0.02f);
    EXPECT_NEAR(r.Hip(), 45.0f, 8.0f) << "half of Walk's 90 degrees";
    EXPECT_GT(r.skeleton.FindBone("arm_upper")->rotation, 20.0f) << "Wave still shows while mixing out";
    r.Step(0.15f);
    EXPECT_NEAR(r.Hip(), 90.0f, 1e-3f);
    EXPECT_NEAR(r.skeleton.FindBone("arm_upper")->rotation, 0.0f, 1e-3f) << "back to setup: Walk does not key the arm";
    EXPECT_EQ(walk->mixingFrom(), nullptr);
}

TEST(AnimationState, AddedWithoutADelayItStartsWhenThePreviousCompletes) {
    Rig r;
    r.state.SetAnimation(0, "Wave", false);
    // Set before Walk is queued, because the entry's mix and the delay derived from it are read
    // right after AddAnimation. A delay of 0 asks for one that lets the mix finish just as Wave
    // does: start at 0.75 s, mix for 0.25 s, done at 1 s.
    r.state.SetMix("Wave", "Walk", 0.25f);
    auto walk = r.state.AddAnimation(0, "Walk", true, 0);
    EXPECT_FLOAT_EQ(walk->mixDuration, 0.25f);
    EXPECT_FLOAT_EQ(walk->delay, 0.75f) << "Wave's 1 s minus the mix";
    r.Step(0.7f);
    EXPECT_EQ(r.state.GetCurrent(0)->animationName(), "Wave");
    r.Step(0.1f);
    EXPECT_EQ(r.state.GetCurrent(0), walk);
}

TEST(AnimationState, EmptyAnimationsFadeATrackOutAndClearingEndsItAtOnce) {
    Rig r;
    r.state.SetAnimation(0, "Walk", true);
    r.Step(0.1f);
    auto empty = r.state.SetEmptyAnimation(0, 0.5f);
    EXPECT_TRUE(empty->isEmptyAnimation());
    // Half of the 0.5 s fade leaves half of Walk's 90 degrees; one frame is worth 3 degrees,
    // within the tolerance of 4. The next step passes the end of the fade, which is when Walk
    // ends.
    r.Step(0.25f);
    EXPECT_NEAR(r.Hip(), 45.0f, 4.0f);
    r.Step(0.3f);
    EXPECT_NEAR(r.Hip(), 0.0f, 1e-3f);
    EXPECT_EQ(r.Count("end Walk"), 1);

    // Track 0 still holds its empty entry, so clearing ends two entries, reported in track order
    // and without an interrupt. The frame stepped afterwards delivers those lines and puts the arm
    // back to its setup angle.
    r.state.SetAnimation(1, "Wave", true);
    r.Step(0.5f);
    r.log.clear();
    r.state.ClearTracks();
    r.Step(kFrame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"end <empty>", "end Wave"}));
    EXPECT_EQ(r.state.GetCurrent(1), nullptr);
    EXPECT_NEAR(r.skeleton.FindBone("arm_upper")->rotation, 0.0f, 1e-4f);
}

TEST(AnimationState, TrackAlphaBlendsAnUpperTrackOverTheOnesBelow) {
    Rig r;
    r.state.SetAnimation(0, "Walk", true);
    auto wave = r.state.SetAnimation(1, "Wave", false);
    wave->alpha = 0;
    // Past Wave's 1 s, so it holds 90 degrees from here on and only alpha decides what shows: 0.5
    // gives 45 after a single frame.
    r.Step(1.5f);
    EXPECT_NEAR(r.skeleton.FindBone("arm_upper")->rotation, 0.0f, 1e-4f) << "alpha 0 shows nothing";
    EXPECT_NEAR(r.Hip(), 90.0f, 1e-4f) << "track 0 is untouched";
    wave->alpha = 0.5f;
    r.Step(kFrame);
    EXPECT_NEAR(r.skeleton.FindBone("arm_upper")->rotation, 45.0f, 1e-3f);
}

TEST(AnimationState, CallbacksComeAfterTheApplyInOrderAndMaySetAnimations) {
    Rig r;
    auto wave = r.state.SetAnimation(0, "Wave", false);
    float armWhenCompleted = -1;
    wave->onComplete.Add([&](TrackEntry&) {
        armWhenCompleted = r.skeleton.FindBone("arm_upper")->rotation;  // the pose is applied first
        r.state.SetAnimation(0, "Walk", true);
        r.state.SetAnimation(0, "Ping", false);  // replaces Walk before it ever showed
    });
    // Wave completes at about 1 s, so only some 0.1 s of the 0.2 s mix into Ping has run by the
    // end. That is why the expected log has no "end Wave" and Ping still mixes from it; a longer
    // step would change both.
    r.Step(1.1f);
    EXPECT_NEAR(armWhenCompleted, 90.0f, 1e-3f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"start Wave", "complete Wave", "interrupt Wave", "start Walk",
                                               "interrupt Walk", "end Walk", "start Ping"}));
    EXPECT_EQ(r.state.GetCurrent(0)->animationName(), "Ping");
    EXPECT_EQ(r.state.GetCurrent(0)->mixingFrom(), wave.get()) << "Walk never showed: Ping mixes from Wave";
}

TEST(AnimationState, UnknownClipsAndTracksAreRefusedByName) {
    Rig r;
    try {
        r.state.SetAnimation(0, "Dance", true);
        ADD_FAILURE();
    } catch (const SkeletonError& e) {
        EXPECT_STREQ(e.what(), "skeleton \"Puppet\" has no animation \"Dance\"");
    }
    // Queuing checks the name too, and a negative track is refused with the same error type.
    EXPECT_THROW(r.state.AddAnimation(0, "Dance", true, 0), SkeletonError);
    EXPECT_THROW(r.state.SetAnimation(-1, "Idle", true), SkeletonError);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr) << "nothing changed";
}

TEST(AnimationState, TimeScalesMultiplyAndDelaysHoldAnEntryBack) {
    Rig r;
    r.state.timeScale = 2;
    auto wave = r.state.SetAnimation(0, "Wave", false);
    wave->timeScale = 0.5f;
    // 2 times 0.5 gives a combined scale of 1, so the track time matches the time stepped.
    r.Step(0.5f);
    EXPECT_NEAR(wave->trackTime(), 0.5f, 1e-4f);
    auto later = r.state.AddAnimation(1, "Walk", true, 0.5f);  // an empty track: it waits there
    r.Step(0.2f);
    EXPECT_NEAR(r.Hip(), 0.0f, 1e-4f) << "not applied during its delay (0.5 s of state time: 0.25 s at time scale 2)";
    r.Step(0.1f);
    EXPECT_NEAR(r.Hip(), 90.0f, 1e-4f);
    EXPECT_EQ(r.Count("start Walk"), 1);
}

TEST(AnimationState, AnEntryHeldByACallerIsNeverReused) {
    Rig r;
    auto kept = r.state.SetAnimation(0, "Wave", true);
    // Each pass steps 0.5 s, longer than the default mix, so replaced entries end and could be
    // taken for later plays. The handle in kept must still name Wave after five of them.
    for (int i = 0; i < 5; ++i) {
        r.state.SetAnimation(0, i % 2 ? "Walk" : "Idle", true);
        r.Step(0.5f);
    }
    EXPECT_TRUE(kept->ended());
    EXPECT_EQ(kept->animationName(), "Wave");
}

TEST(AnimationState, ACallbackThatThrowsIsLoggedAndDeliveryGoesOn) {
    Rig r;
    LogCapture logs;
    auto wave = r.state.SetAnimation(0, "Wave", false);
    wave->onStart.Add([](TrackEntry&) { throw std::runtime_error("start handler broke"); });
    // Callbacks are delivered inside the step, so the capture has to exist before it.
    r.Step(kFrame);
    EXPECT_TRUE(logs.Contains(LogType::Exception, "start handler broke"));
    EXPECT_EQ(r.log, (std::vector<std::string>{"start Wave"})) << "the state-wide listener still ran";
}

TEST(Skeleton, WorldTransformsFollowParentsAndTheSkeletonsScale) {
    Skeleton s(Puppet());
    Bone* hip = s.FindBone("hip");
    hip->rotation = 90;
    s.UpdateWorldTransform();
    // The hip sits at (0, 1) and the head at (0, 1) on it; turned by 90 degrees that offset
    // becomes (-1, 0), giving (-1, 1).
    Vector2 head = s.FindBone("head")->worldPosition();
    EXPECT_NEAR(head.x, -1.0f, 1e-5f) << "the head sits 1 up the hip, which now points left";
    EXPECT_NEAR(head.y, 1.0f, 1e-5f);
    s.scaleX = -1;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("head")->worldPosition().x, 1.0f, 1e-5f) << "mirrored";
    EXPECT_NEAR(s.FindBone("hand_target")->worldPosition().x, -2.0f, 1e-5f);
}

TEST(Skeleton, TwoBoneIkReachesATargetWithinReach) {
    Skeleton s(Puppet());
    EXPECT_EQ(s.ikMix("arm_ik"), 0.0f) << "the file's mix";
    // At the file's mix of 0 the constraint leaves the arm alone; at 1 the arm follows the target
    // fully.
    s.SetIkMix("arm_ik", 1);
    EXPECT_THROW(s.SetIkMix("leg_ik", 1), SkeletonError);
    // The arm starts at (0, 1.5) with two bones of length 1, so it reaches 2. These targets lie
    // about 1.80, 1.58 and 1.12 away; one beyond 2 could not be met. The target bone hangs on the
    // unmoved root, so its local position is also its world position.
    for (Vector2 target : {Vector2(1.5f, 2.5f), Vector2(0.5f, 3.0f), Vector2(-1.0f, 1.0f)}) {
        Bone* t = s.FindBone("hand_target");
        t->x = target.x;
        t->y = target.y;
        s.UpdateWorldTransform();
        Vector2 tip = s.FindBone("arm_lower")->LocalToWorld({1, 0});
        EXPECT_NEAR(tip.x, target.x, 1e-3f);
        EXPECT_NEAR(tip.y, target.y, 1e-3f);
    }
}

TEST(Skeleton, SkinsResolveAttachmentsAndUnknownOnesAreRefused) {
    Skeleton s(Puppet());
    // The same slot is asked before and after the skin changes: its attachment name stays "body",
    // and the skin decides which region that name resolves to.
    const Slot& body = *s.FindSlot("body");
    EXPECT_EQ(s.skinName(), "Plain");
    EXPECT_EQ(s.CurrentAttachment(body)->region, "body");
    s.SetSkin("Striped");
    EXPECT_EQ(s.CurrentAttachment(body)->region, "body_striped");
    EXPECT_EQ(s.CurrentAttachment(*s.FindSlot("head"))->region, "head") << "shared under every skin";
    try {
        s.SetSkin("Spotted");
        ADD_FAILURE();
    } catch (const SkeletonError& e) {
        EXPECT_STREQ(e.what(), "skeleton \"Puppet\" has no skin \"Spotted\"");
    }
    // A refused skin leaves the one in use as it was.
    EXPECT_EQ(s.skinName(), "Striped");
    s.SetAttachment("head", "head_closed");
    EXPECT_EQ(s.FindSlot("head")->attachmentName(), "head_closed");
    EXPECT_THROW(s.SetAttachment("head", "hat"), SkeletonError);
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("head")->attachmentName(), "head");
}

TEST(AnimationState, AttachmentAndColourKeysStartFromTheSlotsBaseState) {
    Rig r;
    r.state.SetAnimation(0, "Blink", false);
    // Blink's only key is at 0.5 s, so at 0.25 s the slot still shows its setup attachment; the
    // next step reaches 0.75 s, past the key.
    r.Step(0.25f);
    EXPECT_EQ(r.skeleton.FindSlot("head")->attachmentName(), "head");
    r.Step(0.5f);
    EXPECT_EQ(r.skeleton.FindSlot("head")->attachmentName(), "head_closed");
    r.state.SetAnimation(0, "Tint", false);
    // Set before the next step, so Blink is cut off at once instead of fading over the default 0.2
    // s.
    r.state.GetCurrent(0)->mixDuration = 0;
    r.Step(0.5f);
    EXPECT_EQ(r.skeleton.FindSlot("head")->attachmentName(), "head") << "Tint does not key the head";
    // Half way from white to black; the tolerance of 0.02 is a little more than the 1/60 that one
    // frame changes.
    EXPECT_NEAR(r.skeleton.FindSlot("body")->color.r, 0.5f, 0.02f);
}

}  // namespace
