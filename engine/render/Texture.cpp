/*
 * Keeps a picture in two copies: the bytes callers read and write in the texture's own format, and
 * an RGBA device copy that sampling reads. Pixel writes land in the first copy and stay unseen by
 * Sample until Apply or ApplyBlock converts them into the second, refreshes the all-alike flag and
 * moves the update count on. ReadPixels and LoadImage feed the first copy from a render target or
 * a PNG; LoadImage also applies it, ReadPixels does not. Apply may drop the first copy for good,
 * after which pixel access throws until LoadImage fills the texture again. Rows run bottom to top,
 * so the PNG code flips them on the way in and out.
 */
#include "engine/render/Texture.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TexelSampler.h"

namespace engine {

namespace {

int WrapCoord(int v, int size, TextureWrapMode mode) { return WrapTexelCoord(v, size, mode); }

std::string TextureLabel(const Texture& t) { return t.name.empty() ? std::string("(unnamed)") : "'" + t.name + "'"; }

// Throws for the constructor, which has no other way to refuse a size. Reinitialize makes the same
// comparison itself, because there a bad size is only logged and the old picture kept.
void CheckSize(int width, int height, const char* what) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw std::invalid_argument(std::string(what) + ": size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." + std::to_string(kMaxTextureSize));
}

// Counts the full size and each halving of the larger side, rounded down, until it reaches 1.
// 128x32 gives 128, 64, 32, 16, 8, 4, 2, 1, so 8 levels; 5x3 gives 5, 2, 1, so 3.
int MipCount(int width, int height) {
    int levels = 1;
    int size = std::max(width, height);
    while (size > 1) {
        size /= 2;
        ++levels;
    }
    return levels;
}

}  // namespace

// ---------------------------------------------------------------- Texture

namespace {
// Atomic so that textures made and destroyed on different threads are counted right. Relaxed order
// is enough, as the number guards no other memory.
std::atomic<int> gLiveTextures{0};
}

Texture::Texture() { gLiveTextures.fetch_add(1, std::memory_order_relaxed); }

int Texture::liveCount() { return gLiveTextures.load(std::memory_order_relaxed); }

// Runs after the derived destructor, so the object is no longer a Texture2D or RenderTexture here:
// use only base members, and treat the pointer passed on below as an address.
Texture::~Texture() {
    gLiveTextures.fetch_sub(1, std::memory_order_relaxed);
    // A texture that never got a handle does not touch the render device at all.
    if (handle_.texture) RenderDevice::Get().Release(handle_.texture, handle_.epoch);
    draw_detail::ForgetKeptPicture(this);
}

