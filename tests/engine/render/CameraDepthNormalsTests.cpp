#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraDepthNormals.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// A pass that runs `probe` with the depth and normals it sees while it runs.
class ProbePass : public ScriptableRenderPass {
public:
    std::function<void(const CameraDepthNormals*)> probe;
    void Execute(const RenderingData&) override {
        if (probe) probe(CameraDepthNormals::current());
    }
};

class ProbeFeature : public RendererFeature {
public:
    ProbeFeature() : RendererFeature("Probe", true) {}
    std::shared_ptr<ProbePass> pass = std::make_shared<ProbePass>();
    void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData&) override { renderer.EnqueuePass(pass); }
};

std::shared_ptr<Material> SolidMaterial(BlendMode blend = BlendMode::Opaque) {
    auto shader = std::make_shared<Shader>("Test/Solid");
    shader->SetBlendMode(blend);
    return std::make_shared<Material>(shader);
}

// A unit square in the object's x-y plane, centred on the origin.
std::shared_ptr<Mesh> Square() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

GameObject& Solid(const char* name, std::shared_ptr<Mesh> mesh, const Vector3& position, const Vector3& euler,
                  const Vector3& scale, std::shared_ptr<Material> material) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    go.transform().SetRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

struct Rig {
    Camera* camera = nullptr;
    std::shared_ptr<ScriptableRenderer> renderer = std::make_shared<ScriptableRenderer>();
    std::shared_ptr<ProbeFeature> feature = std::make_shared<ProbeFeature>();
};

Rig MakeRig(bool orthographic) {
    Rig rig;
    auto& go = GameObject::Create("Camera");
    go.transform().SetPosition({0, 0, -10});
    rig.camera = &go.AddComponent<Camera>();
    rig.camera->SetOrthographic(orthographic);
    rig.camera->SetOrthographicSize(2);
    rig.camera->SetFieldOfView(30);
    rig.camera->SetTargetTexture(std::make_shared<RenderTexture>(64, 48));
    rig.renderer->AddFeature(rig.feature);
    rig.camera->SetRenderer(rig.renderer);
    return rig;
}

// The eye depth of the plane (point, normal) hit through the centre of pixel (x, y).
float TrueDepth(const Camera& camera, int x, int y, const Vector3& point, const Vector3& normal) {
    Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0});
    Vector3 dir = ray.direction.normalized();
    float t = Vector3::Dot(point - ray.origin, normal) / Vector3::Dot(dir, normal);
    Vector3 hit = ray.origin + dir * t;
    return Vector3::Dot(hit - camera.transform().position(), camera.transform().forward());
}

}  // namespace

