/*
 * Keeps one SDL software renderer for the process and the SDL textures that drawing needs: copies
 * of engine textures, scratch targets and upload buffers. Copies are made when first sampled and
 * refilled when the texture's update count moves on. Each handle carries the epoch of the renderer
 * it was made with, so a handle from an earlier one is dropped instead of used. The bound target
 * is remembered to skip repeated binds, which means target changes must go through here and a
 * bound texture must be forgotten before it is destroyed.
 */
#include "engine/render/RenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/DeviceMemory.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

RenderDevice& RenderDevice::Get() {
    // Kept for the whole process: textures freed during static destruction still find it.
    static RenderDevice* device = new RenderDevice();
    return *device;
}

RenderDevice::RenderDevice() {
    render_detail::KeepSdlMemory();
    MakeSoftware();
}

void RenderDevice::MakeSoftware() {
    // A software renderer needs a surface to exist; one pixel is enough when frames are drawn into
    // target textures.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("The software renderer could not be made: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        // Cleared so that surface_ does not keep a pointer to the freed surface.
        surface = nullptr;
    }
    surface_ = surface;
    window_ = nullptr;
    accelerated_ = false;
    vsync_ = false;
    backend_ = "software";
    // Texture handles stamped with an earlier number no longer count as belonging to the current
    // renderer.
    ++epoch_;
}

std::string RenderDevice::videoDriverName() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null until its video part is initialised, and a std::string must not be built from
    // null.
    return driver ? driver : "none";
}

bool RenderDevice::AttachWindow(SDL_Window* window) {
    // The frame stays drawn by the in-memory software renderer (the window shows a copy of the
    // screen buffer): every texture stays where it is.
    if (!renderer_) {
        Log::Error("No renderer for the window: the software renderer could not be made");
        return false;
    }
    window_ = window;
    return true;
}

void RenderDevice::DetachWindow() { window_ = nullptr; }

void RenderDevice::Register(RenderTexture* texture) { renderTextures_.push_back(texture); }

void RenderDevice::Unregister(RenderTexture* texture) {
    auto it = std::find(renderTextures_.begin(), renderTextures_.end(), texture);
    // Removal puts the last entry in the gap, so the list does not keep its order.
    if (it != renderTextures_.end()) {
        *it = renderTextures_.back();
        renderTextures_.pop_back();
    }
    auto& handle = texture->deviceHandle();
    if (handle.texture) {
        if (bound_ == handle.texture) {
            bound_ = nullptr;
            // With the binding marked unknown, the next BindRawTarget reaches SDL even if it asks
            // for the default target.
            boundSet_ = false;
        }
        Release(handle.texture, handle.epoch);
    }
}

// The caller's handle is null afterwards in every case, but the texture is destroyed only if it
// was made in the current epoch: SDL frees textures along with their renderer, so an older pointer
// may already be dead.
void RenderDevice::Release(void*& handle, uint64_t handleEpoch) {
    if (handle && handleEpoch == epoch_ && renderer_) {
        // A new texture could get the freed one's address; if bound_ still held it, binding the
        // new one would be skipped as already done.
        if (bound_ == handle) {
            SDL_SetRenderTarget(renderer_, nullptr);
            bound_ = nullptr;
            boundSet_ = true;
        }
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
    }
    handle = nullptr;
}

// Returns the SDL texture to draw from, brought up to date first, or null when there is no
// renderer or the texture could not be made. Render textures supply their own; for the others the
// copy is created, filled and cached in the texture's handle.
SDL_Texture* RenderDevice::Sampled(const Texture& texture) {
    if (!renderer_) return nullptr;
    SDL_Texture* out = nullptr;
    auto& handle = texture.deviceHandle();
    if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
        out = const_cast<RenderTexture*>(rt)->DeviceTexture();
    } else {
        if (handle.texture && handle.epoch != epoch_) handle = {};
        if (!handle.texture) {
            // One failure is remembered, so the error is logged once and not at every draw.
            if (handle.failed) return nullptr;
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               texture.width(), texture.height());
            if (!t) {
                handle.failed = true;
                Log::Error("Texture '" + texture.name + "' (" + std::to_string(texture.width()) + "x" +
                           std::to_string(texture.height()) + ") cannot be drawn: " + SDL_GetError());
                return nullptr;
            }
            handle.texture = t;
            handle.epoch = epoch_;
            // The largest count stands for "never filled", so the version check below uploads a
            // new texture at once; likewise -1 matches no scale mode.
            handle.version = ~uint64_t{0};
            handle.scaleMode = -1;
        }
        out = static_cast<SDL_Texture*>(handle.texture);
        if (handle.version != texture.updateCount()) {
            if (auto* t2 = dynamic_cast<const Texture2D*>(&texture)) {
                const auto& pixels = t2->devicePixels();
                if (const Texture2D::Block* block = t2->ChangedBlockSince(handle.version)) {
                    // Only a block changed since the device's copy (new glyphs in an atlas page).
                    const SDL_Rect rect{block->x, block->y, block->w, block->h};
                    // Index of the block's first pixel in the whole picture: at width 256, a block
                    // at (10, 3) starts at 3 * 256 + 10 = 778. The pitch stays the full width, so
                    // each block row steps one picture row.
                    const size_t first = static_cast<size_t>(block->y) * static_cast<size_t>(texture.width()) +
                                         static_cast<size_t>(block->x);
                    SDL_UpdateTexture(out, &rect, pixels.data() + first, texture.width() * 4);
                } else {
                    SDL_UpdateTexture(out, nullptr, pixels.data(), texture.width() * 4);
                }
                // The whole picture is scanned even after a block upload, because opacity depends
                // on every pixel.
                handle.opaque = std::all_of(pixels.begin(), pixels.end(), [](const Color32& c) { return c.a == 255; });
            } else {
                // Other kinds are read through DevicePixel one by one and treated as not opaque
                // without looking.
                handle.opaque = false;
                std::vector<Color32> pixels(static_cast<size_t>(texture.width()) * texture.height());
                for (int y = 0; y < texture.height(); ++y)
                    for (int x = 0; x < texture.width(); ++x)
                        pixels[static_cast<size_t>(x + y * texture.width())] = Color32(texture.DevicePixel(x, y));
                SDL_UpdateTexture(out, nullptr, pixels.data(), texture.width() * 4);
            }
            handle.version = texture.updateCount();
            ++stats_.uploads;
        }
    }
    if (!out) return nullptr;
    int mode = texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (handle.scaleMode != mode) {
        SDL_SetTextureScaleMode(out, static_cast<SDL_ScaleMode>(mode));
        handle.scaleMode = mode;
    }
    return out;
}

