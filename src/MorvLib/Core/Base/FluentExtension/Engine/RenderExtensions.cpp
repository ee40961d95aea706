/*
 * Looks up meshes, materials and textures on renderers, frames and captures cameras, and builds
 * new textures from existing ones. The pixel work follows one path: read the source into an array,
 * compute the new values, then set them on a texture made here and call Apply, so source textures
 * are not written to. Loading from bytes, Base64 text, JSON text or a file ends in LoadImage.
 * Failures differ by kind: a lookup that finds nothing gives null, bad Base64 and unreadable files
 * throw, and a bad JSON record is logged and gives null. No state is kept between calls.
 */
#include "MorvLib/Core/Base/FluentExtension/Engine/RenderExtensions.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/FileRead.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Base64.h"
#include "engine/core/Format.h"

// The texture is looked up once, here, from the material passed in. Slots added later through
// AddSlotIndex do not change it, so an entry shows the texture of the first material seen with
// that name.
MaterialInfo::MaterialInfo(const engine::Material& material, int slotIndex)
    : Name(material.name),
      Texture(MorvLib::Core::Base::FluentExtension::Engine::RendererExtensions::GetMainTexture(material)),
      MaterialSlotIndices{slotIndex} {}

namespace MorvLib::Core::Base::FluentExtension::Engine {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// ---- renderers ----

namespace {
// Shared by GetMesh and SetMesh. A dynamic_cast of a null pointer gives null, so a missing
// renderer and a renderer of another kind take the same path.
engine::MeshFilter* FilterOf(const engine::Renderer* renderer) {
    auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(renderer);
    return meshRenderer ? meshRenderer->GetComponent<engine::MeshFilter>() : nullptr;
}
}  // namespace

std::shared_ptr<engine::Mesh> RendererExtensions::GetMesh(const engine::Renderer* renderer) {
    engine::MeshFilter* filter = FilterOf(renderer);
    return filter ? filter->sharedMesh() : nullptr;
}

void RendererExtensions::SetMesh(const engine::Renderer* renderer, std::shared_ptr<engine::Mesh> mesh) {
    if (engine::MeshFilter* filter = FilterOf(renderer)) filter->SetSharedMesh(std::move(mesh));
}

// The result points at the renderer's own list rather than a copy, so it must not be used after
// the renderer is gone. Null means there is no mesh renderer, which differs from an empty list.
const std::vector<std::shared_ptr<engine::Material>>* RendererExtensions::GetMaterials(
    const engine::Renderer* renderer) {
    auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(renderer);
    return meshRenderer ? &meshRenderer->sharedMaterials() : nullptr;
}

std::shared_ptr<Texture2D> RendererExtensions::GetMainTexture(const engine::Material& material) {
    // The cast gives null both for an unset main texture and for one that is not 2D; either way
    // the search goes on through the named properties.
    if (auto main = std::dynamic_pointer_cast<Texture2D>(material.mainTexture())) return main;
    for (const std::string& name : material.GetTexturePropertyNames()) {
        if (auto texture = std::dynamic_pointer_cast<Texture2D>(material.GetTexture(name))) return texture;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Texture2D>> RendererExtensions::GetMainTextures(const engine::Renderer& renderer) {
    std::vector<std::shared_ptr<Texture2D>> out;
    // Empty slots still push a null entry, so index i of the result belongs to material slot i.
    for (const auto& material : renderer.sharedMaterials()) out.push_back(material ? GetMainTexture(*material) : nullptr);
    return out;
}

std::vector<MaterialInfo> RendererExtensions::GetMaterialInfos(const engine::Renderer& renderer) {
    std::vector<MaterialInfo> infos;
    // Holds positions in infos rather than pointers, because emplace_back may move the entries.
    // Slots named A, B, empty, A give two entries: A with slots 0 and 3, B with slot 1.
    std::unordered_map<std::string, size_t> byName;
    const auto& materials = renderer.sharedMaterials();
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        if (!materials[slot]) continue;
        auto it = byName.find(materials[slot]->name);
        if (it == byName.end()) {
            byName.emplace(materials[slot]->name, infos.size());
            // The slot number comes from the full list, so skipped empty slots still count and the
            // stored indices can be used on the renderer's materials directly.
            infos.emplace_back(*materials[slot], static_cast<int>(slot));
        } else {
            infos[it->second].AddSlotIndex(static_cast<int>(slot));
        }
    }
    return infos;
}

// ---- cameras ----

float CameraExtensions::GetFullscreenSpriteCameraDistance(const engine::Camera& camera, const engine::Sprite& sprite) {
    float height = sprite.bounds().size().y;
    // Half the height over the tangent of half the angle is the distance; the factor turns degrees
    // into radians. A sprite 2 units high with a 90 degree field of view gives 2 / (2 * tan 45) =
    // 1.
    return height / (2.0f * std::tan(camera.fieldOfView() * 0.5f * 0.017453292f));
}

bool CameraExtensions::IsInFrustum(const engine::Camera& camera, const engine::Bounds& bounds) {
    return engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(camera), bounds);
}

std::shared_ptr<Texture2D> CameraExtensions::CaptureCamera(engine::Camera& camera, const engine::Rect& rect) {
    // The copy is made first, so a rectangle of no size fails before the camera is touched.
    auto shot = std::make_shared<Texture2D>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                            TextureFormat::RGB24, false);
    // The target has the size of the screen, so rect is measured in screen pixels, not in pixels
    // of the returned texture.
    auto target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 0);
    camera.SetTargetTexture(target);
    camera.Render();
    // ReadPixels copies from the active render texture, so the target has to be made active after
    // rendering and before the read.
    engine::RenderTexture::SetActive(target);
    shot->ReadPixels(rect, 0, 0);
    shot->Apply();
    // Both references to the target are dropped before it is released. The camera ends with no
    // target texture, even if it had one before the call.
    camera.SetTargetTexture(nullptr);
    engine::RenderTexture::SetActive(nullptr);
    target->Release();
    return shot;
}

