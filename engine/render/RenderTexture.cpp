#include "engine/render/RenderTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <cmath>
#include <stdexcept>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace render_detail {
RenderState& State() {
    if (Engine* engine = Engine::CurrentOrNull()) return engine->ModuleState<RenderState>();
    static RenderState fallback;
    return fallback;
}
}  // namespace render_detail

namespace {

// Rows a thread converts at a time between the device bytes and the CPU copy.
constexpr int kConvertRows = 32;
void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxTextureSize));
}
// Rounds 0..255 to the nearest whole number, halves to even (as std::nearbyint does in the
// default rounding mode, without a library call: adding 2^23 leaves no fraction bits).
inline float RoundByte(float v) { return (v + 8388608.0f) - 8388608.0f; }
float Byte(float v) { return RoundByte(Mathf::Clamp01(std::isnan(v) ? 0.0f : v) * 255.0f) / 255.0f; }
uint8_t DrawByte(float v) { return static_cast<uint8_t>(RoundByte(Mathf::Clamp01(std::isnan(v) ? 0.0f : v) * 255.0f)); }
// `count` words set to `word`, sixteen bytes a store (the plain loop is left a word at a time).
void FillWords(uint32_t* out, size_t count, uint32_t word) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
    for (; i < count; ++i) out[i] = word;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) : format_(format) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    depth_ = depth;
    wrapMode = TextureWrapMode::Clamp;
    RenderDevice::Get().Register(this);
}

RenderTexture::~RenderTexture() { RenderDevice::Get().Unregister(this); }

void RenderTexture::SetWidth(int width) { SetSize(width, height_); }
void RenderTexture::SetHeight(int height) { SetSize(width_, height); }

void RenderTexture::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (created_) {
        Log::Error("RenderTexture '" + name + "': setting the size of a created render texture is not supported");
        return;
    }
    CheckSize(width, height);
    width_ = width;
    height_ = height;
}

bool RenderTexture::Create() {
    if (!created_) {
        created_ = true;
        cpuValid_ = false;
        deviceValid_ = false;  // neither home holds anything: the content is transparent black
        cpuStale_ = {};
        ClearDeviceStale();
        ++updateCount_;
    }
    return true;
}

void RenderTexture::Release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    words_.clear();
    words_.shrink_to_fit();
    auto& handle = deviceHandle();
    if (handle.texture) RenderDevice::Get().Release(handle.texture, handle.epoch);
    handle = {};
    created_ = false;
    cpuValid_ = false;
    deviceValid_ = false;
    cpuStale_ = {};
    ClearDeviceStale();
    deviceStaleRows_.clear();
    deviceStaleRows_.shrink_to_fit();
}

void RenderTexture::EnsureCreated() const {
    if (!created_) const_cast<RenderTexture*>(this)->Create();
}

