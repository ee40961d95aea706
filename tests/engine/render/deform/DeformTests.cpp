#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::deform;

namespace {

// A unit quad around the origin: bottom-left, top-left, top-right, bottom-right.
std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

// A strip along y of `rows` cells, from y = 0 to y = length, one unit wide.
std::shared_ptr<Mesh> Strip(int rows, float length) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int j = 0; j <= rows; ++j) {
        float y = length * static_cast<float>(j) / static_cast<float>(rows);
        v.emplace_back(-0.5f, y, 0.0f);
        v.emplace_back(0.5f, y, 0.0f);
    }
    for (int j = 0; j < rows; ++j)
        for (int k : {0, 2, 3, 3, 1, 0}) t.push_back(2 * j + k);
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

struct Deformed {
    GameObject* object;
    MeshFilter* filter;
    ModifyObject* modify;
    std::shared_ptr<Mesh> source;
    const std::vector<Vector3>& vertices() const { return filter->sharedMesh()->vertices(); }
};

template <class... Mods>
Deformed MakeDeformed(std::shared_ptr<Mesh> source) {
    auto& go = GameObject::Create("Deformed");
    auto& filter = go.AddComponent<MeshFilter>();
    filter.SetSharedMesh(source);
    go.AddComponent<MeshRenderer>();
    auto& modify = go.AddComponent<ModifyObject>();
    return {&go, &filter, &modify, source};
}