// ---- textures ----

namespace {
// Names a texture in log lines and error messages.
std::string TextOf(const Texture2D& texture) { return texture.name + " (Texture2D)"; }
}  // namespace

std::shared_ptr<Texture2D> TextureExtensions::Mirror(const Texture2D& texture, bool mirrorHorizontally,
                                                     bool mirrorVertically) {
    // Clone is a Mirror with both flags false, so Clone and ToGreyscale write this log line as
    // well.
    engine::Log::Info(engine::Format("Mirror({0}, {1}, {2})", TextOf(texture), mirrorHorizontally, mirrorVertically));
    const int w = texture.width();
    const int h = texture.height();
    std::vector<Color32> source = texture.GetPixels32();
    std::vector<Color32> mirrored(source.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Columns are counted from the other end: in a texture 4 wide, x 0 goes to 3 and x 1
            // goes to 2. With both flags false each pixel keeps its place, which is what makes
            // Clone a plain copy.
            int tx = mirrorHorizontally ? w - 1 - x : x;
            int ty = mirrorVertically ? h - 1 - y : y;
            // Pixels are stored row by row, so (x, y) sits at x + y * w. Each source pixel has its
            // own destination, so the whole array gets filled.
            mirrored[static_cast<size_t>(tx + ty * w)] = source[static_cast<size_t>(x + y * w)];
        }
    }
    auto result = std::make_shared<Texture2D>(w, h, texture.format(), false);
    result->SetPixels32(mirrored);
    result->Apply();
    return result;
}

