/*
 * Links the player's input to the reticle and the prohibition signs, and the minigame's stages to
 * the vices. Opening sets the vices moving and closing stops them, so they still move between the
 * resolution and the close. Catching happens in the vices themselves; this class only asks them at
 * the end.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/BreakingViceMiniGameController.h"

#include "engine/core/LiveHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

namespace tween = engine::tween;

void BreakingViceMiniGameController::OnOpenMiniGame() {
    for (auto& v : vices)
        if (auto* vice = v.get()) vice->StartMoving();
}

void BreakingViceMiniGameController::OnCloseMiniGame() {
    for (auto& v : vices)
        if (auto* vice = v.get()) vice->StopMoving();
}

void BreakingViceMiniGameController::OnResolveMiniGame() {
    bool any = false;
    for (auto& v : vices)
        if (auto* vice = v.get()) any = any || vice->IsCaptured();
    // One caught vice is enough. Empty entries are skipped, and a list without vices reports
    // failure.
    Finish(any);
}

void BreakingViceMiniGameController::OnMove(engine::Vector2 direction) {
    if (auto* mover = reticleMover.get()) mover->Move(direction);
}

void BreakingViceMiniGameController::OnInteract(bool pressed) {
    // Ignores releases, and presses after the resolution; steering through OnMove is not blocked.
    if (!pressed || resolved) return;
    FireInterdictionSymbol();
    PlayReticleClick();
}

void BreakingViceMiniGameController::FireInterdictionSymbol() {
    // A press at 0 s places a sign, one at 0.4 s gives only the click, and one after the 1 s
    // cooldown places the next.
    if (fireOnCooldown || !interdictionSymbolTemplate) return;
    auto* mover = reticleMover.get();
    if (!mover) return;
    auto& sign = engine::Instantiate(*interdictionSymbolTemplate, mover->transform().position(), engine::Quaternion::identity(),
                                     interdictionSymbolContainer.get());
    (void)sign;
    // Set only once a sign exists, so an attempt that returned early costs no cooldown.
    fireOnCooldown = true;
    engine::AttachTimer(*this, fireCooldown, engine::LiveHandler<void()>::Bind(this, [this] { EndFireCooldown(); }));
}

void BreakingViceMiniGameController::EndFireCooldown() { fireOnCooldown = false; }

void BreakingViceMiniGameController::PlayReticleClick() {
    auto* icon = reticleIcon.get();
    if (!icon) return;
    // Ends a click still playing, so quick presses do not leave two tweens working on the same
    // scale.
    tween::Kill(*icon);
    tween::Scale(*icon, reticleClickScale, reticleClickTime).SetEase(engine::Ease::OutQuad).SetTarget(*icon).OnComplete(*this, [this] { RestoreReticleScale(); });
}

void BreakingViceMiniGameController::RestoreReticleScale() {
    // Returns to a fixed 1.0 rather than the scale found at the press, so interrupted clicks
    // cannot shrink the icon step by step. A full click takes 0.05 s each way.
    if (auto* icon = reticleIcon.get()) tween::Scale(*icon, 1.0f, reticleClickTime).SetEase(engine::Ease::OutQuad).SetTarget(*icon);
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
