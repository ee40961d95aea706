/*
 * Turns pen toggles and zone entries into paint strokes and a verdict on the sheet. OnToggleTrace
 * opens and releases a stroke, and FollowPen extends it from the same stored tracePoint on each
 * LateUpdate. A zone's Fill sends a command whose event reaches the paper's OnFillTracingZone,
 * which counts it and passes a decided attempt to FinishTrace. The counters and the finishReported
 * latch belong to one attempt and are cleared together on reset.
 */
#include "Codes/Levels/L091/Container/ViewController/TracingPaperControllers.h"

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L091::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
namespace tween = engine::tween;

void TracingPaperController::Start() {
    scratchScale = scratchScaleRange.Max;
    if (auto* s = scratchManager.get()) s->SetBrushScale(scratchScale);
    Listen<Event::NotifyToggleTraceArgs>(*this, [this](const Event::NotifyToggleTraceArgs& e) { OnToggleTrace(e); });
    Listen<Event::NotifyFillTracingZoneArgs>(*this, [this](const Event::NotifyFillTracingZoneArgs& e) { OnFillTracingZone(e); });
    Listen<Event::NotifyResetTracingPaperArgs>(*this, [this](const Event::NotifyResetTracingPaperArgs& e) { OnResetTracingPaper(e); });
}

void TracingPaperController::FollowPen() {
    if (!active || !tracing) return;
    auto* point = tracePoint.get();
    auto* s = scratchManager.get();
    if (point && s) s->DrawAtWorldPosition(point->position());
}

void TracingPaperController::OnToggleTrace(const Event::NotifyToggleTraceArgs& e) {
    if (!active) return;
    tracing = e.IsTracing;
    tracePoint = e.TracePoint;
    if (auto* s = scratchManager.get()) {
        if (e.IsTracing) {
            if (auto* point = tracePoint.get()) s->StartDrawAtWorldPosition(point->position());
        } else {
            s->ReleaseDraw();
        }
    }
    // Runs after `tracing` is updated, because the target scale is chosen from it. The event's
    // flag asks for a tween, so it is negated into "immediate".
    UpdateBrushScale(!e.TweenBrushScale);
}

void TracingPaperController::ApplyScale(float scale) {
    scratchScale = scale;
    if (auto* s = scratchManager.get()) s->SetBrushScale(scale);
}

void TracingPaperController::UpdateBrushScale(bool immediate) {
    const float target = tracing ? scratchScaleRange.Max : scratchScaleRange.Min;
    // A tween left running would overwrite the new scale. With the defaults, a pen put down
    // halfway through 0.7 to 0.1 jumps from 0.4 to 0.7, and the old tween would then pull it back
    // to 0.1.
    if (scaleTween_.IsActive()) scaleTween_.Kill();
    if (immediate) {
        ApplyScale(target);
        return;
    }
    // Starts from the current scale, so an interrupted change goes on without a jump.
    scaleTween_ = tween::Float(scratchScale, target, scratchScaleTime, [self = engine::Ref<TracingPaperController>(this)](float v) {
                      if (self) self->ApplyScale(v);
                  }).SetEase(engine::Ease::Linear);
}

void TracingPaperController::FinishTrace(bool completed, const char* line) {
    if (finishReported) return;
    // Set before the send: if the command leads straight to a reset, the cleared latch must
    // survive it, or the next attempt could never report.
    finishReported = true;
    D::Info(line);
    SendWhileLive(Command::FinishTraceCommand(completed));
}

void TracingPaperController::OnFillTracingZone(const Event::NotifyFillTracingZoneArgs& e) {
    if (!active) return;
    switch (e.ZoneType) {
        case EZoneType::ShouldAvoidMajor:
            FinishTrace(false, "Major error made. Replacing paper...");
            break;
        case EZoneType::ShouldAvoidMinor:
            numMinorErrors += 1;
            // With the default limit of 5 the fifth error reports; a sixth also passes this test
            // but stops at finishReported.
            if (numMinorErrors >= minorErrorLimit) FinishTrace(false, "Minor error limit reached. Replacing paper...");
            break;
        case EZoneType::ShouldDraw:
            numCompletedZones += 1;
            if (numCompletedZones >= targetCompletedZones) FinishTrace(true, "Trace complete!");
            break;
        default:
            throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'zoneType')");
    }
}

void TracingPaperController::OnResetTracingPaper(const Event::NotifyResetTracingPaperArgs&) {
    if (!active) return;
    numMinorErrors = 0;
    numCompletedZones = 0;
    finishReported = false;
    if (auto* s = scratchManager.get()) s->ClearScratch();
}

void TracingZoneController::Start() {
    Listen<Event::NotifyResetTracingPaperArgs>(*this, [this] { OnResetTracingPaper(); });
    auto* zone = triggerZone.get();
    if (!zone) return;
    // Watches the collider's own object, which may differ from this one. Without a triggerZone the
    // zone still hears resets but is not filled from here.
    engine::OnTriggerEnter2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<TracePointLocator>()) Fill();
    });
}

void TracingZoneController::Fill() {
    if (filled) return;
    // Marked before the send for the same reason as finishReported: a reset set off by this report
    // must leave the zone empty.
    filled = true;
    SendWhileLive(Command::FillTracingZoneCommand(zoneType, ownerPaper));
}

}  // namespace Codes::Levels::L091::Container::ViewController
