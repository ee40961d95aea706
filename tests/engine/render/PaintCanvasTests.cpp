#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

// A 2 x 2 quad at z = 0 (texture coordinates 0..1 across it) on an object at (5, 0, 0), drawn
// with a 40 x 40 white texture.
struct Sheet {
    engine::HeadlessEngine e;
    engine::PaintCanvas* canvas = nullptr;
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();

    Sheet() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}});
        mesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        texture = std::make_shared<engine::Texture2D>(40, 40, engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, engine::Color(1, 1, 1, 1));
        texture->Apply(false);
        material->SetMainTexture(texture);
        auto& go = engine::GameObject::Create("Sheet");
        go.transform().SetPosition({5, 0, 0});
        go.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        canvas = &go.AddComponent<engine::PaintCanvas>();
    }
    float Red(int x, int y) const { return texture->GetPixel(x, y).r; }
};

}  // namespace

// A stamp paints a disc of radius scale × width in the brush colour, uploaded at once; erasing
// brings the original pixels back.
TEST(PaintCanvas, PaintsAndErasesAtATextureCoordinate) {
    Sheet s;
    engine::PaintBrush brush;
    brush.scale = 0.1f;  // 4 pixels
    brush.color = engine::Color(0, 0, 0, 1);
    ASSERT_TRUE(s.canvas->PaintUVDirect(brush, {0.5f, 0.5f}));
    EXPECT_EQ(s.canvas->paintTexture, s.texture) << "the renderer's main texture is taken";
    EXPECT_LT(s.Red(20, 20), 0.01f);
    EXPECT_LT(s.texture->DevicePixel(20, 20).r, 0.01f) << "uploaded";
    EXPECT_FLOAT_EQ(s.Red(26, 20), 1.0f) << "outside the radius";
    ASSERT_TRUE(s.canvas->EraseUVDirect(brush, {0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s.Red(20, 20), 1.0f);
    // A stamp wholly off the texture, or a filter naming another material, paints nothing.
    EXPECT_FALSE(s.canvas->PaintUVDirect(brush, {3, 3}));
    auto other = std::make_shared<engine::Material>();
    EXPECT_FALSE(s.canvas->PaintUVDirect(brush, {0.5f, 0.5f}, other.get()));
    EXPECT_TRUE(s.canvas->PaintUVDirect(brush, {0.5f, 0.5f}, s.material.get()));
}

// World points: one on the quad maps by its triangle; one off it is refused for a world-point
// stroke, and the nearest surface point is taken instead for a nearest-surface stroke.
TEST(PaintCanvas, WorldPointsAndNearestSurface) {
    Sheet s;
    engine::PaintBrush brush;
    brush.scale = 0.1f;
    const auto on = s.canvas->UVOfWorldPoint({5.5f, -0.5f, 0});
    ASSERT_TRUE(on.has_value());
    EXPECT_NEAR(on->x, 0.75f, 1e-5f);
    EXPECT_NEAR(on->y, 0.25f, 1e-5f);
    EXPECT_FALSE(s.canvas->PaintAtWorldPoint(brush, {5.5f, -0.5f, 2}));
    EXPECT_TRUE(s.canvas->PaintNearestTriangleSurface(brush, {5.5f, -0.5f, 2}));
    EXPECT_LT(s.Red(30, 10), 0.01f);
    const auto beyond = s.canvas->UVOfNearestSurfacePoint({9, 0, 0});
    ASSERT_TRUE(beyond.has_value());
    EXPECT_NEAR(beyond->x, 1.0f, 1e-5f);
}
