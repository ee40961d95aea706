#include "engine/render/RenderTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <span>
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

// Calls run(ty, tx, end, tx1, ty1) for each run [tx, end) of flagged tiles along each row ty of
// tiles that meets the pixel box [x0, x1) x [y0, y1) (tx1 and ty1: the box's last tile column and
// row), rows top to bottom and runs left to right; a run may clear flags in its own row and the
// rows below (those are then not met again).
template <class Run>
void ForEachFlaggedRun(uint8_t* flags, int tilesX, int tileW, int tileH, int x0, int y0, int x1, int y1, Run&& run) {
    const int tx0 = x0 / tileW, tx1 = (x1 - 1) / tileW, ty0 = y0 / tileH, ty1 = (y1 - 1) / tileH;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const uint8_t* row = flags + static_cast<size_t>(ty) * static_cast<size_t>(tilesX);
        for (int tx = tx0; tx <= tx1;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end <= tx1 && row[end]) ++end;
            run(ty, tx, end, tx1, ty1);
            tx = end;
        }
    }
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
        cpuFillPending_ = false;
        deviceValid_ = false;  // neither home holds anything: the content is transparent black
        ClearCpuStale();
        ClearDeviceStale();
        // The tiles' flags made with the texture, not in the frame that first hands it over.
        const size_t tiles = static_cast<size_t>(staleTilesX()) * static_cast<size_t>((height_ + kStaleTileH - 1) / kStaleTileH);
        if (cpuStaleTiles_.size() != tiles) cpuStaleTiles_.assign(tiles, 0);
        if (deviceStaleTiles_.size() != tiles) deviceStaleTiles_.assign(tiles, 0);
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
    cpuFillPending_ = false;
    deviceValid_ = false;
    ClearCpuStale();
    ClearDeviceStale();
    deviceStaleTiles_.clear();
    deviceStaleTiles_.shrink_to_fit();
    cpuStaleTiles_.clear();
    cpuStaleTiles_.shrink_to_fit();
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
        // Out of date only in the tiles the device drew in since: those are read back.
        ReadBackCpuStale(0, 0, width_, height_);
        return;
    }
    if (cpuFillPending_) {
        if (MakePendingFill()) ReadBackCpuStale(0, 0, width_, height_);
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
            ClearCpuStale();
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

SDL_Texture* RenderTexture::DeviceTexture(std::span<const std::array<int, 4>> boxes) {
    SDL_Texture* t = DeviceTexture(0, 0, 0, 0);
    if (t && deviceValid_ && !deviceStale_.empty())
        for (const auto& b : boxes) UploadDeviceStale(b[0], b[1], b[2], b[3]);
    return t;
}

void RenderTexture::MarkDeviceWritten() {
    deviceValid_ = true;
    cpuValid_ = false;
    cpuFillPending_ = false;
    ClearCpuStale();
    ClearDeviceStale();
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkDeviceWritten(int x0, int y0, int x1, int y1) {
    const std::array<int, 4> box{x0, y0, x1, y1};
    MarkDeviceWritten(std::span<const std::array<int, 4>>(&box, 1));
}

void RenderTexture::MarkDeviceWritten(std::span<const std::array<int, 4>> boxes) {
    // Only over a device texture that held the content (up to date at least in the boxes drawn)
    // and a CPU copy that was up to date outside the tiles the device drew in before; anything
    // else leaves the CPU copy out of date whole.
    // Over a device texture of one colour with no CPU copy made yet (a camera's clear), the copy
    // is that colour outside the boxes' tiles: made when first needed, and only those tiles read
    // back, not the whole target.
    if (keepsWords() && deviceValid_ && !cpuValid_ && (deviceFilled_ || cpuFillPending_)) {
        cpuFillPending_ = true;
        for (const auto& b : boxes) {
            const int x0 = std::max(b[0], 0), y0 = std::max(b[1], 0), x1 = std::min(b[2], width_), y1 = std::min(b[3], height_);
            if (x0 < x1 && y0 < y1) FlagTiles(cpuStaleTiles_, cpuStale_, x0, y0, x1, y1);
        }
        deviceFilled_ = false;
        ++updateCount_;
        return;
    }
    if (!keepsWords() || !deviceValid_ || !cpuValid_) {
        MarkDeviceWritten();
        return;
    }
    for (const auto& b : boxes) {
        const int x0 = std::max(b[0], 0), y0 = std::max(b[1], 0), x1 = std::min(b[2], width_), y1 = std::min(b[3], height_);
        if (x0 >= x1 || y0 >= y1) continue;
        // A tile out of date on the CPU side is read back whole: what the CPU stage wrote in the
        // box's tiles goes up first, so the device holds every pixel of them.
        UploadDeviceStale(x0, y0, x1, y1);
        FlagTiles(cpuStaleTiles_, cpuStale_, x0, y0, x1, y1);
    }
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkDeviceFilled(const Color& stored) {
    if (!deviceValid_ || cpuValid_) return;
    deviceFilled_ = true;
    fillColor_ = stored;
}

void RenderTexture::ReserveCpuWords() {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (!keepsWords() || words_.capacity() >= count) return;
    // Written once so the pages are mapped; what the copy holds is still what it held (a copy
    // that is current already has its room).
    const size_t size = words_.size();
    words_.resize(count);
    words_.resize(size);
}

std::vector<uint32_t>& RenderTexture::CpuWords() {
    if (!keepsWords()) throw std::logic_error("RenderTexture '" + name + "': its format keeps colours (CpuPixels), not words");
    EnsureCpu();
    return words_;
}

std::vector<uint32_t>& RenderTexture::CpuWords(int x0, int y0, int x1, int y1) {
    if (!keepsWords()) throw std::logic_error("RenderTexture '" + name + "': its format keeps colours (CpuPixels), not words");
    EnsureCreated();
    if (cpuFillPending_) MakePendingFill();
    if (cpuValid_) ReadBackCpuStale(x0, y0, x1, y1);
    else EnsureCpu();
    return words_;
}

bool RenderTexture::MakePendingFill() const {
    cpuFillPending_ = false;
    // Where the device drew over most of it since, one read of the whole is cheaper than a fill
    // and the tiles read back over it.
    const Box c = cpuStale_;
    if (2 * static_cast<int64_t>(c.x1 - c.x0) * (c.y1 - c.y0) > static_cast<int64_t>(width_) * height_) {
        ClearCpuStale();
        EnsureCpu();
        return false;
    }
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    words_.resize(count);
    FillWords(words_.data(), count, pixel_words::Pack(fillColor_));
    cpuValid_ = true;
    return true;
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
    cpuFillPending_ = false;
    deviceValid_ = false;
    ClearCpuStale();
    ClearDeviceStale();
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::MarkCpuWritten(int x0, int y0, int x1, int y1) {
    if (!keepsWords() || !cpuValid_ || !deviceValid_) {
        MarkCpuWritten();
        return;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 < x1 && y0 < y1) {
        // The writer brought the box up to date first (CpuWords); a tile of it the device drew in
        // since is taken as the CPU stage's now.
        UnflagTiles(cpuStaleTiles_, cpuStale_, x0, y0, x1, y1);
        FlagTiles(deviceStaleTiles_, deviceStale_, x0, y0, x1, y1);
    }
    deviceFilled_ = false;
    ++updateCount_;
}

void RenderTexture::DropCpuWritesUnder(int x0, int y0, int x1, int y1) {
    if (!deviceValid_ || deviceStale_.empty()) return;
    // The whole tiles inside the box (a tile at the texture's edge is whole where the box reaches it).
    const int tx0 = (std::max(x0, 0) + kStaleTileW - 1) / kStaleTileW, ty0 = (std::max(y0, 0) + kStaleTileH - 1) / kStaleTileH;
    const int px1 = x1 >= width_ ? width_ : (x1 / kStaleTileW) * kStaleTileW;
    const int py1 = y1 >= height_ ? height_ : (y1 / kStaleTileH) * kStaleTileH;
    if (tx0 * kStaleTileW >= px1 || ty0 * kStaleTileH >= py1) return;
    UnflagTiles(deviceStaleTiles_, deviceStale_, tx0 * kStaleTileW, ty0 * kStaleTileH, px1, py1);
}

void RenderTexture::SetUsedArea(const Rect* area) {
    usedAreaSet_ = area != nullptr;
    if (area) usedArea_ = *area;
}

void RenderTexture::DiscardContent() {
    EnsureCreated();
    cpuValid_ = false;
    cpuFillPending_ = false;
    deviceValid_ = false;
    ClearCpuStale();
    ClearDeviceStale();
    deviceFilled_ = false;
}

void RenderTexture::DiscardContentForDeviceFill() {
    DiscardContent();
    // The fill writes every pixel: clearing the texture to transparent black first (what making
    // an invalid device copy current does) would be a whole pass for nothing.
    const auto& handle = deviceHandle();
    if (handle.texture && handle.epoch == RenderDevice::Get().epoch()) deviceValid_ = true;
}

void RenderTexture::DiscardContentOnCpu() {
    DiscardContent();
    if (!keepsWords()) return;
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (words_.size() != count) words_.assign(count, 0u);
    cpuValid_ = true;
}

void RenderTexture::OnDeviceLost() {
    if (deviceValid_ && (!cpuValid_ || !cpuStale_.empty())) EnsureCpu();
    deviceValid_ = false;
    ClearDeviceStale();
    deviceFilled_ = false;
    deviceHandle() = {};
}

void RenderTexture::FlagTiles(std::vector<uint8_t>& flags, Box& bounds, int x0, int y0, int x1, int y1) const {
    const int tilesX = staleTilesX(), tilesY = (height_ + kStaleTileH - 1) / kStaleTileH;
    if (flags.size() != static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY)) flags.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), 0);
    const int tx0 = x0 / kStaleTileW, tx1 = (x1 - 1) / kStaleTileW, ty0 = y0 / kStaleTileH, ty1 = (y1 - 1) / kStaleTileH;
    for (int ty = ty0; ty <= ty1; ++ty)
        std::memset(flags.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx0), 1,
                    static_cast<size_t>(tx1 - tx0 + 1));
    // Bounds in whole tiles: every flagged pixel lies inside.
    const Box tiles{tx0 * kStaleTileW, ty0 * kStaleTileH, std::min((tx1 + 1) * kStaleTileW, width_),
                    std::min((ty1 + 1) * kStaleTileH, height_)};
    if (bounds.empty()) bounds = tiles;
    else bounds = {std::min(bounds.x0, tiles.x0), std::min(bounds.y0, tiles.y0), std::max(bounds.x1, tiles.x1),
                   std::max(bounds.y1, tiles.y1)};
}

