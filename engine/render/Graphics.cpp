/*
 * Draws triangles, meshes and whole-texture copies into render textures, and keeps the
 * screen-sized textures that drawing lands in. A draw turns a material into a DrawState, opens a
 * DrawContext on the target and hands it vertices and indices; a blit without a material goes
 * straight to SDL instead. The screen buffer and the kept screen textures live in the shared
 * render state and are remade when their size no longer matches the screen. The kept textures take
 * their size from the screen buffer, so that is brought up to date first.
 */
#include "engine/render/Graphics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"

namespace engine {

RasterTarget Graphics::FullTarget(RenderTexture& texture, const Matrix4x4& viewProjection) {
    RasterTarget target;
    target.texture = &texture;
    target.viewProjection = viewProjection;
    target.viewport = Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    return target;
}

// The scale applies first, then the shift: x = 0 goes to -1, 0.5 to 0 and 1 to 1, and y likewise,
// while z is left alone.
Matrix4x4 Graphics::UnitSquareProjection() {
    return Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f, 2.0f, 1.0f});
}

void Graphics::ClearRenderTarget(RenderTexture& target, const Color& color) { target.Clear(color); }

// The state borrows raw pointers to the material and its main texture, so both must outlive the
// draw that uses it. A material without a shader blends as Alpha.
DrawState Graphics::StateOf(const Material& material) {
    DrawState state;
    state.material = &material;
    state.texture = material.mainTexture().get();
    state.blend = material.shader() ? material.shader()->blendMode() : BlendMode::Alpha;
    return state;
}

void Graphics::DrawTriangles(const RasterTarget& target, std::span<const RasterVertex> vertices,
                             std::span<const int> indices, const Matrix4x4& objectToWorld, const Material& material) {
    if (!target.texture) return;
    DrawContext context(target.texture, target.viewProjection, target.viewport);
    context.DrawTriangles(vertices, indices, objectToWorld, StateOf(material));
}

namespace {
// Uvs and colours count only when there is exactly one per vertex; otherwise the whole array is
// ignored and the defaults are used. Resizing the caller's vector lets its storage be reused from
// mesh to mesh.
void MeshVertices(const Mesh& mesh, const Color& tint, std::vector<RasterVertex>& verts) {
    const auto& pos = mesh.vertices();
    verts.resize(pos.size());
    bool hasUv = mesh.uv().size() == pos.size();
    bool hasColor = mesh.colors().size() == pos.size();
    for (size_t i = 0; i < pos.size(); ++i) {
        verts[i].position = pos[i];
        verts[i].uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        verts[i].color = (hasColor ? mesh.colors()[i] : Color::white()) * tint;
    }
}
}  // namespace

void Graphics::DrawMesh(const RasterTarget& target, const Mesh& mesh, const Matrix4x4& objectToWorld,
                        const Material& material, const Color& tint) {
    if (!target.texture) return;
    DrawContext context(target.texture, target.viewProjection, target.viewport);
    DrawMesh(context, mesh, objectToWorld, material, tint);
}

