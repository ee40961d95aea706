#pragma once
// Render textures: targets that cameras and Graphics draw into. Their pixels live on the
// drawing device (see RenderDevice.h); read them back with Texture2D::ReadPixels while the
// texture is active, or through DevicePixel.
//
// The content has two homes that are kept in step lazily: the device texture (where drawing
// lands) and a CPU copy (made when pixels are read or written one by one, and where pixel
// programs run). Whichever was written last is the content; the other is brought up to date
// when it is next needed, so drawing and reading back in turn costs one transfer each way.
// 8-bit formats keep every channel as a multiple of 1/255, as an 8-bit target would. Float
// formats keep full precision for pixels written on the CPU (SetDevicePixel, Clear); what the
// device draws into them has 8 bits a channel.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, R8, RFloat, RHalf, ARGBHalf, ARGBFloat };

class RenderTexture : public Texture {
public:
    // Sizes from 1 to kMaxTextureSize (std::invalid_argument otherwise); depth 0, 16, 24 or 32.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    RenderTextureFormat format() const { return format_; }
    int depth() const { return depth_; }
    // Size changes are refused (with an error) once the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Makes the texture ready (transparent black). Drawing into or reading a texture that is not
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

    // Pixel access (creates the texture when needed). Writes store the colour as the format
    // holds it: clamped and rounded to bytes for 8-bit formats, red only for one-channel ones.
    Color DevicePixel(int x, int y) const override;
    void PrepareSampling() const override { EnsureCpu(); }
    void SetDevicePixel(int x, int y, const Color& color);
    void Clear(const Color& color);
    Color Stored(const Color& color) const;
    bool isEightBit() const;

    // ---- drawing device side (engine render code only)
    // The device texture holding the current content (made or uploaded when needed); null when
    // the device cannot make it.
    SDL_Texture* DeviceTexture();
    // The device texture was drawn into: the CPU copy is out of date.
    void MarkDeviceWritten();
    // The CPU copy, up to date, for pixel programs; call MarkCpuWritten after changing it.
    std::vector<Color>& CpuPixels();
    void MarkCpuWritten();
    // The renderer goes away: keep the content on the CPU side.
    void OnDeviceLost();
    // The whole content is about to be replaced: neither copy needs bringing up to date.
    void DiscardContent();

private:
    void EnsureCreated() const;
    void EnsureCpu() const;

    RenderTextureFormat format_;
    int depth_ = 0;
    mutable bool created_ = false;
    mutable bool cpuValid_ = false;     // pixels_ holds the content
    mutable bool deviceValid_ = false;  // the device texture holds the content
    mutable std::vector<Color> pixels_;
};

}  // namespace engine