void RenderTexture::UnflagTiles(std::vector<uint8_t>& flags, Box& bounds, int x0, int y0, int x1, int y1) const {
    const Box b = bounds;
    x0 = std::max(x0, b.x0), y0 = std::max(y0, b.y0), x1 = std::min(x1, b.x1), y1 = std::min(y1, b.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const int tilesX = staleTilesX();
    const int tx0 = x0 / kStaleTileW, tx1 = (x1 - 1) / kStaleTileW, ty0 = y0 / kStaleTileH, ty1 = (y1 - 1) / kStaleTileH;
    for (int ty = ty0; ty <= ty1; ++ty)
        std::memset(flags.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx0), 0,
                    static_cast<size_t>(tx1 - tx0 + 1));
    bounds = FlaggedBounds(flags, b);
}

RenderTexture::Box RenderTexture::FlaggedBounds(const std::vector<uint8_t>& flags, const Box& within) const {
    if (within.empty()) return {};
    const int tilesX = staleTilesX();
    int bx0 = tilesX, by0 = -1, bx1 = -1, by1 = -1;
    for (int ty = within.y0 / kStaleTileH; ty <= (within.y1 - 1) / kStaleTileH; ++ty) {
        const uint8_t* row = flags.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX);
        for (int tx = within.x0 / kStaleTileW; tx <= (within.x1 - 1) / kStaleTileW; ++tx) {
            if (!row[tx]) continue;
            if (by0 < 0) by0 = ty;
            by1 = ty;
            bx0 = std::min(bx0, tx), bx1 = std::max(bx1, tx);
        }
    }
    return by0 < 0 ? Box{}
                   : Box{bx0 * kStaleTileW, by0 * kStaleTileH, std::min((bx1 + 1) * kStaleTileW, width_),
                         std::min((by1 + 1) * kStaleTileH, height_)};
}