void Graphics::DrawMesh(DrawContext& context, const Mesh& mesh, const Matrix4x4& objectToWorld,
                        const Material& material, const Color& tint) {
    // Kept per thread, so repeated draws reuse the storage and threads do not share it. The
    // contents are rebuilt on each call, and the line pass below reads these same object-space
    // vertices.
    static thread_local std::vector<RasterVertex> verts;
    MeshVertices(mesh, tint, verts);
    context.DrawTriangles(verts, mesh.triangles(), objectToWorld, StateOf(material));
    static thread_local std::vector<RasterVertex> lineVerts;
    static thread_local std::vector<int> lineIndices;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        if (mesh.GetTopology(sub) != MeshTopology::Lines) continue;
        const std::vector<int>& indices = mesh.GetIndices(sub);
        if (indices.empty()) continue;
        // Half a target pixel in world units: at 100 pixels per unit, half is 0.005 and a strip is
        // 0.01 units, one pixel, wide. When no scale is available the width falls to zero rather
        // than dividing by zero.
        float ppu = context.PixelsPerUnit(Matrix4x4::identity());
        float half = ppu > 0.0f ? 0.5f / ppu : 0.0f;
        lineVerts.clear();
        lineIndices.clear();
        // Indices go in pairs, one segment each; an odd index left at the end is dropped.
        for (size_t i = 0; i + 1 < indices.size(); i += 2) {
            const RasterVertex& from = verts[static_cast<size_t>(indices[i])];
            const RasterVertex& to = verts[static_cast<size_t>(indices[i + 1])];
            // The ends are taken to world space here, before the strip is widened, so the object's
            // scale cannot change the line's thickness. That is why the draw below passes an
            // identity matrix.
            Vector3 a = objectToWorld.MultiplyPoint3x4(from.position), b = objectToWorld.MultiplyPoint3x4(to.position);
            // The direction uses x and y alone, so a segment that runs purely along z also counts
            // as a point.
            Vector2 dir = ToVector2(b - a).normalized();
            if (dir == Vector2::zero()) dir = Vector2(1, 0);  // a point: a pixel-sized dash
            Vector3 side(Vector2::Perpendicular(dir) * half);
            // Pushes both ends outwards by half a pixel, so a segment 10 pixels long covers 11,
            // and a point still gets a length of one pixel.
            Vector3 along(dir * half);
            // Offsets the quad's corner numbers past the vertices already collected: the second
            // segment starts at 4 and gets 4, 5, 6, 6, 7, 4.
            int base = static_cast<int>(lineVerts.size());
            lineVerts.push_back({a - along - side, from.uv, from.color});
            lineVerts.push_back({a - along + side, from.uv, from.color});
            lineVerts.push_back({b + along + side, to.uv, to.color});
            lineVerts.push_back({b + along - side, to.uv, to.color});
            for (int k : {0, 1, 2, 2, 3, 0}) lineIndices.push_back(base + k);
        }
        context.DrawTriangles(lineVerts, lineIndices, Matrix4x4::identity(), StateOf(material));
    }
}

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material* material) {
    // Comes before the self-copy test, so even a blit of a texture onto itself leaves the target
    // created.
    target.Create();
    if (&source == &target) return;
    if (!material) {
        auto& device = RenderDevice::Get();
        SDL_Texture* from = device.Sampled(source);
        // With no device texture on either side the copy is given up quietly, and the target's
        // pixels stay as they were.
        if (!from || !target.DeviceTexture()) return;
        device.BindTarget(&target);
        // A clip rectangle left by earlier drawing would otherwise cut the copy short.
        device.ClearClip();
        // SDL keeps blend mode and modulation on the texture between draws, so all three are reset
        // here. Without that, an earlier tint or blend would alter what should be a plain copy.
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        SDL_RenderCopy(device.renderer(), from, nullptr, nullptr);
        ++device.stats().drawCalls;
        // This path draws through SDL without a DrawContext, so the target has to be told itself
        // that its device pixels changed.
        target.MarkDeviceWritten();
        return;
    }
    // Works on a copy, so the caller's material keeps its own main texture and version.
    Material pass(*material);
    // The source only has to live for this call.
    pass.SetMainTexture(std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(&source)));
    // The corners' positions equal their uvs, and the unit square projection stretches them over
    // the whole target, so the source fills it whatever the two sizes are.
    const RasterVertex quad[4] = {{{0, 0, 0}, {0, 0}, Color::white()},
                                  {{0, 1, 0}, {0, 1}, Color::white()},
                                  {{1, 1, 0}, {1, 1}, Color::white()},
                                  {{1, 0, 0}, {1, 0}, Color::white()}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    DrawTriangles(FullTarget(target, UnitSquareProjection()), quad, indices, Matrix4x4::identity(), pass);
}

bool Graphics::CopyTexture(const Texture& source, RenderTexture& target) {
    // A blit would stretch the source to fit, so differing sizes are refused before the target is
    // touched.
    if (source.width() != target.width() || source.height() != target.height()) {
        Log::Error("CopyTexture: source " + std::to_string(source.width()) + "x" + std::to_string(source.height()) +
                   " and target " + std::to_string(target.width()) + "x" + std::to_string(target.height()) +
                   " differ in size");
        return false;
    }
    Blit(source, target, nullptr);
    return true;
}

