#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// A 64 x 48 screen seen by an orthographic camera at 10 pixels a unit, centre at pixel (32, 24).
Camera& TinyScreen(const char* name = "Main Camera") {
    Screen::SetResolution(64, 48, false);
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographicSize(2.4f);
    cam.SetBackgroundColor(Color::blue());
    return cam;
}

std::shared_ptr<Shader> StencilShader(const char* name, StencilState state) {
    ShaderProperty ref;
    ref.name = "_StencilRef";
    ref.type = ShaderPropertyType::Float;
    auto shader = std::make_shared<Shader>(name, std::vector<ShaderProperty>{ref});
    shader->SetStencil(std::move(state));
    return shader;
}

std::shared_ptr<Material> WithReference(const std::shared_ptr<Shader>& shader, float reference) {
    auto m = std::make_shared<Material>(shader);
    m->SetFloat("_StencilRef", reference);
    return m;
}

// A mesh renderer drawing the rectangle x0..x1 x y0..y1 with `material`.
MeshRenderer& Rectangle(const char* name, float x0, float y0, float x1, float y1, std::shared_ptr<Material> material,
                        int order) {
    auto& go = GameObject::Create(name);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    go.AddComponent<MeshFilter>().SetMesh(mesh);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(material));
    r.SetSortingOrder(order);
    return r;
}

// A solid sprite of `units` x `units` at the origin.
SpriteRenderer& Solid(const char* name, const Color32& color, float units, std::shared_ptr<Material> material,
                      int order) {
    int size = static_cast<int>(units * 10);
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(static_cast<size_t>(size * size), color));
    tex->Apply();
    auto& go = GameObject::Create(name);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, 10));
    if (material) r.SetSharedMaterial(std::move(material));
    r.SetSortingOrder(order);
    return r;
}

Color32 ScreenAt(int x, int y) { return Color32(Graphics::ScreenBuffer()->DevicePixel(x, y)); }

void ExpectColor(int x, int y, const Color32& want, const char* what) {
    Color32 got = ScreenAt(x, y);
    EXPECT_NEAR(got.r, want.r, 1) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 1) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 1) << what << " at " << x << "," << y;
}

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

}  // namespace

// Two masks write 1 over the left half and 2 over the right half without drawing; a red
// picture tested against 1 and a green one against 2 cover the whole view, each showing only
// over its own mask; a picture without a stencil state draws as ever.
TEST(Stencil, MasksDecideWhereTestedRenderersShow) {
    HeadlessEngine e;
    TinyScreen();
    auto writer = StencilShader("Test/StencilWrite", StencilState::WriteOnly());
    auto tester = StencilShader("Test/StencilEqual", StencilState::TestEqual());
    Rectangle("MaskLeft", -2.5f, -2, 0, 2, WithReference(writer, 1), -10);
    Rectangle("MaskRight", 0, -2, 2.5f, 2, WithReference(writer, 2), -10);
    Solid("RedContent", kRed, 6, WithReference(tester, 1), 0);
    Solid("GreenContent", kGreen, 6, WithReference(tester, 2), 1);
    auto& plain = Solid("PlainWhite", kWhite, 0.4f, nullptr, 2);
    plain.transform().SetPosition({-2.8f, 2.0f, 0});
    e.step(1);
    FrameRender::Render();

    ExpectColor(12, 24, kRed, "left mask shows the content tested against 1");
    ExpectColor(30, 30, kRed, "left mask, near the middle");
    ExpectColor(34, 20, kGreen, "right mask shows the content tested against 2");
    ExpectColor(52, 24, kGreen, "right mask, far right");
    ExpectColor(3, 24, kBlue, "outside every mask neither content shows");
    ExpectColor(32, 46, kBlue, "above the masks");
    ExpectColor(4, 44, kWhite, "a renderer without a stencil state");

    // Swapping the masks' materials swaps the contents' places.
    auto* left = GameObject::Find("MaskLeft")->GetComponent<MeshRenderer>();
    auto* right = GameObject::Find("MaskRight")->GetComponent<MeshRenderer>();
    auto leftMaterial = left->sharedMaterial();
    left->SetSharedMaterial(right->sharedMaterial());
    right->SetSharedMaterial(leftMaterial);
    FrameRender::Render();
    ExpectColor(12, 24, kGreen, "after the swap, left");
    ExpectColor(52, 24, kRed, "after the swap, right");
}