void ExpectNear(const Vector3& got, const Vector3& want, const char* what, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace

TEST(Deform, SkewShearsTheTopEdgeAndZeroRestoresExactly) {
    HeadlessEngine e;
    Deformed d = MakeDeformed(UnitQuad());
    auto& skew = d.object->AddComponent<Skew>();  // axis Y, direction X
    skew.SetAmount(0.5f);
    e.step();
    ASSERT_NE(d.filter->sharedMesh(), d.source) << "the filter draws the deformed copy";
    const auto& v = d.vertices();
    ExpectNear(v[0], {-0.5f, -0.5f, 0}, "bottom edge stays");
    ExpectNear(v[3], {0.5f, -0.5f, 0}, "bottom edge stays");
    ExpectNear(v[1], {0.0f, 0.5f, 0}, "top edge moves by the amount");
    ExpectNear(v[2], {1.0f, 0.5f, 0}, "top edge moves by the amount");
    EXPECT_FLOAT_EQ(d.filter->sharedMesh()->bounds().max().x, 1.0f) << "bounds follow the deformation";

    // Negative shears the other way; 0 gives back the source bit for bit.
    skew.SetAmount(-0.25f);
    e.step();
    ExpectNear(d.vertices()[2], {0.25f, 0.5f, 0}, "negative amount");
    skew.SetAmount(0.0f);
    e.step();
    EXPECT_EQ(d.vertices(), d.source->vertices());
    EXPECT_EQ(d.source->vertices()[2], Vector3(0.5f, 0.5f, 0)) << "the source is never touched";
}

TEST(Deform, StretchSquashesForNegativeAndStretchesForPositiveAmounts) {
    struct Case {
        float amount;
        float along;   // factor on y
        float across;  // factor on x
    };
    for (Case c : {Case{-0.2f, 0.8f, 1.0f / std::sqrt(0.8f)}, Case{0.1f, 1.1f, 1.0f / std::sqrt(1.1f)}}) {
        HeadlessEngine e;
        Deformed d = MakeDeformed(UnitQuad());
        d.object->AddComponent<Stretch>().SetAmount(c.amount);
        e.step();
        SCOPED_TRACE(c.amount);
        ExpectNear(d.vertices()[2], {0.5f * c.across, 0.5f * c.along, 0}, "top right");
        ExpectNear(d.vertices()[0], {-0.5f * c.across, -0.5f * c.along, 0}, "bottom left");
        float height = d.filter->sharedMesh()->bounds().size().y;
        if (c.amount < 0)
            EXPECT_LT(height, 1.0f);
        else
            EXPECT_GT(height, 1.0f);
    }
    // Stretching about a pivot at the bottom keeps the bottom edge on the floor.
    HeadlessEngine e;
    Deformed d = MakeDeformed(UnitQuad());
    auto& stretch = d.object->AddComponent<Stretch>();
    stretch.SetCenter({0, -0.5f, 0});
    stretch.SetAmount(-0.2f);
    e.step();
    EXPECT_NEAR(d.vertices()[0].y, -0.5f, 1e-6f);
    EXPECT_NEAR(d.vertices()[1].y, -0.5f + 0.8f, 1e-6f);
}

TEST(Deform, SineWaveMovesVerticesOverTime) {
    HeadlessEngine e;
    Deformed d = MakeDeformed(Strip(4, 2.0f));
    auto& sine = d.object->AddComponent<SineWave>();
    sine.SetAxis(DeformAxis::Y);
    sine.SetDirection(DeformAxis::X);
    sine.SetScale(0.1f);
    sine.SetWave(2.0f);
    sine.SetSpeed(0.5f);  // half a wave per second
    std::vector<float> seen;
    for (int frame = 0; frame < 30; ++frame) {
        e.step();
        // Vertex 4 is the left end of row 2, at y = 1.
        float expected = -0.5f + 0.1f * std::sin(2.0f * Mathf::PI * (1.0f / 2.0f - sine.phase()));
        ASSERT_NEAR(d.vertices()[4].x, expected, 1e-5f) << "frame " << frame;
        ASSERT_FLOAT_EQ(d.vertices()[4].y, 1.0f) << "the wave moves only its direction";
        seen.push_back(d.vertices()[4].x);
    }
    EXPECT_NEAR(sine.phase(), 0.5f * 30.0f / 60.0f, 1e-4f) << "the phase runs on scaled game time";
    EXPECT_NE(seen.front(), seen.back());
    // Paused time (time scale 0) holds the wave where it is.
    Time::SetTimeScale(0.0f);
    float held = d.vertices()[4].x;
    e.step(5);
    EXPECT_EQ(d.vertices()[4].x, held);
    Time::SetTimeScale(1.0f);
}

TEST(Deform, BendTurnsTheStripOverItsLength) {
    HeadlessEngine e;
    const float length = 2.0f;
    Deformed d = MakeDeformed(Strip(64, length));
    auto& bend = d.object->AddComponent<Bend>();  // along Y, towards +X
    bend.SetAngle(90.0f);
    e.step();
    // The centre line (x = 0) becomes a quarter circle of radius length / (pi / 2) from the base.
    float r = length / (Mathf::PI * 0.5f);
    const auto& v = d.vertices();
    Vector3 topMiddle = (v[128] + v[129]) * 0.5f;
    ExpectNear(topMiddle, {r, r, 0}, "the top ends a quarter turn away", 1e-4f);
    ExpectNear((v[0] + v[1]) * 0.5f, {0, 0, 0}, "the cross-section at the centre stays", 1e-6f);
    // The top row now runs along y: the strip's end faces +x.
    EXPECT_NEAR(v[128].x, v[129].x, 1e-4f);
    EXPECT_NEAR(std::fabs(v[129].y - v[128].y), 1.0f, 1e-4f);

    // The other sign mirrors the bend; a region bends only its part and the rest runs straight.
    bend.SetAngle(-90.0f);
    e.step();
    ExpectNear((d.vertices()[128] + d.vertices()[129]) * 0.5f, {-r, r, 0}, "negative angle", 1e-4f);
    bend.SetAngle(90.0f);
    bend.SetDoRegion(true);
    bend.SetRegion(0.0f, 1.0f);
    e.step();
    // The bent half turns by 45 degrees; the straight half continues along that tangent.
    float theta = 1.0f / r;
    Vector3 end(r * (1 - std::cos(theta)) + std::sin(theta) * 1.0f, r * std::sin(theta) + std::cos(theta) * 1.0f, 0);
    ExpectNear((d.vertices()[128] + d.vertices()[129]) * 0.5f, end, "region", 1e-4f);
    bend.SetAngle(0.0f);
    e.step();
    EXPECT_EQ(d.vertices(), d.source->vertices());
}

TEST(Deform, TwistAndSqueezeShapeCrossSections) {
    HeadlessEngine e;
    Deformed d = MakeDeformed(Strip(2, 2.0f));  // rows at y = 0, 1, 2
    auto& twist = d.object->AddComponent<Twist>();
    twist.SetAngle(90.0f);
    e.step();
    // At y = 1 (half the length from the centre at y = 0) the section has turned 45 degrees about y.
    float c = std::cos(Mathf::PI / 4);
    ExpectNear(d.vertices()[3], {0.5f * c, 1.0f, 0.5f * c}, "twisted section", 1e-5f);
    ExpectNear(d.vertices()[1], {0.5f, 0.0f, 0.0f}, "untwisted base", 1e-6f);
    twist.SetEnabled(false);
    auto& squeeze = d.object->AddComponent<Squeeze>();
    squeeze.SetAmount(0.5f);
    squeeze.SetCurve(2.0f);
    e.step();
    ExpectNear(d.vertices()[3], {0.75f, 1.0f, 0}, "the middle bulges by the amount", 1e-6f);
    ExpectNear(d.vertices()[5], {0.5f, 2.0f, 0}, "the ends keep their size", 1e-6f);
    squeeze.SetAmount(-0.5f);
    e.step();
    ExpectNear(d.vertices()[3], {0.25f, 1.0f, 0}, "a negative amount pinches", 1e-6f);
}

TEST(Deform, NoiseIsBoundedAndFollowsTheSeed) {
    auto displaced = [](int seed) {
        HeadlessEngine e;
        Random::InitState(seed);
        Deformed d = MakeDeformed(Strip(8, 4.0f));
        auto& noise = d.object->AddComponent<Noise>();
        noise.SetFrequency(1.7f);
        noise.SetStrength({0.2f, 0.1f, 0.0f});
        e.step();
        std::vector<Vector3> offsets;
        for (size_t i = 0; i < d.vertices().size(); ++i) offsets.push_back(d.vertices()[i] - d.source->vertices()[i]);
        return offsets;
    };
    auto a = displaced(7), b = displaced(7), c = displaced(8);
    EXPECT_EQ(a, b) << "the same seed gives the same noise";
    EXPECT_NE(a, c);
    bool moved = false;
    for (const Vector3& o : a) {
        EXPECT_LE(std::fabs(o.x), 0.2f + 1e-6f);
        EXPECT_LE(std::fabs(o.y), 0.1f + 1e-6f);
        EXPECT_EQ(o.z, 0.0f) << "an axis of no strength stays";
        moved = moved || o.x != 0.0f;
    }
    EXPECT_TRUE(moved);
}

TEST(Deform, NoUpdateForceUpdateFlipAndMeshUpdated) {
    HeadlessEngine e;
    Deformed d = MakeDeformed(UnitQuad());
    auto& skew = d.object->AddComponent<Skew>();
    int heard = 0;
    d.modify->AddMeshUpdatedListener([&] { ++heard; });
    e.step();
    int builds = d.modify->rebuildCount();
    e.step(3);
    EXPECT_EQ(d.modify->rebuildCount(), builds) << "nothing changed: no rebuild";

    // The switch holds the mesh; a forced update rebuilds at once, in this frame.
    d.modify->SetNoUpdate(true);
    skew.SetAmount(0.5f);
    e.step();
    EXPECT_FLOAT_EQ(d.vertices()[2].x, 0.5f);
    d.modify->ForceUpdate();
    EXPECT_FLOAT_EQ(d.vertices()[2].x, 1.0f);
    EXPECT_EQ(heard, 0);

    // A flip of the x scale refreshes even with the switch set, and tells the listeners.
    skew.SetAmount(0.25f);
    d.object->transform().SetLocalScale({-1, 1, 1});
    e.step();
    EXPECT_FLOAT_EQ(d.vertices()[2].x, 0.75f);
    EXPECT_EQ(heard, 1);
    e.step();
    EXPECT_EQ(heard, 1) << "once per flip";

    // The source changed in place: MeshUpdated reads it again and tells the listeners.
    d.source->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    d.modify->MeshUpdated();
    EXPECT_EQ(heard, 2);
    ExpectNear(d.vertices()[2], {1.25f, 1, 0}, "deformed from the new source against its bounds");

    // A listener bound to a destroyed component is not called again.
    auto& other = GameObject::Create("Listener").AddComponent<MeshRenderer>();
    int boundHeard = 0;
    d.modify->AddMeshUpdatedListener(LiveHandler<void()>::Bind(&other, [&] { ++boundHeard; }));
    Destroy(&other);
    e.step();
    d.modify->MeshUpdated();
    EXPECT_EQ(boundHeard, 0);
    EXPECT_EQ(heard, 3);

    // A new mesh given to the filter becomes the source by itself.
    d.modify->SetNoUpdate(false);
    auto replacement = UnitQuad();
    d.filter->SetSharedMesh(replacement);
    e.step();
    EXPECT_NE(d.filter->sharedMesh(), replacement);
    ExpectNear(d.vertices()[2], {0.75f, 0.5f, 0}, "the replacement deformed");
    EXPECT_EQ(heard, 4);

    // Destroying the component gives the filter its source back.
    Destroy(d.modify);
    e.step();
    EXPECT_EQ(d.filter->sharedMesh(), replacement);
}

TEST(Deform, ModifiersApplyInComponentOrderAndDisabledOnesAreSkipped) {
    HeadlessEngine e;
    Deformed d = MakeDeformed(UnitQuad());
    auto& stretch = d.object->AddComponent<Stretch>();
    stretch.SetAmount(1.0f);  // y doubles, x over sqrt 2
    auto& skew = d.object->AddComponent<Skew>();
    skew.SetAmount(0.5f);
    e.step();
    // Stretched first (top right at (0.5 / sqrt 2, 1)), then skewed against the source's bounds:
    // t at the stretched top is (1 - (-0.5)) / 1 = 1.5, so x moves by 0.75.
    EXPECT_NEAR(d.vertices()[2].x, 0.5f / std::sqrt(2.0f) + 0.75f, 1e-5f);
    stretch.SetEnabled(false);
    e.step();
    EXPECT_NEAR(d.vertices()[2].x, 1.0f, 1e-6f) << "disabling a modifier rebuilds without it";
    ASSERT_EQ(d.modify->modifiers().size(), 2u);
    EXPECT_EQ(d.modify->modifiers()[0], &stretch);
}

TEST(Deform, DirectionEqualToTheAxisIsRefused) {
    HeadlessEngine e;
    LogCapture log;
    auto& go = GameObject::Create("Door");
    auto& skew = go.AddComponent<Skew>();
    skew.SetDirection(DeformAxis::Y);
    EXPECT_EQ(skew.direction(), DeformAxis::X);
    EXPECT_TRUE(log.Contains(LogType::Error, "Skew.direction on 'Door'"));
    // No mesh to deform: one warning, however many frames.
    go.AddComponent<ModifyObject>();
    e.step(3);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no mesh filter or sprite renderer to deform"));
}

TEST(Deform, SpriteIsDrawnAsTheDeformedGrid) {
    HeadlessEngine e;
    // 20 x 20 target, 10 pixels a unit, looking at a 1 x 1 white sprite centred at the origin.
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    auto tex = std::make_shared<Texture2D>(10, 10);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(100, Color32(255, 255, 255, 255)));
    tex->Apply();
    auto& go = GameObject::Create("Door");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::Create(tex, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10.0f));
    auto& modify = go.AddComponent<ModifyObject>();
    modify.SetGrid(4, 4);
    auto& skew = go.AddComponent<Skew>();
    skew.SetAmount(0.5f);
    e.step();
    ASSERT_EQ(sprite.deformedMesh(), modify.mesh());
    EXPECT_EQ(modify.mesh()->vertexCount(), 25);
    EXPECT_NEAR(sprite.bounds().max().x, 1.0f, 1e-6f);
    cam.Render();
    // Top right, beyond the undeformed sprite: drawn now; bottom left corner still drawn, and the
    // top left corner is bare.
    EXPECT_EQ(Color32(target->DevicePixel(17, 13)).r, 255);
    EXPECT_EQ(Color32(target->DevicePixel(6, 6)).r, 255);
    EXPECT_EQ(Color32(target->DevicePixel(6, 13)).r, 0);

    // A new sprite is read again by itself; destroying the component draws the sprite plainly.
    sprite.SetFlipX(true);
    e.step();
    EXPECT_NEAR(sprite.bounds().min().x, -0.5f, 1e-6f) << "the flipped grid, skewed the same way";
    EXPECT_NEAR(sprite.bounds().max().x, 1.0f, 1e-6f);
    Destroy(&modify);
    e.step();
    EXPECT_EQ(sprite.deformedMesh(), nullptr);
    EXPECT_NEAR(sprite.bounds().max().x, 0.5f, 1e-6f);
}

