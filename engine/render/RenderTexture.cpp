#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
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
void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxTextureSize));
}
float Byte(float v) { return std::nearbyint(Mathf::Clamp01(std::isnan(v) ? 0.0f : v) * 255.0f) / 255.0f; }
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) : format_(format) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    depth_ = depth;
    wrapMode = TextureWrapMode::Clamp;
}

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
        pixels_.assign(static_cast<size_t>(width_) * height_, Stored(Color::clear()));
        created_ = true;
        ++updateCount_;
    }
    return true;
}

void RenderTexture::Release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    created_ = false;
}

void RenderTexture::EnsureCreated() const {
    if (!created_) const_cast<RenderTexture*>(this)->Create();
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
    EnsureCreated();
    return pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_];
}

void RenderTexture::SetDevicePixel(int x, int y, const Color& color) {
    EnsureCreated();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_] = Stored(color);
    ++updateCount_;
}

void RenderTexture::Clear(const Color& color) {
    EnsureCreated();
    std::fill(pixels_.begin(), pixels_.end(), Stored(color));
    ++updateCount_;
}

}  // namespace engine
