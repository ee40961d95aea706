// Clips that key properties: what the animator writes at each point of a state and of a blend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// Fixture for a small hierarchy: "Target" carries the Animator and "Body" is its child, so a curve
// path of "Body" resolves from the animator's object. The clip lasts 1 s and does not loop unless
// a test says so, which makes clip seconds and normalised time the same number.
struct AnimatorCurves : ::testing::Test {
    HeadlessEngine e;
    GameObject* go = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimationClip> clip = std::make_shared<AnimationClip>("Pop", 1.0f);
    void SetUp() override {
        go = &GameObject::Create("Target");
        body = &GameObject::Create("Body", &go->transform());
        body->AddComponent<SpriteRenderer>().SetSharedMaterial(std::make_shared<Material>());
        animator = &go->AddComponent<Animator>();
    }
    // Builds a one-layer controller and binds it. A is added first and is the state the tests
    // start in; when a second clip is given, the trigger "Go" blends from A to B over `blend`
    // seconds. Without a second clip `blend` has no effect. The tests key their curves before
    // calling this.
    void Use(std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> other = nullptr, float blend = 0) {
        auto c = std::make_shared<AnimatorController>("Target");
        c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        auto& a = layer.AddState("A", std::move(idle));
        if (other) {
            layer.AddState("B", std::move(other));
            a.AddTransition("B").If("Go").duration = blend;
        }
        animator->SetController(c);
    }
};

// One row of the parameterised test: which property is keyed, how its keys are joined, and what
// must be read back.
struct CurveCase {
    const char* name;
    AnimatedProperty property;
    CurveInterpolation interpolation;
    // Times are absolute and must not decrease, because the test turns neighbouring entries into
    // time steps.
    std::vector<std::pair<float, float>> expected;  // (seconds into the clip, value read)
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurveCase; failures then show the case's name instead of raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
class CurveKinds : public AnimatorCurves, public ::testing::WithParamInterface<CurveCase> {};

// Reads back from the scene what a curve wrote, as one float for each property, so that a single
// test body can serve all the cases.
float Read(GameObject& body, AnimatedProperty p) {
    Transform& t = body.transform();
    switch (p) {
        case AnimatedProperty::LocalPositionX: return t.localPosition().x;
        case AnimatedProperty::LocalPositionY: return t.localPosition().y;
        case AnimatedProperty::LocalRotationZ: return t.localEulerAngles().z;
        case AnimatedProperty::LocalScaleX: return t.localScale().x;
        // The name must match the one the test passes to SetCurve, or the read would look at a
        // different float from the one keyed.
        case AnimatedProperty::MaterialFloat: return body.GetComponent<SpriteRenderer>()->material()->GetFloat("_Fill");
        case AnimatedProperty::Active: return body.activeSelf() ? 1.0f : 0.0f;
        // No case expects -1, so a property added to the table but not handled here fails instead
        // of passing by chance.
        default: return -1;
    }
}

// Keys (0, 0), (0.5, 2), (1, 1) on "Body"; the animator advances by hand.
TEST_P(CurveKinds, WritesTheKeyedValueAtTheClipTime) {
    const CurveCase& c = GetParam();
    clip->SetCurve("Body", c.property, {{0, 0}, {0.5f, 2}, {1, 1}}, c.interpolation,
                   c.property == AnimatedProperty::MaterialFloat ? "_Fill" : "");
    Use(clip);
    float at = 0;
    // Enters the state at time 0 before any time is counted, so the steps below add up to exact
    // clip times.
    animator->Evaluate(0);
    for (auto [seconds, value] : c.expected) {
        // Evaluate takes a time step, not a position. Going from the entry at 0.25 to the one at
        // 0.5 therefore passes 0.25.
        animator->Evaluate(seconds - at);
        at = seconds;
        EXPECT_NEAR(Read(*body, c.property), value, 1e-4f) << "at " << seconds;
    }
}

// The expected values follow from the three keys. Linear at 0.25 is half way from 0 to 2, giving
// 1; at 0.75 it is half way from 2 to 1, giving 1.5; at 3 the clip has long ended and holds the
// last key, 1. Stepped keeps 0 up to 0.49 and jumps to 2 at 0.5. The last argument turns each name
// into a test name suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CurveKinds,
    ::testing::Values(
        CurveCase{"PositionLinear", AnimatedProperty::LocalPositionX, CurveInterpolation::Linear,
                  {{0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1}, {3, 1}}},
        CurveCase{"PositionYStepped", AnimatedProperty::LocalPositionY, CurveInterpolation::Stepped,
                  {{0, 0}, {0.49f, 0}, {0.5f, 2}, {0.99f, 2}, {1, 1}}},
        CurveCase{"RotationZ", AnimatedProperty::LocalRotationZ, CurveInterpolation::Linear, {{0.25f, 1}, {0.75f, 1.5f}}},
        CurveCase{"ScaleX", AnimatedProperty::LocalScaleX, CurveInterpolation::Linear, {{0.25f, 1}, {1, 1}}},
        CurveCase{"MaterialFloat", AnimatedProperty::MaterialFloat, CurveInterpolation::Linear, {{0.25f, 1}, {0.75f, 1.5f}}},
        // The active flag is always stepped: off until 0.5, on from there.
        CurveCase{"Active", AnimatedProperty::Active, CurveInterpolation::Linear, {{0, 0}, {0.4f, 0}, {0.5f, 1}, {1, 1}}}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// With a 1 s loop, 1.25 s lands at 0.25 s of the second round, so the linear curve from 0 to 4
// reads 1. The smooth one is compared with an AnimationCurve built from the same keys, so the two
// evaluations must agree; a change to the keys has to be made in both places.
TEST_F(AnimatorCurves, LoopingClipsWrapAndSmoothCurvesFollowTheirTangents) {
    clip->isLooping = true;
    clip->SetCurve("", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 4}});
    clip->SetCurve("", AnimatedProperty::LocalPositionY, {{0, 0, 0, 0}, {1, 1, 0, 0}}, CurveInterpolation::Smooth);
    Use(clip);
    animator->Evaluate(0);
    animator->Evaluate(1.25f);
    EXPECT_NEAR(go->transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go->transform().localPosition().y, AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}).Evaluate(0.25f), 1e-4f);
}

