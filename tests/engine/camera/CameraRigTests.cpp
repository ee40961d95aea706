/*
 * Steps a headless engine frame by frame and compares the real camera with hand-computed poses. On
 * a step, the virtual cameras run their stages (body, aim, noise, finalize), a brain picks the
 * live one, blends or cuts to it and writes pose and lens to the Camera beside it. Changes made
 * between steps therefore show only after the next step, and the frame that first sees a switch
 * shows a blend at weight 0, so half of a one-second blend takes 31 steps. Tests that chain
 * several cameras in one engine give the newer ones higher priorities, so that the older ones
 * cannot win again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/Format.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A real camera with a brain, and virtual cameras placed by hand. Frames are 1/60 s.
struct RigTest : ::testing::Test {
    // googletest builds a new fixture for each test, so cameras, listeners and frame counts do not
    // carry over from one test to the next.
    HeadlessEngine e;
    // These three are plain pointers into objects the engine made; the fixture does not delete
    // them.
    GameObject* mainObject = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    // No frame runs here, so a test can still change blends, masks or listeners before the brain
    // sees its first camera.
    void SetUp() override {
        mainObject = &GameObject::Create("Main Camera");
        camera = &mainObject->AddComponent<Camera>();
        brain = &mainObject->AddComponent<CameraBrain>();
    }

    // With the default priority of 10, cameras tie and the order of the calls decides which is
    // live. The size is half the view's height in world units: 5 shows 10 units from bottom to
    // top. The reference must not be used once the camera's object is destroyed.
    VirtualCamera& MakeCamera(const std::string& name, const Vector3& at, int priority = 10, float size = 5.0f) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& vcam = go.AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        vcam.lens().orthographicSize = size;
        return vcam;
    }
    // Gives a bare transform for SetFollow or SetLookAt; the tests move it by hand between steps.
    Transform& MakeTarget(const Vector3& at) {
        auto& go = GameObject::Create("Target");
        go.transform().SetPosition(at);
        return go.transform();
    }
    // Reads the real camera, where the brain writes its result, and not a virtual camera's own
    // transform; the two can differ, as with noise or during a blend.
    Vector3 Seen() const { return camera->transform().position(); }
    // Turns a missing live camera into "(none)", so a failed comparison prints a name instead of
    // reading through null.
    std::string Live() const {
        VirtualCamera* v = brain->ActiveVirtualCamera();
        return v ? v->gameObject().name() : "(none)";
    }
};

// ---------------------------------------------------------------------------------------------
// Which camera is live

TEST_F(RigTest, LiveCameraIsTheHighestPriorityThenTheMostRecentlyActivated) {
    // With a cut, one step is enough for the position to be the winner's own; the default blend
    // would still show the old camera.
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
    VirtualCamera& a = MakeCamera("A", {1, 0, -10});
    VirtualCamera& b = MakeCamera("B", {2, 0, -10});
    e.step();
    EXPECT_EQ(Live(), "B");  // equal priority: B was activated after A
    EXPECT_FLOAT_EQ(Seen().x, 2.0f);

    // No step lies between off and on, so the activation itself must renew the camera's rank, not
    // a frame in which it was seen missing.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    e.step();
    EXPECT_EQ(Live(), "A");  // re-activated, so now the most recent

    // A is still the more recent one, so this shows that priority is compared first: 11 against
    // 10.
    b.SetPriority(11);
    e.step();
    EXPECT_EQ(Live(), "B");

    // Only the component goes off here; its object stays active, yet the camera must leave the
    // choice.
    b.SetEnabled(false);
    e.step();
    EXPECT_EQ(Live(), "A");
    EXPECT_FLOAT_EQ(Seen().x, 1.0f);

    a.gameObject().SetActive(false);
    e.step();
    EXPECT_EQ(Live(), "(none)");
    EXPECT_FLOAT_EQ(Seen().x, 1.0f);  // the camera keeps its last pose
    EXPECT_FALSE(a.IsLive());
}

// Other would win by far on priority, 100 against 10, so only the mask can keep it out.
TEST_F(RigTest, CamerasOnLayersOutsideTheCullingMaskAreIgnored) {
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
    MakeCamera("Own", {1, 0, -10}, 10);
    VirtualCamera& other = MakeCamera("Other", {50, 0, -10}, 100);
    other.gameObject().SetLayer(8);
    // Every bit except that of layer 8: the camera sees the other layers and Own stays a
    // candidate.
    camera->SetCullingMask(~(1 << 8));
    e.step();
    EXPECT_EQ(Live(), "Own");
    EXPECT_FLOAT_EQ(Seen().x, 1.0f);

    // A second camera and brain that see only layer 8 show the other camera at the same time.
    auto& second = GameObject::Create("Second Camera");
    Camera& secondCamera = second.AddComponent<Camera>();
    // Just the bit of layer 8, the reverse of the first camera's mask, so the two brains choose
    // from separate sets of virtual cameras.
    secondCamera.SetCullingMask(1 << 8);
    CameraBrain& secondBrain = second.AddComponent<CameraBrain>();
    e.step();
    ASSERT_NE(secondBrain.ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(secondBrain.ActiveVirtualCamera(), &other);
    EXPECT_FLOAT_EQ(secondCamera.transform().position().x, 50.0f);

    // The mask is read every frame.
    camera->SetCullingMask(-1);
    // A mask of -1 has every bit set. Other becomes a candidate again and, as the default blend is
    // a cut, x jumps from 1 to 50 in this one step.
    e.step();
    EXPECT_EQ(Live(), "Other");
    EXPECT_FLOAT_EQ(Seen().x, 50.0f);
}

// ---------------------------------------------------------------------------------------------
// Blends and cuts

TEST_F(RigTest, RaisingAPriorityBlendsOverTheDefaultBlendTime) {
    // The frame counts below rest on these defaults: 2 s at 60 frames a second are 120 steps.
    ASSERT_EQ(brain->defaultBlend().style, CameraBlendStyle::EaseInOut);
    ASSERT_FLOAT_EQ(brain->defaultBlend().time, 2.0f);
    MakeCamera("A", {0, 0, -10}, 10, 5.0f);
    VirtualCamera& b = MakeCamera("B", {10, 0, -10}, 5, 10.0f);
    std::vector<std::string> events;
    // The outgoing camera is null when nothing was live before, hence the "-".
    brain->cameraActivated.AddListener([&](VirtualCamera* in, VirtualCamera* out) {
        events.push_back("activated " + in->gameObject().name() + " from " + (out ? out->gameObject().name() : "-"));
    });
    brain->cameraCut.AddListener([&](VirtualCamera* in) { events.push_back("cut " + in->gameObject().name()); });
    brain->blendFinished.AddListener([&](VirtualCamera* to) {
        // The frame number goes into the text so that the end of the blend can be checked to the
        // exact frame.
        events.push_back("finished " + to->gameObject().name() + "@" + std::to_string(Time::frameCount()));
    });
    // The first camera has nothing to blend from, so it cuts in despite the 2 s default, and the
    // activation is reported ahead of the cut.
    e.step();
    EXPECT_EQ(events, (std::vector<std::string>{"activated A from -", "cut A"}));  // nothing shown before
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

    events.clear();
    b.SetPriority(20);
    e.step();  // the switch is seen: the blend starts and shows the old camera
    // The blend has weight 0 in this frame, so its end is due 120 frames later.
    int start = Time::frameCount();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(events, std::vector<std::string>{"activated B from A"});
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration(), 2.0f);
    EXPECT_EQ(brain->ActiveBlend()->Description(), "A -> B");
    EXPECT_FLOAT_EQ(Seen().x, 0.0f);

    // 60 of 120 frames give weight 0.5: x = 0 + 0.5 * 10 = 5, and the size = 5 + 0.5 * 5 = 7.5.
    // The lens is blended along with the place.
    e.step(60);  // half-way in time; the ease in-out is half-way too
    EXPECT_NEAR(Seen().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize(), 7.5f, 1e-4f);
    e.step(30);  // three quarters of the time: 3t² - 2t³ = 0.84375
    EXPECT_NEAR(Seen().x, 8.4375f, 1e-3f);
    // 60 + 30 + 29 = 119 frames, one short of the end; the next step must finish it.
    e.step(29);
    EXPECT_TRUE(brain->IsBlending());
    e.step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(Seen().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f);
    EXPECT_EQ(events.back(), "finished B@" + std::to_string(start + 120));
    // Just the activation and the finish: a blended switch raises no cut event.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(RigTest, ACustomBlendServesItsPairOnly) {
    VirtualCamera& a = MakeCamera("A", {0, 0, -10}, 10);
    VirtualCamera& b = MakeCamera("B", {10, 0, -10}, 5);
    VirtualCamera& c = MakeCamera("C", {-10, 0, -10}, 5);
    // The pair is given by the names of the game objects and has a direction, from A to C.
    brain->SetCustomBlend("A", "C", {CameraBlendStyle::Linear, 1.0f});
    e.step();

    c.SetPriority(20);
    e.step();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend()->definition().style, CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration(), 1.0f);
    // 15 of 60 frames on the way from 0 to -10 give -2.5.
    e.step(15);  // a quarter of a linear second
    EXPECT_NEAR(Seen().x, -2.5f, 1e-4f);
    // 15 + 45 = 60 frames, the whole second; under the 2 s default the blend would still be
    // running.
    e.step(45);
    EXPECT_FALSE(brain->IsBlending());

    // C to B and back to A have no blend of their own.
    b.SetPriority(30);
    e.step();
    EXPECT_EQ(brain->ActiveBlend()->definition().style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->duration(), 2.0f);
    (void)a;
}

// An empty name stands for any camera. The entry with two empty names comes first in the list but
// serves only C to D, so how closely an entry matches counts before its position.
TEST(CameraBlendLookup, ExactPairsWinOverWildcardsAndTheDefault) {
    CameraBlendDefinition fallback{CameraBlendStyle::EaseInOut, 2.0f};
    std::vector<CustomCameraBlend> custom{
        {"", "", {CameraBlendStyle::Linear, 9.0f}},
        {"A", "", {CameraBlendStyle::Linear, 3.0f}},
        {"", "B", {CameraBlendStyle::Linear, 4.0f}},
        {"A", "B", {CameraBlendStyle::Linear, 5.0f}},
        {"A", "B", {CameraBlendStyle::Linear, 6.0f}},  // a later duplicate loses
    };
    // A to B fits all five entries and takes the first exact one, 5. C to B can use only the entry
    // with an open "from", 4, or the fully open one; A to C mirrors that with 3.
    struct Case {
        const char *from, *to;
        float expected;
    } cases[] = {{"A", "B", 5.0f}, {"C", "B", 4.0f}, {"A", "C", 3.0f}, {"C", "D", 9.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FindCameraBlend(custom, c.from, c.to, fallback).time, c.expected) << c.from << "->" << c.to;
    // Without any custom entry the default comes back unchanged.
    EXPECT_FLOAT_EQ(FindCameraBlend({}, "A", "B", fallback).time, 2.0f);
}

// The table's values lie on these curves: 3t² - 2t³ for EaseInOut, 2t² - t³ for EaseIn, t² for
// HardIn. The "out" forms are their partners mirrored at both ends: EaseOut at 0.25 is 1 - (2 *
// 0.5625 - 0.421875) = 0.296875.
TEST(CameraBlendStyles, WeightsFollowEachStylesCurve) {
    struct Case {
        CameraBlendStyle style;
        float quarter, half;
    } cases[] = {
        {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f}, {CameraBlendStyle::EaseIn, 0.109375f, 0.375f},
        {CameraBlendStyle::EaseOut, 0.296875f, 0.625f}, {CameraBlendStyle::HardIn, 0.0625f, 0.25f},
        {CameraBlendStyle::HardOut, 0.4375f, 0.75f},    {CameraBlendStyle::Linear, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0}", c.style));
        // A time of 1 makes seconds and the fraction of the blend the same number, so the weights
        // can be compared directly with the curve below.
        CameraBlendDefinition blend{c.style, 1.0f};
        EXPECT_FLOAT_EQ(blend.Weight(0.0f), 0.0f);
        EXPECT_NEAR(blend.Weight(0.25f), c.quarter, 1e-6f);
        EXPECT_NEAR(blend.Weight(0.5f), c.half, 1e-6f);
        EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(blend.Weight(7.0f), 1.0f);  // clamped
        // The curve handed out (to be kept and used again as a custom blend) gives the same weights.
        AnimationCurve curve = blend.BlendCurve();
        // Feeds the curve back in under the Custom style, which must change nothing. The points
        // 0.1 and 0.8 are not in the table and catch a curve that is right only at the quarters.
        CameraBlendDefinition custom{CameraBlendStyle::Custom, 1.0f, curve};
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
            EXPECT_NEAR(curve.Evaluate(t), blend.Weight(t), 1e-5f) << t;
            EXPECT_NEAR(custom.Weight(t), blend.Weight(t), 1e-5f) << t;
        }
    }
    // A custom blend: its curve clamped to [0, 1]; without keys it is linear.
    CameraBlendDefinition overshoot{CameraBlendStyle::Custom, 1.0f, AnimationCurve::Linear(0, 0, 1, 2)};
    // The curve runs from 0 to 2, so 0.25 gives 0.5 as it is, while 0.75 would give 1.5 and is
    // held at 1.
    EXPECT_FLOAT_EQ(overshoot.Weight(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(overshoot.Weight(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(CameraBlendDefinition(CameraBlendStyle::Custom, 1.0f).Weight(0.3f), 0.3f);
    // A cut lasts nothing, whatever its time says; so does a time that is not positive.
    EXPECT_TRUE(CameraBlendDefinition(CameraBlendStyle::Cut, 3.0f).IsCut());
    EXPECT_TRUE(CameraBlendDefinition(CameraBlendStyle::Linear, -1.0f).IsCut());
    // Every ordered comparison with NaN is false, so a test for "time <= 0" alone would let this
    // through as a running blend.
    EXPECT_TRUE(CameraBlendDefinition(CameraBlendStyle::Linear, NAN).IsCut());
    // A cut's curve already stands at 1 at time 0, so whoever evaluates it shows the new camera at
    // once.
    EXPECT_FLOAT_EQ(CameraBlendDefinition(CameraBlendStyle::Cut, 3.0f).BlendCurve().Evaluate(0.0f), 1.0f);
}

// Three ways to ask for a cut must have the same result: the style (whatever its time), a zero
// time, and a custom pair that overrides a 2 s default.
TEST_F(RigTest, CutsTakeOverInTheFrameOfTheSwitch) {
    struct Case {
        const char* what;
        CameraBlendDefinition defaultBlend;
        bool customCut;
    } cases[] = {
        {"cut style", {CameraBlendStyle::Cut, 2.0f}, false},
        {"zero time", {CameraBlendStyle::EaseInOut, 0.0f}, false},
        {"custom pair cut", {CameraBlendStyle::EaseInOut, 2.0f}, true},
    };
    // The suffix takes n before the increment and the priorities use it after: the first round
    // makes From0 at 110 and To0 at 115, the second From1 at 120 and To1 at 125. Each new camera
    // thus beats the ones left from earlier rounds.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string suffix = std::to_string(n++);
        VirtualCamera& from = MakeCamera("From" + suffix, {0, 0, -10}, 100 + 10 * n);
        // The new From takes over while the previous round's default is still set, and that one
        // cuts. With the third case's 2 s default set before this step, From2 would blend in and
        // the scene would not be at rest.
        e.step();
        brain->SetDefaultBlend(c.defaultBlend);
        std::string toName = "To" + suffix;
        if (c.customCut) brain->SetCustomBlend(from.gameObject().name(), toName, {CameraBlendStyle::Cut, 0.0f});
        int cuts = 0;
        // Added after From is live, so only the switch to the second camera is counted.
        brain->cameraCut.AddListener(*mainObject, [&](VirtualCamera*) { ++cuts; });
        MakeCamera(toName, {7, 0, -10}, 105 + 10 * n);
        e.step();
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(Live(), toName);
        EXPECT_FLOAT_EQ(Seen().x, 7.0f);
        EXPECT_EQ(cuts, 1);
        // The listener holds a reference to this round's counter, which ends with the loop body.
        // Without the reset, the cut to the next From would write to a variable that is gone.
        brain->cameraCut = {};
    }
}

// The same pause is run twice: a brain on scaled time stands still in it, one that ignores the
// time scale goes on.
TEST_F(RigTest, BlendsRunOnScaledTimeUnlessTheBrainIgnoresTheTimeScale) {
    int priority = 100;
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        brain->SetIgnoreTimeScale(unscaled);
        // Start has to be in place at once, so it cuts in; the linear second is set only for the
        // switch under test.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
        MakeCamera("Start", {0, 0, -10}, priority++);
        e.step();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
        MakeCamera("End", {10, 0, -10}, priority++);
        Time::SetTimeScale(0.0f);  // paused
        // The switch frame counts as weight 0, and the other 30 frames are 0.5 s. Unscaled that
        // gives x = 5; on scaled time the elapsed time stays 0 and so does x.
        e.step(31);                // the blend starts, then half a second of real time
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_NEAR(Seen().x, unscaled ? 5.0f : 0.0f, 1e-4f);
        // The time scale is global, so it must be back at 1 before the scaled blend can finish and
        // the next round can start.
        Time::SetTimeScale(1.0f);
        // The scaled blend still has its full second to go, exactly these 60 frames; the unscaled
        // one needs only 30 of them.
        e.step(60);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_FLOAT_EQ(Seen().x, 10.0f);
    }
}

TEST_F(RigTest, ASwitchDuringABlendBlendsOnFromWhatIsShown) {
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    VirtualCamera& a = MakeCamera("A", {0, 0, -10}, 10);
    e.step();
    VirtualCamera& b = MakeCamera("B", {10, 0, -10}, 20);
    e.step(31);  // A -> B half-way: x = 5
    ASSERT_NEAR(Seen().x, 5.0f, 1e-4f);
    MakeCamera("C", {20, 0, -10}, 30);
    e.step();
    ASSERT_TRUE(brain->IsBlending());
    // The interrupted blend becomes the source of the new one, instead of a frozen picture of what
    // it showed.
    ASSERT_NE(brain->ActiveBlend()->fromBlend(), nullptr);
    EXPECT_EQ(brain->ActiveBlend()->Description(), "(A -> B) -> C");
    // Being live covers the sources of a running blend as well as the camera chosen by priority.
    EXPECT_TRUE(a.IsLive());
    EXPECT_TRUE(b.IsLive());
    // Shown: the older blend, which went on moving in this frame (31/60 of the way), then C.
    EXPECT_NEAR(Seen().x, 10.0f * 31.0f / 60.0f, 1e-4f);

    // A disappears while it is still a source: its last state holds and nothing breaks.
    Destroy(a.gameObject());
    // The older blend is at 31 + 29 = 60 of 60 frames, so B alone, at x = 10, is now the source.
    // The new one is at 29 of 60: 10 + 10 * 29 / 60 = 14.83. After this step `a` must not be read,
    // as its object is gone.
    e.step(29);  // the older blend arrives at B; the new one is half-way from there
    EXPECT_EQ(brain->ActiveBlend()->Description(), "B -> C");
    EXPECT_NEAR(Seen().x, 10.0f + 10.0f * 29.0f / 60.0f, 1e-4f);
    // 59 of 60 frames: the nested blend keeps its own full second and is not shortened by the
    // older one's end.
    e.step(30);
    EXPECT_TRUE(brain->IsBlending());
    e.step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(Seen().x, 20.0f);
    EXPECT_FALSE(b.IsLive());
}

TEST_F(RigTest, LosingTheLiveCameraBlendsFromItsLastState) {
    // The way the levels switch views: hide the shown camera, the next one down takes over.
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    // Main stays at 10 under the cameras made in the loop, which start at 20, so it comes back
    // whenever the shown one is lost.
    MakeCamera("Main", {10, 0, -10}, 10);
    const char* ways[] = {"hidden", "disabled", "destroyed"};
    int priority = 20;
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        VirtualCamera& shown = MakeCamera(way, {0, 0, -10}, priority++);
        // Brings the new camera in without a blend, so that the later way back starts from rest at
        // x = 0.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
        e.step();
        ASSERT_EQ(Live(), way);
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
        if (std::string(way) == "hidden") shown.gameObject().SetActive(false);
        if (std::string(way) == "disabled") shown.SetEnabled(false);
        if (std::string(way) == "destroyed") Destroy(shown.gameObject());
        // Hidden or disabled, the camera is lost in the first frame: 30 frames of blend follow, x
        // = 5. A destroyed one is still live in that frame, so 29 remain: 10 * 29 / 60 = 4.83.
        e.step(31);  // destruction waits for the end of the first frame: one frame less of blend
        EXPECT_EQ(Live(), "Main");
        EXPECT_NEAR(Seen().x, std::string(way) == "destroyed" ? 10.0f * 29.0f / 60.0f : 5.0f, 1e-4f);
        // 62 steps in total, just enough for the destroyed case: its blend starts in the second
        // step and ends in the last.
        e.step(31);
        EXPECT_FALSE(brain->IsBlending());
    }
}

// Three kinds of listener share one event: bound to an object, free, and one that throws. What is
// thrown must end up in the log and not leave the step.
TEST_F(RigTest, ListenersBoundToAnObjectStopWithIt) {
    auto& listener = GameObject::Create("Listener");
    int calls = 0, unbound = 0;
    brain->cameraActivated.AddListener(listener, [&](VirtualCamera*, VirtualCamera*) { ++calls; });
    brain->cameraActivated.AddListener([&](VirtualCamera*, VirtualCamera*) { ++unbound; });
    brain->cameraActivated.AddListener([](VirtualCamera*, VirtualCamera*) { throw std::runtime_error("listener broke"); });
    LogCapture log;
    MakeCamera("A", {0, 0, -10});
    e.step();
    EXPECT_EQ(calls, 1);
    // The step after this lets the destruction happen before the next activation; without it the
    // bound listener's object could still exist when B goes live.
    Destroy(listener);
    e.step();
    MakeCamera("B", {0, 0, -10}, 20);
    e.step();
    EXPECT_EQ(calls, 1);
    // One call for each activation, A and B; the free listener has no owner whose end could stop
    // it.
    EXPECT_EQ(unbound, 2);
    // The throwing listener stays subscribed after its first failure and fails once more for B.
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "listener broke"));
}

// A component a brain's listener acts for; the listener writes into it, so a call after its
// destruction is a use after free that AddressSanitizer reports.
struct CameraWatcher : Component {
    int heard = 0;
};

struct WatcherGoneCase {
    const char* name;
    bool viaBind;      // LiveHandler::Bind (else the owner overload)
    bool wholeObject;  // its object is destroyed (else the component alone)
};

// Pairs the camera fixture with the cases below, so each case runs in a new engine.
class BrainListenerOwnerGone : public RigTest, public ::testing::WithParamInterface<WatcherGoneCase> {};

// Checks both halves of the promise: the handler does not run after its owner is gone, and the
// event does not keep the dead entry.
TEST_P(BrainListenerOwnerGone, IsNeverCalledAgainAndIsDropped) {
    const WatcherGoneCase& c = GetParam();
    auto& holder = GameObject::Create("Holder");
    CameraWatcher* watcher = &holder.AddComponent<CameraWatcher>();
    // Lives outside the watcher, so the assertions can read the count after the watcher is
    // destroyed.
    int calls = 0;
    auto hit = [watcher, &calls](VirtualCamera*, VirtualCamera*) {
        ++watcher->heard;
        ++calls;
    };
    if (c.viaBind) brain->cameraActivated.AddListener(CameraEvent<VirtualCamera*, VirtualCamera*>::Handler::Bind(watcher, hit));
    else brain->cameraActivated.AddListener(*watcher, hit);
    MakeCamera("A", {0, 0, -10});
    e.step();
    ASSERT_EQ(calls, 1);
    // Makes the zero at the end mean something: the listener was really registered before.
    ASSERT_EQ(brain->cameraActivated.listenerCount(), 1u);

    // Turns false once the object is destroyed, which lets the check below tell the loss of the
    // component alone from that of the whole object.
    Ref<GameObject> object(&holder);
    if (c.wholeObject) Destroy(holder);
    else Destroy(*watcher);
    // Carries out the destruction. A remains live, so nothing is activated and the event is not
    // raised in this frame.
    e.step();
    EXPECT_EQ(static_cast<bool>(object), !c.wholeObject);
    MakeCamera("B", {0, 0, -10}, 20);
    e.step();
    // Proves that a second activation took place; otherwise an unchanged call count would say
    // nothing.
    EXPECT_EQ(Live(), "B");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(brain->cameraActivated.listenerCount(), 0u) << "the event forgot it";
}

// Two ways of binding times two kinds of destruction. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrainListenerOwnerGone,
                         ::testing::Values(WatcherGoneCase{"BoundComponentAlone", true, false},
                                           WatcherGoneCase{"BoundObject", true, true},
                                           WatcherGoneCase{"OwnerComponentAlone", false, false},
                                           WatcherGoneCase{"OwnerObject", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's own brain has its camera and stays silent. Three frames with a single warning show
// that the message is not repeated per frame.
TEST_F(RigTest, ABrainWithoutACameraSaysSoOnce) {
    auto& lone = GameObject::Create("Lone");
    lone.AddComponent<CameraBrain>();
    MakeCamera("A", {0, 0, -10});
    LogCapture log;
    e.step(3);
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{"CameraBrain on Lone has no Camera on its object: nothing is shown"});
}

// ---------------------------------------------------------------------------------------------
// The pipeline

TEST_F(RigTest, TheResultIsWrittenAfterLateUpdateInTheSameFrame) {
    // Moves the target by 1 in each frame's LateUpdate, the last moment at which game code might
    // move it.
    struct LateMover : Component {
        Transform* target = nullptr;
        void LateUpdate() override { target->SetPosition(target->position() + Vector3(1, 0, 0)); }
    };
    Transform& target = MakeTarget({0, 0, 0});
    VirtualCamera& v = MakeCamera("Follow", {0, 0, -10});
    v.SetFollow(&target);
    auto& body = v.AddPipelineComponent<Transposer>();
    // Without damping the camera stands exactly at the target's x, so any lag comes from the order
    // of work: a brain that ran before LateUpdate would show 2 after three steps, not 3.
    body.SetXDamping(0);
    target.gameObject().AddComponent<LateMover>().target = &target;
    e.step(3);
    EXPECT_FLOAT_EQ(target.position().x, 3.0f);
    EXPECT_FLOAT_EQ(Seen().x, 3.0f);
    EXPECT_FLOAT_EQ(Seen().z, -10.0f);
}

// Runs the same move through both bodies. They differ in what the offset means: the Transposer
// adds it to the target to place the camera, the FramingTransposer moves the tracked point and
// then stands back from it.
TEST_F(RigTest, BodiesFollowWithOffsetsAndDamping) {
    Transform& target = MakeTarget({0, 0, 0});
    struct Case {
        const char* what;
        bool framing;
        Vector3 offset;
        Vector3 expected;
    } cases[] = {
        {"transposer", false, {1, 2, -10}, {1, 2, -10}},
        {"framing", true, {6, 0, 0}, {6, 0, -10}},  // 10 behind the tracked point
    };
    int priority = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.SetPosition({0, 0, 0});
        // Placed far from any expected result, so that a camera that eased in instead of snapping
        // would be seen at once.
        VirtualCamera& v = MakeCamera(c.what, {50, 50, 50}, priority++);
        v.SetFollow(&target);
        if (c.framing) {
            auto& body = v.AddPipelineComponent<FramingTransposer>();
            body.SetTrackedObjectOffset(c.offset);
            body.SetXDamping(1.0f);
        } else {
            auto& body = v.AddPipelineComponent<Transposer>();
            body.SetFollowOffset(c.offset);
            body.SetXDamping(1.0f);
        }
        // Set before the step, so the second case's camera replaces the first without a blend
        // mixed into its position.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
        e.step();
        // The first update snaps, and the camera's transform takes the place.
        EXPECT_EQ(Seen(), c.expected);
        EXPECT_EQ(v.transform().position(), c.expected);

        target.SetPosition({10, 0, 0});
        e.step();
        // 4.60517 is ln 100: after one damping time 1/100 of the distance is left. One frame
        // covers 1 - e^(-0.07675), about 7.4 %, so x moves by about 0.74 of the 10 units.
        float oneFrame = 1.0f - std::exp(-4.60517f / 60.0f);
        EXPECT_NEAR(Seen().x, c.expected.x + 10.0f * oneFrame, 1e-3f);
        e.step(59);  // one damping time: 99 % of the way
        EXPECT_NEAR(Seen().x, c.expected.x + 9.9f, 1e-2f);

        // Without its target the camera stays where it stood.
        v.SetFollow(nullptr);
        // Taken while the camera is still about 0.1 short of the old target, so it must neither
        // finish that way nor start towards the new place.
        Vector3 stood = Seen();
        target.SetPosition({-30, 0, 0});
        e.step(5);
        EXPECT_EQ(Seen(), stood);
    }
}

// The offset moves the aimed point from (0, 0, 10) to (10, 0, 10), 45 degrees to the side: forward
// is (√0.5, 0, √0.5). An up vector with y = 1 shows that the turn adds no roll.
TEST_F(RigTest, AComposerTurnsTheCameraToItsLookAtTarget) {
    Transform& target = MakeTarget({0, 0, 10});
    VirtualCamera& v = MakeCamera("Look", {0, 0, 0});
    v.SetLookAt(&target);
    v.AddPipelineComponent<Composer>().SetTrackedObjectOffset({10, 0, 0});
    e.step();
    Vector3 forward = camera->transform().forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(camera->transform().up().y, 1.0f, 1e-4f);
}

TEST_F(RigTest, TheLensReachesTheCamera) {
    // Only the real camera is switched to perspective; the last check shows that the virtual
    // camera's lens state takes the projection from it.
    camera->SetOrthographic(false);
    VirtualCamera& v = MakeCamera("Lens", {0, 0, -10});
    v.lens().fieldOfView = 35.0f;
    v.lens().nearClipPlane = 0.1f;
    v.lens().farClipPlane = 50.0f;
    e.step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 50.0f);
    EXPECT_FALSE(v.state().lens.orthographic);
}

// Clamps x into [-2, 3] after the body, and notes every stage it is told about.
struct ClampX : VirtualCameraExtension {
    // Kept over all frames, so a test can check both the order of the stages and how often they
    // came.
    std::vector<CameraStage> stages;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        // Changes the raw position just after the body has set it, before the later stages run; 5
        // becomes 3 and -4 becomes -2.
        if (stage == CameraStage::Body) state.rawPosition.x = std::clamp(state.rawPosition.x, -2.0f, 3.0f);
    }
};

TEST_F(RigTest, APostBodyExtensionClampsTheRawPosition) {
    Transform& target = MakeTarget({0, 0, 0});
    VirtualCamera& v = MakeCamera("Clamped", {0, 0, -10});
    v.SetFollow(&target);
    // Damping is off along x only. That is enough, as y goes to 7 in the first update, which
    // snaps, and does not change after it.
    v.AddPipelineComponent<Transposer>().SetXDamping(0.0f);
    auto& clamp = v.gameObject().AddComponent<ClampX>();
    struct Case {
        float targetX, expected;
    } cases[] = {{5.0f, 3.0f}, {-4.0f, -2.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        target.SetPosition({c.targetX, 7, 0});
        e.step();
        EXPECT_FLOAT_EQ(Seen().x, c.expected) << c.targetX;
        EXPECT_FLOAT_EQ(Seen().y, 7.0f);
        EXPECT_FLOAT_EQ(v.transform().position().x, c.expected);  // the transform shows the clamped place
    }
    // Three frames of four stages. Aim and noise are reported too, although this camera has only a
    // body.
    EXPECT_EQ(clamp.stages.size(), 12u);
    EXPECT_EQ(std::vector<CameraStage>(clamp.stages.begin(), clamp.stages.begin() + 4),
              (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize}));

    // The noise comes after the clamp, so the shake still shows on top of it.
    auto profile = std::make_shared<NoiseProfile>();
    profile->positionX = {{1.3f, 0.5f}};
    v.AddPipelineComponent<MultiChannelNoise>().SetProfile(profile);
    target.SetPosition({5, 0, 0});
    // Noise is kept apart from the raw position: that one stays clamped at 3 while the place shown
    // moves away from it.
    e.step(5);
    EXPECT_FLOAT_EQ(v.state().rawPosition.x, 3.0f);
    EXPECT_NE(Seen().x, 3.0f);

    // A disabled extension is not told.
    clamp.SetEnabled(false);
    // Read after the extension is disabled and before the step, so any further callback would make
    // the two counts differ. The noise is removed as well, so that x is exactly the target's 5
    // again.
    size_t told = clamp.stages.size();
    v.DestroyPipelineComponent(CameraStage::Noise);
    e.step();
    EXPECT_FLOAT_EQ(Seen().x, 5.0f);
    EXPECT_EQ(clamp.stages.size(), told);
}

// The body stage is reported even when the camera has no body; its raw position then starts from
// the camera's own transform.
TEST_F(RigTest, AnExtensionPinsACameraWithoutABody) {
    struct PinY : VirtualCameraExtension {
        void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
            if (stage == CameraStage::Body) state.rawPosition.y = 0.0f;
        }
    };
    VirtualCamera& v = MakeCamera("Pinned", {4, 6, -10});
    v.gameObject().AddComponent<PinY>();
    e.step();
    EXPECT_EQ(Seen(), Vector3(4, 0, -10));
    EXPECT_EQ(v.transform().position(), Vector3(4, 6, -10));  // only a body moves the transform
}

// The offset the noise gives a camera after `frames` frames.
Vector3 NoiseOffset(float amplitudeGain, float frequencyGain, int frames, int seed = 0) {
    // Each call has an engine of its own, so the noise starts from time 0 and two calls can be
    // compared. For that reason the test that uses it has no fixture with a second engine.
    HeadlessEngine e;
    auto& main = GameObject::Create("Main Camera");
    main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>();
    auto& go = GameObject::Create("Shaky");
    go.transform().SetPosition({0, 0, -10});
    auto& noise = go.AddComponent<VirtualCamera>().AddPipelineComponent<MultiChannelNoise>();
    auto profile = std::make_shared<NoiseProfile>();
    profile->positionX = {{0.7f, 1.0f}, {3.1f, 0.25f}};
    profile->positionY = {{1.1f, 0.5f}};
    profile->rotationZ = {{0.9f, 2.0f}};
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(amplitudeGain);
    noise.SetFrequencyGain(frequencyGain);
    noise.SetSeed(seed);
    e.step(frames);
    // The noise clock also counts the first frame: 40 frames at gain 1 and 20 frames at gain 2
    // both give 0.667.
    EXPECT_NEAR(noise.noiseTime(), frames / 60.0f * frequencyGain, 1e-4f);
    // Takes off the camera's resting place, leaving the shake alone. Only the position is
    // returned; the profile's roll about z does not show in it.
    return main.transform().position() - Vector3(0, 0, -10);
}

TEST(CameraNoise, TheShakeScalesWithTheAmplitudeGainAndRunsWithTheFrequencyGain) {
    Vector3 one = NoiseOffset(1.0f, 1.0f, 40);
    // Without this, an offset of zero would pass the scaling checks below, since twice nothing is
    // still nothing.
    ASSERT_GT(one.magnitude(), 1e-3f);
    EXPECT_EQ(NoiseOffset(1.0f, 1.0f, 40), one);  // the same in every run
    Vector3 two = NoiseOffset(2.0f, 1.0f, 40);
    EXPECT_NEAR(two.x, 2.0f * one.x, 1e-4f);
    EXPECT_NEAR(two.y, 2.0f * one.y, 1e-4f);
    // Exact equality: at gain 0 not even a rounding trace of the noise may reach the camera.
    EXPECT_EQ(NoiseOffset(0.0f, 1.0f, 40), Vector3::zero());
    // Twice the frequency gain reaches in 20 frames the noise time 40 frames give.
    Vector3 fast = NoiseOffset(1.0f, 2.0f, 20);
    EXPECT_NEAR(fast.x, one.x, 1e-4f);
    EXPECT_NEAR(fast.y, one.y, 1e-4f);
    // Another seed reads another stretch of the noise.
    EXPECT_NE(NoiseOffset(1.0f, 1.0f, 40, 5), one);
}

// ---------------------------------------------------------------------------------------------
// The confiner

TEST_F(RigTest, TheConfinerKeepsTheViewInsideABox) {
    // The box is centred on its object, so it covers x from 80 to 120 and y from -10 to 10.
    auto& bounds = GameObject::Create("Bounds");
    bounds.transform().SetPosition({100, 0, 0});
    auto& box = bounds.AddComponent<BoxCollider2D>();
    box.SetSize({40, 20});
    box.SetIsTrigger(true);
    Transform& target = MakeTarget({100, 0, 0});
    VirtualCamera& v = MakeCamera("Confined", {100, 0, -10}, 10, 5.0f);
    v.SetFollow(&target);
    auto& body = v.AddPipelineComponent<Transposer>();
    // Both axes need this, since the target jumps in x and y between cases and each result is read
    // after a single step.
    body.SetXDamping(0);
    body.SetYDamping(0);
    auto& confiner = v.gameObject().AddComponent<CameraConfiner2D>();
    confiner.SetBoundingShape2D(&box);
    // Taken from the camera's aspect instead of a fixed number. The cases need a view no wider
    // than the box, so this must not exceed 20.
    float halfWidth = 5.0f * camera->aspect();

    struct Case {
        Vector3 target;
        bool screenEdges;
        Vector2 expected;
    } cases[] = {
        {{100, 0, 0}, true, {100, 0}},                           // inside: untouched
        {{200, 50, 0}, true, {120 - halfWidth, 5}},              // the view's corner in the box's
        {{0, -50, 0}, true, {80 + halfWidth, -5}},
        {{200, 50, 0}, false, {120, 10}},                        // the position alone
    };
    // With the screen edges confined, the box shrinks by half the view: a target at (200, 50) ends
    // at y = 10 - 5 = 5 and x = 120 - halfWidth. With the position alone it reaches the corner
    // itself, (120, 10).
    for (const Case& c : cases) {
        confiner.SetConfineScreenEdges(c.screenEdges);
        target.SetPosition(c.target);
        e.step();
        EXPECT_NEAR(Seen().x, c.expected.x, 1e-3f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(Seen().y, c.expected.y, 1e-3f) << c.target.x << ", " << c.target.y;
    }
    // Tells about the latest update, whose target was outside the box.
    EXPECT_TRUE(confiner.cameraWasDisplaced());

    // A view wider than the box keeps to its middle across and stays confined along y.
    box.SetSize({10, 40});
    // The box now covers x from 95 to 105 and y from -20 to 20. Any view wider than 10 cannot fit
    // across, so x goes to the middle, 100, while y is still held at 20 - 5 = 15. The confiner has
    // to notice the new size without being given the shape again.
    confiner.SetConfineScreenEdges(true);
    target.SetPosition({130, 30, 0});
    e.step();
    EXPECT_NEAR(Seen().x, 100.0f, 1e-3f);
    EXPECT_NEAR(Seen().y, 15.0f, 1e-3f);
}

// A view with half extents (1, 1) touches the long side x + y = 10 with its upper right corner, so
// its centre must keep x + y <= 8: (9, 9) goes to (4, 4). In the too wide case the view's height
// covers y from 0 to 2; at y = 2 the triangle is 8 wide, and the middle of that gives (4, 1).
TEST(CameraConfinerShape, ConvexOutlinesConfineThePointOrTheView) {
    std::vector<Vector2> triangle{{0, 0}, {10, 0}, {0, 10}};  // counter-clockwise
    // Working buffers of the caller, used again for each case without being cleared, so a result
    // may not depend on what the call before left in them.
    std::vector<Vector2> region, scratch;
    struct Case {
        Vector2 half, point, expected;
    } cases[] = {
        {{0, 0}, {2, 2}, {2, 2}},          // inside
        {{0, 0}, {10, 10}, {5, 5}},        // nearest point of the long side
        {{0, 0}, {-3, -4}, {0, 0}},        // nearest corner
        {{1, 1}, {0, 0}, {1, 1}},          // a 2 x 2 view fits from (1, 1) on
        {{1, 1}, {9, 9}, {4, 4}},          // along the long side, pulled in by the view
        {{20, 1}, {9, 9}, {4, 1}},         // too wide: the one place left with the view's height
    };
    for (const Case& c : cases) {
        Vector2 got = CameraConfiner2D::ConfineToConvex(triangle, c.half, c.point, region, scratch);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.point.x << ", " << c.point.y << " half " << c.half.x;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.point.x << ", " << c.point.y << " half " << c.half.x;
    }
}

TEST_F(RigTest, AConcaveShapeConfinesThePositionAndFitsTheViewInItsHull) {
    auto& bounds = GameObject::Create("L shape");
    auto& poly = bounds.AddComponent<PolygonCollider2D>();
    poly.SetIsTrigger(true);
    // An L: the notch (10..20, 10..20) is outside.
    poly.SetPoints({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    Transform& target = MakeTarget({0, 0, 0});
    VirtualCamera& v = MakeCamera("Confined", {0, 0, -10});
    v.SetFollow(&target);
    // Damping along y can stay at its default, because the one position checked comes from the
    // first update, which snaps.
    v.AddPipelineComponent<Transposer>().SetXDamping(0);
    auto& confiner = v.gameObject().AddComponent<CameraConfiner2D>();
    confiner.SetBoundingShape2D(&poly);
    confiner.SetConfineScreenEdges(false);
    LogCapture log;
    // The distance to the edge y = 10 is 2 and to the edge x = 10 it is 6, so only y changes. The
    // convex hull contains this point and would have left it where it is.
    target.SetPosition({16, 12, 0});  // in the notch: out to its nearest edge (y = 10)
    e.step();
    EXPECT_NEAR(Seen().x, 16.0f, 1e-3f);
    EXPECT_NEAR(Seen().y, 10.0f, 1e-3f);
    // Confining the position alone uses the true outline, so there is nothing to warn about yet.
    EXPECT_EQ(log.Count(LogType::Warning), 0u);

    confiner.SetConfineScreenEdges(true);
    // Two frames but one message: the warning is given once, not on every update.
    e.step(2);
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{
                  "CameraConfiner2D on Confined: the bounding shape is concave; the view is kept inside its convex hull"});
}

}  // namespace
