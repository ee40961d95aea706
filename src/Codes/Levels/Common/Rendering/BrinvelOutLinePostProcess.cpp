/*
 * Inks outlines over a camera's finished image by looking for breaks in its depth and normals. The
 * feature hands its pass the colour target and material, then queues it; the pass draws through
 * the material into a temporary texture and copies the result back. The pixel program runs during
 * the first of these blits and tests the row and the column separately. The shader and its
 * property ids are built on first use and shared, while each material is created anew.
 */
#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"

#include <cmath>

#include "engine/render/CameraDepthNormals.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace {

struct OutlineIds {
    int mainTex = engine::Shader::PropertyToID("_MainTex");
    int color = engine::Shader::PropertyToID("_OutlineColor");
    int depth = engine::Shader::PropertyToID("_DepthThreshold");
    int normal = engine::Shader::PropertyToID("_NormalThreshold");
};

const OutlineIds& Ids() {
    // A function-local static is filled on the first call, once even if several threads arrive
    // together, so later pixels skip the lookups by name.
    static const OutlineIds ids;
    return ids;
}

engine::Color SourcePixel(const engine::PixelInput& in, const engine::Texture* source) {
    if (!source) return engine::Color::clear();
    if (in.x >= 0 && in.y >= 0 && in.x < source->width() && in.y < source->height()) return source->DevicePixel(in.x, in.y);
    // Reached only when the pixel's coordinates fall outside the source, as when the target is
    // larger than it.
    return source->Sample(in.uv);
}

// Along one axis through (x, y), with its neighbours a and b: geometry on one side only, a bend
// of the depth (its second difference: zero across any flat face, however steep), or a normal
// turned from the pixel's own.
bool IsEdge(const engine::CameraDepthNormals& dn, int x, int y, int dx, int dy, float depthStep, float normalCos) {
    const int ax = x - dx, ay = y - dy, bx = x + dx, by = y + dy;
    auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < dn.width() && py < dn.height(); };
    const bool c = dn.covered(x, y);
    // A neighbour beyond the border takes the pixel's own coverage, so the rim of the image alone
    // never counts as a silhouette.
    const bool ca = inside(ax, ay) ? dn.covered(ax, ay) : c;
    const bool cb = inside(bx, by) ? dn.covered(bx, by) : c;
    if (ca != c || cb != c) return true;
    // Here both neighbours are uncovered as well, so depth and normals are not compared where
    // there is no geometry.
    if (!c) return false;
    const float d = dn.depth(x, y);
    // With a step of 0.1, depths 2.0, 2.5, 3.0 give 2.0 + 3.0 - 5.0 = 0 and no edge, while 2.0,
    // 2.0, 2.5 give 0.5 and an edge. The sum needs both neighbours, so a border pixel is judged by
    // normals alone along that axis.
    if (inside(ax, ay) && inside(bx, by) && std::fabs(dn.depth(ax, ay) + dn.depth(bx, by) - 2.0f * d) > depthStep)
        return true;
    const engine::Vector3 n = dn.normal(x, y);
    // The dot product of unit normals is the cosine of their angle: the default 0.85 tolerates a
    // turn of about 32 degrees, and a right-angled corner gives 0.
    return (inside(ax, ay) && engine::Vector3::Dot(n, dn.normal(ax, ay)) < normalCos) ||
           (inside(bx, by) && engine::Vector3::Dot(n, dn.normal(bx, by)) < normalCos);
}

engine::Color OutlinePixel(const engine::PixelInput& in) {
    const OutlineIds& ids = Ids();
    const std::shared_ptr<engine::Texture> source = in.material->GetTexture(ids.mainTex);
    const engine::Color image = SourcePixel(in, source.get());
    const engine::CameraDepthNormals* dn = engine::CameraDepthNormals::current();
    if (!dn) return image;
    const float depthStep = in.material->GetFloat(ids.depth);
    const float normalCos = in.material->GetFloat(ids.normal);
    const int x = in.x, y = in.y;
    const bool edge = IsEdge(*dn, x, y, 1, 0, depthStep, normalCos) || IsEdge(*dn, x, y, 0, 1, depthStep, normalCos);
    if (!edge) return image;
    const engine::Color ink = in.material->GetColor(ids.color);
    // The ink's alpha serves only as the mixing weight: at 0.5, a white channel and an ink channel
    // of 0.13 give 0.565.
    return engine::Color::Lerp(image, engine::Color(ink.r, ink.g, ink.b, 1.0f), ink.a);
}

