/*
 * Draws a laser between two scene points and fades it together with its dot. All fades go through
 * FadeTo under one tween id, so TurnOn, TurnOff and FlickOff can cancel whatever is pending before
 * they queue their own. LateUpdate copies the fading material tint into the line's colours each
 * frame.
 */
#include "Codes/Levels/L069/Container/ViewController/LaserLineRenderer.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// The instance id makes the tween id differ between lasers, so stopping one leaves the fades of
// another alone.
void LaserLineRenderer::Awake() {
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    tweenId_ = "LaserLine" + std::to_string(GetInstanceID());
}

void LaserLineRenderer::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFlickOffLaserEventArgs>::Create(this, [this](Sender sender, const Event::NotifyFlickOffLaserEventArgs& e) { OnFlickOffLaser(sender, e); }));
}

void LaserLineRenderer::OnFlickOffLaser(Sender, const Event::NotifyFlickOffLaserEventArgs& e) {
    if (e.LaserOwner != laserLineBelong) return;
    if (e.IsFlickOff) FlickOff();
    else TurnOn();
}

// Falls back to opaque white when there is no line, no material or no such property.
engine::Color LaserLineRenderer::Tint() const {
    auto* line = lineRenderer.get();
    auto material = line ? line->sharedMaterial() : nullptr;
    return material && material->HasProperty(kTintProperty) ? material->GetColor(kTintProperty) : engine::Color(1, 1, 1, 1);
}

void LaserLineRenderer::LateUpdate() {
    auto* line = lineRenderer.get();
    if (!line) return;
    // Indices 0 and 1 are written next, so the line must have two points first.
    if (line->positionCount() != 2) line->SetPositionCount(2);
    if (auto* from = startPoint.get()) line->SetPosition(0, from->position());
    if (auto* to = endPoint.get()) line->SetPosition(1, to->transform().position());
    // The line is drawn in its material's tint.
    const engine::Color tint = Tint();
    line->SetStartColor(tint);
    line->SetEndColor(tint);
}

void LaserLineRenderer::StopTweens() { engine::tween::Kill(tweenId_); }

// A negative delay means a single fade of 0.3 s that starts now; zero or more means a blink step
// of 0.1 s that starts after that delay.
void LaserLineRenderer::FadeTo(float alpha, float delay) {
    if (auto* line = lineRenderer.get())
        engine::tween::MaterialColor(*line, kTintProperty, engine::Color(1, 1, 1, alpha), delay < 0 ? 0.3f : 0.1f)
            .SetDelay(delay < 0 ? 0.0f : delay)
            .SetId(tweenId_);
    if (auto* dot = endPoint.get()) engine::tween::Fade(*dot, alpha, delay < 0 ? 0.3f : 0.1f).SetDelay(delay < 0 ? 0.0f : delay).SetId(tweenId_);
}

void LaserLineRenderer::TurnOn() {
    StopTweens();
    FadeTo(1.0f, -1.0f);
}

void LaserLineRenderer::TurnOff() {
    StopTweens();
    FadeTo(0.0f, -1.0f);
}

// Queues all five steps at once. Each lasts 0.1 s and ends as the next begins, so the laser is
// dark for good after 0.5 s. StopTweens in a later call also drops the steps still waiting.
void LaserLineRenderer::FlickOff() {
    StopTweens();
    const float steps[][2] = {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 0.0f}, {0.3f, 1.0f}, {0.4f, 0.0f}};
    for (const auto& s : steps) FadeTo(s[1], s[0]);
}

}  // namespace Codes::Levels::L069::Container::ViewController
