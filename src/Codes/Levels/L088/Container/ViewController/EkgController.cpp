/*
 * Draws a heartbeat trace by moving a pen along a path at intervals. UpdateBeat counts beatTimer
 * down, starts the beat through PlayPath, and does nothing while beating is set. The finished
 * tween calls EndBeat, which starts the next countdown.
 */
#include "Codes/Levels/L088/Container/ViewController/EkgController.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L088::Container::ViewController {

using MorvLib::MVCContainer::Listen;

void EkgController::Start() {
    pathIndex = 0;
    beatTimer = beatInterval;
    DadInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyDecreaseHeartbeatArgs>(*this, [this] { OnDecreaseHeartbeat(); });
}

void EkgController::Update() { UpdateBeat(engine::Time::deltaTime()); }

void EkgController::OnAdamStateChanged(EAdamState state) { gameObject().SetActive(state == EAdamState::Praying); }

void EkgController::OnDecreaseHeartbeat() {
    // With three paths the index goes 0, 1, 2 and stays there; with none, last is -1 and it stays
    // 0.
    const int last = static_cast<int>(paths.size()) - 1;
    if (pathIndex < last) ++pathIndex;
}

void EkgController::EndBeat() {
    beating = false;
    beatTimer = beatInterval;
}

void EkgController::UpdateBeat(float delta) {
    if (beating || beatTimer <= 0.0f) return;
    beatTimer -= delta;
    const auto index = static_cast<size_t>(pathIndex);
    engine::TrailRenderer* trail = index < trailRenderers.size() ? trailRenderers[index].get() : nullptr;
    if (beatTimer <= 0.0f) {
        // Set before PlayPath, which calls EndBeat at once for an absent or empty path; set
        // afterwards, it would stay true and stop all later beats.
        beating = true;
        if (trail) trail->SetEnabled(true);
        PlayPath(pathIndex);
        ++beatsStarted_;
        MorvLib::Core::Logger::D::Info(engine::Format("EkgController: beat on trace {0}", pathIndex));
    } else if (beatTimer <= beatInterval - (trail ? trail->time() : 0.0f)) {
        // With an interval of 2 s and a trail time of 0.5 s this begins once the timer is down to
        // 1.5. The trail goes off before the pen moves back, so the jump is not drawn.
        if (trail) trail->SetEnabled(false);
        RewindPath(pathIndex);
    }
}

void EkgController::PlayPath(int index) {
    const auto i = static_cast<size_t>(index);
    auto* path = i < paths.size() ? paths[i].get() : nullptr;
    if (!path || path->waypoints.empty()) {
        EndBeat();
        return;
    }
    auto& pen = path->transform();
    penTween_ = path->CreateTween(pen).OnComplete(*this, [this] { EndBeat(); });
}

void EkgController::RewindPath(int index) {
    const auto i = static_cast<size_t>(index);
    auto* path = i < paths.size() ? paths[i].get() : nullptr;
    if (!path || path->waypoints.empty()) return;
    if (penTween_) penTween_.Kill();
    penTween_ = {};
    path->transform().SetPosition(path->waypoints.front());
}

}  // namespace Codes::Levels::L088::Container::ViewController
