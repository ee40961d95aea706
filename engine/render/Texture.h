#pragma once
// Textures. Pixel rows run bottom row first everywhere: pixel (x, y) is at index x + y * width,
// and y = 0 is the bottom row.
//
// A Texture2D keeps two copies of its pixels, as a graphics card would: the CPU copy that
// GetPixel/SetPixel/raw data work on, and the device copy that rendering samples. Apply()
// uploads the CPU copy; until then drawing sees the earlier content. A new texture is
// transparent black in both.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// Largest width or height of any texture.
inline constexpr int kMaxTextureSize = 16384;
// The most a decoded image may take (RGBA, 4 bytes a pixel): 8192 x 8192 pixels.
inline constexpr unsigned long long kMaxDecodedImageBytes = 256ull << 20;

class Texture : public Asset {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const { return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)}; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // The pixel as rendering sees it (device copy); (x, y) must lie inside the texture.
    virtual Color DevicePixel(int x, int y) const = 0;
    // Samples the device copy at a texture coordinate by the filter and wrap modes.
    Color Sample(const Vector2& uv) const;
    // This texture as a Texture2D (whose device copy sampling reads directly), else null.
    virtual const class Texture2D* asTexture2D() const { return nullptr; }
    // Readies the device copy for DevicePixel and Sample calls from several threads at once,
    // which stay safe until the texture next changes. A Texture2D's copy always is; a render
    // texture fetches its pixels from the device here (main thread).
    virtual void PrepareSampling() const {}

    // Counts changes of the device copy (uploads, draws).
    uint64_t updateCount() const { return updateCount_; }

    // Textures of every kind alive in the process (Texture2D and render textures), for the
    // checks that a feature frees what it makes.
    static int liveCount();

    // The copy the drawing device holds (engine render code only): its texture, the device
    // epoch it was made in and the version of the content it holds.
    struct DeviceHandle {
        void* texture = nullptr;
        uint64_t epoch = 0;
        uint64_t version = ~uint64_t{0};
        int scaleMode = -1;
        bool failed = false;
        bool opaque = false;  // every pixel of the uploaded content has full alpha
    };
    DeviceHandle& deviceHandle() const { return handle_; }

protected:
    Texture();
    int width_ = 0;
    int height_ = 0;
    uint64_t updateCount_ = 0;

private:
    mutable DeviceHandle handle_;
};

enum class TextureFormat { RGBA32, ARGB32, RGB24 };

class RenderTexture;

class Texture2D : public Texture {
public:
    // width and height from 1 to kMaxTextureSize; std::invalid_argument otherwise.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

    TextureFormat format() const { return format_; }
    // 1 without a mip chain, else the full chain length for the size (levels are not kept).
    int mipmapCount() const { return mipmapCount_; }
    bool isReadable() const { return readable_; }
    bool linear() const { return linear_; }
    static int BytesPerPixel(TextureFormat format);

    // Pixel access to the CPU copy. Reads wrap or clamp out-of-range coordinates by wrapMode;
    // writes outside the texture are ignored. A texture made unreadable throws
    // std::logic_error naming it.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;
    // Whole-texture writes need at least width * height colours (std::invalid_argument);
    // block writes need blockWidth * blockHeight and a block inside the texture.
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

    // Uploads the CPU copy to the device copy.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Uploads one block of the CPU copy (pixels, bottom row first as the raw data) to the device
    // copy, the rest left as it is: what changed where only that block was written. A block
    // reaching outside the texture is cut to it; an empty one uploads nothing.
    void ApplyBlock(int x, int y, int blockWidth, int blockHeight);
    // Where the device copy's changes since `version` (an earlier updateCount()) all lie, when
    // they were block uploads only: their joined block, else null (a whole upload or another
    // change came between, or `version` is not an earlier one).
    struct Block {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Block* ChangedBlockSince(uint64_t version) const;

    // The CPU copy in the format's byte layout (RGBA32: r g b a; ARGB32: a r g b; RGB24: r g b),
    // bottom row first, level 0 only. Writable.
    std::span<uint8_t> GetRawTextureData();
    std::span<const uint8_t> GetRawTextureData() const;
    // Replaces the CPU copy; needs exactly width * height * bytes-per-pixel bytes.
    void LoadRawTextureData(std::span<const uint8_t> data);

    // New size (and format); content becomes transparent black. False for a bad size.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Decodes a PNG into the texture, which takes the image's size and the RGBA32 format, and
    // uploads it. JPG data, any other data or a broken file: false, an error logged, the
    // texture unchanged.
    bool LoadImage(std::span<const uint8_t> data, bool markNonReadable = false);
    // PNG of the CPU copy (RGB for RGB24, else RGBA). Empty, with an error logged, when the
    // texture is not readable.
    std::vector<uint8_t> EncodeToPNG() const;
    // There is no JPG or EXR codec in this engine: these log an error and return nothing.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    std::vector<uint8_t> EncodeToEXR() const;

    // Copies the `source` rectangle (pixels, bottom-left origin) of the active render texture,
    // or of the screen buffer when none is active, into the CPU copy at (destX, destY).
    // Parts outside either texture are skipped with an error logged.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    Color DevicePixel(int x, int y) const override;
    const Texture2D* asTexture2D() const override { return this; }
    // The device copy, bottom row first (what the drawing device uploads).
    const std::vector<Color32>& devicePixels() const { return device_; }
    // Whether every texel of the device copy is the same (a plain picture samples as one colour).
    bool deviceUniform() const { return deviceUniform_; }

private:
    void CheckReadable(const char* what) const;
    Color32 Read32(size_t index) const;
    void Write32(size_t index, const Color32& c);
    int WrapX(int x) const;
    int WrapY(int y) const;
    void Allocate(int width, int height, TextureFormat format, bool mipChain);
    void CopyToDevice(size_t first, size_t count);  // pixels [first, first + count) of the CPU copy
    bool DeviceAllAlike() const;

    TextureFormat format_ = TextureFormat::RGBA32;
    int mipmapCount_ = 1;
    bool readable_ = true;
    bool linear_ = false;
    std::vector<uint8_t> data_;      // CPU copy
    std::vector<Color32> device_;    // device copy
    bool deviceUniform_ = true;      // every texel of device_ alike (worked out when it is written)
    // The block uploads that made versions blockFrom_ + 1 to blockTo_, joined.
    uint64_t blockFrom_ = 0, blockTo_ = 0;
    Block block_;
};

// PNG codec over libpng. Decode gives RGBA pixels bottom row first; false (with `error` set)
// for data that is not a PNG, a broken PNG or an image larger than kMaxTextureSize.
namespace ImageCodec {
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
};
bool DecodePNG(std::span<const uint8_t> data, Image& out, std::string& error);
// `channels` 3 (RGB) or 4 (RGBA). Empty on failure.
std::vector<uint8_t> EncodePNG(const Image& image, int channels);
bool LooksLikeJPG(std::span<const uint8_t> data);
}  // namespace ImageCodec

}  // namespace engine
