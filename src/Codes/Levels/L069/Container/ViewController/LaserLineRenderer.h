#pragma once
// One laser, Adam's or the boss's: a two-point line from the hand (`startPoint`) to the dot
// (`endPoint`), redrawn every frame, on or off. TurnOn and TurnOff fade the line's "_Tint" and the
// dot's alpha over 0.3 s; FlickOff blinks them off, on, off, on and off in 0.1 s steps. Each of the
// three stops what the others started. The territory game's FlickOffLaserCommand reaches the
// line of its owner only: a blink, or (not a flick) the line on again.
#include <string>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Container::ViewController {

class LaserLineRenderer : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(LaserLineRenderer)
    static constexpr const char* kTintProperty = "_Tint";

    // Scene data.
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::SpriteRenderer> endPoint;
    GridBelong laserLineBelong = GridBelong::Adam;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void TurnOn();
    void OnFlickOffLaser(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyFlickOffLaserEventArgs& e);
    void TurnOff();
    void FlickOff();

    engine::LineRenderer* line() const { return lineRenderer.get(); }
    // The line's tint now (its own material's "_Tint").
    engine::Color Tint() const;

private:
    void StopTweens();
    void FadeTo(float alpha, float delay);
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::string tweenId_;
};

}  // namespace Codes::Levels::L069::Container::ViewController
