/*
 * Runs the level from entry to end: it starts the ride's action sequence, advances it during
 * Interaction and triggers End when it completes. Meanwhile the left camera follows both Adam's
 * state and the two pan triggers, and the latest of these to report decides.
 */
#include "Codes/Levels/L038/L038LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L038 {

using Container::EAdamState;
using FlowMachine::StateMachineDefaultDefines;

using Gameplay::IsCrotchCollider;

void L038LevelFlow::InitializeOnEntry() {
    Container::WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    if (auto* pan = panLeftCollider.get())
        engine::OnTriggerEnter2DAsObservable(pan->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsCrotchCollider(other)) OnPanLeftEntered();
        });
    if (auto* pan = panRightCollider.get())
        engine::OnTriggerEnter2DAsObservable(pan->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsCrotchCollider(other)) OnPanRightEntered();
        });
    // The callback checks this reference before use, so a completion after the flow is gone does
    // nothing.
    engine::Ref<L038LevelFlow> self(this);
    subwayActionSequence.OnCompleteAction = [self] {
        if (self) self->OnRideCompleted();
    };
    subwayActionSequence.StartSequence(nullptr);
}

void L038LevelFlow::OnDestroy() {
    LevelFlowBase::OnDestroy();
    // The ride has a container of its own, which is cleared here so its listeners do not outlive
    // the level.
    if (Common::Subway::SubwayContainer::HasInstance()) Common::Subway::SubwayContainer::Container()->Clear();
}

void L038LevelFlow::ShowLeftCam(bool shown) {
    if (auto* cam = leftCam.get()) cam->gameObject().SetActive(shown);
}

void L038LevelFlow::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::Sitting: ShowLeftCam(true); return;
        // Keeps the current view: after sitting, the left camera stays on until a pan trigger or
        // the next state changes it.
        case EAdamState::Resetting: return;
        default: ShowLeftCam(false); return;
    }
}

void L038LevelFlow::OnPanLeftEntered() { ShowLeftCam(true); }
void L038LevelFlow::OnPanRightEntered() { ShowLeftCam(false); }

void L038LevelFlow::OnRideCompleted() { TriggerState(StateMachineDefaultDefines::End); }

void L038LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    // Outside Interaction the ride's time stands still.
    if (IsInState(StateMachineDefaultDefines::Interaction)) subwayActionSequence.UpdateSequence(engine::Time::deltaTime());
}

}  // namespace Codes::Levels::L038