// The virtual-free path for a Texture2D is the sampler's; what follows serves the other textures
// with the same arithmetic. The sampler calls back into this method only for textures that are not
// a Texture2D, so the two cannot recurse into each other.
Color Texture::Sample(const Vector2& uv) const {
    // A Texture2D's device copy is read in place (no call per texel).
    if (const Texture2D* own = asTexture2D()) return TexelSampler(*own).Sample(uv);
    if (width_ <= 0 || height_ <= 0) return Color::clear();
    float fx = uv.x * static_cast<float>(width_);
    float fy = uv.y * static_cast<float>(height_);
    // NaN and infinity have no int value, so they must be turned away before the casts below. They
    // sample as transparent black.
    if (!std::isfinite(fx) || !std::isfinite(fy)) return Color::clear();
    // Coordinates already inside skip the wrap switch and its division; the result is the same.
    auto wrapX = [&](int x) { return x >= 0 && x < width_ ? x : WrapCoord(x, width_, wrapMode); };
    auto wrapY = [&](int y) { return y >= 0 && y < height_ ? y : WrapCoord(y, height_, wrapMode); };
    // A render texture kept as words is read straight from its CPU copy (brought up to date once
    // here, not at every texel).
    const uint32_t* words = nullptr;
    // The cast drops const because CpuWords may have to refresh the copy. If the copy holds fewer
    // words than the picture has texels, `words` stays null and each texel is read through
    // DevicePixel instead.
    if (const auto* rt = dynamic_cast<const RenderTexture*>(this); rt && rt->keepsWords()) {
        const auto& copy = const_cast<RenderTexture*>(rt)->CpuWords();
        if (copy.size() >= static_cast<size_t>(width_) * static_cast<size_t>(height_)) words = copy.data();
    }
    auto pixel = [&](int x, int y) -> Color {  // x and y wrapped already
        return words ? pixel_words::Unpack(words[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)])
                     : DevicePixel(x, y);
    };
    // Floor, not a plain cast, which would round toward zero. With width 4 and u = -0.1, fx is
    // -0.4 and floors to -1, which Repeat turns into texel 3; a cast alone would give texel 0.
    if (filterMode == FilterMode::Point) {
        return pixel(wrapX(static_cast<int>(std::floor(fx))), wrapY(static_cast<int>(std::floor(fy))));
    }
    // Texel centres lie at half coordinates, hence the shift. With width 4, u = 0.375 gives px = 1
    // and tx = 0, exactly texel 1; u = 0.5 gives px = 1.5, an even blend of texels 1 and 2.
    float px = fx - 0.5f;
    float py = fy - 0.5f;
    int x0 = static_cast<int>(std::floor(px));
    int y0 = static_cast<int>(std::floor(py));
    float tx = px - static_cast<float>(x0);
    float ty = py - static_cast<float>(y0);
    // Each neighbour is wrapped on its own, so blends work across an edge. With width 4 and u = 0,
    // x0 is -1 and tx is 0.5: Repeat mixes texels 3 and 0, while Clamp reads texel 0 twice.
    const int xa = wrapX(x0), xb = wrapX(x0 + 1), ya = wrapY(y0), yb = wrapY(y0 + 1);
    auto lerp = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    Color bottom = lerp(pixel(xa, ya), pixel(xb, ya), tx);
    Color top = lerp(pixel(xa, yb), pixel(xb, yb), tx);
    return lerp(bottom, top, ty);
}

// ---------------------------------------------------------------- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear) : linear_(linear) {
    // Must come before Allocate, which trusts its arguments: a negative size would become a huge
    // count when cast to size_t.
    CheckSize(width, height, "Texture2D");
    Allocate(width, height, format, mipChain);
}

// Both the size of `data_` and the byte offsets into it come from here, so a new format needs its
// case here as well as in Read32, Write32 and CopyToDevice.
int Texture2D::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return 4;
        case TextureFormat::RGB24:
            return 3;
    }
    return 4;
}

// Replaces both copies with zeros, so the old pixels are lost. An RGB24 texture therefore samples
// as transparent until its first Apply, which writes alpha 255.
void Texture2D::Allocate(int width, int height, TextureFormat format, bool mipChain) {
    width_ = width;
    height_ = height;
    format_ = format;
    // Only the number of levels is recorded; the buffers below hold the full-size level alone.
    mipmapCount_ = mipChain ? MipCount(width, height) : 1;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    data_.assign(count * static_cast<size_t>(BytesPerPixel(format)), 0);
    device_.assign(count, Color32(0, 0, 0, 0));
    // Known without a scan, since the device copy was just filled with one colour.
    deviceUniform_ = true;
    // Also retires any recorded block upload, because `blockTo_` no longer equals the count.
    ++updateCount_;
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipmapCount_ > 1); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // A refused size returns before anything is changed, so the texture keeps its size and pixels.
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Error("Texture " + TextureLabel(*this) + ": cannot take the size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    Allocate(width, height, format, mipChain);
    return true;
}

// Guards direct pixel access: after Apply has dropped the bytes, `data_` is empty and any index
// into it would be out of range. Apply, ApplyBlock and EncodeToPNG log and return instead of
// throwing.
void Texture2D::CheckReadable(const char* what) const {
    if (!readable_)
        throw std::logic_error(std::string(what) + ": texture " + TextureLabel(*this) + " is not readable");
}

// `index` counts pixels, not bytes: x + y * width. RGB24 stores no alpha and reads as opaque.
Color32 Texture2D::Read32(size_t index) const {
    const uint8_t* p = data_.data() + index * static_cast<size_t>(BytesPerPixel(format_));
    switch (format_) {
        case TextureFormat::RGBA32:
            return {p[0], p[1], p[2], p[3]};
        case TextureFormat::ARGB32:
            return {p[1], p[2], p[3], p[0]};
        case TextureFormat::RGB24:
            return {p[0], p[1], p[2], 255};
    }
    return {};
}

