/*
 * Opens and closes the phone's pages by tweening their colour, position or scale. Each effect
 * brings the page to scale one on opening and to zero on closing. Where a closing plays another
 * tween first, its completion sets the zero scale, through a Ref that tolerates a destroyed page.
 */
#include "Codes/Levels/L006/Gameplay/PageEffects.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006::Gameplay {

using engine::Vector3;
namespace tween = engine::tween;

void RestartAnimator(engine::Animator* animator) {
    if (!animator) return;
    animator->Rebind();
    animator->Evaluate(0);
}

void FadePageEffect::Start() {
    // Starts from an empty list, so no renderer is entered twice.
    spriteRenderers.clear();
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
}

void FadePageEffect::OnOpenEffect() {
    // The last closing may have left the scale at zero, where a fade in would not be seen.
    transform().SetLocalScale({1, 1, 1});
    for (auto& ref : spriteRenderers) {
        if (auto* r = ref.get()) {
            tween::Kill(*r);
            tween::Fade(*r, 1.0f, 0.2f);
        }
    }
}

void FadePageEffect::OnCloseEffect() {
    // All fades take the same 0.2 s, so one of them, on the last renderer still alive, is enough
    // to carry the completion.
    engine::SpriteRenderer* last = nullptr;
    for (auto& ref : spriteRenderers)
        if (ref) last = ref.get();
    for (auto& ref : spriteRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        tween::Kill(*r);
        engine::Tween fade = tween::Fade(*r, 0.0f, 0.2f);
        if (r == last) {
            engine::Ref<engine::Transform> page(&transform());
            fade.OnComplete([page] {
                if (auto* t = page.get()) t->SetLocalScale({0, 0, 0});
            });
        }
    }
}

void SlidePageEffect::OnOpenEffect() {
    tween::Kill(transform());
    transform().SetLocalScale({1, 1, 1});
    // Moves from the current position, so a page reopened during its closing turns back from where
    // it is.
    tween::LocalMove(transform(), showLocalPos, transitionTime).SetEase(easeWhenOpen);
    if (auto* a = animator.get()) {
        RestartAnimator(a);
        a->SetSpeed(1);
    }
}

void SlidePageEffect::OnCloseEffect() {
    tween::Kill(transform());
    engine::Ref<engine::Transform> page(&transform());
    tween::LocalMove(transform(), hideLocalPos, transitionTime).SetEase(easeWhenClose).OnComplete([page] {
        if (auto* t = page.get()) t->SetLocalScale({0, 0, 0});
    });
}

void CenterScalePageEffect::OnOpenEffect() {
    // OutBack swells slightly past full size before settling; InBack in the closing swells a
    // little before shrinking.
    tween::Scale(transform(), Vector3(1, 1, 1), 0.2f).SetEase(engine::Ease::OutBack);
    RestartAnimator(animator.get());
}

void CenterScalePageEffect::OnCloseEffect() {
    tween::Scale(transform(), Vector3(0, 0, 0), 0.2f).SetEase(engine::Ease::InBack);
}

// Opens exactly like CenterScalePageEffect; the two differ only in how they close.
void CrashedGameSpecialPageEffect::OnOpenEffect() {
    tween::Scale(transform(), Vector3(1, 1, 1), 0.2f).SetEase(engine::Ease::OutBack);
    RestartAnimator(animator.get());
}

void CrashedGameSpecialPageEffect::OnCloseEffect() { transform().SetLocalScale({0, 0, 0}); }

}  // namespace Codes::Levels::L006::Gameplay