// Overlapping masks that add one each leave 2 where they overlap: the comparisons and the
// operations act per pixel, and a run's writes land before the next run tests.
TEST(Stencil, OperationsAndComparisonsActPerPixel) {
    HeadlessEngine e;
    TinyScreen();
    StencilState increment = StencilState::WriteOnly();
    increment.pass = StencilOp::IncrementSaturate;
    auto adder = StencilShader("Test/StencilIncrement", increment);
    Rectangle("MaskA", -2.5f, -2, 1, 2, WithReference(adder, 0), -10);
    Rectangle("MaskB", -1, -2, 2.5f, 2, WithReference(adder, 0), -10);
    auto equal = StencilShader("Test/StencilEqual2", StencilState::TestEqual());
    StencilState lessState = StencilState::TestEqual();
    lessState.compare = CompareFunction::Less;  // reference < stored
    auto less = StencilShader("Test/StencilLess", lessState);
    Solid("OnceOnly", kRed, 6, WithReference(equal, 1), 0);
    Solid("Twice", kGreen, 6, WithReference(equal, 2), 1);
    e.step(1);
    FrameRender::Render();
    ExpectColor(12, 24, kRed, "one mask");
    ExpectColor(32, 24, kGreen, "both masks");
    ExpectColor(48, 24, kRed, "the other mask alone");
    ExpectColor(3, 24, kBlue, "no mask");

    // Reference 0 < stored: everywhere any mask lies.
    GameObject::Find("OnceOnly")->GetComponent<SpriteRenderer>()->SetSharedMaterial(WithReference(less, 0));
    GameObject::Find("Twice")->SetActive(false);
    FrameRender::Render();
    ExpectColor(12, 24, kRed, "less, one mask");
    ExpectColor(32, 24, kRed, "less, both masks");
    ExpectColor(3, 24, kBlue, "less, no mask");
}

// A test that passes on 0 shows wherever no mask stopped it; a test of a value no mask wrote
// shows nowhere.
TEST(Stencil, TestsPassingOnZeroAndOnUnwrittenValues) {
    HeadlessEngine e;
    TinyScreen();
    auto writer = StencilShader("Test/StencilWriteZero", StencilState::WriteOnly());
    Rectangle("MaskRight", 0, -2, 2.5f, 2, WithReference(writer, 2), -10);
    StencilState notEqual = StencilState::TestEqual();
    notEqual.compare = CompareFunction::NotEqual;
    Solid("ExceptTheMask", kRed, 6, WithReference(StencilShader("Test/StencilNotEqual", notEqual), 2), 0);
    Solid("NeverShown", kGreen, 6, WithReference(StencilShader("Test/StencilEqualUnwritten", StencilState::TestEqual()), 5), 1);
    e.step(1);
    FrameRender::Render();
    ExpectColor(3, 24, kRed, "outside the mask (0 != 2)");
    ExpectColor(20, 40, kRed, "above the masks' height, left");
    ExpectColor(40, 24, kBlue, "inside the mask (2 == 2)");
}

TEST(Stencil, TestsAndOperationsTable) {
    struct Case {
        CompareFunction compare;
        uint8_t reference, stored;
        bool passes;
    };
    const Case cases[] = {
        {CompareFunction::Never, 1, 1, false},       {CompareFunction::Always, 1, 7, true},
        {CompareFunction::Equal, 2, 2, true},        {CompareFunction::Equal, 2, 3, false},
        {CompareFunction::NotEqual, 2, 3, true},     {CompareFunction::Less, 1, 2, true},
        {CompareFunction::Less, 2, 2, false},        {CompareFunction::LessEqual, 2, 2, true},
        {CompareFunction::Greater, 3, 2, true},      {CompareFunction::GreaterEqual, 1, 2, false},
    };
    for (const Case& c : cases) {
        StencilTest t;
        t.enabled = true;
        t.compare = c.compare;
        t.reference = c.reference;
        EXPECT_EQ(t.Passes(c.stored), c.passes) << static_cast<int>(c.compare) << " " << int(c.reference) << " "
                                                << int(c.stored);
    }
    StencilTest op;
    op.enabled = true;
    op.reference = 5;
    op.pass = StencilOp::Replace;
    op.writeMask = 0x0F;
    EXPECT_EQ(op.Apply(0xF0), 0xF5) << "the write mask keeps the other bits";
    op.writeMask = 0xFF;
    op.pass = StencilOp::IncrementSaturate;
    EXPECT_EQ(op.Apply(255), 255);
    op.pass = StencilOp::IncrementWrap;
    EXPECT_EQ(op.Apply(255), 0);
    op.pass = StencilOp::DecrementSaturate;
    EXPECT_EQ(op.Apply(0), 0);
    op.pass = StencilOp::Invert;
    EXPECT_EQ(op.Apply(0x0F), 0xF0);

    // The reference comes from the material's property, else the state's own.
    auto shader = StencilShader("Test/StencilRefTable", StencilState::TestEqual(3));
    Material withProperty(shader);
    withProperty.SetFloat("_StencilRef", 7);
    EXPECT_EQ(StencilTest::Of(&withProperty).reference, 7);
    StencilState noProperty = StencilState::TestEqual(3);
    noProperty.referenceProperty.clear();
    shader->SetStencil(noProperty);
    EXPECT_EQ(StencilTest::Of(&withProperty).reference, 3);
    EXPECT_FALSE(StencilTest::Of(nullptr).enabled);
    Material plain;
    EXPECT_FALSE(StencilTest::Of(&plain).enabled);
}