// The inverse of Read32, except that RGB24 drops alpha: a half-transparent colour written there
// reads back opaque.
void Texture2D::Write32(size_t index, const Color32& c) {
    uint8_t* p = data_.data() + index * static_cast<size_t>(BytesPerPixel(format_));
    switch (format_) {
        case TextureFormat::RGBA32:
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            break;
        case TextureFormat::ARGB32:
            p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b;
            break;
        case TextureFormat::RGB24:
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            break;
    }
}

int Texture2D::WrapX(int x) const { return WrapCoord(x, width_, wrapMode); }
int Texture2D::WrapY(int y) const { return WrapCoord(y, height_, wrapMode); }

// Coordinates outside are wrapped by the wrap mode. Reads the readable copy, so it sees writes
// that have not been applied yet.
Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable("GetPixel");
    return Color(Read32(static_cast<size_t>(WrapX(x)) + static_cast<size_t>(WrapY(y)) * width_));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    CheckReadable("SetPixel");
    // Outside writes are ignored, not wrapped. In a Repeat texture 8 wide, GetPixel(-1, 0) reads x
    // = 7 but SetPixel(-1, 0) changes nothing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Write32(static_cast<size_t>(x) + static_cast<size_t>(y) * width_, Color32(color));
}

// Blends whatever `filterMode` says, and from the readable copy, so before an Apply it can differ
// from Sample at the same coordinate.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    CheckReadable("GetPixelBilinear");
    if (!std::isfinite(u) || !std::isfinite(v)) return Color::clear();
    float px = u * static_cast<float>(width_) - 0.5f;
    float py = v * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(px));
    int y0 = static_cast<int>(std::floor(py));
    float tx = px - static_cast<float>(x0);
    float ty = py - static_cast<float>(y0);
    auto at = [&](int x, int y) {
        return Color(Read32(static_cast<size_t>(WrapX(x)) + static_cast<size_t>(WrapY(y)) * width_));
    };
    Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    CheckReadable("GetPixels");
    // The block must lie wholly inside; nothing is wrapped or clipped. A block of zero width or
    // height is allowed and gives an empty result.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw std::invalid_argument("GetPixels: block outside texture " + TextureLabel(*this));
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            out.emplace_back(Read32(static_cast<size_t>(x + col) + static_cast<size_t>(y + row) * width_));
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckReadable("GetPixels32");
    size_t count = static_cast<size_t>(width_) * height_;
    std::vector<Color32> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = Read32(i);
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

// Both checks come before the first write, so a call that throws leaves the pixels as they were.
// Colours beyond the needed number are ignored.
void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    CheckReadable("SetPixels");
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw std::invalid_argument("SetPixels: block outside texture " + TextureLabel(*this));
    size_t need = static_cast<size_t>(blockWidth) * blockHeight;
    if (colors.size() < need)
        throw std::invalid_argument("SetPixels: " + std::to_string(colors.size()) + " colours for " +
                                    std::to_string(need) + " pixels of texture " + TextureLabel(*this));
    // The input is packed by the block's width, the target by the texture's. For a 2-wide block at
    // (3, 1) in a texture 8 wide, row 1, column 0 takes colour 2 and writes pixel 3 + 2 * 8 = 19.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            Write32(static_cast<size_t>(x + col) + static_cast<size_t>(y + row) * width_,
                    Color32(colors[static_cast<size_t>(col) + static_cast<size_t>(row) * blockWidth]));
}

void Texture2D::SetPixels32(std::span<const Color32> colors) { SetPixels32(0, 0, width_, height_, colors); }

// Same rules as SetPixels, but the bytes are stored without a conversion from float colours.
void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
    CheckReadable("SetPixels32");
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw std::invalid_argument("SetPixels32: block outside texture " + TextureLabel(*this));
    size_t need = static_cast<size_t>(blockWidth) * blockHeight;
    if (colors.size() < need)
        throw std::invalid_argument("SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                                    std::to_string(need) + " pixels of texture " + TextureLabel(*this));
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            Write32(static_cast<size_t>(x + col) + static_cast<size_t>(y + row) * width_,
                    colors[static_cast<size_t>(col) + static_cast<size_t>(row) * blockWidth]);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (!readable_) {
        Log::Error("Apply: texture " + TextureLabel(*this) + " is not readable; nothing to upload");
        return;
    }
    CopyToDevice(0, static_cast<size_t>(width_) * height_);
    // Scans the device copy, so it has to follow the copying above.
    deviceUniform_ = DeviceAllAlike();
    ++updateCount_;
    // Done last, as the upload reads these bytes. clear() alone would keep the vector's capacity;
    // shrink_to_fit asks for the memory back.
    if (makeNoLongerReadable) {
        readable_ = false;
        data_.clear();
        data_.shrink_to_fit();
    }
}

