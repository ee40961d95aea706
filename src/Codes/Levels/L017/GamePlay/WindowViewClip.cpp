/*
 * Keeps one material vector equal to the opening's world box: enabling installs a frame hook, the
 * hook calls Apply, and disabling removes it.
 */
#include "Codes/Levels/L017/GamePlay/WindowViewClip.h"

#include <algorithm>

#include "engine/core/LiveHandler.h"
#include "engine/render/Material.h"

namespace Codes::Levels::L017::GamePlay {

void WindowViewClip::OnEnable() {
    // Forgets the last box, so the next Apply writes even when the opening has not moved.
    written_ = false;
    if (hooked_) return;
    auto apply = engine::LiveHandler<void()>::Bind(this, [this] { Apply(); });
    hook_ = engine::Engine::Current().AddHook(engine::FramePhase::AfterLateUpdate, [apply] { apply(); }, 30);
    hooked_ = true;
    Apply();
}

void WindowViewClip::OnDisable() {
    if (!hooked_) return;
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RemoveHook(hook_);
    hooked_ = false;
}

void WindowViewClip::Apply() {
    engine::Transform* t = opening.get();
    if (!t || !material) return;
    const engine::Vector3 a = t->TransformPoint({-0.5f * size.x, -0.5f * size.y, 0});
    const engine::Vector3 b = t->TransformPoint({0.5f * size.x, 0.5f * size.y, 0});
    // The order is min x, max x, min y, max y; sorting keeps it when a negative scale swaps the
    // corners.
    const engine::Vector4 box(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y));
    if (written_ && box.x == last_.x && box.y == last_.y && box.z == last_.z && box.w == last_.w) return;
    material->SetVector("_ClipRange", box);
    last_ = box;
    written_ = true;
}

}  // namespace Codes::Levels::L017::GamePlay