void RenderTexture::ReadBackCpuStale(int x0, int y0, int x1, int y1) const {
    const Box c = cpuStale_;
    x0 = std::max(x0, c.x0), y0 = std::max(y0, c.y0), x1 = std::min(x1, c.x1), y1 = std::min(y1, c.y1);
    if (x0 >= x1 || y0 >= y1) return;
    auto& device = RenderDevice::Get();
    // The device holds every pixel of a tile out of date here (what the CPU stage wrote lies in
    // other tiles): only its texture is needed, nothing uploaded.
    if (SDL_Texture* t = const_cast<RenderTexture*>(this)->DeviceTexture(0, 0, 0, 0)) device.BindRawTarget(t);
    const int tilesX = staleTilesX();
    uint8_t* flags = cpuStaleTiles_.data();
    bool read = false;
    // Each run of flagged tiles along a row of tiles, with the rows below that have the same run,
    // read back as one box.
    ForEachFlaggedRun(flags, tilesX, kStaleTileW, kStaleTileH, x0, y0, x1, y1, [&](int ty, int tx, int end, int, int ty1) {
        int rows = 1;
        auto sameRun = [&](int next) {
            const uint8_t* r = flags + static_cast<size_t>(next) * static_cast<size_t>(tilesX);
            for (int i = tx; i < end; ++i)
                if (!r[i]) return false;
            return true;
        };
        while (ty + rows <= ty1 && sameRun(ty + rows)) ++rows;
        for (int k = 0; k < rows; ++k)
            std::memset(flags + static_cast<size_t>(ty + k) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx), 0,
                        static_cast<size_t>(end - tx));
        const int px0 = tx * kStaleTileW, py0 = ty * kStaleTileH;
        const SDL_Rect box{px0, py0, std::min(end * kStaleTileW, width_) - px0,
                           std::min(py0 + rows * kStaleTileH, height_) - py0};
        uint32_t* into = words_.data() + static_cast<size_t>(py0) * static_cast<size_t>(width_) + static_cast<size_t>(px0);
        if (SDL_RenderReadPixels(device.renderer(), &box, SDL_PIXELFORMAT_ARGB8888, into, width_ * 4) != 0)
            Log::Error("RenderTexture '" + name + "': its pixels could not be read back from the device: " + SDL_GetError());
        read = true;
    });
    if (read) ++device.stats().readbacks;
    cpuStale_ = FlaggedBounds(cpuStaleTiles_, c);
}