std::shared_ptr<Texture2D> TextureExtensions::CombineTextures(const Texture2D& texture,
                                                              const std::vector<TexturePtr>& layers) {
    auto result = std::make_shared<Texture2D>(texture.width(), texture.height());
    // Start from the base's own pixels: the layers are blended over the base.
    result->SetPixels(texture.GetPixels());
    result->Apply();
    for (const TexturePtr& layer : layers) {
        if (!layer) continue;
        // The pixels are read back for each layer, so a layer is blended over the result of the
        // ones before it and the order of the layers matters.
        std::vector<Color> current = result->GetPixels();
        std::vector<Color> over = layer->GetPixels();
        // The loop below runs over the base's pixel count and would read past the end of a shorter
        // layer. Pixels are paired by array index, so a layer lines up with the base only if the
        // widths agree; surplus pixels are ignored.
        if (over.size() < current.size())
            throw std::invalid_argument(engine::Format(
                "CombineTextures: layer {0} has {1} pixels, fewer than the base's {2}", TextOf(*layer),
                static_cast<long long>(over.size()), static_cast<long long>(current.size())));
        for (size_t i = 0; i < current.size(); ++i) {
            // The layer's alpha is its weight: 0 keeps the current colour and 1 replaces it. With
            // alpha 0.5, a current red of 0.2 under a layer red of 0.6 becomes 0.5 * 0.2 + 0.5 *
            // 0.6 = 0.4.
            float a = over[i].a;
            current[i].r = (1 - a) * current[i].r + a * over[i].r;
            current[i].g = (1 - a) * current[i].g + a * over[i].g;
            current[i].b = (1 - a) * current[i].b + a * over[i].b;
        }
        result->SetPixels(current);
        result->Apply();
    }
    return result;
}

std::shared_ptr<engine::Sprite> TextureExtensions::CreateSprite(const TexturePtr& texture,
                                                                const engine::Vector2& pivot) {
    if (!texture) return nullptr;
    // The sprite covers the full texture. The pivot is passed on unchanged; CreateSpriteAndCenter
    // uses (0.5, 0.5) for it.
    engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return engine::Sprite::Create(texture, whole, pivot);
}

std::shared_ptr<Texture2D> TextureExtensions::CreateTexture(std::span<const uint8_t> bytes, int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->LoadImage(bytes);
    return texture;
}

std::shared_ptr<Texture2D> TextureExtensions::CreateTexture(std::string_view base64String, int width, int height) {
    std::vector<uint8_t> bytes;
    // Invalid text is rejected before any texture is made.
    if (!engine::Base64::Decode(base64String, bytes))
        throw std::invalid_argument("CreateTexture: the text is not valid Base64");
    return CreateTexture(std::span<const uint8_t>(bytes), width, height);
}

std::vector<uint8_t> TextureExtensions::GetTextureData(const Texture2D& texture, TextureEncoding encodeFormat) {
    switch (encodeFormat) {
        case TextureEncoding::EXR: return texture.EncodeToEXR();
        case TextureEncoding::JPG: return texture.EncodeToJPG();
        case TextureEncoding::PNG: return texture.EncodeToPNG();
        // None lands here and gets the raw pixel data, copied into a vector the caller owns.
        default: {
            auto raw = texture.GetRawTextureData();
            return std::vector<uint8_t>(raw.begin(), raw.end());
        }
    }
}

std::string TextureExtensions::ToString(const Texture2D& texture, TextureEncoding encodeFormat) {
    // Unlike GetTextureData, this has no raw or EXR form: None and EXR both give PNG here.
    std::vector<uint8_t> bytes = encodeFormat == TextureEncoding::JPG ? texture.EncodeToJPG() : texture.EncodeToPNG();
    return engine::Base64::Encode(bytes);
}

std::string TextureExtensions::Serialise(const Texture2D& texture, TextureEncoding encodeFormat) {
    engine::Json j = engine::Json::object();
    j["width"] = texture.width();
    j["height"] = texture.height();
    // The bytes are written as a JSON array of numbers, the form Deserialise checks for.
    // Deserialise hands them to an image loader, so text meant to be read back needs an encoded
    // image in it.
    j["data"] = GetTextureData(texture, encodeFormat);
    return engine::DumpCompact(j);
}

