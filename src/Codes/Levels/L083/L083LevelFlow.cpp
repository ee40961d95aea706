/*
 * Steers the level from its intro through play to its end, and blends the cutscene split and
 * camera noise along the way. Model changes and container events arrive through the subscriptions
 * made in InitializeOnEntry. Split requests run as detached coroutines, which report back or
 * change state once the blend is over. An end requested while Adam is not crawling is remembered
 * in readyToEnd and carried out after the split back to crawling.
 */
#include "Codes/Levels/L083/L083LevelFlow.h"

#include <exception>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/CinemachineExtension/NoiseGainTween.h"
#include "Codes/Levels/Common/Utils/CollisionRows.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Cancellation.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Event = Container::Event;
namespace Cine = Common::CinemachineExtension;

std::array<int, 32> L083LevelFlow::CurrentCollisionMasks() { return Common::Utils::CurrentCollisionRows(); }

void L083LevelFlow::OnDestroy() {
    // Only the pairs of the layers the scene set: the next level, built beside this one during
    // the transition, may have set rows of its own by now.
    if (collisionMasksKept) {
        Common::Utils::PutBackOwnCollisionPairs(collisionMasksBefore, kOwnCollisionLayers);
        // Cleared so that the rows are put back once at most.
        collisionMasksKept = false;
    }
    FlowMachine::LevelFlow<WaitForScoldingMainActorController>::OnDestroy();
}

void L083LevelFlow::InitializeOnEntry() {
    // Skip(1) drops the value delivered on subscribing, so the starting state does not set off a
    // split; later changes do.
    if (auto* model = Container::WaitForScoldingContainer::StartingModel())
        model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIntroSplitArgs>::Create(this, [this](Sender, const Event::NotifyIntroSplitArgs&) { OnIntroSplit(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShakeCamArgs>::Create(this, [this](Sender, const Event::NotifyShakeCamArgs& e) { OnShakeCam(e.strength); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTryEndLevelArgs>::Create(this, [this](Sender, const Event::NotifyTryEndLevelArgs&) { OnTryEndLevel(); }));
}

void L083LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        if (auto* cam = interactionCam.get()) cam->gameObject().SetActive(true);
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        if (auto* cam = endingCam.get()) cam->gameObject().SetActive(true);
    }
}

void L083LevelFlow::OnIntroSplit() { PlayIntroSplit().Forget(); }

// Catches cancellation and standard exceptions, so the callers' steps after the wait still run
// when a split is cut short. Without this, a failed intro split would never bring the flow to
// Interaction.
engine::Task<> L083LevelFlow::AwaitSplit(float targetClip) {
    try {
        co_await cutsceneControl.PlayCutsceneSplit(targetClip, false, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // Stopped, or its objects torn down: the request still ends.
    } catch (const std::exception& e) {
        D::Warning(std::string("L083: a split ended early: ") + e.what());
    }
}

engine::Task<> L083LevelFlow::PlayIntroSplit() {
    // The flow may be destroyed while the coroutine is suspended. After the wait, members are
    // touched through this Ref, and only once it has been tested.
    engine::Ref<L083LevelFlow> self(this);
    co_await AwaitSplit(1.0f);
    if (!self) co_return;
    self->TriggerState(StateMachineDefaultDefines::Interaction);
}

void L083LevelFlow::OnAdamStateChanged(EAdamState state) {
    float target = 0.0f;
    std::function<void()> onComplete;
    switch (CheckedAdamState(state)) {
        case EAdamState::Crawling:
            target = 1.0f;
            if (readyToEnd) {
                // Cleared as the request is taken over, so one request leads to one end. The end
                // itself waits for the split to 1 to finish.
                readyToEnd = false;
                onComplete = [this] { TriggerEnd(); };
            }
            break;
        case EAdamState::Stunned:
        case EAdamState::InHeadSpace:
        case EAdamState::Escaping: target = 0.0f; break;
    }
    PlayStateSplit(target, std::move(onComplete)).Forget();
}

engine::Task<> L083LevelFlow::PlayStateSplit(float targetClip, std::function<void()> onComplete) {
    engine::Ref<L083LevelFlow> self(this);
    co_await AwaitSplit(targetClip);
    if (!self) co_return;
    // Sent before onComplete, so the split is reported as finished before the level may move to
    // End.
    self->SendWhileLive(Container::Command::FinishCutsceneSplitCommand());
    // Tested again, because handling the command may have destroyed the flow.
    if (self && onComplete) onComplete();
}

void L083LevelFlow::OnTryEndLevel() {
    // Only a level at play can end: a request once "End" (or "Exit") has come changes nothing.
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    auto* model = Model();
    if (model && model->adamState.Value() == EAdamState::Crawling) {
        TriggerEnd();
    } else {
        // Kept until OnAdamStateChanged sees Crawling: a request made while Adam is Stunned ends
        // the level after his return to crawling.
        readyToEnd = true;
    }
}

void L083LevelFlow::TriggerEnd() {
    // Checked here too, since the state may have changed during the split that delayed this call.
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    TriggerState(StateMachineDefaultDefines::End);
}

// Strength scales the amplitude alone: 2 doubles how far the camera shakes, not how fast.
void L083LevelFlow::OnShakeCam(float strength) { PlayNoiseBeat(beatNoiseAmp * strength, beatNoiseFreq); }

engine::MultiChannelNoise* L083LevelFlow::InteractionNoise() {
    // The camera owns its stages: the stage kept is used only while the camera it came from
    // lives and is still interactionCam.
    auto* cam = interactionCam.get();
    if (!cam) {
        interactionNoise = nullptr;
        interactionNoiseCam = nullptr;
        return nullptr;
    }
    // A lookup that found no stage is not remembered as a result: the next call searches again.
    if (!interactionNoise || interactionNoiseCam != cam) {
        interactionNoise = cam->GetPipelineComponent<engine::MultiChannelNoise>();
        interactionNoiseCam = cam;
    }
    return interactionNoise;
}

void L083LevelFlow::PlayNoiseBeat(float amplitude, float frequency) {
    // A new beat replaces the one still running, so two sequences never drive the same gains.
    if (beatSequence.IsActive()) beatSequence.Kill();
    auto* cam = interactionCam.get();
    if (!cam || !InteractionNoise()) return;
    beatSequence = engine::tween::NewSequence();
    // Both gains rise together, then both fall to 0 together: a beat lasts twice beatNoiseRampTime
    // and leaves the camera still.
    beatSequence.Append(Cine::NoiseGainTween(*cam, Cine::NoiseGain::Amplitude, amplitude, beatNoiseRampTime))
        .Join(Cine::NoiseGainTween(*cam, Cine::NoiseGain::Frequency, frequency, beatNoiseRampTime))
        .Append(Cine::NoiseGainTween(*cam, Cine::NoiseGain::Amplitude, 0.0f, beatNoiseRampTime))
        .Join(Cine::NoiseGainTween(*cam, Cine::NoiseGain::Frequency, 0.0f, beatNoiseRampTime));
    beatSequence.SetTarget(*this);
}

}  // namespace Codes::Levels::L083
