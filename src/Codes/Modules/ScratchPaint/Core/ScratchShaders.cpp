/*
 * Builds the pixel programs that write, show and measure the scratch mask, all of which meet in
 * the mask's red channel. The brush program raises or lowers it, the surface program takes it off
 * the image's alpha, and the two progress programs average it into one number. Each public method
 * goes through Make, which keeps one registered shader per name, so repeated calls share the same
 * object.
 */
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/Texture.h"

namespace Codes::Modules::ScratchPaint::Core {

namespace {

engine::ShaderProperty Prop(const char* name, engine::ShaderPropertyType type) {
    engine::ShaderProperty p;
    p.name = name;
    p.type = type;
    return p;
}

// The name decides: once a shader is registered under it, the properties and program passed in are
// dropped and the first one is returned. A different program therefore needs a name of its own.
std::shared_ptr<engine::Shader> Make(const std::string& name, std::vector<engine::ShaderProperty> properties,
                                     engine::PixelProgram program) {
    if (auto found = engine::Shader::Find(name)) return found;
    auto shader = std::make_shared<engine::Shader>(name, std::move(properties));
    shader->SetPixelProgram(std::move(program));
    engine::Shader::Register(shader);
    return shader;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Mean red of the mask, over the pixels the weight function accepts.
template <class Accept>
float MeanRed(const engine::Texture& mask, Accept accept) {
    const int w = mask.width(), h = mask.height();
    // The sum is a double because a mask can hold millions of pixels, and a float total would
    // start to lose the small amounts added late. When no pixel is accepted the result is 0
    // instead of a division by zero.
    double sum = 0.0;
    long counted = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!accept(x, y, w, h)) continue;
            sum += mask.DevicePixel(x, y).r;
            ++counted;
        }
    }
    return counted ? static_cast<float>(sum / static_cast<double>(counted)) : 0.0f;
}

}  // namespace

std::shared_ptr<engine::Shader> ScratchShaders::Brush() {
    static const int blendOp = engine::Shader::PropertyToID("_BlendOpValue");
    return Make("Scratch/Brush",
                {Prop("_MainTex", engine::ShaderPropertyType::Texture), Prop("_BlendOpValue", engine::ShaderPropertyType::Int)},
                [](const engine::PixelInput& in) {
                    const auto brush = in.material->mainTexture();
                    // Without a brush image the whole quad counts as opaque. Example: a mask value
                    // of 0.8 and an amount of 0.5 give 1 after clamping when adding, and 0.3 when
                    // the operation is 2. The program reads the destination and does the blending
                    // itself, so soft brush edges build up over repeated stamps.
                    const float amount = (brush ? brush->Sample(in.uv).a : 1.0f) * in.vertexColor.a;
                    const float sign = in.material->GetInt(blendOp) == 2 ? -1.0f : 1.0f;
                    const engine::Color& d = in.destination;
                    return engine::Color(Clamp01(d.r + sign * amount), Clamp01(d.g + sign * amount),
                                         Clamp01(d.b + sign * amount), Clamp01(d.a + sign * amount));
                });
}

std::shared_ptr<engine::Shader> ScratchShaders::Mask() {
    engine::ShaderProperty color = Prop("_Color", engine::ShaderPropertyType::Color);
    color.colorValue = engine::Color::white();
    // The surface image, the mask and the tint are looked up once per drawn item; the pixels
    // read only those, so they are shaded on the worker threads.
    constexpr int kSurface = 0, kMask = 1, kTint = 0;
    // prepare fills the item's slots and source reads them by the same constants, so both must
    // change together. kSurface and kTint may both be 0 because textures and colours are separate
    // arrays.
    engine::PreparedPixelProgram program;
    program.prepare = [](const engine::Material& material, const engine::Texture*, engine::PixelItem& item) {
        static const int maskTex = engine::Shader::PropertyToID("_MaskTex");
        item.SetTexture(kSurface, material.mainTexture());
        item.SetTexture(kMask, material.GetTexture(maskTex));
        item.colors[kTint] = material.color();
    };
    // The tinted surface with the mask's share taken off its alpha, laid over the target by the
    // drawing code (which keeps it while the mask, the textures and the material stay as they are).
    program.source = [](const engine::PixelItem& item, const engine::PixelInput& in) {
        const engine::TexelSampler& surface = item.textures[kSurface];
        const engine::TexelSampler& mask = item.textures[kMask];
        // The mask is as large as the image at the finest quality: one look-up of the spot for both.
        engine::Color s, m;
        engine::TexelSampler::SamplePair(surface, mask, in.uv, s, m);
        // With no surface image the sample is replaced by white, so the tint and vertex colour
        // show by themselves.
        if (surface.empty()) s = engine::Color::white();
        const engine::Color& tint = item.colors[kTint];
        s = engine::Color(s.r * tint.r * in.vertexColor.r, s.g * tint.g * in.vertexColor.g,
                          s.b * tint.b * in.vertexColor.b, s.a * tint.a * in.vertexColor.a);
        // A missing mask hides nothing. Example: a surface alpha of 0.8 under a mask red of 0.25
        // comes out as 0.8 * 0.75 = 0.6.
        const float hidden = mask.empty() ? 0.0f : Clamp01(m.r);
        return engine::Color(s.r, s.g, s.b, s.a * (1.0f - hidden));
    };
    // The source uses only the texture coordinate and the vertex colour of its input, no world
    // position.
    program.usesWorld = false;
    return Make("Scratch/Mask",
                {Prop("_MainTex", engine::ShaderPropertyType::Texture), Prop("_MaskTex", engine::ShaderPropertyType::Texture),
                 color, Prop("_StencilRef", engine::ShaderPropertyType::Int)},
                program);
}

// The input coordinate is ignored and the whole mask is averaged for each pixel shaded, so the
// cost is one full pass over the mask per target pixel. That is why the target should be a single
// pixel.
std::shared_ptr<engine::Shader> ScratchShaders::MaskProgress() {
    return Make("Scratch/MaskProgress", {Prop("_MainTex", engine::ShaderPropertyType::Texture)},
                [](const engine::PixelInput& in) {
                    const auto mask = in.material->mainTexture();
                    const float p = mask ? MeanRed(*mask, [](int, int, int, int) { return true; }) : 0.0f;
                    return engine::Color(p, 0, 0, 1);
                });
}

std::shared_ptr<engine::Shader> ScratchShaders::MaskProgressCutOff() {
    static const int sourceTex = engine::Shader::PropertyToID("_SourceTex");
    return Make("Scratch/MaskProgressCutOff",
                {Prop("_MainTex", engine::ShaderPropertyType::Texture), Prop("_SourceTex", engine::ShaderPropertyType::Texture)},
                [](const engine::PixelInput& in) {
                    const auto mask = in.material->mainTexture();
                    const auto source = in.material->GetTexture(sourceTex);
                    if (!mask) return engine::Color(0, 0, 0, 1);
                    const float p = MeanRed(*mask, [&](int x, int y, int w, int h) {
                        // With no surface image every mask pixel counts, which gives the same
                        // result as MaskProgress.
                        if (!source) return true;
                        // Going through normalised coordinates lets the mask be smaller than the
                        // image. The half steps to the pixel's centre: x = 1 in a mask 4 wide
                        // gives 1.5 / 4 = 0.375.
                        const engine::Vector2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
                        return source->Sample(uv).a >= 0.5f;
                    });
                    return engine::Color(p, 0, 0, 1);
                });
}

}  // namespace Codes::Modules::ScratchPaint::Core