// Only a pass that asks makes the camera fill its depth and normals, and only while the camera's
// passes run is the target named; solid (opaque) meshes fill it, nearest first, and alpha-blended
// ones leave nothing.
TEST(CameraDepthNormals, FilledForThePassesThatAskWithTheNearestSolidGeometry) {
    HeadlessEngine e;
    Screen::SetResolution(64, 48, false);
    Rig rig = MakeRig(true);
    Solid("Back", Square(), {0, 0, 0}, {0, 0, 0}, {2, 2, 1}, SolidMaterial());
    Solid("Front", Square(), {0.5f, 0, -4}, {0, 0, 0}, {1, 1, 1}, SolidMaterial());
    Solid("Glass", Square(), {-0.5f, 0, -6}, {0, 0, 0}, {1, 1, 1}, SolidMaterial(BlendMode::Alpha));

    int runs = 0;
    const CameraDepthNormals* seen = nullptr;
    rig.feature->pass->probe = [&](const CameraDepthNormals* dn) {
        ++runs;
        seen = dn;
    };
    rig.camera->Render();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, nullptr) << "a pass that asks for nothing sees no target";
    EXPECT_EQ(rig.renderer->depthNormals().width(), 0) << "and the camera fills none";

    // 64 x 48 pixels over 2 * (4/3) x 4 units: 12 pixels a unit, the origin at pixel (32, 24).
    struct Probe {
        int x, y;
        float depth;  // infinity: nothing solid
    };
    const Probe probes[] = {
        {32 - 6, 24, 10.0f},      // the back square (the glass in front of it leaves nothing)
        {32 + 6, 24, 6.0f},       // the front square covers the back one
        {32 + 6, 24 + 9, 10.0f},  // above the front square, the back one again
        {2, 2, INFINITY},         // beyond both
    };
    for (auto input : {ScriptableRenderPassInput::Depth, ScriptableRenderPassInput::Normal,
                       ScriptableRenderPassInput::Depth | ScriptableRenderPassInput::Normal}) {
        rig.feature->pass->ConfigureInput(input);
        std::vector<float> depths;
        std::vector<Vector3> normals;
        rig.feature->pass->probe = [&](const CameraDepthNormals* dn) {
            seen = dn;
            if (!dn) return;
            for (const Probe& p : probes) {
                depths.push_back(dn->depth(p.x, p.y));
                normals.push_back(dn->normal(p.x, p.y));
            }
        };
        rig.camera->Render();
        ASSERT_EQ(seen, &rig.renderer->depthNormals()) << static_cast<int>(input);
        EXPECT_EQ(seen->width(), 64);
        EXPECT_EQ(seen->height(), 48);
        EXPECT_FALSE(seen->empty());
        EXPECT_EQ(CameraDepthNormals::current(), nullptr) << "named only while the passes run";
        ASSERT_EQ(depths.size(), std::size(probes));
        for (size_t i = 0; i < std::size(probes); ++i) {
            if (std::isinf(probes[i].depth)) {
                EXPECT_TRUE(std::isinf(depths[i])) << i;
                EXPECT_EQ(normals[i], Vector3::zero()) << i;
            } else {
                EXPECT_NEAR(depths[i], probes[i].depth, 1e-4f) << i;
                EXPECT_TRUE((normals[i] - Vector3(0, 0, 1)).magnitude() < 1e-4f) << i << ": faces the camera";
            }
        }
    }
}

// Tilted planes: the depth at each pixel centre is the true distance along the camera's axis
// (perspective-correct), and the normal the plane's own in camera space, turned to the camera
// whichever way the triangles wind.
TEST(CameraDepthNormals, TiltedPlanesGiveTheTrueDepthAndTheirNormalInCameraSpace) {
    struct Case {
        bool orthographic;
        Vector3 euler;
        bool flipWinding;
    };
    const Case cases[] = {{true, {0, 50, 0}, false}, {false, {0, 50, 0}, false}, {false, {-35, 20, 0}, true},
                          {false, {0, -60, 10}, false}};
    for (const Case& c : cases) {
        HeadlessEngine e;
        Screen::SetResolution(64, 48, false);
        Rig rig = MakeRig(c.orthographic);
        auto mesh = Square();
        if (c.flipWinding) mesh->SetTriangles({0, 2, 1, 2, 0, 3});
        auto& plane = Solid("Plane", mesh, {0, 0, 0}, c.euler, {3, 3, 1}, SolidMaterial());
        const Vector3 worldNormal = plane.transform().rotation() * Vector3(0, 0, -1);
        // The camera looks along +z from z = -10: camera space keeps x and y and turns z round.
        const Vector3 expected(worldNormal.x, worldNormal.y, -worldNormal.z);

        rig.feature->pass->ConfigureInput(ScriptableRenderPassInput::Normal);
        int checked = 0;
        rig.feature->pass->probe = [&](const CameraDepthNormals* dn) {
            ASSERT_TRUE(dn);
            for (int y = 4; y < 48; y += 5)
                for (int x = 4; x < 64; x += 5) {
                    if (!dn->covered(x, y)) continue;
                    const float truth = TrueDepth(*rig.camera, x, y, plane.transform().position(), worldNormal);
                    EXPECT_NEAR(dn->depth(x, y), truth, 2e-3f * truth) << x << "," << y;
                    EXPECT_TRUE((dn->normal(x, y) - expected).magnitude() < 1e-3f) << x << "," << y;
                    ++checked;
                }
        };
        rig.camera->Render();
        EXPECT_GT(checked, 10) << "the plane covers part of the view";
    }
}

