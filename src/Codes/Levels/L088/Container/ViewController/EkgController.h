#pragma once
// The heart monitor behind Adam's closed eyes: its object is active exactly while he prays. Every
// beatInterval seconds the pen of the trace in use runs once along its path and leaves a fading
// trail; when the trail has faded the pen is put back to the path's start, unseen. Each
// NotifyDecreaseHeartbeatArgs moves on to the next, weaker trace (never past the last). The
// countdown runs only while the object is active, so it pauses while Adam sits or stands.
//
// The end of a beat (EndBeat) is called by the path tween's own completion: a monitor whose
// scene forgot to wire it would otherwise beat once and stay dead.
#include <vector>

#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L088::Container::ViewController {

class EkgController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(EkgController)

    std::vector<engine::Ref<engine::TweenPath>> paths;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
    float beatInterval = 3.0f;
    float beatTimer = 0.0f;
    bool beating = false;
    int pathIndex = 0;

    void Start() override;
    void Update() override;
    void EndBeat();
    void OnAdamStateChanged(EAdamState state);
    void OnDecreaseHeartbeat();
    void UpdateBeat(float delta);
    // How many beats have begun (for the level's checks).
    int BeatsStarted() const { return beatsStarted_; }

private:
    void PlayPath(int index);
    void RewindPath(int index);
    engine::Tween penTween_;
    int beatsStarted_ = 0;
};

}  // namespace Codes::Levels::L088::Container::ViewController
