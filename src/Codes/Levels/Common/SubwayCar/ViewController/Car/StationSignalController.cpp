/*
 * Turns a schedule switch into colours and blinks on the station signals. The billboard hands the
 * station index and state to its signals, and each signal compares the index with its own to
 * choose between the phase's look and plain white. Blinks loop without end and the green of a stop
 * arrives by timer, so a signal drops both before it takes a new look.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/Car/StationSignalController.h"

#include <stdexcept>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Car {

void StationSignalController::SetStationProgressDisplay(int stationIndex, ESubwayCarState state) {
    if (bindStationIndex == -1) return;
    // A newer switch decides the look; an older pending green must not paint over it.
    pendingGreen_.Dispose();
    if (stationIndex != bindStationIndex) {
        ResetSignal();
        return;
    }
    // A blink still running would keep writing its colour over the ones set below.
    KillTweens();
    engine::SpriteRenderer* line = spriteLine.get();
    engine::SpriteRenderer* light = spriteLight.get();
    switch (state) {
        case ESubwayCarState::Starting:
        case ESubwayCarState::Moving:
            if (line) line->SetColor(kGreen);
            if (light) light->SetColor(kWhite);
            Blink(light, 1.0f, 0.25f);
            break;
        case ESubwayCarState::Stopping:
            if (line) line->SetColor(kWhite);
            Blink(line, 1.0f, 0.25f);
            if (light) light->SetColor(kWhite);
            Blink(light, 1.0f, 0.25f);
            break;
        case ESubwayCarState::Stopped:
            if (line) line->SetColor(kWhite);
            if (light) light->SetColor(kWhite);
            Blink(light, 0.3f, 0.1f);
            // The handle is kept so that the next switch can dispose the timer before it fires.
            pendingGreen_ = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] {
                                SetSignalGreen();
                            }).DisposableTimer;
            break;
        default:
            // By now the pending green and the blinks are gone, but the colours stay as they last
            // were.
            throw std::out_of_range(
                "Specified argument was out of the range of valid values. (Parameter 'subwayCarState')");
    }
}

void StationSignalController::KillTweens() {
    if (spriteLine) engine::tween::Kill(*spriteLine);
    if (spriteLight) engine::tween::Kill(*spriteLight);
}

void StationSignalController::ResetSignal() {
    KillTweens();
    if (spriteLine) spriteLine->SetColor(kWhite);
    if (spriteLight) spriteLight->SetColor(kWhite);
}

void StationSignalController::SetSignalGreen() {
    if (!spriteLight) return;
    // The fast blink from the stop is still looping and would repaint the light after the green.
    engine::tween::Kill(*spriteLight);
    spriteLight->SetColor(kGreen);
}

void StationSignalController::Blink(engine::SpriteRenderer* sprite, float period, float delay) {
    if (!sprite) return;
    // A loop count of -1 repeats until the tween is killed; Restart jumps back to the start colour
    // each time instead of fading back.
    engine::tween::ToColor(*sprite, kYellow, period).SetLoops(-1, engine::LoopType::Restart).SetDelay(delay);
}

void StationBillboardController::SetStationProgressDisplay(int stationIndex, ESubwayCarState state) {
    for (const auto& signal : stationSignals)
        if (signal) signal->SetStationProgressDisplay(stationIndex, state);
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Car