// ---------------------------------------------------------------- render passes

namespace {

struct PassLog {
    std::vector<std::string> lines;
};

class RecordingPass : public ScriptableRenderPass {
public:
    RecordingPass(PassLog& log, std::string name, RenderPassEvent event) : log_(log), name_(std::move(name)) {
        SetRenderPassEvent(event);
    }
    void Execute(const RenderingData& data) override {
        log_.lines.push_back(name_ + " ran for " + data.camera->gameObject().name());
    }

private:
    PassLog& log_;
    std::string name_;
};

class RecordingFeature : public RendererFeature {
public:
    explicit RecordingFeature(PassLog& log) : RendererFeature("Recording", true), log_(log) {}
    int created = 0;
    std::vector<RenderTexture*> targets;
    void Create() override {
        ++created;
        late_ = std::make_shared<RecordingPass>(log_, "late", RenderPassEvent::AfterRenderingPostProcessing);
        early_ = std::make_shared<RecordingPass>(log_, "early", RenderPassEvent::AfterRenderingTransparents);
    }
    void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData& data) override {
        log_.lines.push_back("asked for " + data.camera->gameObject().name());
        targets.push_back(renderer.cameraColorTarget());
        renderer.EnqueuePass(late_);
        renderer.EnqueuePass(early_);
    }

private:
    PassLog& log_;
    std::shared_ptr<RecordingPass> late_, early_;
};

}  // namespace

// A feature is created once, asked for its passes by every camera it draws for, every frame;
// the passes run after the camera drew, by event, and before the features' CPU passes.
TEST(RenderPasses, FeaturesQueuePassesPerCameraInEventOrder) {
    HeadlessEngine e;
    Camera& main = TinyScreen("Main");
    auto& sideGo = GameObject::Create("Side");
    auto& side = sideGo.AddComponent<Camera>();
    side.SetDepth(-1);
    auto sideTarget = std::make_shared<RenderTexture>(8, 8);
    side.SetTargetTexture(sideTarget);
    auto renderer = std::make_shared<ScriptableRenderer>();
    main.SetRenderer(renderer);
    side.SetRenderer(renderer);
    PassLog log;
    auto feature = std::make_shared<RecordingFeature>(log);
    renderer->AddFeature(feature);
    auto cpu = renderer->AddFeature("CpuPass");
    cpu->SetActive(true);
    cpu->SetPass([&](RendererFeature&, const Camera& camera, RenderTexture&) {
        log.lines.push_back("cpu pass for " + camera.gameObject().name());
    });
    EXPECT_EQ(feature->created, 1);
    e.step(1);
    FrameRender::Render();
    FrameRender::Render();
    const std::vector<std::string> frame = {"asked for Side", "early ran for Side", "late ran for Side",
                                            "cpu pass for Side", "asked for Main", "early ran for Main",
                                            "late ran for Main", "cpu pass for Main"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(log.lines, twice);
    ASSERT_EQ(feature->targets.size(), 4u);
    EXPECT_EQ(feature->targets[0], sideTarget.get());
    EXPECT_EQ(feature->targets[1], Graphics::ScreenBuffer().get());
    EXPECT_EQ(renderer->cameraColorTarget(), nullptr) << "only while the passes are asked for";
    EXPECT_EQ(feature->created, 1);

    // A feature switched off is not asked.
    log.lines.clear();
    feature->SetActive(false);
    FrameRender::Render();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cpu pass for Side", "cpu pass for Main"}));
}

namespace {

// Draws the camera `inner` through the same renderer when it runs for another camera (a picture
// drawn inside the frame).
class DrawingPass : public ScriptableRenderPass {
public:
    DrawingPass(PassLog& log, Camera& inner) : log_(log), inner_(inner) {
        SetRenderPassEvent(RenderPassEvent::AfterRenderingTransparents);
    }
    void Execute(const RenderingData& data) override {
        log_.lines.push_back("drawing ran for " + data.camera->gameObject().name());
        if (data.camera != &inner_) inner_.Render();
    }

private:
    PassLog& log_;
    Camera& inner_;
};

class DrawingFeature : public RendererFeature {
public:
    DrawingFeature(PassLog& log, Camera& inner)
        : RendererFeature("Drawing", true),
          log_(log),
          drawing_(std::make_shared<DrawingPass>(log, inner)),
          late_(std::make_shared<RecordingPass>(log, "late", RenderPassEvent::AfterRenderingPostProcessing)) {}
    void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData& data) override {
        log_.lines.push_back("asked for " + data.camera->gameObject().name());
        renderer.EnqueuePass(late_);
        renderer.EnqueuePass(drawing_);
    }

private:
    PassLog& log_;
    std::shared_ptr<DrawingPass> drawing_;
    std::shared_ptr<RecordingPass> late_;
};

}  // namespace

