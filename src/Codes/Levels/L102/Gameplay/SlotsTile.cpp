/*
 * Blinks a tile by a method that toggles the tint and re-arms its own timer until enough flashes
 * are counted.
 */
#include "Codes/Levels/L102/Gameplay/SlotsTile.h"

namespace Codes::Levels::L102::Gameplay {

using TesskUtil::Core::FluentExt::RxTimerExtension;

void SlotsTile::Tint(const engine::Color& colour) {
    if (auto* renderer = tileRenderer.get()) renderer->SetColor(colour);
}

void SlotsTile::FlashTile() {
    flickerOn = !flickerOn;
    if (flickerOn) {
        Tint(flashColor);
        ++flashCount;
    } else {
        Tint(defaultColor);
        // Flashes are counted when lit but tested when dark, so the sequence ends in the default
        // tint with no timer pending.
        if (flashCount >= maxFlashes) {
            flashCount = 0;
            return;
        }
    }
    flashTimer = RxTimerExtension::AttachRxTimer(*this, flickerTime, [this] { FlashTile(); });
}

void SlotsTile::EndFlash() {
    flashTimer.DisposableTimer.Dispose();
    flickerOn = false;
    Tint(defaultColor);
    flashCount = 0;
}

}  // namespace Codes::Levels::L102::Gameplay