// Uploads part of the picture and remembers which part, so that ChangedBlockSince can name it.
// Writes outside the block stay in the readable copy until a later upload covers them.
void Texture2D::ApplyBlock(int x, int y, int blockWidth, int blockHeight) {
    if (!readable_) {
        Log::Error("ApplyBlock: texture " + TextureLabel(*this) + " is not readable; nothing to upload");
        return;
    }
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The far edge is taken from the unclipped x and y: x = -2 with width 5 covers texels 0 to 2,
    // not 0 to 4.
    const int x1 = std::min(x + std::max(blockWidth, 0), width_), y1 = std::min(y + std::max(blockHeight, 0), height_);
    // Nothing was uploaded, so the update count must not move.
    if (x1 <= x0 || y1 <= y0) return;
    for (int row = y0; row < y1; ++row)
        CopyToDevice(static_cast<size_t>(row) * width_ + x0, static_cast<size_t>(x1 - x0));
    // The whole device copy is checked, not just the block: the texels around it decide too
    // whether the picture is one colour.
    deviceUniform_ = DeviceAllAlike();
    // True when the latest change was itself a block upload; an Allocate or Apply since would have
    // moved the count past `blockTo_`. From count 5, blocks (0,0,2,2) and then (4,4,2,2) leave one
    // block (0,0,6,6) reaching from version 5 to 7.
    if (blockTo_ == updateCount_ && blockTo_ != blockFrom_) {
        // Joined to the block uploads just before.
        const int bx1 = std::max(block_.x + block_.w, x1), by1 = std::max(block_.y + block_.h, y1);
        // The far edges were worked out above from the old origin; moving the origin first would
        // give a wrong width and height.
        block_.x = std::min(block_.x, x0);
        block_.y = std::min(block_.y, y0);
        block_.w = bx1 - block_.x;
        block_.h = by1 - block_.y;
    } else {
        blockFrom_ = updateCount_;
        block_ = {x0, y0, x1 - x0, y1 - y0};
    }
    ++updateCount_;
    blockTo_ = updateCount_;
}

// For a caller that last saw `version`, gives a rectangle holding what changed since. Null means
// no block can tell: the caller is up to date, is older than the first joined block, or the last
// change was a full one. The pointer is to a member that later block uploads overwrite.
const Texture2D::Block* Texture2D::ChangedBlockSince(uint64_t version) const {
    if (blockTo_ != updateCount_ || blockTo_ == blockFrom_) return nullptr;
    return version >= blockFrom_ && version < blockTo_ ? &block_ : nullptr;
}

// `first` and `count` are in pixels and must lie inside both copies; nothing is checked here.
// Callers refresh `deviceUniform_` afterwards.
void Texture2D::CopyToDevice(size_t first, size_t count) {
    // One loop per format (the device copy is RGBA bytes: the same layout as an RGBA32 texture's).
    Color32* to = device_.data() + first;
    switch (format_) {
        case TextureFormat::RGBA32: {
            static_assert(sizeof(Color32) == 4);
            std::memcpy(to, data_.data() + first * 4, count * 4);
            break;
        }
        case TextureFormat::ARGB32: {
            const uint8_t* p = data_.data() + first * 4;
            for (size_t i = 0; i < count; ++i, p += 4) to[i] = Color32(p[1], p[2], p[3], p[0]);
            break;
        }
        case TextureFormat::RGB24: {
            const uint8_t* p = data_.data() + first * 3;
            for (size_t i = 0; i < count; ++i, p += 3) to[i] = Color32(p[0], p[1], p[2], 255);
            break;
        }
    }
}