void RenderTexture::EnsureCpu() const {
    EnsureCreated();
    if (cpuValid_ && cpuStale_.empty()) return;
    size_t count = static_cast<size_t>(width_) * height_;
    const bool words = keepsWords();
    if (cpuValid_) {
        // Out of date only where the device drew since: that box is read back into its place.
        auto& device = RenderDevice::Get();
        const Box b = cpuStale_;
        // The box is up to date on the device (what the CPU stage wrote lies elsewhere).
        if (SDL_Texture* t = const_cast<RenderTexture*>(this)->DeviceTexture(b.x0, b.y0, b.x1, b.y1)) device.BindRawTarget(t);
        ++device.stats().readbacks;
        const SDL_Rect box{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        uint32_t* into = words_.data() + static_cast<size_t>(b.y0) * static_cast<size_t>(width_) + static_cast<size_t>(b.x0);
        cpuStale_ = {};
        if (SDL_RenderReadPixels(device.renderer(), &box, SDL_PIXELFORMAT_ARGB8888, into, width_ * 4) == 0) return;
        Log::Error("RenderTexture '" + name + "': its pixels could not be read back from the device: " + SDL_GetError());
        return;
    }
    if (deviceValid_ && deviceFilled_ && words) {
        // One colour everywhere (whole bytes already): no need to read it back. Filled on this
        // thread: split over the workers this pass of pure writes cost about a fifth more CPU.
        words_.resize(count);
        FillWords(words_.data(), count, pixel_words::Pack(fillColor_));
        cpuValid_ = true;
        return;
    }
    if (deviceValid_) {
        auto* self = const_cast<RenderTexture*>(this);
        auto& device = RenderDevice::Get();
        static std::vector<uint32_t> bytes;  // main thread only; kept between frames
        device.BindTarget(self);
        // Read in the device texture's own layout (a plain copy, no conversion by the device);
        // the formats kept as words take it as it is.
        std::vector<uint32_t>& into = words ? words_ : bytes;
        into.resize(count);
        ++device.stats().readbacks;
        const SDL_Rect whole{0, 0, width_, height_};
        if (SDL_RenderReadPixels(device.renderer(), &whole, SDL_PIXELFORMAT_ARGB8888, into.data(), width_ * 4) == 0) {
            if (!words) {
                pixels_.resize(count);
                Color* out = pixels_.data();
                const uint32_t* in = bytes.data();
                parallel::For(0, height_, kConvertRows, [&](int from, int to) {
                    const size_t end = static_cast<size_t>(to) * width_;
                    for (size_t i = static_cast<size_t>(from) * width_; i < end; ++i)
                        out[i] = Stored(pixel_words::Unpack(in[i]));
                });
            }
            cpuValid_ = true;
            cpuStale_ = {};
            return;
        }
        Log::Error("RenderTexture '" + name + "': its pixels could not be read back from the device: " +
                   SDL_GetError());
    }
    if (words) words_.assign(count, 0u);
    else pixels_.assign(count, Stored(Color::clear()));
    cpuValid_ = true;
}

SDL_Texture* RenderTexture::DeviceTexture() { return DeviceTexture(0, 0, width_, height_); }

SDL_Texture* RenderTexture::DeviceTexture(int x0, int y0, int x1, int y1) {
    EnsureCreated();
    auto& device = RenderDevice::Get();
    auto& handle = deviceHandle();
    if (handle.texture && handle.epoch != device.epoch()) handle = {};
    if (!handle.texture) {
        if (handle.failed) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           width_, height_);
        if (!t) {
            handle.failed = true;
            Log::Error("RenderTexture '" + name + "' (" + std::to_string(width_) + "x" + std::to_string(height_) +
                       "): the device cannot make it: " + SDL_GetError());
            return nullptr;
        }
        handle.texture = t;
        handle.epoch = device.epoch();
        deviceValid_ = false;
    }
    auto* tex = static_cast<SDL_Texture*>(handle.texture);
    // Out of date only where the CPU stage wrote since: what of that meets the box is uploaded
    // into its place.
    if (deviceValid_ && !deviceStale_.empty()) UploadDeviceStale(x0, y0, x1, y1);
    if (!deviceValid_) {
        ClearDeviceStale();
        if (cpuValid_) {
            size_t count = static_cast<size_t>(width_) * height_;
            static std::vector<uint32_t> bytes;  // main thread only; kept between frames
            if (!keepsWords()) {
                bytes.resize(count);
                parallel::For(0, height_, kConvertRows, [&](int from, int to) {
                    const size_t end = static_cast<size_t>(to) * width_;
                    for (size_t i = static_cast<size_t>(from) * width_; i < end; ++i) bytes[i] = pixel_words::Pack(pixels_[i]);
                });
            }
            SDL_UpdateTexture(tex, nullptr, keepsWords() ? words_.data() : bytes.data(), width_ * 4);
            ++device.stats().uploads;
        } else {
            device.BindRawTarget(tex);
            SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(device.renderer(), 0, 0, 0, 0);
            device.ClearClip();
            SDL_RenderClear(device.renderer());
        }
        deviceValid_ = true;
    }
    return tex;
}