// A mesh with a normal per vertex is shaded by them, interpolated between the vertices.
TEST(CameraDepthNormals, VertexNormalsAreInterpolated) {
    HeadlessEngine e;
    Screen::SetResolution(64, 48, false);
    Rig rig = MakeRig(true);
    auto mesh = Square();
    mesh->SetVertices({{-2, -1.5f, 0}, {-2, 1.5f, 0}, {2, 1.5f, 0}, {2, -1.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    // The left edge leans left, the right edge right (both towards the camera at -z).
    const Vector3 left = Vector3(-1, 0, -1).normalized(), right = Vector3(1, 0, -1).normalized();
    mesh->SetNormals({left, left, right, right});
    Solid("Bent", mesh, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, SolidMaterial());
    rig.feature->pass->ConfigureInput(ScriptableRenderPassInput::Normal);
    Vector3 atLeft, atMiddle, atRight;
    rig.feature->pass->probe = [&](const CameraDepthNormals* dn) {
        atLeft = dn->normal(32 - 22, 24);
        atMiddle = dn->normal(32, 24);
        atRight = dn->normal(32 + 21, 24);
    };
    rig.camera->Render();
    EXPECT_LT(atLeft.x, -0.6f);
    EXPECT_NEAR(atMiddle.x, 0.0f, 0.05f);
    EXPECT_NEAR(atMiddle.z, 1.0f, 0.01f);
    EXPECT_GT(atRight.x, 0.6f);
    EXPECT_NEAR(atLeft.magnitude(), 1.0f, 1e-4f);
}

// Cameras of different sizes take turns on one renderer's target: each begins on an empty
// target, whatever the size the one before filled it at, and back at the first size nothing
// of that fill is left.
TEST(CameraDepthNormals, EachSizeBeginsEmptyAfterAFillAtAnother) {
    HeadlessEngine e;
    Screen::SetResolution(64, 48, false);
    Rig rig = MakeRig(true);
    auto square = Square();
    auto countCovered = [](const CameraDepthNormals& dn) {
        int n = 0;
        for (int y = 0; y < dn.height(); ++y)
            for (int x = 0; x < dn.width(); ++x) n += dn.covered(x, y) ? 1 : 0;
        return n;
    };
    const Matrix4x4 big = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {3, 3, 1});
    CameraDepthNormals dn;
    struct Step {
        int w, h;
        bool draw;
    };
    const Step steps[] = {{64, 48, true}, {30, 20, false}, {64, 48, false}, {30, 20, true}, {80, 60, false}, {64, 48, false}};
    for (const Step& s : steps) {
        dn.Begin(*rig.camera, s.w, s.h, Rect(0, 0, static_cast<float>(s.w), static_cast<float>(s.h)));
        EXPECT_EQ(dn.width(), s.w);
        EXPECT_EQ(countCovered(dn), 0) << s.w << "x" << s.h << " begins empty";
        EXPECT_TRUE(dn.empty());
        if (!s.draw) continue;
        dn.DrawMesh(*square, big);
        EXPECT_GT(countCovered(dn), 0) << s.w << "x" << s.h;
    }
}

// Storage made ahead (for the screen, before a camera asks) while a fill is held: what the fill
// wrote still reads the same, and a larger target begun in the grown storage is empty.
TEST(CameraDepthNormals, StorageMadeAheadKeepsTheHeldFillAndBeginsEmpty) {
    HeadlessEngine e;
    Screen::SetResolution(64, 48, false);
    Rig rig = MakeRig(true);
    auto square = Square();
    const Matrix4x4 big = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {3, 3, 1});
    CameraDepthNormals dn;
    dn.Begin(*rig.camera, 30, 20, Rect(0, 0, 30, 20));
    dn.DrawMesh(*square, big);
    std::vector<float> depths;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) depths.push_back(dn.depth(x, y));
    ASSERT_FALSE(dn.empty());

    dn.Reserve(80, 60);
    EXPECT_EQ(dn.width(), 30);
    EXPECT_FALSE(dn.empty());
    for (int y = 0, i = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x, ++i) EXPECT_EQ(dn.depth(x, y), depths[static_cast<size_t>(i)]) << x << "," << y;

    dn.Begin(*rig.camera, 80, 60, Rect(0, 0, 80, 60));
    int covered = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) covered += dn.covered(x, y) ? 1 : 0;
    EXPECT_EQ(covered, 0);
}
