#pragma once
// The image side of the engine helpers: a renderer's mesh, materials and main textures, the
// materials grouped by name, texture copies and pixel work (mirror, blend, resample, greyscale,
// tint), sprites and textures made from textures, bytes, Base64 text or files, encoding and JSON
// text, and three camera operations. Every operation makes new textures and pixel arrays: use
// them now and then, not every frame.
//
// Encodings: PNG is the engine's codec. JPG and EXR have none here: asking for them logs the
// engine's "not supported" error and gives no bytes (never a PNG in their place).
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/core/Format.h"

// One distinct material of a renderer, by name, with the slots that hold a material of that name.
class MaterialInfo {
public:
    MaterialInfo(const engine::Material& material, int slotIndex);
    void AddSlotIndex(int index) { MaterialSlotIndices.push_back(index); }

    std::string Name;
    std::shared_ptr<engine::Texture2D> Texture;
    std::vector<int> MaterialSlotIndices;
};

namespace MorvLib::Core::Base::FluentExtension::Engine {

// A texture as JSON: {"width":..,"height":..,"data":[byte, ...]}.
struct Texture2DInfo {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;
};

enum class TextureEncoding { None = 0, EXR = 1, JPG = 2, PNG = 3 };
ENGINE_ENUM_NAMES(TextureEncoding, "None", "EXR", "JPG", "PNG")

struct RendererExtensions {
    // The shared mesh of the mesh filter beside a mesh renderer; none for other renderers, no
    // renderer, or a mesh renderer without a mesh filter.
    static std::shared_ptr<engine::Mesh> GetMesh(const engine::Renderer* renderer);
    // Sets that shared mesh; nothing for other renderers or a missing mesh filter.
    static void SetMesh(const engine::Renderer* renderer, std::shared_ptr<engine::Mesh> mesh);
    // The shared materials of a mesh renderer; none for other renderers or no renderer.
    static const std::vector<std::shared_ptr<engine::Material>>* GetMaterials(const engine::Renderer* renderer);
    // The main texture when it is a 2D texture, else the first 2D texture among the texture
    // properties in the material's order; none without one.
    static std::shared_ptr<engine::Texture2D> GetMainTexture(const engine::Material& material);
    // One entry per shared material slot (none for an empty slot or a material without one).
    static std::vector<std::shared_ptr<engine::Texture2D>> GetMainTextures(const engine::Renderer& renderer);
    // The shared materials grouped by name, in the order the names are first seen (empty slots
    // are skipped).
    static std::vector<MaterialInfo> GetMaterialInfos(const engine::Renderer& renderer);
    static int GetMeshTriangleCount(const engine::Mesh& mesh) {
        return static_cast<int>(mesh.triangles().size() / 3);
    }
};

struct CameraExtensions {
    // The distance at which the sprite's height fills the vertical field of view.
    static float GetFullscreenSpriteCameraDistance(const engine::Camera& camera, const engine::Sprite& sprite);
    static bool IsInFrustum(const engine::Camera& camera, const engine::Bounds& bounds);
    // Renders the camera once into a screen-sized render texture and copies `rect` of it into a
    // new RGB texture. The camera's target and the active render texture are cleared afterwards.
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera& camera, const engine::Rect& rect);
};

struct TextureExtensions {
    using Texture2D = engine::Texture2D;
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    // Logs "Mirror(<texture>, <h>, <v>)", then copies the texture with its columns and/or rows
    // reversed (same size and format, no mip levels).
    static TexturePtr Mirror(const Texture2D& texture, bool mirrorHorizontally, bool mirrorVertically);
    static TexturePtr Clone(const Texture2D& texture) { return Mirror(texture, false, false); }
    // A copy of the base blended with each layer in turn by the layer's alpha (the alpha of the
    // result stays the base's). A layer with fewer pixels than the base throws
    // std::invalid_argument.
    static TexturePtr CombineTextures(const Texture2D& texture, const std::vector<TexturePtr>& layers);

    static std::shared_ptr<engine::Sprite> CreateSprite(const TexturePtr& texture,
                                                        const engine::Vector2& pivot = {0.0f, 0.0f});
    static std::shared_ptr<engine::Sprite> CreateSpriteAndCenter(const TexturePtr& texture) {
        return CreateSprite(texture, {0.5f, 0.5f});
    }

    // A texture of that size into which the encoded image is loaded (it then takes the image's
    // size). Data the engine cannot decode leaves it blank, with the engine's error logged.
    static TexturePtr CreateTexture(std::span<const uint8_t> bytes, int width, int height);
    // The same from standard Base64 text; text that is not Base64 throws std::invalid_argument.
    static TexturePtr CreateTexture(std::string_view base64String, int width, int height);

    // PNG, JPG or EXR by the engine's encoder of that kind; None (or any other value): the raw
    // pixel bytes.
    static std::vector<uint8_t> GetTextureData(const Texture2D& texture, TextureEncoding encodeFormat);
    static std::vector<uint8_t> ToBytes(const Texture2D& texture, TextureEncoding encodeFormat = TextureEncoding::PNG) {
        return GetTextureData(texture, encodeFormat);
    }
    // Base64 of the JPG encoding for JPG, else of the PNG encoding.
    static std::string ToString(const Texture2D& texture, TextureEncoding encodeFormat = TextureEncoding::PNG);
    // {"width":w,"height":h,"data":[...]} with the bytes of GetTextureData.
    static std::string Serialise(const Texture2D& texture, TextureEncoding encodeFormat = TextureEncoding::PNG);
    // The texture of such a text; none, with an error logged saying what is wrong, for text that
    // holds no texture record.
    static TexturePtr Deserialise(std::string_view textureString);
    // False when no file is at the path; else loads it into a new RGB texture of that size
    // without mip levels, calls the callback with it and returns true.
    static bool LoadFromLocal(const std::string& localPath, int width, int height,
                              const std::function<void(TexturePtr)>& callback);

    // Mean red, green and blue of all pixels; alpha 1.
    static engine::Color GetAverageColor(const Texture2D& texture);
    static engine::Rect GetRect(const Texture2D& texture, float x = 0, float y = 0, float scale = 1) {
        return {x, y, static_cast<float>(texture.width()) * scale, static_cast<float>(texture.height()) * scale};
    }
    // The colour at the coordinate (components truncated toward zero) of `pixels` laid out as
    // the texture's; transparent black outside the texture.
    static engine::Color GetPixel(const Texture2D& texture, std::span<const engine::Color32> pixels,
                                  const engine::Vector2& coordinate);
    // Crop-to-fill resize with bilinear sampling.
    static TexturePtr Resample(const Texture2D& texture, int targetWidth, int targetHeight);
    // A texture of the same size filled with the colour.
    static TexturePtr Tint(const Texture2D& texture, const engine::Color& color);
    // A clone in Rec. 709 luma grey, alpha 1.
    static TexturePtr ToGreyscale(const Texture2D& texture);
};

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