std::shared_ptr<RenderTexture> Graphics::ScreenBuffer() {
    auto& state = render_detail::State();
    // The size used while no engine is running. With one, the screen's size is held to at least 1
    // and at most kMaxTextureSize, so a width of 0 gives a texture 1 pixel wide.
    int w = 1280, h = 720;
    if (Engine::CurrentOrNull()) {
        w = std::clamp(Screen::width(), 1, kMaxTextureSize);
        h = std::clamp(Screen::height(), 1, kMaxTextureSize);
    }
    // Remade only on a change of size. Callers that still hold the old buffer keep it alive
    // through their shared pointer, but it is no longer the screen, so ask again rather than
    // storing it across a resize.
    if (!state.screen || state.screen->width() != w || state.screen->height() != h) {
        state.screen = std::make_shared<RenderTexture>(w, h, 24);
        state.screen->name = "Screen";
        state.screen->Create();
        // The screen's cameras fill depth and normals at its size when a pass asks: the storage
        // is made now, with the screen, rather than in the first frame of a level that asks.
        state.defaultRenderer->ReserveDepthNormals(w, h);
        // So are the layers of masked and stencilled runs over it.
        DrawContext::ReserveRunLayers(w, h);
    }
    return state.screen;
}

namespace {

// The slot's texture of the screen's size, its device texture made and cleared when it had none;
// the CPU copy of a new one is left pending.
std::shared_ptr<RenderTexture>& KeptScreenDevice(int slot, const char* caller) {
    if (slot < 0 || slot >= Graphics::kKeptScreenTextures)
        throw std::out_of_range(std::string("Graphics::") + caller + ": slot " + std::to_string(slot) + " is not 0 or 1");
    const std::shared_ptr<RenderTexture> screen = Graphics::ScreenBuffer();
    auto& state = render_detail::State();
    // A reference to the slot itself, so a texture made below replaces the old one in the shared
    // state.
    std::shared_ptr<RenderTexture>& kept = state.keptScreenTextures[slot];
    if (!kept || kept->width() != screen->width() || kept->height() != screen->height()) {
        kept = std::make_shared<RenderTexture>(screen->width(), screen->height(), 16);
        kept->name = "KeptScreenTexture";
        kept->Create();
        // Both homes are made and written once: the device texture by a clear here, the CPU copy
        // from it (one colour: no readback).
        kept->Clear(Color::clear());
        // Tells the next KeptScreenTexture call to finish the CPU half. It is raised again for
        // every remade texture, including one remade after a resize.
        state.keptScreenCpuPending[slot] = true;
    }
    return kept;
}

}  // namespace

const std::shared_ptr<RenderTexture>& Graphics::KeptScreenTexture(int slot) {
    std::shared_ptr<RenderTexture>& kept = KeptScreenDevice(slot, "KeptScreenTexture");
    // Read after KeptScreenDevice, which may just have raised the flag by remaking the texture.
    bool& cpuPending = render_detail::State().keptScreenCpuPending[slot];
    if (cpuPending) {
        // Called for its effect of making the CPU copy; the result is not needed. Clearing the
        // flag keeps later calls from repeating it.
        kept->CpuWords();
        cpuPending = false;
    }
    return kept;
}

// Leaves the pending flag raised if it made a texture. A slot out of range throws here too, with
// this method's name in the message.
void Graphics::PrepareKeptScreenTextureDevice(int slot) { KeptScreenDevice(slot, "PrepareKeptScreenTextureDevice"); }

int Graphics::lastFrameDrawCalls() { return render_detail::State().lastDrawCalls; }
int Graphics::lastFrameTriangles() { return render_detail::State().lastTriangles; }

bool Graphics::SaveScreenshot(const std::string& path) {
    auto screen = ScreenBuffer();
    Texture2D shot(screen->width(), screen->height(), TextureFormat::RGB24, false);
    // ReadPixels takes its pixels from the active render texture, so the screen is made active for
    // the read. The previous one is put back before encoding, so the failure returns below leave
    // it as it was.
    auto previous = RenderTexture::active();
    RenderTexture::SetActive(screen);
    shot.ReadPixels(Rect(0, 0, static_cast<float>(screen->width()), static_cast<float>(screen->height())), 0, 0);
    RenderTexture::SetActive(previous);
    std::vector<uint8_t> png = shot.EncodeToPNG();
    if (png.empty()) {
        Log::Error("Screenshot '" + path + "': the picture could not be encoded");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the check after it catches a failed open, write
    // or flush alike.
    out.close();
    if (!out) {
        Log::Error("Screenshot '" + path + "': the file could not be written");
        return false;
    }
    return true;
}

}  // namespace engine
