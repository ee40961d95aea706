/*
 * Keeps a whole-number volume and repaints a row of cells to match it; a change by one step also
 * reveals the bar and restarts its countdown to hiding.
 */
#include "Codes/Levels/Common/AppModule/TvApp/TvVolumeController.h"

#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::AppModule::TvApp {

using MorvLib::Types::MinMaxExtensions;

void TvVolumeController::Start() {
    volume = initVolume;
    PaintCells();
}

void TvVolumeController::Increase() {
    volume = MinMaxExtensions::Clamp(volumeRange, volume + 1);
    ShowVolume();
}

void TvVolumeController::Decrease() {
    volume = MinMaxExtensions::Clamp(volumeRange, volume - 1);
    ShowVolume();
}

void TvVolumeController::ShowVolume() {
    // If the earlier timer were kept, a second press 0.8 s after the first would see the bar
    // vanish 0.2 s later.
    hideTimer.Dispose();
    hideTimer = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
                    gameObject().SetActive(false);
                }).DisposableTimer;
    gameObject().SetActive(true);
    PaintCells();
}

void TvVolumeController::PaintCells() {
    for (size_t i = 0; i < volCells.size(); ++i) {
        if (engine::SpriteRenderer* cell = volCells[i].get()) {
            // At volume 3, cells 0, 1 and 2 are filled and the rest are white.
            cell->SetColor(static_cast<int>(i) < volume ? filledColor : engine::Color(1, 1, 1, 1));
        }
    }
}

}  // namespace Codes::Levels::Common::AppModule::TvApp
