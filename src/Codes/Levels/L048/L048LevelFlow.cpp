/*
 * Moves the laundromat's cameras and split screen in answer to Adam's posture, camera-shake events
 * and the flow's own states. InitializeOnEntry saves the camera defaults and then subscribes; from
 * there each AdamState value starts one PlaySplitScreen run, which ends by announcing the result
 * to the level. Shakes run beside this on the noise component and share only the interaction
 * camera with it.
 */
#include "Codes/Levels/L048/L048LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L048 {

using Container::EAdamState;
using Container::Event::NotifyShakeCameraArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

engine::FramingTransposer* L048LevelFlow::InteractionFraming() const {
    auto* cam = interactionCam.get();
    return cam ? cam->GetPipelineComponent<engine::FramingTransposer>() : nullptr;
}

engine::MultiChannelNoise* L048LevelFlow::InteractionNoise() const {
    auto* cam = interactionCam.get();
    return cam ? cam->GetPipelineComponent<engine::MultiChannelNoise>() : nullptr;
}

void L048LevelFlow::InitializeOnEntry() {
    if (auto* cam = endingCam.get()) cam->gameObject().SetActive(false);
    // The defaults must be saved before the AdamState subscription below: it delivers the current
    // value at once, and Walking already tweens the camera to these fields.
    if (auto* framing = InteractionFraming()) {
        defaultCamXOffset = framing->trackedObjectOffset().x;
        defaultCamXDampening = framing->xDamping();
    }
    Container::WaitForLaundryContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    MorvLib::MVCContainer::Listen<NotifyShakeCameraArgs>(*this, [this](const NotifyShakeCameraArgs& a) { OnShakeCamera(a); });
}

void L048LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        if (auto* cam = introductionCam.get()) cam->gameObject().SetActive(false);
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        if (auto* cam = endingCam.get()) cam->gameObject().SetActive(true);
    }
}

void L048LevelFlow::OnAdamStateChanged(EAdamState state) { PlaySplitScreen(state == EAdamState::Crouching).Forget(); }

engine::Task<> L048LevelFlow::PlaySplitScreen(bool split) {
    // The flow can be destroyed while the split animation is awaited, so this reference is tested
    // afterwards, before any member is used again.
    engine::Ref<L048LevelFlow> self(this);
    if (split) {
        TweenInteractionCamX(splitCamXOffset, splitCamXDampening);
        co_await cutsceneControl.PlayCutsceneSplit(splitScreenVal, true, splitScreenTimer);
    } else {
        TweenInteractionCamX(defaultCamXOffset, defaultCamXDampening);
        // A split value of 1 gives the whole frame to one picture, against 0.7 by default when
        // open.
        co_await cutsceneControl.PlayCutsceneSplit(1.0f, false, splitScreenTimer);
    }
    if (!self) co_return;
    D::Info(split ? "L048: the close-up is open" : "L048: the close-up is closed");
    self->SendWhileLive(Container::Command::FinishCutsceneSplitCommand(split));
}

float L048LevelFlow::GetInteractionCamXOffset() const {
    auto* framing = InteractionFraming();
    return framing ? framing->trackedObjectOffset().x : 0.0f;
}

void L048LevelFlow::SetInteractionCamXOffset(float x) {
    if (auto* framing = InteractionFraming()) {
        auto o = framing->trackedObjectOffset();
        o.x = x;
        framing->SetTrackedObjectOffset(o);
    }
}

void L048LevelFlow::TweenInteractionCamX(float xOffset, float xDamping) {
    // Damping switches at once; only the offset is tweened, over the same time as the split
    // animation.
    if (auto* framing = InteractionFraming()) framing->SetXDamping(xDamping);
    tween::To([this] { return GetInteractionCamXOffset(); }, [this](float v) { SetInteractionCamXOffset(v); }, xOffset, splitScreenTimer)
        .SetTarget(*this);
}

void L048LevelFlow::OnShakeCamera(const NotifyShakeCameraArgs& args) {
    // Killing the old tween leaves the gain where it stood, so a new shake ramps from there and
    // not from 0.
    if (shakeTween_.IsActive()) shakeTween_.Kill();
    auto* noise = InteractionNoise();
    if (!noise) return;
    engine::Ref<L048LevelFlow> self(this);
    auto get = [self] {
        auto* n = self ? self->InteractionNoise() : nullptr;
        return n ? n->amplitudeGain() : 0.0f;
    };
    auto set = [self](float v) {
        if (auto* n = self ? self->InteractionNoise() : nullptr) n->SetAmplitudeGain(v);
    };
    // The fade time is copied because the completion callback runs long after the event arguments
    // were handed in.
    const float fade = args.FadeTime;
    shakeTween_ = tween::To(get, set, args.Amplitude, args.RampTime);
    shakeTween_.SetTarget(*this).OnComplete(*this, [this, get, set, fade] {
        // With amplitude 2, ramp 0.1 and fade 0.5 the gain reaches 2 after 0.1 s and is back at 0
        // after 0.6 s. The fade is stored in the same field so that a shake arriving during it can
        // kill it too.
        shakeTween_ = tween::To(get, set, 0.0f, fade);
        shakeTween_.SetTarget(*this);
    });
}

}  // namespace Codes::Levels::L048
