/*
 * Fits a camera to a target aspect by cutting its viewport to a centred horizontal band when the
 * surface is too narrow for it. The band is applied on enabling and again after each late update
 * through a frame hook, so size changes are picked up; disabling removes the hook and restores the
 * full viewport.
 */
#include "Codes/Levels/Common/Rendering/FitCameraToAspect.h"

#include "engine/core/LiveHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

engine::Rect FitCameraToAspect::BandFor(float width, float height, float aspect) {
    const engine::Rect whole(0, 0, 1, 1);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(width > 0.0f) || !(height > 0.0f) || !(aspect > 0.0f)) return whole;
    // A screen whose aspect differs from the target's only by rounding (1920x1080, 1280x720)
    // keeps the whole target, so 16:9 draws exactly as without the component.
    const float share = (width / height) / aspect;
    if (share >= 1.0f - 1e-4f) return whole;
    // For a 16:9 target, 1024x768 gives a share of 0.75, hence a band of height 0.75 starting at
    // 0.125.
    return engine::Rect(0, (1.0f - share) * 0.5f, 1, share);
}

void FitCameraToAspect::Awake() { camera_ = gameObject().GetComponent<engine::Camera>(); }

void FitCameraToAspect::OnEnable() {
    Apply();
    if (hooked_) return;
    auto apply = engine::LiveHandler<void()>::Bind(this, [this] { Apply(); });
    hook_ = engine::Engine::Current().AddHook(engine::FramePhase::AfterLateUpdate, [apply] { apply(); }, 20);
    hooked_ = true;
}

void FitCameraToAspect::OnDisable() {
    if (hooked_) {
        // The engine may already be gone when this runs, and then there is no hook to remove.
        if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RemoveHook(hook_);
        hooked_ = false;
    }
    if (engine::Camera* camera = camera_.get()) camera->SetRect(engine::Rect(0, 0, 1, 1));
}

void FitCameraToAspect::Apply() {
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    float width, height;
    if (const auto& target = camera->targetTexture()) {
        width = static_cast<float>(target->width());
        height = static_cast<float>(target->height());
    } else {
        width = static_cast<float>(engine::Screen::width());
        height = static_cast<float>(engine::Screen::height());
    }
    const engine::Rect band = BandFor(width, height, aspect);
    if (camera->rect() != band) camera->SetRect(band);
}
