#pragma once
// The route billboards inside the car: one signal per station, a line segment and a light.
// On every schedule switch the signal of the named station lights up in the phase's look and
// every other bound signal turns plain white:
//   Starting, Moving: green line, light blinking (white to yellow, 1 s, after 0.25 s);
//   Stopping:         line and light both blinking (1 s, after 0.25 s);
//   Stopped:          white line, light blinking fast (0.3 s, after 0.1 s), solid green 1.5 s later.
// A signal bound to -1 ignores every update. A newer update cancels a pending solid green, so
// the light always shows the look of the last switch.
#include <vector>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Car {

using Container::ESubwayCarState;

class StationSignalController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(StationSignalController)

    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

    int bindStationIndex = -1;
    engine::Ref<engine::SpriteRenderer> spriteLine;
    engine::Ref<engine::SpriteRenderer> spriteLight;

    // Throws std::out_of_range (parameter "subwayCarState") for a state outside the enumeration,
    // after the signal's blinks were stopped.
    void SetStationProgressDisplay(int stationIndex, ESubwayCarState state);

private:
    void ResetSignal();
    void SetSignalGreen();
    void KillTweens();
    static void Blink(engine::SpriteRenderer* sprite, float period, float delay);

    engine::Disposable pendingGreen_;
};

class StationBillboardController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(StationBillboardController)
    std::vector<engine::Ref<StationSignalController>> stationSignals;

    // Passes the switch to every signal, in list order.
    void SetStationProgressDisplay(int stationIndex, ESubwayCarState state);
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Car
