/*
 * Tests the renderer, texture and camera extension helpers on small inputs whose results can be
 * worked out by hand. Renderer and camera tests create a HeadlessEngine first, because they build
 * game objects, while the texture tests work on textures alone. Small builders supply named
 * materials and single-colour textures, and colours are compared with a tolerance where storing
 * them as bytes rounds them. Log captures check messages as well as results, since several helpers
 * report trouble by logging and returning nothing instead of throwing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Engine/RenderExtensions.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "MorvLib/Core/Base/Utils/RendererUtility.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Core::Base::FluentExtension::Engine;
using engine::Color;
using engine::Color32;
using engine::Texture2D;

namespace {
std::shared_ptr<engine::Material> NamedMaterial(const std::string& name, std::shared_ptr<engine::Texture> main = {}) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    if (main) m->SetMainTexture(std::move(main));
    return m;
}

std::shared_ptr<Texture2D> Filled(int w, int h, const Color& c, const std::string& name = "tex") {
    auto t = std::make_shared<Texture2D>(w, h);
    t->name = name;
    t->SetPixels(std::vector<Color>(static_cast<size_t>(w * h), c));
    t->Apply();
    return t;
}

// The default tolerance is half a byte step, 0.5 / 255 or about 0.002, plus a little for float
// error. That is the most a channel can move when it is rounded to the nearest byte.
void ExpectColorNear(const Color& got, const Color& want, float tol = 0.5f / 255 + 1e-6f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
}
}  // namespace

TEST(RendererExtensionTest, MeshAccessGoesThroughTheMeshFilter) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Mesh");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(RendererExtensions::GetMesh(&renderer), nullptr);  // no mesh filter: none, no failure
    // There is no filter to take the mesh yet, and the call has to get through that without
    // failing.
    RendererExtensions::SetMesh(&renderer, std::make_shared<engine::Mesh>());

    auto& filter = go.AddComponent<engine::MeshFilter>();
    auto quad = MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({1, 1, 0}, {0, 0, 0});
    // Now that the object has a filter, the same call reaches it, and both the filter and
    // RendererUtility give back the very same mesh pointer.
    RendererExtensions::SetMesh(&renderer, quad);
    EXPECT_EQ(filter.sharedMesh(), quad);
    EXPECT_EQ(MorvLib::Core::Base::Utils::RendererUtility::GetMesh(&renderer), quad);
    EXPECT_EQ(RendererExtensions::GetMeshTriangleCount(*quad), 2);

    // A sprite renderer has neither a mesh nor a material list to give, so both getters answer
    // null, as they do for a null renderer.
    auto& sprite = engine::GameObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(RendererExtensions::GetMesh(&sprite), nullptr);
    EXPECT_EQ(RendererExtensions::GetMaterials(&sprite), nullptr);
    EXPECT_EQ(RendererExtensions::GetMesh(nullptr), nullptr);
    EXPECT_EQ(RendererExtensions::GetMaterials(nullptr), nullptr);

    renderer.SetSharedMaterials({NamedMaterial("A")});
    ASSERT_NE(RendererExtensions::GetMaterials(&renderer), nullptr);
    EXPECT_EQ(RendererExtensions::GetMaterials(&renderer)->size(), 1u);
}

TEST(RendererExtensionTest, MaterialsGroupedByNameAndMainTextures) {
    engine::HeadlessEngine e;
    auto texA = Filled(1, 1, Color::red(), "a");
    auto texB = Filled(1, 1, Color::blue(), "b");
    auto& renderer = engine::GameObject::Create("R").AddComponent<engine::MeshRenderer>();
    auto onlyOther = NamedMaterial("C");
    onlyOther->SetTexture("_Detail", texB);  // not the main texture: found by walking the properties
    auto renderMain = NamedMaterial("D", std::make_shared<engine::RenderTexture>(2, 2));
    renderMain->SetTexture("_Mask", texA);
    // The slots are 0: A with texA, 1: B without a texture, 2: A with texB, 3: C, 4: empty, 5: D.
    // The name A is used twice on purpose, with different textures, to show which one the group
    // keeps.
    renderer.SetSharedMaterials({NamedMaterial("A", texA), NamedMaterial("B"), NamedMaterial("A", texB), onlyOther,
                                 nullptr, renderMain});

    auto infos = RendererExtensions::GetMaterialInfos(renderer);
    // Six slots give four groups: the two A materials share one and the empty slot gets none.
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].Name, "A");
    EXPECT_EQ(infos[0].MaterialSlotIndices, (std::vector<int>{0, 2}));
    EXPECT_EQ(infos[0].Texture, texA);  // the first material's
    EXPECT_EQ(infos[1].Name, "B");
    EXPECT_EQ(infos[1].MaterialSlotIndices, (std::vector<int>{1}));
    EXPECT_EQ(infos[1].Texture, nullptr);

    auto mains = RendererExtensions::GetMainTextures(renderer);
    // This list has one entry per slot, empty ones included, so its indices match the material
    // slots, unlike the grouped list above.
    ASSERT_EQ(mains.size(), 6u);
    EXPECT_EQ(mains[0], texA);
    EXPECT_EQ(mains[1], nullptr);
    EXPECT_EQ(mains[3], texB);
    EXPECT_EQ(mains[4], nullptr);  // an empty slot
    EXPECT_EQ(mains[5], texA);     // the main texture is not a 2D texture
}

TEST(TextureExtensionTest, MirrorMovesPixelsAndLogs) {
    auto t = std::make_shared<Texture2D>(3, 2);
    t->name = "src";
    t->SetPixel(0, 0, Color::red());  // bottom-left
    t->SetPixel(1, 1, Color::green());
    engine::LogCapture log;
    auto both = TextureExtensions::Mirror(*t, true, true);
    // Mirroring both ways sends (x, y) to (width - 1 - x, height - 1 - y). In a 3 by 2 texture (0,
    // 0) lands on (2, 1), and the green pixel at (1, 1) lands on (1, 0).
    EXPECT_EQ(both->GetPixel(2, 1), Color::red());  // to the top-right
    EXPECT_EQ(both->GetPixel(1, 0), Color::green());
    EXPECT_EQ(both->mipmapCount(), 1);
    auto h = TextureExtensions::Mirror(*t, true, false);
    // With the horizontal flag alone the row stays, so (0, 0) goes to (2, 0).
    EXPECT_EQ(h->GetPixel(2, 0), Color::red());
    auto clone = TextureExtensions::Clone(*t);
    EXPECT_EQ(clone->GetPixels32(), t->GetPixels32());
    // The third message comes from Clone, which goes through Mirror with both flags false.
    EXPECT_EQ(log.Texts(engine::LogType::Info),
              (std::vector<std::string>{"Mirror(src (Texture2D), True, True)", "Mirror(src (Texture2D), True, False)",
                                        "Mirror(src (Texture2D), False, False)"}));
}

TEST(TextureExtensionTest, CombineTexturesBlendsLayersOverTheBase) {
    auto base = Filled(2, 2, Color(1, 0, 0, 0.8f));
    auto layer = Filled(2, 2, Color(0, 0, 1, 0.5f));
    auto combined = TextureExtensions::CombineTextures(*base, {layer});
    const float byteSteps = 1.5f / 255;  // the layer's alpha and the result are stored as bytes
    // At layer alpha 0.5 red becomes 1 * 0.5 + 0 * 0.5 = 0.5 and blue becomes 0 * 0.5 + 1 * 0.5 =
    // 0.5. The alpha of the result is the base's 0.8, whatever the layer's is.
    ExpectColorNear(combined->GetPixel(1, 1), Color(0.5f, 0, 0.5f, 0.8f), byteSteps);  // base alpha kept
    auto opaque = Filled(2, 2, Color(0, 1, 0, 1));
    // Layers are applied in list order, so the opaque green one, coming last, hides the colours
    // below it but still leaves alpha at 0.8.
    ExpectColorNear(TextureExtensions::CombineTextures(*base, {layer, opaque})->GetPixel(0, 0), Color(0, 1, 0, 0.8f),
                    byteSteps);
    ExpectColorNear(TextureExtensions::CombineTextures(*base, {})->GetPixel(0, 0), Color(1, 0, 0, 0.8f));
    // A layer must have the size of the base; a 1 by 1 layer over a 2 by 2 base is refused.
    EXPECT_THROW(TextureExtensions::CombineTextures(*base, {Filled(1, 1, Color::white())}), std::invalid_argument);
}

TEST(TextureExtensionTest, ResampleCropsToFill) {
    // Red holds the column, green the row.
    Texture2D wide(200, 100);
    // Dividing by 255 makes the stored byte equal to the coordinate. This works because the
    // largest column, 199, still fits in a byte, so a result pixel tells which source pixel it
    // came from.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) wide.SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 0, 1));
    // The scale is the larger of 100 / 200 and 100 / 100, which is 1, so the height fits exactly
    // and the spare 100 columns are cut, half on each side.
    auto square = TextureExtensions::Resample(wide, 100, 100);
    ASSERT_EQ(square->width(), 100);
    ASSERT_EQ(square->height(), 100);
    auto px = square->GetPixels32();
    EXPECT_EQ(px[0].r, 50);  // 50 columns cropped on each side, scale 1
    // The last column of the result is source column 50 + 99 = 149.
    EXPECT_EQ(px[99].r, 149);
    EXPECT_EQ(px[0 + 99 * 100].g, 99);

    Texture2D small(2, 1);
    small.SetPixel(0, 0, Color(0, 0, 0, 1));
    small.SetPixel(1, 0, Color(1, 1, 1, 1));
    auto up = TextureExtensions::Resample(small, 4, 2);  // scale 2: x / 2 between the two pixels
    auto up32 = up->GetPixels32();
    EXPECT_EQ(up32[0].r, 0);
    EXPECT_EQ(up32[1].r, 128);  // 0.5 * 255 = 127.5, halves to the even byte
    // Column 2 maps to 2 / 2 = 1, exactly the white pixel.
    EXPECT_EQ(up32[2].r, 255);
}

TEST(TextureExtensionTest, GreyscaleTintAverageAndPixelLookup) {
    auto t = std::make_shared<Texture2D>(2, 1, engine::TextureFormat::RGB24, false);
    t->SetPixel(0, 0, Color::green());
    t->SetPixel(1, 0, Color::blue());
    engine::LogCapture log;
    auto grey = TextureExtensions::ToGreyscale(*t);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Mirror("));  // through Clone
    // The grey level is a weighted sum of the channels, so pure green gives its weight 0.7152 and
    // pure blue gives 0.0722.
    ExpectColorNear(grey->GetPixel(0, 0), Color(0.7152f, 0.7152f, 0.7152f, 1));
    ExpectColorNear(grey->GetPixel(1, 0), Color(0.0722f, 0.0722f, 0.0722f, 1));

    auto tinted = TextureExtensions::Tint(*t, Color(0.2f, 0.4f, 0.6f, 1));
    // The blue pixel takes on the tint colour itself. Multiplying the two would have given (0, 0,
    // 0.6).
    ExpectColorNear(tinted->GetPixel(1, 0), Color(0.2f, 0.4f, 0.6f, 1));
    // One green and one blue pixel average to 0.5 in both of those channels.
    ExpectColorNear(TextureExtensions::GetAverageColor(*t), Color(0, 0.5f, 0.5f, 1));
    // The last argument scales the 2 by 1 texture to 6 by 3, while the position 1, 2 is used as it
    // is.
    EXPECT_EQ(TextureExtensions::GetRect(*t, 1, 2, 3), engine::Rect(1, 2, 6, 3));

    std::vector<Color32> pixels = t->GetPixels32();
    EXPECT_EQ(TextureExtensions::GetPixel(*t, pixels, {-0.5f, 0}), Color::green());  // truncated to 0
    EXPECT_EQ(TextureExtensions::GetPixel(*t, pixels, {1.9f, 0.2f}), Color::blue());
    // Column 2 is just past a texture two pixels wide. Positions outside give transparent black,
    // not an error and not the nearest edge pixel.
    EXPECT_EQ(TextureExtensions::GetPixel(*t, pixels, {2, 0}), Color(0, 0, 0, 0));
    EXPECT_EQ(TextureExtensions::GetPixel(*t, pixels, {0, -1}), Color(0, 0, 0, 0));
}

TEST(TextureExtensionTest, SpritesFromTextures) {
    auto t = Filled(40, 20, Color::white());
    auto corner = TextureExtensions::CreateSprite(t);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->rect(), engine::Rect(0, 0, 40, 20));
    // Without a pivot argument the sprite is anchored at its bottom-left corner.
    EXPECT_EQ(corner->normalizedPivot(), engine::Vector2(0, 0));
    EXPECT_EQ(TextureExtensions::CreateSpriteAndCenter(t)->normalizedPivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(TextureExtensions::CreateSprite(t, {1, 0})->normalizedPivot(), engine::Vector2(1, 0));
}

TEST(TextureExtensionTest, EncodingsAndJsonText) {
    auto t = std::make_shared<Texture2D>(2, 2);
    t->SetPixel(1, 0, Color(1, 0, 0, 1));
    t->Apply();
    auto raw = TextureExtensions::GetTextureData(*t, TextureEncoding::None);
    auto direct = t->GetRawTextureData();
    // With no encoding the bytes are the texture's raw data, unchanged.
    EXPECT_EQ(raw, std::vector<uint8_t>(direct.begin(), direct.end()));

    auto png = TextureExtensions::ToBytes(*t);
    auto back = TextureExtensions::CreateTexture(std::span<const uint8_t>(png), 8, 8);
    EXPECT_EQ(back->width(), 2);  // the image decides the size
    EXPECT_EQ(back->GetPixels32(), t->GetPixels32());

    // ToString gives the same text for EXR as it does by default, and that text loads back as the
    // image. GetTextureData differs: it gives no bytes for EXR.
    EXPECT_EQ(TextureExtensions::ToString(*t, TextureEncoding::EXR), TextureExtensions::ToString(*t));
    auto fromText = TextureExtensions::CreateTexture(TextureExtensions::ToString(*t), 1, 1);
    EXPECT_EQ(fromText->GetPixels32(), t->GetPixels32());
    // Text that is not valid base64 throws, whereas bad JSON further down is logged and gives
    // null.
    EXPECT_THROW(TextureExtensions::CreateTexture(std::string_view("not base64!"), 1, 1), std::invalid_argument);

    {
        engine::LogCapture log;  // no JPG or EXR codec: an error and no bytes, never a PNG instead
        EXPECT_TRUE(TextureExtensions::GetTextureData(*t, TextureEncoding::JPG).empty());
        EXPECT_TRUE(TextureExtensions::GetTextureData(*t, TextureEncoding::EXR).empty());
        EXPECT_EQ(TextureExtensions::ToString(*t, TextureEncoding::JPG), "");
        // Each of the three failed calls logs one error, including the one made through ToString.
        EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "not supported"));
    }

    std::string json = TextureExtensions::Serialise(*t);
    // Comparing rfind from position 0 with 0 tests only how the text begins, so the rest of the
    // data need not be spelled out here.
    EXPECT_EQ(json.rfind("{\"width\":2,\"height\":2,\"data\":[137,80,78,71,", 0), 0u);
    auto restored = TextureExtensions::Deserialise(json);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetPixels32(), t->GetPixels32());

    // Starts a new capture, so the codec errors above are not part of the count below.
    engine::LogCapture log;
    // The inputs are no text, a JSON null, missing fields, a width of 0 and a data value of 300,
    // which does not fit in a byte. Each must give null and log one error.
    for (const char* bad : {"", "null", "{\"width\":2}", "{\"width\":0,\"height\":1,\"data\":[]}",
                            "{\"width\":1,\"height\":1,\"data\":[300]}"})
        EXPECT_EQ(TextureExtensions::Deserialise(bad), nullptr) << bad;
    EXPECT_EQ(log.Count(engine::LogType::Error), 5u);
}

TEST(TextureExtensionTest, LoadFromLocalReportsAMissingFile) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("moments-texload-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int calls = 0;
    // A missing file is an ordinary outcome: the result is false and the callback is not run.
    EXPECT_FALSE(TextureExtensions::LoadFromLocal((dir / "missing.png").string(), 4, 4, [&](auto) { ++calls; }));
    EXPECT_EQ(calls, 0);

    auto t = Filled(3, 5, Color(0, 0, 1, 1));
    auto png = t->EncodeToPNG();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream((dir / "blue.png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                              static_cast<std::streamsize>(png.size()));
    std::shared_ptr<Texture2D> loaded;
    EXPECT_TRUE(TextureExtensions::LoadFromLocal((dir / "blue.png").string(), 1, 1, [&](auto tex) { loaded = tex; }));
    ASSERT_NE(loaded, nullptr);
    // The call asked for 1 by 1, but the size comes from the image, 3 by 5, which is why pixel (2,
    // 4) exists.
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->GetPixel(2, 4), Color::blue());

    // What is there but not a regular file of a sane size is an error naming it and why.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    std::ofstream{dir / "huge.png"};
    // 1 << 30 is the 1073741824 bytes named in the expected message. The file is extended without
    // writing data, so it costs next to no disk space.
    fs::resize_file(dir / "huge.png", 1ull << 30);  // sparse
    for (auto [name, why] : {std::pair{"pipe.png", "not a regular file (a pipe)"},
                             std::pair{"huge.png", "too large: 1073741824 bytes"}}) {
        const std::string path = (dir / name).string();
        try {
            TextureExtensions::LoadFromLocal(path, 1, 1, [&](auto) { ++calls; });
            // Records the failure without leaving the test, so the other file is still tried and
            // the directory is still removed.
            ADD_FAILURE() << "loaded " << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot read " + path + ": " + why), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(calls, 0);
    fs::remove_all(dir);
}

TEST(CameraExtensionTest, DistanceFrustumAndCapture) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(64, 32, false);
    auto& go = engine::GameObject::Create("Cam");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographic(false);
    cam.SetFieldOfView(90);

    auto sprite = TextureExtensions::CreateSpriteAndCenter(Filled(100, 100, Color::white()));  // 1 unit high
    // The sprite is 1 unit high, and half the 90 degree field of view is 45 degrees, so the
    // distance is 0.5 / tan(45) = 0.5.
    EXPECT_NEAR(CameraExtensions::GetFullscreenSpriteCameraDistance(cam, *sprite), 0.5f, 1e-5f);

    // The camera sits at z = -10 and looks towards larger z, so a box at the origin is 10 units
    // ahead and one at z = -20 is behind it.
    EXPECT_TRUE(CameraExtensions::IsInFrustum(cam, engine::Bounds({0, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(CameraExtensions::IsInFrustum(cam, engine::Bounds({0, 0, -20}, {1, 1, 1})));  // behind

    // Nothing but the clear colour is drawn at the sampled pixel, so its value is known exactly.
    cam.SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color(0, 1, 0, 1));
    auto shot = CameraExtensions::CaptureCamera(cam, engine::Rect(2, 2, 4.7f, 3));
    EXPECT_EQ(shot->width(), 4);  // truncated
    EXPECT_EQ(shot->height(), 3);
    EXPECT_EQ(shot->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel(1, 1), Color(0, 1, 0, 1));
    // The capture must not leave its render texture behind, either as the camera's target or as
    // the active one, or later rendering would go into it.
    EXPECT_EQ(cam.targetTexture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}
