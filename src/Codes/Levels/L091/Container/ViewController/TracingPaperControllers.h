#pragma once
// The sheets of the tracing game and their zones.
//
// TracingPaperController: one sheet. While it is the live one (`active`, set by the game) it
// paints the pen's stroke on its paint layer (scratchManager) at the pen tip, with the brush at
// scratchScaleRange.Max while the pen is down and .Min while it is up (that change tweened over
// scratchScaleTime only when the sleeping hand's streak lifts the pen), and judges the trace from
// the zones' reports: a major error, or the minorErrorLimit-th minor one, spoils it ("Major error
// made. Replacing paper...", "Minor error limit reached. Replacing paper..."), the
// targetCompletedZones-th drawn zone completes it ("Trace complete!"). A sheet reports its finish
// once per attempt (until the game's reset lays it fresh): one attempt is one picture, so a
// streak that keeps crossing zones cannot count the same sheet as several finished traces.
// Inactive sheets ignore the toggles, reports and resets.
//
// TracingZoneController: a zone of a pattern; the first entry of the pen tip's trigger (a
// TracePointLocator) after a reset reports its type. Every reset empties every zone.
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L091::Container::ViewController {

class TracingPaperController : public WaitInStudioViewController {
public:
    ENGINE_TYPE_NAME(TracingPaperController)

    // Scene data.
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    EPattern pattern = EPattern::Bear;
    int minorErrorLimit = 5;
    int targetCompletedZones = 12;
    MinMaxFloat scratchScaleRange{0.1f, 0.7f};
    float scratchScaleTime = 0.5f;
    // Run time.
    bool active = false;
    bool tracing = false;
    engine::Ref<engine::Transform> tracePoint;
    int numMinorErrors = 0;
    int numCompletedZones = 0;
    float scratchScale = 0.0f;
    // This attempt has reported its finish.
    bool finishReported = false;

    void SetActive(bool isActive) { active = isActive; }
    void Start() override;
    void LateUpdate() override { FollowPen(); }
    void OnToggleTrace(const Event::NotifyToggleTraceArgs& e);
    void OnFillTracingZone(const Event::NotifyFillTracingZoneArgs& e);
    void OnResetTracingPaper(const Event::NotifyResetTracingPaperArgs& e);
    void UpdateBrushScale(bool immediate);
    void FollowPen();

private:
    void FinishTrace(bool completed, const char* line);
    void ApplyScale(float scale);
    engine::Tween scaleTween_;
};

class TracingZoneController : public WaitInStudioViewController {
public:
    ENGINE_TYPE_NAME(TracingZoneController)

    engine::Ref<engine::Collider2D> triggerZone;
    EZoneType zoneType = EZoneType::ShouldDraw;
    EPattern ownerPaper = EPattern::Bear;
    bool filled = false;

    void Start() override;
    void Fill();
    void OnResetTracingPaper() { filled = false; }
};

}  // namespace Codes::Levels::L091::Container::ViewController