void RenderTexture::MarkDeviceWritten() {
    deviceValid_ = true;
    cpuValid_ = false;
    cpuStale_ = {};
    ClearDeviceStale();
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkDeviceWritten(int x0, int y0, int x1, int y1) {
    // Only over a device texture that held the content (up to date at least in the box drawn) and
    // a CPU copy that was up to date outside what the device drew before; anything else leaves
    // the CPU copy out of date whole.
    if (!keepsWords() || !deviceValid_ || !cpuValid_) {
        MarkDeviceWritten();
        return;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 < x1 && y0 < y1) {
        Box grown{x0, y0, x1, y1};
        if (!cpuStale_.empty())
            grown = {std::min(cpuStale_.x0, x0), std::min(cpuStale_.y0, y0), std::max(cpuStale_.x1, x1),
                     std::max(cpuStale_.y1, y1)};
        // The grown box must not meet what the CPU stage wrote since the last upload: either that
        // goes up to the device first, or (when it is more) the box drawn before is read back and
        // the CPU copy is out of date in the new box alone.
        const Box d = deviceStale_;
        const int rows = std::min(grown.y1, d.y1) - std::max(grown.y0, d.y0);
        const int cols = std::min(grown.x1, d.x1) - std::max(grown.x0, d.x0);
        if (!cpuStale_.empty() && rows > 0 && cols > 0 &&
            static_cast<int64_t>(rows) * (d.x1 - d.x0) >
                static_cast<int64_t>(cpuStale_.y1 - cpuStale_.y0) * (cpuStale_.x1 - cpuStale_.x0)) {
            EnsureCpu();
            grown = {x0, y0, x1, y1};
        }
        UploadDeviceStale(grown.x0, grown.y0, grown.x1, grown.y1);
        cpuStale_ = grown;
    }
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkDeviceFilled(const Color& stored) {
    if (!deviceValid_ || cpuValid_) return;
    deviceFilled_ = true;
    fillColor_ = stored;
}

std::vector<uint32_t>& RenderTexture::CpuWords() {
    if (!keepsWords()) throw std::logic_error("RenderTexture '" + name + "': its format keeps colours (CpuPixels), not words");
    EnsureCpu();
    return words_;
}

void RenderTexture::CopyUpright(void* rows, int pitch) {
    if (!keepsWords()) throw std::logic_error("RenderTexture '" + name + "': its format keeps colours, not words");
    EnsureCreated();
    auto* out = static_cast<unsigned char*>(rows);
    if (!cpuValid_ && deviceValid_ && !deviceFilled_) {
        auto& device = RenderDevice::Get();
        device.BindTarget(this);
        ++device.stats().readbacks;
        // The device's rows are the CPU copy's (bottom first): read into the last row, going up.
        const SDL_Rect whole{0, 0, width_, height_};
        if (SDL_RenderReadPixels(device.renderer(), &whole, SDL_PIXELFORMAT_ARGB8888,
                                 out + static_cast<ptrdiff_t>(height_ - 1) * pitch, -pitch) == 0)
            return;
        static bool logged = false;
        if (!logged) Log::Warning("RenderTexture '" + name + "': read back through its CPU copy (" + SDL_GetError() + ")");
        logged = true;
    }
    EnsureCpu();
    const uint32_t* words = words_.data();
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    parallel::For(0, height_, kConvertRows * 4, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            std::memcpy(out + static_cast<ptrdiff_t>(y) * pitch,
                        words + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_), rowBytes);
    });
}

const uint32_t* RenderTexture::CurrentCpuWords() {
    if (!keepsWords()) return nullptr;
    EnsureCreated();
    if (!cpuValid_ && deviceValid_ && !deviceFilled_) return nullptr;
    EnsureCpu();
    return words_.data();
}

std::vector<Color>& RenderTexture::CpuPixels() {
    if (keepsWords()) throw std::logic_error("RenderTexture '" + name + "': its format keeps words (CpuWords), not colours");
    EnsureCpu();
    return pixels_;
}

