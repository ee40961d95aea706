/*
 * Tests three rendering helpers on a headless engine: one keeps a camera's render texture at the
 * screen's size and hands it to listed renderers, one passes camera images through a material, and
 * one forces a sorting layer and order. Each is set up on an inactive object or a fresh renderer
 * and then run by frames or by a direct render call. The results are read from the objects it
 * changes: textures, materials, pixels and renderer settings. Screen size and sorting layers are
 * global to the engine, so the tests set them before building what depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"
#include "Codes/Levels/Common/Rendering/ForceToSetSortingLayer.h"
#include "Codes/Levels/Common/Rendering/ResizeRenderTexAndAssign.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Color;
using engine::Color32;

namespace {

// Declares the texture property that the resizer looks for; a material made without this shader is
// the one it has to skip.
std::shared_ptr<engine::Shader> ShaderWithRenderTex() {
    engine::ShaderProperty tex;
    tex.name = "_RenderTex";
    tex.type = engine::ShaderPropertyType::Texture;
    return std::make_shared<engine::Shader>("Test/ShowsRenderTex", std::vector<engine::ShaderProperty>{tex});
}

// The renderers cover the different cases of handing out a texture: a listed one that shares its
// material, an unlisted one with the same material, a listed one with its own, and a listed one
// that can't take the texture.
struct RenderTex : ::testing::Test {
    engine::HeadlessEngine e;
    ResizeRenderTexAndAssign* resize = nullptr;
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* sharing = nullptr;  // shares the sprite's material, not in the list
    engine::MeshRenderer* mesh = nullptr;
    engine::MeshRenderer* without = nullptr;  // its material lacks the property
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>(ShaderWithRenderTex());

    void Build(bool withRenderers, bool delayOneFrame = false) {
        engine::Screen::SetResolution(320, 200, false);
        auto& go = engine::GameObject::Create("RenderTexRoot");
        go.SetActive(false);
        camera = &engine::GameObject::Create("RtCamera", &go.transform()).AddComponent<engine::Camera>();
        resize = &go.AddComponent<ResizeRenderTexAndAssign>();
        resize->rtCamera = camera;
        // Has to be set while the object is inactive, because it decides what happens in the first
        // frames.
        resize->delayOneFrameToResizeInTheBeginning = delayOneFrame;
        if (withRenderers) {
            sprite = &engine::GameObject::Create("Shown", &go.transform()).AddComponent<engine::SpriteRenderer>();
            sprite->SetSharedMaterial(shared);
            sharing = &engine::GameObject::Create("Sharing", &go.transform()).AddComponent<engine::SpriteRenderer>();
            sharing->SetSharedMaterial(shared);
            mesh = &engine::GameObject::Create("Screen", &go.transform()).AddComponent<engine::MeshRenderer>();
            mesh->SetSharedMaterial(std::make_shared<engine::Material>(ShaderWithRenderTex()));
            without = &engine::GameObject::Create("Plain", &go.transform()).AddComponent<engine::MeshRenderer>();
            without->SetSharedMaterial(std::make_shared<engine::Material>());
            // Sharing is left out on purpose: the new texture must not reach it through the
            // material it has in common with the sprite.
            resize->assignedSpriteRenderers = {sprite};
            resize->assignedMeshRenderers = {mesh, without};
        }
        go.SetActive(true);
    }
};

}  // namespace

// The first frame already replaces the 1024 x 1024 start texture with one of the screen's
// size; a resize makes exactly one new texture, in the first frame that sees it, and lets the
// old one go.
TEST_F(RenderTex, OneRebuildPerResizeAndTheOldTextureIsReleased) {
    Build(true);
    e.step(1);
    ASSERT_TRUE(resize->renderTexture);
    EXPECT_EQ(resize->renderTexture->width(), 320);
    EXPECT_EQ(resize->renderTexture->height(), 200);
    EXPECT_EQ(resize->renderTexture->depth(), 16);
    EXPECT_EQ(resize->renderTexture->format(), engine::RenderTextureFormat::ARGB32);
    // The camera draws into the very texture the component holds, not into a copy of the same
    // size.
    EXPECT_EQ(camera->targetTexture(), resize->renderTexture);
    std::shared_ptr<engine::RenderTexture> first = resize->renderTexture;
    e.step(3);
    EXPECT_EQ(resize->renderTexture, first) << "no rebuild while the size stays";

    // From here on the test only watches the old texture. Its own strong reference is dropped
    // before the resize, so whatever still keeps the texture alive afterwards would be the
    // component, the camera or a material.
    std::weak_ptr<engine::RenderTexture> old = first;
    // Kept for comparing addresses and not dereferenced, since the texture is gone by the time it
    // is used.
    engine::RenderTexture* oldRaw = first.get();
    first.reset();
    engine::Screen::SetResolution(640, 360, false);
    e.step(1);
    std::shared_ptr<engine::RenderTexture> second = resize->renderTexture;
    EXPECT_NE(second.get(), oldRaw);
    EXPECT_EQ(second->width(), 640);
    EXPECT_EQ(second->height(), 360);
    EXPECT_TRUE(old.expired()) << "nothing keeps the texture of the old size";
    e.step(3);
    EXPECT_EQ(resize->renderTexture, second) << "one rebuild for one resize";

    // Every listed renderer whose own material has the property shows the new texture; an
    // object sharing the material keeps its own; a material without the property is skipped.
    EXPECT_EQ(sprite->sharedMaterial()->GetTexture("_RenderTex"), second);
    EXPECT_NE(sprite->sharedMaterial(), shared) << "an own instance was made";
    // The common material is still empty: the texture went into the instance made for the sprite.
    EXPECT_EQ(shared->GetTexture("_RenderTex"), nullptr);
    EXPECT_EQ(sharing->sharedMaterial(), shared);
    EXPECT_EQ(mesh->sharedMaterial()->GetTexture("_RenderTex"), second);
    EXPECT_FALSE(without->sharedMaterial()->HasProperty("_RenderTex"));
}

TEST_F(RenderTex, EmptyListsAndTheExtraRebuildAfterOneFrame) {
    // Without renderers both lists are empty, and the camera still has to get its texture.
    Build(false, true);
    e.step(1);
    // Holding the texture keeps its object alive past the rebuild, so it can be compared and asked
    // for its state afterwards.
    std::shared_ptr<engine::RenderTexture> atStart = resize->renderTexture;
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->width(), 320);
    EXPECT_EQ(camera->targetTexture(), atStart) << "the camera draws into a texture of the screen's size";
    e.step(1);
    EXPECT_NE(resize->renderTexture, atStart) << "rebuilt once more one frame after the start";
    // The object still exists through the reference above, so this shows that it was released
    // explicitly and not merely destroyed with its last owner.
    EXPECT_FALSE(atStart->IsCreated()) << "the one before is released";
    std::shared_ptr<engine::RenderTexture> settled = resize->renderTexture;
    // Three more frames without another rebuild show that the extra one happens once.
    e.step(3);
    EXPECT_EQ(resize->renderTexture, settled);
}

// ---------------------------------------------------------------- outline feature

namespace {

// An outline material that inverts the camera image.
std::shared_ptr<engine::Material> InvertingMaterial() {
    auto shader = std::make_shared<engine::Shader>("Test/Invert");
    shader->SetPixelProgram([](const engine::PixelInput& in) {
        // The camera image arrives as _MainTex. Red (1, 0, 0) comes out as cyan (0, 1, 1), and a
        // missing image counts as black and comes out white; alpha is fixed at 1.
        auto tex = in.material->GetTexture("_MainTex");
        Color c = tex ? tex->Sample(in.uv) : Color::black();
        return Color(1 - c.r, 1 - c.g, 1 - c.b, 1);
    });
    return std::make_shared<engine::Material>(shader);
}

// Placed at z = -10, so that the quad added later at z = 0 lies in front of it. The plain
// background colour fills the pixels that are read.
engine::Camera& ScreenCamera(const char* name, const Color& background) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(background);
    return camera;
}

}  // namespace

TEST(BrinvelOutLineRendererFeature, PassesTheCameraImageThroughTheMaterialForEveryCamera) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(32, 16, false);
    auto renderer = std::make_shared<engine::ScriptableRenderer>();
    // One feature with one pass serves both cameras, so anything it kept from the first camera's
    // run could leak into the second's.
    auto feature = std::make_shared<BrinvelOutLineRendererFeature>();
    renderer->AddFeature(feature);
    ASSERT_TRUE(feature->_postPass) << "made when the feature joins the renderer";
    EXPECT_EQ(feature->RenderEvent, engine::RenderPassEvent::AfterRenderingTransparents);
    EXPECT_EQ(static_cast<int>(feature->RenderEvent), 500);

    engine::Camera& main = ScreenCamera("Main", Color(1, 0, 0, 1));
    main.SetRenderer(renderer);
    engine::Camera& side = ScreenCamera("Side", Color(0, 1, 0, 1));
    side.SetRenderer(renderer);
    // Gives the side camera a picture of its own, so the two results can be read separately after
    // a single render.
    auto sideTarget = std::make_shared<engine::RenderTexture>(8, 8);
    side.SetTargetTexture(sideTarget);
    e.step(1);

    // Without data nothing is queued: the pictures stay as drawn.
    engine::FrameRender::Render();
    EXPECT_EQ(Color32(engine::Graphics::ScreenBuffer()->DevicePixel(5, 5)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(sideTarget->DevicePixel(2, 2)), Color32(0, 255, 0, 255));

    auto data = std::make_shared<BrinvelOutLinePostProcessData>();
    data->mat = InvertingMaterial();
    feature->PostData = data;
    // Changed after the pass was made; the check on _postPass below shows that the new event
    // reaches the existing pass.
    feature->RenderEvent = engine::RenderPassEvent::AfterRenderingPostProcessing;
    // The pass draws from the camera's depth and normals: without solid geometry in view the
    // image stays as drawn.
    engine::FrameRender::Render();
    EXPECT_EQ(Color32(engine::Graphics::ScreenBuffer()->DevicePixel(5, 5)), Color32(255, 0, 0, 255));
    // A small solid quad both cameras see (away from the pixels read): the image goes through
    // the material.
    auto solidShader = std::make_shared<engine::Shader>("Test/Solid");
    solidShader->SetBlendMode(engine::BlendMode::Opaque);
    auto quad = std::make_shared<engine::Mesh>();
    // Covers x and y from 3 to 4, enough to provide depth and normals without touching the pixels
    // that are compared.
    quad->SetVertices({{3, 3, 0}, {3, 4, 0}, {4, 4, 0}, {4, 3, 0}});
    quad->SetTriangles({0, 1, 2, 2, 3, 0});
    auto& solid = engine::GameObject::Create("Solid");
    solid.AddComponent<engine::MeshFilter>().SetSharedMesh(quad);
    solid.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>(solidShader));
    engine::FrameRender::Render();
    // Inverted red is cyan for the main camera, and inverted green is magenta for the side camera.
    EXPECT_EQ(Color32(engine::Graphics::ScreenBuffer()->DevicePixel(5, 5)), Color32(0, 255, 255, 255));
    EXPECT_EQ(Color32(sideTarget->DevicePixel(2, 2)), Color32(255, 0, 255, 255));
    EXPECT_EQ(feature->_postPass->renderPassEvent(), engine::RenderPassEvent::AfterRenderingPostProcessing);
    EXPECT_EQ(feature->_postPass->outlineMaterial, data->mat);
    EXPECT_EQ(feature->_postPass->sourceTarget, nullptr) << "the target is held only for its camera's run";
    EXPECT_EQ(feature->_postPass->tempTarget, nullptr);
}

TEST(ForceToSetSortingLayer, AppliesLayerAndOrderAtStartOnlyWithALayerName) {
    engine::HeadlessEngine e;
    // The layer list is shared by the whole process, so its names are saved here and put back at
    // the end for later tests.
    std::vector<std::string> saved;
    for (auto& l : engine::SortingLayer::layers()) saved.push_back(l.name);
    engine::SortingLayer::SetLayers({"Default", "Middle"});
    struct Case {
        std::string layer;
        int order;
        std::string wantLayer;
        int wantOrder;
    };
    // The second case has no layer name, and then the order is ignored too: the renderer keeps its
    // 3 although 7 was asked for.
    for (const Case& c : {Case{"Middle", 7, "Middle", 7}, Case{"", 7, "Default", 3}}) {
        auto& go = engine::GameObject::Create("Forced");
        go.SetActive(false);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        // Differs from the forced 7 and from an untouched 0, so it shows whether the component
        // wrote the order.
        r.SetSortingOrder(3);
        auto& force = go.AddComponent<ForceToSetSortingLayer>();
        force.sortingLayerName = c.layer;
        force.orderInLayer = c.order;
        force.MyRenderer = &r;
        go.SetActive(true);
        // Activation alone changes nothing; the values are applied in the first frame.
        EXPECT_EQ(r.sortingOrder(), 3) << "nothing before the start";
        e.step(1);
        EXPECT_EQ(r.sortingLayerName(), c.wantLayer) << "'" << c.layer << "'";
        EXPECT_EQ(r.sortingOrder(), c.wantOrder) << "'" << c.layer << "'";
    }
    // Reached even when a case fails, since the checks above are EXPECTs, which don't leave the
    // test.
    engine::SortingLayer::SetLayers(saved);
}