std::shared_ptr<engine::Shader> OutlineShader() {
    static const std::shared_ptr<engine::Shader> shader = [] {
        engine::ShaderProperty tex;
        tex.name = "_MainTex";
        tex.type = engine::ShaderPropertyType::Texture;
        engine::ShaderProperty color;
        color.name = "_OutlineColor";
        color.type = engine::ShaderPropertyType::Color;
        color.colorValue = engine::Color(0.13f, 0.11f, 0.1f, 1.0f);
        engine::ShaderProperty depth;
        depth.name = "_DepthThreshold";
        depth.floatValue = 0.1f;
        engine::ShaderProperty normal;
        normal.name = "_NormalThreshold";
        normal.floatValue = 0.85f;
        auto s = std::make_shared<engine::Shader>("Brinvel/OutLine", std::vector<engine::ShaderProperty>{tex, color, depth, normal});
        s->SetPixelProgram(&OutlinePixel);
        return s;
    }();
    return shader;
}

}  // namespace

std::shared_ptr<engine::Material> BrinvelOutLineMaterial() {
    auto material = std::make_shared<engine::Material>(OutlineShader());
    material->name = "BrinvelOutLine";
    return material;
}

void BrinvelOutLinePostProcessPass::SetupPass(engine::RenderPassEvent event, engine::RenderTexture* source,
                                              const BrinvelOutLinePostProcessData& data) {
    SetRenderPassEvent(event);
    sourceTarget = source;
    outlineMaterial = data.mat;
    ConfigureInput(engine::ScriptableRenderPassInput::Normal);
}

void BrinvelOutLinePostProcessPass::Execute(const engine::RenderingData&) {
    engine::RenderTexture* source = sourceTarget;
    // Cleared ahead of the early returns, so the raw pointer never outlasts this run and a run
    // without a new set-up does nothing.
    sourceTarget = nullptr;
    if (!source) return;
    // The outline comes from the camera's depth and normals: with no solid geometry in them there
    // is no edge to draw, and the image stays as the camera drew it without the two copies.
    if (const engine::CameraDepthNormals* dn = engine::CameraDepthNormals::current(); dn && dn->empty()) return;
    // The detour is needed because the material reads the source while drawing, so it cannot also
    // be the target of that blit.
    tempTarget = engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
    engine::Graphics::Blit(*source, *tempTarget, outlineMaterial.get());
    engine::Graphics::Blit(*tempTarget, *source);
    engine::RenderTexture::ReleaseTemporary(tempTarget);
    tempTarget.reset();
}

void BrinvelOutLineRendererFeature::Create() { _postPass = std::make_shared<BrinvelOutLinePostProcessPass>(); }

void BrinvelOutLineRendererFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                                    const engine::RenderingData&) {
    engine::RenderTexture* target = renderer.cameraColorTarget();
    if (!PostData || !_postPass) return;
    _postPass->SetupPass(RenderEvent, target, *PostData);
    renderer.EnqueuePass(_postPass);
}

std::shared_ptr<BrinvelOutLineRendererFeature> BrinvelOutLineRendererFeature::ConfigurePipeline() {
    auto feature = std::make_shared<BrinvelOutLineRendererFeature>();
    auto data = std::make_shared<BrinvelOutLinePostProcessData>();
    data->mat = BrinvelOutLineMaterial();
    feature->PostData = data;
    engine::RenderPipeline::defaultRenderer()->AddFeature(feature);
    return feature;
}
