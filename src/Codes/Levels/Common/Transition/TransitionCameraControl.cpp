#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Camera.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/TexelSampler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"

using MorvLib::Core::Logger::D;

namespace {
constexpr int kThisPage = 0;
constexpr int kNextPage = 1;
}  // namespace

void TransitionCameraControl::Awake() {
    if (auto* image = gameObject().GetComponentInChildren<engine::RawImage>(true)) clipMaterial = image->material();
    // The clip's image fills the camera's view and its program gives every pixel a page's colour
    // (black where a page is missing): the camera's clear would be written over whole.
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->SetCoversView(clipMaterial != nullptr);
}

void TransitionCameraControl::OnDestroy() {
    SetPage(thisPage_, nullptr);
    SetPage(nextPage_, nullptr);
}

void TransitionCameraControl::SetPage(std::shared_ptr<engine::RenderTexture>& held, std::shared_ptr<engine::RenderTexture> texture) {
    if (held && held != texture) held->SetUsedArea(nullptr);
    held = std::move(texture);
}

void TransitionCameraControl::AssignRenderTexThisLevel(std::shared_ptr<engine::RenderTexture> texture) {
    SetPage(thisPage_, clipMaterial ? texture : nullptr);
    if (clipMaterial) clipMaterial->SetTexture(kThisLevelProperty, std::move(texture));
}

void TransitionCameraControl::AssignRenderTexNextLevel(std::shared_ptr<engine::RenderTexture> texture) {
    SetPage(nextPage_, clipMaterial ? texture : nullptr);
    if (clipMaterial) clipMaterial->SetTexture(kNextLevelProperty, std::move(texture));
}

engine::Rect TransitionCameraControl::ShownPart(bool nextPage, float clip, int direction, int width, int height, int margin) {
    const bool vertical = direction == 2 || direction == 3;
    const float size = static_cast<float>(vertical ? height : width);
    // The edge in pixels along the sweep, and which page lies below it.
    const bool nextBelow = direction == 0 || direction == 2;
    const float edge = (nextBelow ? clip : 1.0f - clip) * size;
    const bool below = nextPage == nextBelow;
    const float from = below ? 0.0f : std::clamp(std::floor(edge) - static_cast<float>(margin), 0.0f, size);
    const float to = below ? std::clamp(std::ceil(edge) + static_cast<float>(margin), 0.0f, size) : size;
    return vertical ? engine::Rect::MinMaxRect(0.0f, from, static_cast<float>(width), to)
                    : engine::Rect::MinMaxRect(from, 0.0f, to, static_cast<float>(height));
}

void TransitionCameraControl::UsePageParts() {
    for (const bool next : {false, true}) {
        engine::RenderTexture* page = (next ? nextPage_ : thisPage_).get();
        if (!page) continue;
        const engine::Rect part = ShownPart(next, clipValue, clipDirection_, page->width(), page->height(), kPageMargin);
        page->SetUsedArea(&part);
    }
}

int TransitionCameraControl::ClipDirectionOf(const engine::Vector3& direction) const {
    if (direction.x > horizontalClipThreshold) return 0;
    if (direction.x < -horizontalClipThreshold) return 1;
    if (direction.y > verticalClipThreshold) return 2;
    if (direction.y < -verticalClipThreshold) return 3;
    D::Info(kTooSmallOffsetText);
    return 0;
}

void TransitionCameraControl::TweenClip(float duration, engine::Ease ease, const engine::Vector3& direction) {
    const int clipDirection = ClipDirectionOf(direction);
    if (clipMaterial) clipMaterial->SetFloat(kClipDirectionProperty, static_cast<float>(clipDirection));
    clipDirection_ = clipDirection;
    // The sweep starts where the clip stands: until its first step each camera draws the part of
    // its page shown there (the arriving page's margin alone at 0), not the whole page.
    if (clipMaterial) clipMaterial->SetFloat(kClipProperty, clipValue);
    UsePageParts();
    clipTween = engine::tween::To([this] { return clipValue; }, [this](float v) { clipValue = v; }, 1.0f, duration)
                    .SetEase(ease)
                    .SetTarget(*this)
                    .OnUpdate([this] {
                        if (clipMaterial) clipMaterial->SetFloat(kClipProperty, clipValue);
                        UsePageParts();
                    });
}

bool TransitionCameraControl::ShowsNextLevel(float u, float v, float clip, int direction) {
    // The edge moves the way the pages slide: an offset to the right (direction 0) starts the
    // arriving camera right of its level, so its page comes in from the left.
    switch (direction) {
        case 1: return u > 1.0f - clip;
        case 2: return v < clip;
        case 3: return v > 1.0f - clip;
        default: return u < clip;
    }
}