std::shared_ptr<Texture2D> TextureExtensions::Deserialise(std::string_view textureString) {
    // Logs the reason and returns a typed null, so each check below can report and leave in one
    // statement.
    auto fail = [](const std::string& why) -> TexturePtr {
        engine::Log::Error("Deserialise: no texture record: " + why);
        return nullptr;
    };
    engine::Json j;
    std::string error;
    if (!engine::TryParseJson(textureString, j, error)) return fail(error);
    // The member lookups below need an object; valid JSON such as a bare number or an array stops
    // here.
    if (!j.is_object()) return fail("the text is not a JSON object");
    Texture2DInfo info;
    auto width = j.find("width");
    auto height = j.find("height");
    auto data = j.find("data");
    if (width == j.end() || !width->is_number_integer()) return fail("\"width\" must be an integer");
    if (height == j.end() || !height->is_number_integer()) return fail("\"height\" must be an integer");
    if (data == j.end() || !data->is_array()) return fail("\"data\" must be an array of bytes");
    info.width = width->get<int>();
    info.height = height->get<int>();
    // The size is checked before a texture of that size is created.
    if (info.width < 1 || info.height < 1 || info.width > engine::kMaxTextureSize ||
        info.height > engine::kMaxTextureSize)
        return fail(engine::Format("the size {0}x{1} is not a texture size", info.width, info.height));
    info.data.reserve(data->size());
    for (const auto& b : *data) {
        // The range is tested on the wide integer, before the cast to one byte. A 256 would
        // otherwise be stored as 0 without notice.
        if (!b.is_number_integer() || b.get<long long>() < 0 || b.get<long long>() > 255)
            return fail("\"data\" holds a value that is not a byte");
        info.data.push_back(static_cast<uint8_t>(b.get<int>()));
    }
    return CreateTexture(std::span<const uint8_t>(info.data), info.width, info.height);
}

bool TextureExtensions::LoadFromLocal(const std::string& localPath, int width, int height,
                                      const std::function<void(TexturePtr)>& callback) {
    std::error_code ec;
    // The error_code forms report a failed query as false instead of throwing. A link whose target
    // is missing does not exist but is still a link, so it goes on to the read instead of counting
    // as an absent file.
    if (!std::filesystem::exists(localPath, ec) && !std::filesystem::is_symlink(localPath, ec)) return false;
    // 256 * 2^20 = 268,435,456 bytes, the size limit handed to the reader.
    constexpr std::size_t kMaxImageBytes = 256u << 20;
    std::vector<uint8_t> bytes;
    std::string why;
    if (!engine::FileRead::Whole(localPath, kMaxImageBytes, bytes, why))
        throw std::runtime_error("LoadFromLocal: cannot read " + localPath + ": " + why);
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24, false);
    texture->LoadImage(bytes);
    // Calling an empty std::function would throw, so a missing callback is skipped and the result
    // is still true. The callback runs before this method returns.
    if (callback) callback(texture);
    return true;
}

