#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Codes/Levels/Common/DrawPen/HandDrawPainter.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::DrawPen;
using engine::Vector3;

namespace {

// A 2 x 2 paper at z = 0 facing -z, its 100 x 100 white texture on a paint canvas, hit by rays
// from the pen at z = -5; a box at x = 10 with a canvas too; the painter on its own object.
struct Desk {
    engine::HeadlessEngine e;
    engine::PaintCanvas* paper = nullptr;
    engine::PaintCanvas* box = nullptr;
    HandDrawPainter* painter = nullptr;

    static std::shared_ptr<engine::Texture2D> White() {
        auto tex = std::make_shared<engine::Texture2D>(100, 100, engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) tex->SetPixel(x, y, engine::Color::white());
        tex->Apply(false);
        return tex;
    }

    Desk() {
        auto mesh = MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({2, 2, 0}, {1, 1, 0});
        auto& paperGo = engine::GameObject::Create("Paper");
        paperGo.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        paperGo.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh.get());
        paper = &paperGo.AddComponent<engine::PaintCanvas>();
        paper->paintTexture = White();

        auto& boxGo = engine::GameObject::Create("Box");
        boxGo.transform().SetPosition({10, 0, 0});
        boxGo.AddComponent<engine::BoxCollider>();
        boxGo.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        box = &boxGo.AddComponent<engine::PaintCanvas>();
        box->paintTexture = White();

        auto& bare = engine::GameObject::Create("Bare");
        bare.transform().SetPosition({-10, 0, 0});
        bare.AddComponent<engine::BoxCollider>();

        auto& pen = engine::GameObject::Create("Pen");
        painter = &pen.AddComponent<HandDrawPainter>();
        painter->brush = std::make_shared<engine::PaintBrush>();
        painter->brush->color = engine::Color::black();
        e.step(1);
    }
    float Centre(const engine::PaintCanvas* c) const { return c->paintTexture->GetPixel(50, 50).r; }
};

}  // namespace

// Every draw method paints at the hit in pencil mode and erases back to the paper in eraser
// mode; the mode sets the brush scale.
TEST(HandDrawPainter, EveryMethodPaintsAndErases) {
    for (DrawMethod method : {DrawMethod::RaycastHitInfo, DrawMethod::WorldPoint, DrawMethod::NearestSurfacePoint,
                              DrawMethod::DirectUV}) {
        Desk d;
        d.painter->drawMethod = method;
        d.painter->SwitchDrawMode(DrawMode::Pencil);
        EXPECT_FLOAT_EQ(d.painter->brush->scale, 0.02f);
        EXPECT_TRUE(d.painter->DrawOnCanvas({0, 0, -5}, nullptr)) << static_cast<int>(method);
        EXPECT_LT(d.Centre(d.paper), 0.1f) << static_cast<int>(method);
        EXPECT_FLOAT_EQ(d.paper->paintTexture->GetPixel(2, 2).r, 1.0f);
        d.painter->SwitchDrawMode(DrawMode::Eraser);
        EXPECT_FLOAT_EQ(d.painter->brush->scale, 0.06f);
        EXPECT_EQ(d.painter->currentDrawMode(), DrawMode::Eraser);
        EXPECT_TRUE(d.painter->DrawOnCanvas({0, 0, -5}, nullptr));
        EXPECT_FLOAT_EQ(d.Centre(d.paper), 1.0f) << static_cast<int>(method);
    }
}

// Failures: no camera for a camera ray (the ray is kept as it was), a miss or a hit without a
// canvas (false, silent, the new ray kept), texture coordinates asked of a box (warned, nothing
// drawn), a bad mode value.
TEST(HandDrawPainter, Failures) {
    Desk d;
    d.painter->DrawOnCanvas({3, 3, -5}, nullptr);  // a miss, to set the ray
    const engine::Ray before = d.painter->lastRay();
    {
        engine::LogCapture log;
        d.painter->raycastDirectionMode = ERaycastDirection::CameraToActorDirection;
        d.painter->SetCanvasRaycastCamera(nullptr);
        EXPECT_FALSE(d.painter->DrawOnCanvas({0, 0, -5}, nullptr));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to paint. Source Camera is null."));
        EXPECT_EQ(d.painter->lastRay().origin, before.origin);
    }
    d.painter->raycastDirectionMode = ERaycastDirection::ActorZDirection;
    {
        engine::LogCapture log;
        EXPECT_FALSE(d.painter->DrawOnCanvas({5, 5, -5}, nullptr));
        EXPECT_FALSE(d.painter->DrawOnCanvas({-10, 0, -5}, nullptr));
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(d.painter->lastRay().origin, Vector3(-10, 0, -5));
    }
    {
        engine::LogCapture log;
        d.painter->drawMethod = DrawMethod::DirectUV;
        EXPECT_FALSE(d.painter->DrawOnCanvas({10, 0, -5}, nullptr));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Raycast may be unexpected if you do not use MeshCollider."));
        EXPECT_FLOAT_EQ(d.Centre(d.box), 1.0f) << "nothing is drawn at a meaningless coordinate";
        // The box paints by its hit point with the other methods.
        d.painter->drawMethod = DrawMethod::NearestSurfacePoint;
        EXPECT_TRUE(d.painter->DrawOnCanvas({10, 0, -5}, nullptr));
    }
    EXPECT_THROW(d.painter->SwitchDrawMode(static_cast<DrawMode>(7)), std::out_of_range);
    EXPECT_EQ(d.painter->currentDrawMode(), DrawMode::Pencil);
    d.painter->drawMethod = static_cast<DrawMethod>(9);
    EXPECT_THROW(d.painter->DrawOnCanvas({0, 0, -5}, nullptr), std::out_of_range);
}

// The actor's own forward axis, or the painter's when no actor is given; a camera ray through
// the actor.
TEST(HandDrawPainter, RayDirections) {
    Desk d;
    auto& actor = engine::GameObject::Create("Hand");
    actor.transform().SetEulerAngles({0, 90, 0});  // forward along +x
    d.painter->DrawOnCanvas({0, 0, -5}, &actor.transform());
    EXPECT_NEAR(d.painter->lastRay().direction.x, 1, 1e-5f);
    d.painter->DrawOnCanvas({0, 0, -5}, nullptr);
    EXPECT_NEAR(d.painter->lastRay().direction.z, 1, 1e-5f);

    auto& cameraGo = engine::GameObject::Create("Camera");
    cameraGo.transform().SetPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.SetOrthographic(false);
    d.painter->SetCanvasRaycastCamera(&camera);
    d.painter->raycastDirectionMode = ERaycastDirection::CameraToActorDirection;
    EXPECT_TRUE(d.painter->DrawOnCanvas({0.5f, 0.5f, -2}, nullptr));
    EXPECT_LT(d.paper->paintTexture->GetPixel(81, 81).r, 0.5f) << "the camera ray through (0.5, 0.5, -2) hits (0.625, 0.625)";
}