// Sampling answers with texel (0, 0) for every coordinate when this is true, so each change of the
// device copy must renew the flag. The scan stops at the first differing texel.
bool Texture2D::DeviceAllAlike() const {
    return std::all_of(device_.begin(), device_.end(), [first = device_.empty() ? Color32() : device_.front()](const Color32& c) {
        return c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
    });
}

// The span points into `data_` and may dangle once the texture is reinitialized, loaded anew or
// made unreadable. Bytes written through it need an Apply to be sampled.
std::span<uint8_t> Texture2D::GetRawTextureData() {
    CheckReadable("GetRawTextureData");
    return data_;
}

std::span<const uint8_t> Texture2D::GetRawTextureData() const {
    CheckReadable("GetRawTextureData");
    return data_;
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    CheckReadable("LoadRawTextureData");
    // The size must match exactly, in the texture's own format and with no padding between rows:
    // 3x2 in RGB24 takes 18 bytes.
    if (data.size() != data_.size())
        throw std::invalid_argument("LoadRawTextureData: " + std::to_string(data.size()) + " bytes for texture " +
                                    TextureLabel(*this) + ", which needs " + std::to_string(data_.size()));
    std::copy(data.begin(), data.end(), data_.begin());
}

// Takes on the picture's size and becomes RGBA32 whatever it was before. Decoding goes into a
// local image first, so a failure leaves the texture untouched.
bool Texture2D::LoadImage(std::span<const uint8_t> data, bool markNonReadable) {
    // Asked first only for a clearer message; DecodePNG would refuse the data too, as not being a
    // PNG.
    if (ImageCodec::LooksLikeJPG(data)) {
        Log::Error("LoadImage: texture " + TextureLabel(*this) +
                   ": JPG images are not supported (only PNG can be decoded)");
        return false;
    }
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::DecodePNG(data, image, error)) {
        Log::Error("LoadImage: texture " + TextureLabel(*this) + ": " + error);
        return false;
    }
    // Must precede SetPixels32, which throws on an unreadable texture. This is how a texture whose
    // bytes were dropped can be loaded again.
    readable_ = true;
    Allocate(image.width, image.height, TextureFormat::RGBA32, mipmapCount_ > 1);
    SetPixels32(image.pixels);
    Apply(true, markNonReadable);
    return true;
}

// Encodes the readable copy, including writes not applied yet. An empty result means failure.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_) {
        Log::Error("EncodeToPNG: texture " + TextureLabel(*this) + " is not readable");
        return {};
    }
    ImageCodec::Image image;
    image.width = width_;
    image.height = height_;
    image.pixels = GetPixels32();
    return ImageCodec::EncodePNG(image, format_ == TextureFormat::RGB24 ? 3 : 4);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int) const {
    Log::Error("EncodeToJPG: texture " + TextureLabel(*this) + ": JPG encoding is not supported (only PNG)");
    return {};
}

std::vector<uint8_t> Texture2D::EncodeToEXR() const {
    Log::Error("EncodeToEXR: texture " + TextureLabel(*this) + ": EXR encoding is not supported (only PNG)");
    return {};
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    CheckReadable("ReadPixels");
    std::shared_ptr<RenderTexture> from = RenderTexture::active();
    // With no active render texture, the pixels come from the screen.
    if (!from) from = Graphics::ScreenBuffer();
    // The casts cut fractions toward zero: 2.9 becomes 2.
    int sx = static_cast<int>(source.x);
    int sy = static_cast<int>(source.y);
    int w = static_cast<int>(source.width);
    int h = static_cast<int>(source.height);
    bool clipped = false;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int rx = sx + col, ry = sy + row, dx = destX + col, dy = destY + row;
            // Tested pixel by pixel, so the part that fits is still copied. The error is logged
            // once after the loops, not for each pixel.
            if (rx < 0 || ry < 0 || rx >= from->width() || ry >= from->height() || dx < 0 || dy < 0 ||
                dx >= width_ || dy >= height_) {
                clipped = true;
                continue;
            }
            // Lands in the readable copy only; sampling shows it after an Apply.
            Write32(static_cast<size_t>(dx) + static_cast<size_t>(dy) * width_, Color32(from->DevicePixel(rx, ry)));
        }
    }
    if (clipped)
        Log::Error("ReadPixels: texture " + TextureLabel(*this) + ": trying to read pixels out of bounds (" +
                   std::to_string(w) + "x" + std::to_string(h) + " from " + std::to_string(sx) + "," +
                   std::to_string(sy) + " of a " + std::to_string(from->width()) + "x" +
                   std::to_string(from->height()) + " source into " + std::to_string(destX) + "," +
                   std::to_string(destY) + ")");
}