void RenderTexture::UploadDeviceStale(int x0, int y0, int x1, int y1) const {
    const Box d = deviceStale_;
    x0 = std::max(x0, d.x0), y0 = std::max(y0, d.y0), x1 = std::min(x1, d.x1), y1 = std::min(y1, d.y1);
    if (x0 >= x1 || y0 >= y1) return;
    auto* tex = static_cast<SDL_Texture*>(deviceHandle().texture);
    if (!tex) return;
    const int tilesX = staleTilesX();
    uint8_t* flags = deviceStaleTiles_.data();
    bool uploaded = false;
    // Each run of flagged tiles along a row of tiles goes up as one box.
    ForEachFlaggedRun(flags, tilesX, kStaleTileW, kStaleTileH, x0, y0, x1, y1, [&](int ty, int tx, int end, int, int) {
        const int px0 = tx * kStaleTileW, py0 = ty * kStaleTileH;
        const SDL_Rect box{px0, py0, std::min(end * kStaleTileW, width_) - px0, std::min(py0 + kStaleTileH, height_) - py0};
        SDL_UpdateTexture(tex, &box, words_.data() + static_cast<size_t>(py0) * static_cast<size_t>(width_) + static_cast<size_t>(px0),
                          width_ * 4);
        std::memset(flags + static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx), 0,
                    static_cast<size_t>(end - tx));
        uploaded = true;
    });
    if (!uploaded) return;
    ++RenderDevice::Get().stats().uploads;
    deviceStale_ = FlaggedBounds(deviceStaleTiles_, d);
}

void RenderTexture::ClearTiles(std::vector<uint8_t>& flags, Box& bounds) const {
    if (!bounds.empty() && !flags.empty()) {
        const int tilesX = staleTilesX();
        for (int ty = bounds.y0 / kStaleTileH; ty <= (bounds.y1 - 1) / kStaleTileH; ++ty)
            std::memset(flags.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX), 0, static_cast<size_t>(tilesX));
    }
    bounds = {};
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