void RenderDevice::BindTarget(RenderTexture* target) {
    if (!target) {
        BindRawTarget(nullptr);
        return;
    }
    SDL_Texture* t = target->DeviceTexture();
    if (t) BindRawTarget(t);
}

void RenderDevice::BindRawTarget(SDL_Texture* target) {
    // boundSet_ tells "the default target is bound" from "not known", since bound_ is null in
    // both.
    if (boundSet_ && bound_ == target) return;
    SDL_SetRenderTarget(renderer_, target);
    bound_ = target;
    boundSet_ = true;
}

// A texture found again still holds what was last drawn in it; nothing is cleared here.
SDL_Texture* RenderDevice::Scratch(int slot, int width, int height) {
    if (slot < 0 || width <= 0 || height <= 0) return nullptr;
    ScratchSlot& s = ScratchOfSize(slot, width, height);
    s.lastUse = ++scratchUses_;
    return s.texture;
}

void RenderDevice::ReserveScratch(int slot, int width, int height) {
    if (slot < 0 || width <= 0 || height <= 0) return;
    // Makes the texture ahead of time without counting a use, so an existing one keeps its age.
    ScratchOfSize(slot, width, height);
}

RenderDevice::ScratchSlot& RenderDevice::ScratchOfSize(int slot, int width, int height) {
    if (static_cast<size_t>(slot) >= scratch_.size()) scratch_.resize(static_cast<size_t>(slot) + 1);
    ScratchSizes& sizes = scratch_[static_cast<size_t>(slot)];
    ScratchSlot* oldest = &sizes[0];
    for (ScratchSlot& s : sizes) {
        if (s.texture && s.width == width && s.height == height) return s;
        // An empty entry wins over any used one: with last uses 7, empty, 3 the empty one is
        // taken, and with 7, 5, 3 the last.
        if (!s.texture || (oldest->texture && s.lastUse < oldest->lastUse)) oldest = &s;
    }
    // A new size: made (clear) in place of the size used longest ago.
    ScratchSlot& s = *oldest;
    if (s.texture) {
        if (bound_ == s.texture) BindRawTarget(nullptr);
        SDL_DestroyTexture(s.texture);
    }
    s.width = width;
    s.height = height;
    // Starts as recent as the latest use, so a texture only reserved is not the first to be
    // replaced.
    s.lastUse = scratchUses_;
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    return s;
}

namespace {

// A blended streaming texture of at least width x height in `s`, made anew (and kept) only when
// the one there is smaller.
template <class Slot>
SDL_Texture* AtLeast(Slot& s, SDL_Renderer* renderer, Uint32 format, int width, int height) {
    if (s.texture && s.width >= width && s.height >= height) return s.texture;
    if (s.texture) SDL_DestroyTexture(s.texture);
    // Each side only grows: a 256x64 texture asked for 100x128 becomes 256x128. The result can be
    // larger than requested, and growing destroys the earlier texture with its contents.
    s.width = std::max(width, s.width);
    s.height = std::max(height, s.height);
    s.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
    if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    return s.texture;
}

}  // namespace

SDL_Texture* RenderDevice::Streaming(int width, int height) {
    return AtLeast(streaming_, renderer_, SDL_PIXELFORMAT_RGBA32, width, height);
}

SDL_Texture* RenderDevice::Staging(int width, int height) {
    return AtLeast(staging_, renderer_, SDL_PIXELFORMAT_ARGB8888, width, height);
}

// Reads from the target bound at the time, with the area's fractions cut off (12.7 becomes 12). An
// empty area succeeds with no pixels and is not counted as a readback. On failure `out` already
// has its new size, so only the result tells whether its pixels count.
bool RenderDevice::ReadPixels(const Rect& area, std::vector<uint32_t>& out) {
    SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
               static_cast<int>(area.height)};
    if (r.w <= 0 || r.h <= 0) {
        out.clear();
        return true;
    }
    out.resize(static_cast<size_t>(r.w) * r.h);
    ++stats_.readbacks;
    return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), r.w * 4) == 0;
}

void RenderDevice::SetClip(int x, int y, int w, int h) {
    // A negative width or height, as from areas that do not meet, becomes 0.
    SDL_Rect r{x, y, std::max(0, w), std::max(0, h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

int RenderDevice::SdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            // MUL also weighs by the source's alpha, so fully transparent pixels leave the target
            // as it is; SDL's MOD would ignore alpha.
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// A null texture sets the mode for the renderer's plain fills and lines instead.
void RenderDevice::SetBlend(SDL_Texture* texture, BlendMode blend) {
    auto mode = static_cast<SDL_BlendMode>(SdlBlend(blend));
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
}

}  // namespace engine