// Neither wraps nor checks: x and y must already be inside the texture.
Color Texture2D::DevicePixel(int x, int y) const {
    return Color(device_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_]);
}

// ---------------------------------------------------------------- PNG codec

namespace ImageCodec {

// A JPEG opens with FF D8, and the FF after it begins the next marker.
bool LooksLikeJPG(std::span<const uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Fills `out` only once decoding has succeeded; each failure sets `error` and returns false.
bool DecodePNG(std::span<const uint8_t> data, Image& out, std::string& error) {
    // The length comes first because png_sig_cmp reads eight bytes.
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        error = data.empty() ? "no image data" : "the data is not a PNG image";
        return false;
    }
    png_image image;
    // libpng's simplified API requires a zeroed struct with its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // Compared as unsigned values, before the casts to int further down.
    if (image.width < 1 || image.height < 1 || image.width > static_cast<png_uint_32>(kMaxTextureSize) ||
        image.height > static_cast<png_uint_32>(kMaxTextureSize)) {
        error = "PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is outside 1.." + std::to_string(kMaxTextureSize);
        png_image_free(&image);
        return false;
    }
    // A small file can claim a huge picture: refuse what would not fit the decode cap before
    // anything is allocated for it.
    const unsigned long long decoded = 4ull * image.width * image.height;
    // The product starts from 4ull, so it is worked out in 64 bits and cannot wrap around to a
    // small number.
    if (decoded > kMaxDecodedImageBytes) {
        error = "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels decodes to " +
                std::to_string(decoded) + " bytes, more than " + std::to_string(kMaxDecodedImageBytes);
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before the stride
    // and buffer size, which are derived from it. libpng then converts whatever the file holds to
    // 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    size_t stride = PNG_IMAGE_ROW_STRIDE(image);
    std::vector<uint8_t> buffer(PNG_IMAGE_BUFFER_SIZE(image, stride));
    // A negative stride stores the last (bottom) image row first.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), -static_cast<png_int_32>(stride), nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    size_t count = static_cast<size_t>(out.width) * out.height;
    // Row 0 is now the bottom row, as in Texture2D. In a 2x2 picture pixel 2 is bytes 8 to 11, the
    // left pixel of the upper row.
    out.pixels.resize(count);
    for (size_t i = 0; i < count; ++i)
        out.pixels[i] = Color32(buffer[i * 4], buffer[i * 4 + 1], buffer[i * 4 + 2], buffer[i * 4 + 3]);
    png_image_free(&image);
    return true;
}

std::vector<uint8_t> EncodePNG(const Image& source, int channels) {
    if (source.width < 1 || source.height < 1 ||
        source.pixels.size() < static_cast<size_t>(source.width) * source.height)
        return {};
    // Any number other than 3 means RGBA.
    channels = channels == 3 ? 3 : 4;
    size_t count = static_cast<size_t>(source.width) * source.height;
    std::vector<uint8_t> rows(count * channels);
    for (size_t i = 0; i < count; ++i) {
        const Color32& c = source.pixels[i];
        uint8_t* p = rows.data() + i * channels;
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
        if (channels == 4) p[3] = c.a;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // The sign makes libpng take the buffer's last row as the picture's top one. An RGB picture 5
    // wide gives -15.
    png_int_32 stride = -static_cast<png_int_32>(source.width * channels);  // bottom row stored first
    png_alloc_size_t size = 0;
    // With no output memory this call only works out the size; the second call below does the
    // writing into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), stride, nullptr)) {
        Log::Error(std::string("EncodeToPNG: ") + image.message);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), stride, nullptr)) {
        Log::Error(std::string("EncodeToPNG: ") + image.message);
        return {};
    }
    // The second call stored the number of bytes it really wrote in `size`.
    out.resize(size);
    return out;
}

}  // namespace ImageCodec

}  // namespace engine