TEST(Deform, StandInSpriteBendsItsStandInPicture) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    auto& go = GameObject::Create("Plant");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::CreatePlaceholder("Plant", {100, 100}, {0.5f, 0.5f}, 100.0f));
    go.AddComponent<ModifyObject>();
    go.AddComponent<Skew>().SetAmount(0.5f);
    e.step();
    cam.Render();
    Color32 want(DrawContext::PlaceholderColor("Plant"));
    Color32 got(target->DevicePixel(17, 12));  // beyond the undeformed picture's right edge
    EXPECT_NEAR(got.r, want.r, 2);
    EXPECT_NEAR(got.g, want.g, 2);
    EXPECT_NEAR(got.b, want.b, 2);
    EXPECT_EQ(Color32(target->DevicePixel(6, 13)), Color32(0, 0, 0, 255)) << "the sheared-away corner is bare";
}

// A deformed sprite's grid drawn tilted a little and shifted by parts of a pixel: every pixel well
// inside the sprite is drawn (the grid's triangles are not taken for rectangles and dropped).
TEST(Deform, ATiltedGridCoversTheSpriteWhole) {
    HeadlessEngine e;
    // 200 x 200 target, 100 pixels a unit, looking at a 1.2 x 1.2 white sprite.
    auto target = std::make_shared<RenderTexture>(200, 200);
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    auto tex = std::make_shared<Texture2D>(12, 12);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(144, Color32(255, 255, 255, 255)));
    tex->Apply();
    auto& go = GameObject::Create("Door");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::Create(tex, Rect(0, 0, 12, 12), {0.5f, 0.5f}, 10.0f));
    go.AddComponent<ModifyObject>().SetGrid(8, 8);
    go.AddComponent<Skew>().SetAmount(0.0f);
    int checked = 0;
    for (float degrees = -10.0f; degrees <= 10.0f; degrees += 1.25f)
        for (float shift : {0.0f, 0.003f, 0.005f, 0.008f}) {
            go.transform().SetPosition({shift, shift * 0.7f, 0});
            go.transform().SetEulerAngles({0, 0, degrees});
            e.step();
            cam.Render();
            const float cx = 100.0f + shift * 100.0f, cy = 100.0f + shift * 70.0f, radius = 45.0f;
            int holes = 0;
            for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
                for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                        holes += Color32(target->DevicePixel(x, y)).r < 128;
            EXPECT_EQ(holes, 0) << "at " << degrees << " degrees, shifted by " << shift;
            ++checked;
        }
    EXPECT_GT(checked, 60);
}