std::shared_ptr<engine::Shader> TransitionCameraControl::ClipShader() {
    constexpr const char* kName = "Moments/TransitionClip";
    if (auto found = engine::Shader::Find(kName)) return found;
    auto property = [](const char* name, engine::ShaderPropertyType type) {
        engine::ShaderProperty p;
        p.name = name;
        p.type = type;
        return p;
    };
    auto shader = std::make_shared<engine::Shader>(
        kName, std::vector<engine::ShaderProperty>{property(kThisLevelProperty, engine::ShaderPropertyType::Texture),
                                                   property(kNextLevelProperty, engine::ShaderPropertyType::Texture),
                                                   property(kClipProperty, engine::ShaderPropertyType::Float),
                                                   property(kClipDirectionProperty, engine::ShaderPropertyType::Float)});
    // Prepared once per drawn item: the two pages' samplers and the clip looked up from the
    // material, so each pixel only picks its page and samples it (on the CPU stage's workers).
    engine::PreparedPixelProgram program;
    program.prepare = [](const engine::Material& m, const engine::Texture*, engine::PixelItem& item) {
        static const int thisId = engine::Shader::PropertyToID(kThisLevelProperty);
        static const int nextId = engine::Shader::PropertyToID(kNextLevelProperty);
        static const int clipId = engine::Shader::PropertyToID(kClipProperty);
        static const int directionId = engine::Shader::PropertyToID(kClipDirectionProperty);
        item.SetTexture(kThisPage, m.GetTexture(thisId));
        item.SetTexture(kNextPage, m.GetTexture(nextId));
        item.floats[0] = m.GetFloat(clipId);
        item.ints[0] = static_cast<int>(m.GetFloat(directionId));
    };
    program.shade = [](const engine::PixelItem& item, const engine::PixelInput& in) {
        const bool next = ShowsNextLevel(in.uv.x, in.uv.y, item.floats[0], item.ints[0]);
        const engine::TexelSampler& page = item.textures[next ? kNextPage : kThisPage];
        return page.empty() ? engine::Color::black() : page.Sample(in.uv);
    };
    // A row at once: the pixels showing the next page are one end of it (the coordinate is affine
    // along the row, so the edge test changes once at most), each part copied from its page.
    program.row = [](const engine::PixelItem& item, const engine::PixelRow& row) {
        const float clip = item.floats[0];
        const int direction = item.ints[0];
        auto next = [&](int x) {
            const engine::Vector2 uv = row.UvAt(x);
            return ShowsNextLevel(uv.x, uv.y, clip, direction);
        };
        const int from = row.first, to = row.first + row.count;
        const bool firstNext = next(from);
        // The first pixel that shows the other page (to when none does).
        int lo = from + 1, hi = to;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (next(mid) != firstNext) hi = mid;
            else lo = mid + 1;
        }
        engine::SampleRowInto(item.textures[firstNext ? kNextPage : kThisPage], row, from, lo);
        engine::SampleRowInto(item.textures[firstNext ? kThisPage : kNextPage], row, lo, to);
    };
    program.usesWorld = false;
    shader->SetPixelProgram(program);
    engine::Shader::Register(shader);
    return shader;
}

// ---- FadePanelControl ---------------------------------------------------------------------

engine::Tween FadePanelControl::TweenAlpha(float to, float duration, float delay) {
    engine::Ref<engine::SpriteRenderer> sr = _sr;
    return engine::tween::To(
               [sr] { return sr ? sr->color().a : 0.0f; },
               [sr](float a) {
                   if (!sr) return;
                   engine::Color c = sr->color();
                   c.a = a;
                   sr->SetColor(c);
               },
               to, duration)
        .SetDelay(delay)
        .SetTarget(*_sr);
}

void FadePanelControl::FadeIn(float duration, float delay) {
    if (!_sr) return;
    engine::Color c = _sr->color();
    c.a = 0.0f;
    _sr->SetColor(c);
    _sr->SetEnabled(true);
    engine::tween::Kill(*_sr);
    fade_ = TweenAlpha(1.0f, duration, delay);
}

void FadePanelControl::FadeOut(float duration, float delay) {
    if (!_sr) return;
    engine::tween::Kill(*_sr);
    // Bound to the renderer, the tween's target: it never outlives it.
    fade_ = TweenAlpha(0.0f, duration, delay).OnComplete([sr = _sr] {
        if (sr) sr->SetEnabled(false);
    });
}

void FadePanelControl::HidePanel() {
    if (_sr) _sr->SetEnabled(false);
}