// Each curve has a single key and so is constant: what changes between probes comes from the blend
// alone, not from the clips' own time.
TEST_F(AnimatorCurves, ABlendMixesFloatsAndSwitchesSteppedValuesHalfWay) {
    auto a = std::make_shared<AnimationClip>("A", 1.0f, true);
    a->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0, 0}});
    a->SetCurve("Body", AnimatedProperty::Active, {{0, 1}});
    a->SetCurve("Body", AnimatedProperty::LocalScaleX, {{0, 3}});  // keyed by A alone
    auto b = std::make_shared<AnimationClip>("B", 1.0f, true);
    b->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0, 10}});
    b->SetCurve("Body", AnimatedProperty::Active, {{0, 0}});
    b->SetCurve("Body", AnimatedProperty::LocalPositionY, {{0, 5}});  // keyed by B alone
    Use(a, b, 1.0f);
    animator->Evaluate(0);
    animator->SetTrigger("Go");
    // A step of 0 takes the trigger without spending blend time, so the probes' steps sum directly
    // to the blend weight.
    animator->Evaluate(0);  // the blend starts
    struct Probe {
        float dt, x;
        bool active;
    };
    // The weights reached are 0.25, 0.45, 0.55 and 1. Position goes from 0 to 10, hence 2.5, 4.5,
    // 5.5 and 10. Active cannot be mixed: it is A's value at 0.45 and B's at 0.55.
    for (Probe p : {Probe{0.25f, 2.5f, true}, Probe{0.2f, 4.5f, true}, Probe{0.1f, 5.5f, false}, Probe{0.45f, 10, false}}) {
        animator->Evaluate(p.dt);
        EXPECT_NEAR(body->transform().localPosition().x, p.x, 1e-3f);
        EXPECT_EQ(body->activeSelf(), p.active);
        // A does not key this property, so B's value is written in full from the first probe on,
        // not faded in by weight.
        EXPECT_FLOAT_EQ(body->transform().localPosition().y, 5.0f);
    }
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 3.0f);  // left as A wrote it
}

TEST_F(AnimatorCurves, RunInTheAnimationPhaseAndAMissingObjectIsWarnedOnce) {
    // 60 units in 1 s is one unit for each frame of 1/60 s, so a position read back is also a
    // count of animated frames.
    clip->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 60}});
    clip->SetCurve("Nowhere/Arm", AnimatedProperty::LocalPositionX, {{0, 1}});
    // Capturing starts before the controller is bound, so the warning is counted whether it comes
    // from binding or from an update.
    LogCapture capture;
    Use(clip);
    // Samples the animated position during Update, to show on which side of the animation phase
    // Update runs.
    struct Probe : Component {
        Transform* watched = nullptr;
        float seenInUpdate = -1;
        void Update() override { seenInUpdate = watched->localPosition().x; }
    };
    auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
    probe.watched = &body->transform();
    // In the second frame Update still sees 1, written in frame one; the animation phase then
    // writes 2. The unresolved curve is met in both frames but must be reported once, and must not
    // keep the "Body" curve from being applied.
    e.step(2);
    EXPECT_NEAR(probe.seenInUpdate, 1.0f, 1e-3f);  // what the previous frame's animation wrote
    EXPECT_NEAR(body->transform().localPosition().x, 2.0f, 1e-3f);
    int warnings = 0;
    for (const auto& line : capture.Lines()) {
        if (line.text == "Animator 'Target': no object at 'Nowhere/Arm' for a curve of clip 'Pop'") ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    // Rebind and an update by 0 s put the clip back at its start.
    animator->Rebind();
    animator->Evaluate(0);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 0.0f);
}

}  // namespace
