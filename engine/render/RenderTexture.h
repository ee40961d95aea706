#pragma once
// Render textures: targets the software rasteriser draws into. Their pixels live on the
// "device" only; read them back with Texture2D::ReadPixels while the texture is active.
// 8-bit formats keep every channel as a multiple of 1/255, as an 8-bit target would.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, R8, RFloat, RHalf, ARGBHalf, ARGBFloat };

class RenderTexture : public Texture {
public:
    // Sizes from 1 to kMaxTextureSize (std::invalid_argument otherwise); depth 0, 16, 24 or 32.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    RenderTextureFormat format() const { return format_; }
    int depth() const { return depth_; }
    // Size changes are refused (with an error) once the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Allocates the pixels (transparent black). Drawing into or reading a texture that is not
    // created creates it first.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The target of reads (Texture2D::ReadPixels) and of full-target operations; may be null.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // Device access (creates the texture when needed). Writes store the colour as the format
    // holds it: clamped and rounded to bytes for 8-bit formats, red only for one-channel ones.
    Color DevicePixel(int x, int y) const override;
    void SetDevicePixel(int x, int y, const Color& color);
    void Clear(const Color& color);
    Color Stored(const Color& color) const;
    bool isEightBit() const;

private:
    void EnsureCreated() const;

    RenderTextureFormat format_;
    int depth_ = 0;
    mutable bool created_ = false;
    mutable std::vector<Color> pixels_;
};

}  // namespace engine
