/*
 * Runs skeleton components in a headless engine and checks what whole frames leave behind: track
 * times, draw lists, bone transforms and, with a camera, rendered pixels. The fixture builds an
 * object with a skeleton, a test changes it, and engine.step(n) runs n frames before the result is
 * read. Clearing the tracks leaves the setup pose, on which the fixed coordinates rest. Links,
 * separators and listeners are further components working with the same skeleton, and some tests
 * destroy an object in mid-play to check what still runs.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/skeleton/PuppetFixture.h"

using namespace engine;
using skeleton_test::kFrame;
using skeleton_test::Puppet;

namespace {

std::shared_ptr<const SkeletonData> PuppetWithIk() {
    std::string text = skeleton_test::kPuppet;
    // The 9 is the length of the searched text, so both must change together. If the fixture stops
    // containing it, replace throws std::out_of_range instead of letting the test run on unchanged
    // data.
    text.replace(text.find("\"mix\": 0}"), 9, "\"mix\": 1}");
    return SkeletonData::FromJson(text, "PuppetIk.json");
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Records the track time it sees in its Update and LateUpdate.
class PhaseProbe : public Component {
public:
    ENGINE_TYPE_NAME(PhaseProbe)
    SkeletonAnimation* skeleton = nullptr;
    std::vector<float> inUpdate, inLateUpdate;
    // Both hooks read through skeleton and its entry on track 0, so a test must set them up before
    // the first step.
    void Update() override { inUpdate.push_back(skeleton->state().GetCurrent(0)->trackTime()); }
    void LateUpdate() override { inLateUpdate.push_back(skeleton->state().GetCurrent(0)->trackTime()); }
};

struct SkeletonComponent : ::testing::Test {
    HeadlessEngine engine;

    // Setting the data also starts the file's default clip, before any step, so tests that need
    // the setup pose clear the tracks afterwards.
    SkeletonAnimation& Make(const char* name = "Puppet", std::shared_ptr<const SkeletonData> data = Puppet()) {
        auto& go = GameObject::Create(name);
        auto& sk = go.AddComponent<SkeletonAnimation>();
        sk.SetSkeletonData(std::move(data));
        return sk;
    }
};

// The expected times add up in frames: 3 played, 10 paused, 6 on unscaled time, 6 disabled and 6
// at double speed give 3 + 0 + 6 + 0 + 12 = 21.
TEST_F(SkeletonComponent, AdvancesInTheAnimationPhaseOnScaledTime) {
    auto& sk = Make();
    auto& probe = sk.gameObject().AddComponent<PhaseProbe>();
    probe.skeleton = &sk;
    engine.step(3);
    ASSERT_EQ(probe.inLateUpdate.size(), 3u);
    // The skeleton advances between the two hooks, so in the third frame Update still reads 2
    // frames of time and LateUpdate already reads 3.
    EXPECT_NEAR(probe.inUpdate[2], 2 * kFrame, 1e-5f) << "Update sees the previous frame's animation";
    EXPECT_NEAR(probe.inLateUpdate[2], 3 * kFrame, 1e-5f) << "LateUpdate sees this frame's";

    auto idle = sk.state().GetCurrent(0);
    Time::SetTimeScale(0);
    engine.step(10);
    EXPECT_NEAR(idle->trackTime(), 3 * kFrame, 1e-5f) << "paused with the game";
    sk.unscaledTime = true;
    engine.step(6);
    EXPECT_NEAR(idle->trackTime(), 9 * kFrame, 1e-5f);
    Time::SetTimeScale(1);
    sk.unscaledTime = false;
    sk.timeScale = 2;
    sk.SetEnabled(false);
    engine.step(6);
    EXPECT_NEAR(idle->trackTime(), 9 * kFrame, 1e-5f) << "a disabled skeleton stands still";
    sk.SetEnabled(true);
    engine.step(6);
    EXPECT_NEAR(idle->trackTime(), 21 * kFrame, 1e-5f);
}

TEST_F(SkeletonComponent, ReadsItsInitialSkinAndClipWhenCreated) {
    auto& go = GameObject::Create("Puppet");
    auto& sk = go.AddComponent<SkeletonAnimation>();
    EXPECT_EQ(sk.initialSkinName(), "");
    // Both initial values are given while there is no data yet; SetSkeletonData then applies them,
    // or the file's defaults if none were given.
    sk.SetInitialSkin("Striped");
    sk.SetInitialAnimation("Wave", false);
    sk.SetSkeletonData(Puppet());
    EXPECT_EQ(sk.skinName(), "Striped");
    ASSERT_NE(sk.state().GetCurrent(0), nullptr);
    EXPECT_EQ(sk.state().GetCurrent(0)->animationName(), "Wave");
    EXPECT_FALSE(sk.state().GetCurrent(0)->loop);

    auto& plain = Make("Plain");
    EXPECT_EQ(plain.initialSkinName(), "Plain") << "the file's default skin";
    EXPECT_EQ(plain.state().GetCurrent(0)->animationName(), "Idle") << "the file's default clip";

    auto& bare = GameObject::Create("Bare").AddComponent<SkeletonAnimation>();
    EXPECT_THROW(bare.state(), SkeletonError) << "no data";
    EXPECT_THROW(sk.SetSkin("Spotted"), SkeletonError);
    EXPECT_EQ(sk.skinName(), "Striped");
}

TEST_F(SkeletonComponent, DrawsOneQuadPerVisibleAttachmentInSlotOrder) {
    auto& sk = Make();
    sk.transform().SetPosition({10, 0, 0});
    sk.transform().SetLocalScale({2, 2, 1});
    sk.state().ClearTracks();
    engine.step();
    const SkeletonDrawList& list = sk.drawList();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].slot->name, "body");
    EXPECT_EQ(list.quads[1].slot->name, "arm");
    EXPECT_EQ(list.quads[2].slot->name, "head");
    EXPECT_FALSE(list.ui);
    ASSERT_EQ(list.parts.size(), 1u);
    EXPECT_EQ(list.parts[0].quadCount, 3);
    // The body: 1 x 2 centred 0.5 above the hip at (0, 1), through the object's transform.
    const SkeletonQuad& body = list.quads[0];
    // In skeleton units the body spans x -0.5 to 0.5 and y 0.5 to 2.5. Scale 2 and the offset of
    // 10 turn this into (9, 1) to (11, 5), so corner 0 is the lower left and corner 2 the upper
    // right.
    ExpectNear(body.corners[0], {9, 1, 0});
    ExpectNear(body.corners[2], {11, 5, 0});
    EXPECT_EQ(body.attachment->region, "body");
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 128 / 255.0f) << "the slot's colour";

    // No step runs between the move and the read, so the corners must come from the transform as
    // it is at the call: -0.5 * 2 + 0 = -1.
    sk.transform().SetPosition({0, 0, 0});
    ExpectNear(sk.drawList().quads[0].corners[0], {-1, 1, 0});  // corners follow the transform

    sk.SetScaleX(-1);
    sk.skeleton().FindSlot("arm")->baseColor.a = 0;
    engine.step();
    ASSERT_EQ(sk.drawList().quads.size(), 2u) << "an attachment of alpha 0 is not drawn";
    // The skeleton's own flip comes before the object's scale: -0.5 becomes 0.5 and then 1, so
    // corner 0 now lies on the right.
    ExpectNear(sk.drawList().quads[0].corners[0], {1, 1, 0});  // mirrored
    // These bounds leave out the object's transform: the half width is still 0.5 although the
    // object is scaled by 2.
    Bounds b = sk.localBounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().y, 2.8f, 1e-5f) << "the head's top";
}

// SetSkin and SetSlotsToSetupPose change the skeleton, while the draw list keeps the quads of the
// last update; ForceUpdate rebuilds them without waiting for a frame.
TEST_F(SkeletonComponent, ANewSkinShowsInTheSameFrameAfterAForcedUpdate) {
    auto& sk = Make();
    engine.step();
    EXPECT_EQ(sk.drawList().quads[0].attachment->region, "body");
    sk.SetSkin("Striped");
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.drawList().quads[0].attachment->region, "body") << "drawn as of the last update";
    sk.ForceUpdate();
    const SkeletonQuad& body = sk.drawList().quads[0];
    EXPECT_EQ(body.attachment->region, "body_striped");
    EXPECT_EQ(body.attachment->image, "Characters/striped.png");
    EXPECT_FLOAT_EQ(body.color.g, 1.0f);
    EXPECT_FLOAT_EQ(body.color.r, 0.0f);
}

TEST_F(SkeletonComponent, ABoneOverrideSurvivesTheAnimationUntilCleared) {
    auto& sk = Make();
    // Without a mix the clip counts in full at once. The file asks for 0.2 s from Idle to Walk,
    // during which the hip would be only part of the way to x = 1.
    sk.state().SetAnimation(0, "Walk", true)->mixDuration = 0;
    // An empty optional leaves that part to the animation, here the position. The override must be
    // applied after the clip in each update, or the clip's 90 degrees would win.
    sk.SetBoneOverride("hip", std::nullopt, 30.0f);
    engine.step(5);
    EXPECT_NEAR(sk.FindBone("hip")->rotation, 30.0f, 1e-4f);
    EXPECT_NEAR(sk.FindBone("hip")->x, 1.0f, 1e-4f) << "the animated position stays";
    EXPECT_NEAR(sk.BoneWorldRotation("hip"), 30.0f, 1e-3f);
    sk.ClearBoneOverride("hip");
    engine.step();
    EXPECT_NEAR(sk.FindBone("hip")->rotation, 90.0f, 1e-4f);
    EXPECT_THROW(sk.SetBoneOverride("tail", Vector2(0, 0), std::nullopt), SkeletonError);
}

TEST_F(SkeletonComponent, AFollowerOnABoneMovesWithIt) {
    auto& sk = Make();
    sk.state().ClearTracks();
    sk.transform().SetPosition({5, 0, 0});
    auto& hat = GameObject::Create("Hat", &sk.transform());
    hat.transform().SetLocalPosition({0, 0, -1});
    // The link is given no skeleton and finds the one on its parent object.
    auto& link = hat.AddComponent<SkeletonBoneLink>();
    link.SetBone("head");
    engine.step();
    // The head bone rests at (0, 2), which the object's position moves to (5, 2). The z of -1 is
    // the hat's own offset, which the link leaves alone.
    ExpectNear(hat.transform().position(), {5, 2, -1});
    sk.state().SetAnimation(0, "Walk", true)->mixDuration = 0;  // the hip turns 90 degrees and moves 1 right
    engine.step();
    // The head sits 1 above the hip. With the hip at (1, 1) and turned by 90 degrees that offset
    // becomes (-1, 0), so the head is at (0, 1) and the hat at (5, 1).
    ExpectNear(hat.transform().position(), {5, 1, -1});
    EXPECT_NEAR(hat.transform().eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(sk.BoneWorldPosition("head"), {5, 1, 0});
    sk.SetScaleX(-1);
    engine.step();
    ExpectNear(hat.transform().position(), {5, 1, -1});  // (-1 + 1) mirrored is still 0
    EXPECT_LT(hat.transform().localScale().x, 0) << "mirrored with the skeleton";

    auto& hand = GameObject::Create("Hand", &sk.transform());
    hand.AddComponent<SkeletonBoneLink>().SetSlot("arm");  // the arm slot is on arm_upper
    engine.step();
    ExpectNear(hand.transform().position(), sk.BoneWorldPosition("arm_upper"));
}

TEST_F(SkeletonComponent, AnOverrideLinkPosesItsBoneAndDrivesTheIk) {
    auto& sk = Make("Puppet", PuppetWithIk());
    sk.transform().SetPosition({3, 0, 0});
    auto& target = GameObject::Create("Target", &sk.transform());
    auto& link = target.AddComponent<SkeletonBoneLink>();
    link.SetBone("hand_target");
    // In this mode the data runs the other way: the object's transform sets the bone, and the IK
    // then bends the arm towards it. The object must be moved before the step to count in that
    // frame.
    link.SetMode(SkeletonBoneLinkMode::Override);
    sk.state().SetAnimation(0, "Wave", true);
    for (Vector3 at : {Vector3(4.5f, 2.5f, 0), Vector3(3.5f, 3.0f, 0)}) {
        target.transform().SetPosition(at);
        engine.step();
        Bone& lower = *sk.FindBone("arm_lower");
        // (1, 0) is the end of the lower arm in its own space. LocalToWorld goes only as far as
        // skeleton space; SkeletonToWorld adds the object's offset of 3.
        ExpectNear(sk.SkeletonToWorld(lower.LocalToWorld({1, 0})), at, 1e-3f);
    }
    EXPECT_GT(sk.state().GetCurrent(0)->trackTime(), 0.0f) << "the animation goes on underneath";

    // With overrideScale the bone takes the object's local scale (a head mirrored by code);
    // without it the bone keeps its own.
    EXPECT_FLOAT_EQ(sk.FindBone("hand_target")->scaleY, 1.0f);
    target.transform().SetLocalScale({1, -1, 1});
    engine.step();
    EXPECT_FLOAT_EQ(sk.FindBone("hand_target")->scaleY, 1.0f);
    link.overrideScale = true;
    engine.step();
    EXPECT_FLOAT_EQ(sk.FindBone("hand_target")->scaleY, -1.0f);
    EXPECT_FLOAT_EQ(sk.FindBone("hand_target")->scaleX, 1.0f);

    LogCapture logs;
    auto& lost = GameObject::Create("Lost", &sk.transform()).AddComponent<SkeletonBoneLink>();
    lost.SetBone("tail");
    engine.step(3);
    // Three frames but one error: the link reports a missing bone once, not in each frame.
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
    EXPECT_TRUE(logs.Contains(LogType::Error, "SkeletonBoneLink on \"Lost\": skeleton \"Puppet\" has no bone \"tail\""));
}

TEST_F(SkeletonComponent, ASeparatorSplitsTheDrawingIntoSortedPartsWhileEnabled) {
    auto& sk = Make();
    sk.SetSortingOrder(3);
    auto& sep = sk.gameObject().AddComponent<SkeletonRenderSeparator>();
    // A split slot begins a new part, so body and arm form the first part and head the second. The
    // sorting entries match the parts by position and replace the renderer's order 3.
    sep.SetSplitSlots({"head"});
    sep.SetPartSorting({{"Default", 1}, {"Default", 9}});
    engine.step();
    const SkeletonDrawList& split = sk.drawList();
    ASSERT_EQ(split.parts.size(), 2u);
    EXPECT_EQ(split.parts[0].quadCount, 2);
    EXPECT_EQ(split.parts[0].sortingOrder, 1);
    EXPECT_EQ(split.parts[1].firstQuad, 2);
    EXPECT_EQ(split.parts[1].quadCount, 1);
    EXPECT_EQ(split.parts[1].sortingOrder, 9);
    EXPECT_EQ(split.quads[2].part, 1);
    sep.SetEnabled(false);
    engine.step();
    ASSERT_EQ(sk.drawList().parts.size(), 1u);
    EXPECT_EQ(sk.drawList().parts[0].sortingOrder, 3) << "the renderer's own order";
}

// Counts completions; tied to its own life.
class Listener : public Component {
public:
    ENGINE_TYPE_NAME(Listener)
    int completes = 0;
};

TEST_F(SkeletonComponent, CallbacksTiedToAComponentStopWithIt) {
    auto& sk = Make();
    auto& listener = GameObject::Create("Listener").AddComponent<Listener>();
    int* counter = &listener.completes;
    int afterDeath = 0;
    auto entry = sk.state().SetAnimation(0, "Walk", true);  // 0.5 s loops
    // The lambda holds a plain pointer into the listener; passing the listener to Add is what ends
    // the callback with it. The state's callback counts on the stack instead, so its counter can
    // still be read after the destruction.
    entry->onComplete.Add(listener, [counter](TrackEntry&) { ++*counter; });
    sk.state().onComplete.Add(listener, [&afterDeath](TrackEntry&) { ++afterDeath; });
    engine.step(31);
    EXPECT_EQ(listener.completes, 1);
    Destroy(listener.gameObject());
    // The state's callback has already counted the first loop, so the counter restarts before the
    // 60 frames in which Walk ends twice more.
    afterDeath = 0;
    engine.step(60);
    EXPECT_EQ(afterDeath, 0);

    // Destroying the skeleton mid-play is quiet, also for a link on another object.
    auto& balloon = GameObject::Create("Balloon").AddComponent<SkeletonBoneLink>();
    balloon.SetBone("head");
    // The balloon is not a child of the skeleton's object, so it must be told which skeleton to
    // follow, and it outlives that object. Its link then has to give null and let further steps
    // run.
    balloon.SetSkeleton(&sk);
    engine.step();
    ExpectNear(balloon.transform().position(), sk.BoneWorldPosition("head"));
    Destroy(sk.gameObject());
    engine.step(2);
    EXPECT_EQ(balloon.skeleton(), nullptr);
    engine.step(2);
}

TEST_F(SkeletonComponent, TheUiVariantScalesSkeletonUnitsToCanvasUnits) {
    auto& go = GameObject::CreateWith<RectTransform>("Portrait");
    auto& g = go.AddComponent<SkeletonGraphic>();
    g.SetSkeletonData(Puppet());
    g.SetPixelsPerUnit(50);
    g.state().ClearTracks();
    engine.step();
    const SkeletonDrawList& list = g.drawList();
    EXPECT_TRUE(list.ui);
    ASSERT_EQ(list.quads.size(), 3u);
    // Skeleton units are multiplied by the 50 pixels per unit: the body's lower left (-0.5, 0.5)
    // becomes (-25, 25), and the head at (0, 2) becomes (0, 100).
    ExpectNear(list.quads[0].corners[0], {-25, 25, 0});
    ExpectNear(g.BoneWorldPosition("head"), {0, 100, 0});
}

TEST_F(SkeletonComponent, MaterialOverridesReplaceThePartsMaterial) {
    auto& sk = Make();
    auto tinted = std::make_shared<Material>(*SpriteRenderer::DefaultMaterial());
    engine.step();
    EXPECT_EQ(sk.drawList().parts[0].material, SpriteRenderer::DefaultMaterial());
    // The override is keyed by the material it replaces, not by part or slot. The copy has the
    // same content, so the checks tell the two apart by pointer.
    sk.SetMaterialOverride(SpriteRenderer::DefaultMaterial(), tinted);
    engine.step();
    EXPECT_EQ(sk.drawList().parts[0].material, tinted);
    sk.RemoveMaterialOverride(SpriteRenderer::DefaultMaterial());
    engine.step();
    EXPECT_EQ(sk.drawList().parts[0].material, SpriteRenderer::DefaultMaterial());
}

// The attachments' pictures are not loaded: each quad draws as the stand-in of its region (the
// region name's colour times the quad's colour); with a separator another renderer can come
// between the parts.
TEST_F(SkeletonComponent, ACameraDrawsTheQuads) {
    auto target = std::make_shared<RenderTexture>(40, 40);
    auto& camGo = GameObject::Create("Camera");
    // Centred on y = 1.5, the view shows x from -2 to 2 and y from -0.5 to 3.5.
    camGo.transform().SetPosition({0, 1.5f, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(2);  // 4 x 4 units: 10 pixels a unit
    cam.SetBackgroundColor(Color::blue());
    cam.SetTargetTexture(target);
    auto& sk = Make();
    sk.state().ClearTracks();
    sk.skeleton().FindSlot("arm")->baseColor = Color::clear();
    sk.skeleton().FindSlot("head")->baseColor = Color::red();
    engine.step();
    cam.Render();
    // ReadPixels copies from the active render texture, so the target has to be active until the
    // copy is done.
    RenderTexture::SetActive(target);
    Texture2D shot(40, 40, TextureFormat::RGB24, false);
    shot.ReadPixels(Rect(0, 0, 40, 40), 0, 0);
    shot.Apply();
    RenderTexture::SetActive(nullptr);
    auto px = shot.GetPixels32();
    auto at = [&](float x, float y) {  // world point -> pixel
        // Undoes the camera's view, with rows counted from the bottom: (0.05, 1) gives pixel (20,
        // 15) and (0.05, 2.25) gives (20, 27). The 0.05 aims at the middle of a column instead of
        // the edge between two.
        int ix = static_cast<int>((x + 2) * 10), iy = static_cast<int>((y - 1.5f + 2) * 10);
        return px[static_cast<size_t>(ix + iy * 40)];
    };
    EXPECT_EQ(at(0.05f, 1.0f), Color32(DrawContext::PlaceholderColor("body"))) << "the body";
    // The body reaches up to y = 2.5, so both quads overlap at 2.25 and the drawing order decides.
    EXPECT_EQ(at(0.05f, 2.25f), Color32(DrawContext::PlaceholderColor("head") * Color::red()))
        << "the head, drawn over the body";
    EXPECT_EQ(at(-1.5f, 1.0f), Color32(0, 0, 255, 255));

    // A sprite at order 5 covers the body (part at order 1) but not the head (order 9).
    auto& sep = sk.gameObject().AddComponent<SkeletonRenderSeparator>();
    sep.SetSplitSlots({"head"});
    sep.SetPartSorting({{"Default", 1}, {"Default", 9}});
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::green());
    tex->Apply();
    auto& cover = GameObject::Create("Cover").AddComponent<SpriteRenderer>();
    cover.SetSprite(Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0.25f));  // 4 x 4 units
    // Centred on the camera, the cover fills the whole view, so sorting alone decides which of the
    // two sampled pixels it hides.
    cover.transform().SetPosition({0, 1.5f, 0});
    cover.SetSortingOrder(5);
    engine.step();
    cam.Render();
    EXPECT_EQ(Color32(target->DevicePixel(20, 15)), Color32(0, 255, 0, 255)) << "the body under the cover";
    EXPECT_EQ(Color32(target->DevicePixel(20, 27)), Color32(DrawContext::PlaceholderColor("head") * Color::red()))
        << "the head over it";
}

// A part drawn with a material of another colour (an override's dark copy) shows its stand-in
// tinted by that colour; a material without a colour leaves it as it is.
TEST_F(SkeletonComponent, AnOverridesColourTintsTheStandInQuads) {
    auto target = std::make_shared<RenderTexture>(40, 40);
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 1.5f, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(2);
    cam.SetBackgroundColor(Color::blue());
    cam.SetTargetTexture(target);
    auto& sk = Make();
    sk.state().ClearTracks();
    sk.skeleton().FindSlot("arm")->baseColor = Color::clear();
    auto dark = std::make_shared<Material>(*SpriteRenderer::DefaultMaterial());
    dark->SetColor(Color(0.5f, 0.25f, 1.0f, 1));
    const Color body = DrawContext::PlaceholderColor("body");
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        Color expected;
    };
    const Case cases[] = {{"the own material", nullptr, body},
                          {"the dark copy", dark, body * Color(0.5f, 0.25f, 1.0f, 1)},
                          {"a material without a colour", std::make_shared<Material>(), body}};
    for (const auto& c : cases) {
        // Without this removal the override of the previous case would remain. The first case has
        // a null material, which stands for no override at all.
        sk.RemoveMaterialOverride(SpriteRenderer::DefaultMaterial());
        if (c.material) sk.SetMaterialOverride(SpriteRenderer::DefaultMaterial(), c.material);
        engine.step();
        cam.Render();
        const Color32 got(target->DevicePixel(20, 15));
        const Color32 want(c.expected);
        EXPECT_NEAR(got.r, want.r, 2) << c.name;
        EXPECT_NEAR(got.g, want.g, 2) << c.name;
        EXPECT_NEAR(got.b, want.b, 2) << c.name;
    }
}

// Completion callbacks (of the state and of an entry) bound to a component: once it is destroyed,
// alone or with its object, they are never called again and the lists forget them. They write
// into the component, so a call after its destruction is a use after free that AddressSanitizer
// reports.
struct CallbackOwnerCase {
    const char* name;
    bool onEntry;      // the entry's list (else the state's)
    bool wholeObject;  // the component's object is destroyed (else the component alone)
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SkeletonCallbackOwnerGone : public SkeletonComponent, public ::testing::WithParamInterface<CallbackOwnerCase> {};

TEST_P(SkeletonCallbackOwnerGone, IsNeverCalledAgainAndIsForgotten) {
    const CallbackOwnerCase& c = GetParam();
    auto& sk = Make();
    auto& holder = GameObject::Create("Holder");
    Listener* listener = &holder.AddComponent<Listener>();
    int calls = 0, unbound = 0;
    auto entry = sk.state().SetAnimation(0, "Walk", true);  // 0.5 s loops
    auto& list = c.onEntry ? entry->onComplete : sk.state().onComplete;
    list.Add(LiveHandler<void(TrackEntry&)>::Bind(listener, [listener, &calls](TrackEntry&) {
        ++listener->completes;
        ++calls;
    }));
    // The control has no owner. It shows that the list was still being called after the
    // destruction, so an unchanged calls cannot come from an animation that stopped.
    const int control = list.Add([&unbound](TrackEntry&) { ++unbound; });
    engine.step(31);
    ASSERT_EQ(calls, 1);

    // holder must not be used once its object is gone; the Ref can still be tested and tells the
    // two kinds of destruction apart.
    Ref<GameObject> object(&holder);
    if (c.wholeObject) Destroy(holder);
    else Destroy(*listener);
    engine.step(60);
    EXPECT_EQ(static_cast<bool>(object), !c.wholeObject);
    EXPECT_EQ(calls, 1);
    // The 91 frames in all pass the end of the 0.5 s loop three times, once before the destruction
    // and twice after.
    EXPECT_EQ(unbound, 3) << "the other callback still runs";
    EXPECT_TRUE(list.Remove(control));
    EXPECT_TRUE(list.empty()) << "the dead callback was forgotten";
}

// The last argument turns each case's name into part of the test's name, so these must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonCallbackOwnerGone,
                         ::testing::Values(CallbackOwnerCase{"StateComponentAlone", false, false},
                                           CallbackOwnerCase{"StateObject", false, true},
                                           CallbackOwnerCase{"EntryComponentAlone", true, false},
                                           CallbackOwnerCase{"EntryObject", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
