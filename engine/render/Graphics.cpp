#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

struct ScreenVertex {
    double x, y;      // pixels
    double invW;      // 1 / clip w
    Vector2 uv;
    Color color;
};

double Edge(const ScreenVertex& a, const ScreenVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// One of the two directions of every edge owns the pixels lying exactly on it.
bool OwnsEdge(const ScreenVertex& a, const ScreenVertex& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0.0 || (dy == 0.0 && dx < 0.0);
}

void RasterizeTriangle(const RasterTarget& target, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2,
                       const Material& material, const PixelProgram& program) {
    double area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    if (area < 0.0) {
        std::swap(v1, v2);
        area = -area;
    }
    RenderTexture& tex = *target.texture;
    double clipMinX = std::max(0.0, static_cast<double>(target.viewport.xMin()));
    double clipMinY = std::max(0.0, static_cast<double>(target.viewport.yMin()));
    double clipMaxX = std::min(static_cast<double>(tex.width()), static_cast<double>(target.viewport.xMax()));
    double clipMaxY = std::min(static_cast<double>(tex.height()), static_cast<double>(target.viewport.yMax()));
    double minX = std::max(clipMinX, std::floor(std::min({v0.x, v1.x, v2.x})));
    double minY = std::max(clipMinY, std::floor(std::min({v0.y, v1.y, v2.y})));
    double maxX = std::min(clipMaxX, std::ceil(std::max({v0.x, v1.x, v2.x})));
    double maxY = std::min(clipMaxY, std::ceil(std::max({v0.y, v1.y, v2.y})));
    if (minX >= maxX || minY >= maxY) return;
    bool own0 = OwnsEdge(v1, v2), own1 = OwnsEdge(v2, v0), own2 = OwnsEdge(v0, v1);
    PixelInput in;
    in.material = &material;
    for (int y = static_cast<int>(minY); y < static_cast<int>(maxY); ++y) {
        double py = y + 0.5;
        for (int x = static_cast<int>(minX); x < static_cast<int>(maxX); ++x) {
            double px = x + 0.5;
            double w0 = Edge(v1, v2, px, py);
            double w1 = Edge(v2, v0, px, py);
            double w2 = Edge(v0, v1, px, py);
            if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
            if ((w0 == 0.0 && !own0) || (w1 == 0.0 && !own1) || (w2 == 0.0 && !own2)) continue;
            double b0 = w0 / area, b1 = w1 / area, b2 = w2 / area;
            double iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
            if (iw <= 0.0) continue;
            float c0 = static_cast<float>(b0 * v0.invW / iw);
            float c1 = static_cast<float>(b1 * v1.invW / iw);
            float c2 = static_cast<float>(b2 * v2.invW / iw);
            in.uv = v0.uv * c0 + v1.uv * c1 + v2.uv * c2;
            in.vertexColor = v0.color * c0 + v1.color * c1 + v2.color * c2;
            in.destination = tex.DevicePixel(x, y);
            in.x = x;
            in.y = y;
            tex.SetDevicePixel(x, y, program(in));
        }
    }
}

const PixelProgram& ProgramOf(const Material& material) {
    static const PixelProgram fallback = &Shader::DefaultPixelProgram;
    if (material.shader() && material.shader()->pixelProgram()) return material.shader()->pixelProgram();
    return fallback;
}

}  // namespace

RasterTarget Graphics::FullTarget(RenderTexture& texture, const Matrix4x4& viewProjection) {
    RasterTarget target;
    target.texture = &texture;
    target.viewProjection = viewProjection;
    target.viewport = Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    return target;
}

Matrix4x4 Graphics::UnitSquareProjection() {
    return Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f, 2.0f, 1.0f});
}

void Graphics::ClearRenderTarget(RenderTexture& target, const Color& color) { target.Clear(color); }

void Graphics::DrawTriangles(const RasterTarget& target, std::span<const RasterVertex> vertices,
                             std::span<const int> indices, const Matrix4x4& objectToWorld, const Material& material) {
    if (!target.texture) return;
    target.texture->Create();
    Matrix4x4 toClip = target.viewProjection * objectToWorld;
    std::vector<ScreenVertex> screen(vertices.size());
    std::vector<bool> usable(vertices.size(), false);
    const Rect& vp = target.viewport;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector4 clip = toClip * Vector4(vertices[i].position, 1.0f);
        if (!(clip.w > 1e-6f)) continue;
        double ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
        screen[i] = {vp.x + (ndcX + 1.0) * 0.5 * vp.width, vp.y + (ndcY + 1.0) * 0.5 * vp.height,
                     1.0 / clip.w, vertices[i].uv, vertices[i].color};
        usable[i] = true;
    }
    const PixelProgram& program = ProgramOf(material);
    int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        if (!usable[a] || !usable[b] || !usable[c]) continue;
        RasterizeTriangle(target, screen[a], screen[b], screen[c], material, program);
    }
}

void Graphics::DrawMesh(const RasterTarget& target, const Mesh& mesh, const Matrix4x4& objectToWorld,
                        const Material& material, const Color& tint) {
    const auto& pos = mesh.vertices();
    std::vector<RasterVertex> verts(pos.size());
    bool hasUv = mesh.uv().size() == pos.size();
    bool hasColor = mesh.colors().size() == pos.size();
    for (size_t i = 0; i < pos.size(); ++i) {
        verts[i].position = pos[i];
        verts[i].uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        verts[i].color = (hasColor ? mesh.colors()[i] : Color::white()) * tint;
    }
    DrawTriangles(target, verts, mesh.triangles(), objectToWorld, material);
}

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material* material) {
    target.Create();
    if (!material) {
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                target.SetDevicePixel(
                    x, y,
                    source.Sample({(static_cast<float>(x) + 0.5f) / static_cast<float>(target.width()),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(target.height())}));
        return;
    }
    Material pass(*material);
    // The source only has to live for this call.
    pass.SetMainTexture(std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(&source)));
    const RasterVertex quad[4] = {{{0, 0, 0}, {0, 0}, Color::white()},
                                  {{0, 1, 0}, {0, 1}, Color::white()},
                                  {{1, 1, 0}, {1, 1}, Color::white()},
                                  {{1, 0, 0}, {1, 0}, Color::white()}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    DrawTriangles(FullTarget(target, UnitSquareProjection()), quad, indices, Matrix4x4::identity(), pass);
}

bool Graphics::CopyTexture(const Texture& source, RenderTexture& target) {
    if (source.width() != target.width() || source.height() != target.height()) {
        Log::Error("CopyTexture: source " + std::to_string(source.width()) + "x" + std::to_string(source.height()) +
                   " and target " + std::to_string(target.width()) + "x" + std::to_string(target.height()) +
                   " differ in size");
        return false;
    }
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) target.SetDevicePixel(x, y, source.DevicePixel(x, y));
    return true;
}

std::shared_ptr<RenderTexture> Graphics::ScreenBuffer() {
    auto& state = render_detail::State();
    int w = 1280, h = 720;
    if (Engine::CurrentOrNull()) {
        w = std::clamp(Screen::width(), 1, kMaxTextureSize);
        h = std::clamp(Screen::height(), 1, kMaxTextureSize);
    }
    if (!state.screen || state.screen->width() != w || state.screen->height() != h) {
        state.screen = std::make_shared<RenderTexture>(w, h, 24);
        state.screen->name = "Screen";
        state.screen->Create();
    }
    return state.screen;
}

}  // namespace engine