// A pass may draw another camera through the same renderer: that camera's passes and CPU passes
// run inside it, and then the outer camera's later passes and CPU passes, frame after frame (the
// lists the passes are worked from are the renderer's for each depth of drawing).
TEST(RenderPasses, APassDrawingAnotherCameraThroughTheSameRendererLeavesTheOuterPassesToRun) {
    HeadlessEngine e;
    Camera& main = TinyScreen("Main");
    auto& pictureGo = GameObject::Create("Picture");
    auto& picture = pictureGo.AddComponent<Camera>();
    picture.SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
    picture.SetEnabled(false);  // drawn by the pass alone
    auto renderer = std::make_shared<ScriptableRenderer>();
    main.SetRenderer(renderer);
    picture.SetRenderer(renderer);
    PassLog log;
    renderer->AddFeature(std::make_shared<DrawingFeature>(log, picture));
    auto cpu = renderer->AddFeature("CpuPass");
    cpu->SetActive(true);
    cpu->SetPass([&](RendererFeature&, const Camera& camera, RenderTexture&) {
        log.lines.push_back("cpu pass for " + camera.gameObject().name());
    });
    e.step(1);
    const std::vector<std::string> frame = {"asked for Main",         "drawing ran for Main",   "asked for Picture",
                                            "drawing ran for Picture", "late ran for Picture",   "cpu pass for Picture",
                                            "late ran for Main",       "cpu pass for Main"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        log.lines.clear();
        FrameRender::Render();
        EXPECT_EQ(log.lines, frame);
    }
}

// A renderer whose stencil test no value the view may hold passes draws nothing, so the view
// leaves it out: its frame counts no triangle of it. Where a value it passes may be there, it is
// drawn as ever.
TEST(Stencil, RenderersNoStoredValuePassesAreLeftOut) {
    struct Case {
        const char* name;
        float maskWidth;  // of the mask writing 1 at the left; 0: closed to nothing; < 0: none
        StencilState content;
        bool drawn;
    };
    StencilState notOne = StencilState::TestEqual();
    notOne.compare = CompareFunction::NotEqual;
    const Case cases[] = {
        {"open mask, tested against its value", 2.5f, StencilState::TestEqual(), true},
        {"mask closed to nothing", 0.0f, StencilState::TestEqual(), false},
        {"no mask at all", -1.0f, StencilState::TestEqual(), false},
        {"closed mask, a test that passes at 0", 0.0f, notOne, true},
    };
    for (const Case& c : cases) {
        int without = 0;  // the frame's triangles without the tested renderer
        for (bool withContent : {false, true}) {
            HeadlessEngine e;
            TinyScreen();
            auto writer = StencilShader("Test/StencilWriteSkip", StencilState::WriteOnly());
            auto tester = StencilShader("Test/StencilTestSkip", c.content);
            if (c.maskWidth >= 0.0f) Rectangle("Mask", -c.maskWidth, -2, 0, 2, WithReference(writer, 1), -10);
            if (withContent) Solid("RedContent", kRed, 6, WithReference(tester, 1), 0);
            e.step(1);
            FrameRender::Render();
            const int triangles = RenderDevice::Get().stats().triangles;
            if (!withContent) {
                without = triangles;
                continue;
            }
            EXPECT_EQ(triangles != without, c.drawn) << c.name;
            if (c.drawn && c.maskWidth > 0.0f) ExpectColor(12, 24, kRed, c.name);
            if (!c.drawn) ExpectColor(12, 24, kBlue, c.name);
        }
    }
}
