#pragma once
// The drawing device: one SDL2 renderer for the whole process, SDL's software renderer drawing
// into memory (no display or video driver needed), with or without a window: a window shows a
// copy of the screen buffer (Window::Present), so a windowed frame is drawn exactly as a
// headless one.
//
// Every device texture is stored bottom row first, as the engine's textures are: device row r
// is engine row r. Only presenting to a window turns the picture upright.
//
// Engine render code only (engine/render, engine/ui, engine/platform); main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/BlendMode.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;
class RenderTexture;

class RenderDevice {
public:
    // The device, made on first use as the in-memory software renderer.
    static RenderDevice& Get();

    SDL_Renderer* renderer() { return renderer_; }
    bool accelerated() const { return accelerated_; }
    bool vsync() const { return vsync_; }
    const std::string& backendName() const { return backend_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...), "none" before video starts.
    static std::string videoDriverName();
    // Bumped whenever the renderer is replaced (device textures of an older one are gone).
    uint64_t epoch() const { return epoch_; }

    // Notes the window the frames are shown in (the device itself does not change). False, with
    // an error logged, when there is no renderer to draw them.
    bool AttachWindow(SDL_Window* window);
    // The window is gone (called before it is destroyed).
    void DetachWindow();
    bool hasWindow() const { return window_ != nullptr; }

    // ---- textures
    // The device texture that draws `texture` (uploaded or brought up to date first). Null
    // when the device cannot hold it (an error is logged once per texture).
    SDL_Texture* Sampled(const Texture& texture);
    // Makes `target` the texture draws land in; null is the window itself.
    void BindTarget(RenderTexture* target);
    void BindRawTarget(SDL_Texture* target);
    // A device-only target of exactly this size kept for reuse (layers of masked drawing over a
    // target of that size). Never a larger one: what the device draws into a layer can depend on
    // the layer's size, so one of the target's own size gives the same pixels whatever ran before.
    // A slot keeps one for each of the few sizes it served last.
    SDL_Texture* Scratch(int slot, int width, int height);
    // Makes the slot's layer of this size now, so that its first use makes none.
    void ReserveScratch(int slot, int width, int height);
    // A streaming texture of at least this size for CPU-made pixels.
    SDL_Texture* Streaming(int width, int height);
    // A streaming texture of at least this size in the device's own word format (ARGB8888)
    // for the pictures of perspective-mapped items, apart from the one above.
    SDL_Texture* Staging(int width, int height);

    // Reads a rectangle (device rows, bottom row first) of the bound target as RGBA bytes.
    bool ReadPixels(const Rect& area, std::vector<uint32_t>& out);

    // Clip rectangle in target pixels (bottom-left origin); an empty rect switches clipping off.
    void SetClip(int x, int y, int w, int h);
    void ClearClip();

    void SetBlend(SDL_Texture* texture, BlendMode blend);
    static int SdlBlend(BlendMode blend);

    // Counts of the current frame (reset by BeginFrameStats).
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int uploads = 0;
        int readbacks = 0;
        int keptEffectItems = 0;  // effect items laid from the colours kept of their last drawing
        int keptItemFills = 0;    // prepared items whose colours were worked out to be kept
        int tiledBatches = 0;     // batches drawn tile by tile (DrawContext::DrawInTiles)
        int plainFills = 0;       // batches of a white picture filled in their vertex colours
    };
    Stats& stats() { return stats_; }
    void BeginFrameStats() { stats_ = {}; }

    // Render textures register so their content can be kept when the renderer changes.
    void Register(RenderTexture* texture);
    void Unregister(RenderTexture* texture);
    // Render textures alive now (the screen buffer included).
    int liveRenderTextureCount() const { return static_cast<int>(renderTextures_.size()); }
    // Frees a device texture made by this device's current renderer.
    void Release(void*& handle, uint64_t handleEpoch);

private:
    RenderDevice();
    void MakeSoftware();

    SDL_Renderer* renderer_ = nullptr;
    void* surface_ = nullptr;  // the software renderer's 1x1 surface
    SDL_Window* window_ = nullptr;
    SDL_Texture* bound_ = nullptr;
    bool boundSet_ = false;
    bool accelerated_ = false;
    bool vsync_ = false;
    std::string backend_;
    uint64_t epoch_ = 0;
    Stats stats_;
    std::vector<RenderTexture*> renderTextures_;
    struct ScratchSlot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUse = 0;  // for the scratch layers: which of a slot's sizes goes first
    };
    // A slot's layers, one for each size of target it has served lately.
    static constexpr size_t kScratchSizes = 4;
    using ScratchSizes = std::array<ScratchSlot, kScratchSizes>;
    ScratchSlot& ScratchOfSize(int slot, int width, int height);
    std::vector<ScratchSizes> scratch_;
    uint64_t scratchUses_ = 0;
    ScratchSlot streaming_;
    ScratchSlot staging_;
};

}  // namespace engine