Color TextureExtensions::GetAverageColor(const Texture2D& texture) {
    std::vector<Color> pixels = texture.GetPixels();
    // The sums are doubles because a float total stops growing by 1 at 16,777,216, the pixel count
    // of a 4096 x 4096 texture. Alpha is not used as a weight: transparent pixels count as much as
    // opaque ones.
    double r = 0, g = 0, b = 0;
    for (const Color& c : pixels) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    auto n = static_cast<double>(pixels.size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

Color TextureExtensions::GetPixel(const Texture2D& texture, std::span<const Color32> pixels,
                                  const engine::Vector2& coordinate) {
    // Truncation moves -0.5 to 0, so coordinates just above -1 still count as inside.
    auto x = static_cast<long long>(coordinate.x);
    auto y = static_cast<long long>(coordinate.y);
    // x is tested by itself because an x equal to the width would otherwise give the index of the
    // next row's first pixel.
    if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return {0, 0, 0, 0};
    // In a texture 4 wide, (2.7, 1.2) becomes (2, 1) and index 2 + 1 * 4 = 6.
    auto index = static_cast<size_t>(x + y * texture.width());
    // The array comes from the caller and may be shorter than the texture it is said to belong to.
    if (index >= pixels.size())
        throw std::out_of_range(engine::Format("GetPixel: index {0} is outside the {1} pixels given",
                                               static_cast<long long>(index), static_cast<long long>(pixels.size())));
    return Color(pixels[index]);
}

std::shared_ptr<Texture2D> TextureExtensions::Resample(const Texture2D& texture, int targetWidth, int targetHeight) {
    const int w = texture.width();
    const int h = texture.height();
    // Both target sizes must be positive: the height is a divisor here, and their product sizes
    // the output array.
    const float aspect = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    float scale;
    int offsetX = 0;
    int offsetY = 0;
    // A source wider than the target shape is fitted by height and loses equal strips left and
    // right. For 400 x 200 to 100 x 100 the scale is 100 / 200 = 0.5 and offsetX is (400 - 200) /
    // 2 = 100, so x 99 samples column 100 + 99 / 0.5 = 298.
    if (static_cast<float>(w) / static_cast<float>(h) > aspect) {
        scale = static_cast<float>(targetHeight) / static_cast<float>(h);
        offsetX = static_cast<int>((static_cast<float>(w) - aspect * static_cast<float>(h)) * 0.5f);
    } else {
        // A source that is taller, or of the same shape, is fitted by width and cropped at top and
        // bottom. With equal shapes the offset comes to about 0 and nothing is cropped.
        scale = static_cast<float>(targetWidth) / static_cast<float>(w);
        offsetY = static_cast<int>((static_cast<float>(h) - static_cast<float>(w) / aspect) * 0.5f);
    }
    std::vector<Color> source = texture.GetPixels();
    auto at = [&](int x, int y) -> const Color& { return source[static_cast<size_t>(x + y * w)]; };
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    std::vector<Color32> out(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        // Dividing by the scale turns a target row into a source row. The clamp matters when
        // enlarging: from 2 rows to 4 the scale is 2, row 3 maps to 1.5, and its ceiling of 2
        // would lie outside the source.
        float sy = clamp(static_cast<float>(offsetY) + static_cast<float>(y) / scale, 0.0f, static_cast<float>(h - 1));
        // The two rows around the sample point. On a whole number they are the same row and the
        // fraction is 0.
        int y0 = static_cast<int>(std::floor(sy));
        int y1 = static_cast<int>(std::ceil(sy));
        float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < targetWidth; ++x) {
            float sx =
                clamp(static_cast<float>(offsetX) + static_cast<float>(x) / scale, 0.0f, static_cast<float>(w - 1));
            int x0 = static_cast<int>(std::floor(sx));
            int x1 = static_cast<int>(std::ceil(sx));
            float fx = sx - static_cast<float>(x0);
            // The four neighbours are blended down each column first, then across the two columns
            // by fx.
            Color left = Color::LerpUnclamped(at(x0, y0), at(x0, y1), fy);
            Color right = Color::LerpUnclamped(at(x1, y0), at(x1, y1), fy);
            // Color32 from Color: clamped to [0, 1], times 255, halves to the even byte.
            out[static_cast<size_t>(x + y * targetWidth)] = Color32(Color::LerpUnclamped(left, right, fx));
        }
    }
    auto result = std::make_shared<Texture2D>(targetWidth, targetHeight);
    result->SetPixels32(out);
    result->Apply(true);
    return result;
}

std::shared_ptr<Texture2D> TextureExtensions::Tint(const Texture2D& texture, const Color& color) {
    auto result = std::make_shared<Texture2D>(texture.width(), texture.height());
    // The source gives its size alone; its pixels are not read, so nothing of the image shows
    // through the colour.
    std::vector<Color> pixels(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()), color);
    result->SetPixels(pixels);
    result->Apply();
    return result;
}

std::shared_ptr<Texture2D> TextureExtensions::ToGreyscale(const Texture2D& texture) {
    // Working on a clone leaves the source unchanged and keeps its size and format.
    TexturePtr clone = Clone(texture);
    std::vector<Color32> pixels = clone->GetPixels32();
    std::vector<Color> grey(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The weights add up to 1, so white stays at 1 and black at 0. Pure red gives 0.2126 and
        // pure green 0.7152.
        float value = 0.2126f * (pixels[i].r / 255.0f) + 0.7152f * (pixels[i].g / 255.0f) +
                      0.0722f * (pixels[i].b / 255.0f);
        grey[i] = Color(value, value, value, 1.0f);
    }
    clone->SetPixels(grey);
    clone->Apply(false);
    return clone;
}

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