void RenderTexture::MarkCpuWritten() {
    cpuValid_ = true;
    deviceValid_ = false;
    cpuStale_ = {};
    ClearDeviceStale();
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkCpuWritten(int x0, int y0, int x1, int y1) {
    if (!keepsWords() || !cpuValid_ || !cpuStale_.empty() || !deviceValid_) {
        MarkCpuWritten();
        return;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 < x1 && y0 < y1) AddDeviceStale(x0, y0, x1, y1);
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::DiscardContent() {
    EnsureCreated();
    cpuValid_ = false;
    deviceValid_ = false;
    cpuStale_ = {};
    ClearDeviceStale();
    deviceFilled_ = false;
}

void RenderTexture::OnDeviceLost() {
    if (deviceValid_ && (!cpuValid_ || !cpuStale_.empty())) EnsureCpu();
    deviceValid_ = false;
    ClearDeviceStale();
    deviceFilled_ = false;
    deviceHandle() = {};
}

void RenderTexture::AddDeviceStale(int x0, int y0, int x1, int y1) {
    if (deviceStaleRows_.size() != static_cast<size_t>(height_)) deviceStaleRows_.assign(static_cast<size_t>(height_), {});
    for (int y = y0; y < y1; ++y) {
        Span& s = deviceStaleRows_[static_cast<size_t>(y)];
        s = s.x0 < s.x1 ? Span{std::min(s.x0, x0), std::max(s.x1, x1)} : Span{x0, x1};
    }
    if (deviceStale_.empty()) deviceStale_ = {x0, y0, x1, y1};
    else deviceStale_ = {std::min(deviceStale_.x0, x0), std::min(deviceStale_.y0, y0), std::max(deviceStale_.x1, x1),
                         std::max(deviceStale_.y1, y1)};
}

void RenderTexture::UploadDeviceStale(int x0, int y0, int x1, int y1) const {
    Box d = deviceStale_;
    const int from = std::max(y0, d.y0), to = std::min(y1, d.y1);
    if (from >= to || std::max(x0, d.x0) >= std::min(x1, d.x1)) return;
    auto* tex = static_cast<SDL_Texture*>(deviceHandle().texture);
    if (!tex) return;
    Span* rows = deviceStaleRows_.data();
    bool uploaded = false;
    for (int y = from; y < to;) {
        const Span s = rows[y];
        if (s.x0 >= s.x1 || s.x1 <= x0 || s.x0 >= x1) {
            ++y;
            continue;
        }
        // The rows below with the same span go up with it, as one box.
        int end = y + 1;
        while (end < to && rows[end].x0 == s.x0 && rows[end].x1 == s.x1) ++end;
        const SDL_Rect box{s.x0, y, s.x1 - s.x0, end - y};
        SDL_UpdateTexture(tex, &box, words_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(s.x0),
                          width_ * 4);
        for (int k = y; k < end; ++k) rows[k] = {};
        uploaded = true;
        y = end;
    }
    if (uploaded) ++RenderDevice::Get().stats().uploads;
    while (d.y0 < d.y1 && rows[d.y0].x0 >= rows[d.y0].x1) ++d.y0;
    while (d.y1 > d.y0 && rows[d.y1 - 1].x0 >= rows[d.y1 - 1].x1) --d.y1;
    deviceStale_ = d.y0 < d.y1 ? d : Box{};
}

void RenderTexture::ClearDeviceStale() const {
    const int to = std::min(deviceStale_.y1, static_cast<int>(deviceStaleRows_.size()));
    for (int y = std::max(deviceStale_.y0, 0); y < to; ++y) deviceStaleRows_[static_cast<size_t>(y)] = {};
    deviceStale_ = {};
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return render_detail::State().active.lock(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { render_detail::State().active = texture; }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->name = "TempBuffer";
    texture->Create();
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (texture) texture->Release();
}

bool RenderTexture::isEightBit() const {
    return format_ == RenderTextureFormat::ARGB32 || format_ == RenderTextureFormat::Default ||
           format_ == RenderTextureFormat::R8;
}

Color RenderTexture::Stored(const Color& c) const {
    bool single = format_ == RenderTextureFormat::R8 || format_ == RenderTextureFormat::RFloat ||
                  format_ == RenderTextureFormat::RHalf;
    Color out = single ? Color(c.r, 0.0f, 0.0f, 1.0f) : c;
    if (isEightBit()) out = Color(Byte(out.r), Byte(out.g), Byte(out.b), Byte(out.a));
    return out;
}

Color RenderTexture::DevicePixel(int x, int y) const {
    EnsureCpu();
    const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width_;
    return keepsWords() ? pixel_words::Unpack(words_[i]) : pixels_[i];
}

void RenderTexture::SetDevicePixel(int x, int y, const Color& color) {
    EnsureCpu();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width_;
    if (keepsWords()) {
        words_[i] = pixel_words::Pack(color);
        MarkCpuWritten(x, y, x + 1, y + 1);
    } else {
        pixels_[i] = Stored(color);
        MarkCpuWritten();
    }
}

void RenderTexture::Clear(const Color& color) {
    EnsureCreated();
    Color stored = Stored(color);
    if (!isEightBit()) {
        pixels_.assign(static_cast<size_t>(width_) * height_, stored);
        MarkCpuWritten();
        return;
    }
    auto& device = RenderDevice::Get();
    if (!DeviceTexture()) {
        if (keepsWords()) words_.assign(static_cast<size_t>(width_) * height_, pixel_words::Pack(stored));
        else pixels_.assign(static_cast<size_t>(width_) * height_, stored);
        MarkCpuWritten();
        return;
    }
    device.BindTarget(this);
    device.ClearClip();
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), DrawByte(stored.r), DrawByte(stored.g), DrawByte(stored.b), DrawByte(stored.a));
    SDL_RenderClear(device.renderer());
    MarkDeviceWritten();
    MarkDeviceFilled(stored);  // one colour everywhere: no readback, and sampled as one texel
}

}  // namespace engine
