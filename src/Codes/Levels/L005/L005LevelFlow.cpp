/*
 * Drives the rain level through its states. Entry wires the trigger areas, the sound and the view
 * subscription; Interaction starts the timers that bring on the man, the kappa and finally End;
 * End fades the rain and hands over to Adam's end walk. Beside this, each change of the model's
 * view state switches the inside camera, plays a split and then releases the interaction lockout
 * that the main actor set for the same change. The street and window views have twin figures,
 * which are moved together.
 */
#include "Codes/Levels/L005/L005LevelFlow.h"

#include <memory>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Sequence/Sequences/DefaultCarSequenceWorker.h"
#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005 {

using Container::Model::EViewState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

namespace {
// Unset references are skipped, so a scene may leave out any of the objects passed here.
void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (auto* p = t.get()) p->gameObject().SetActive(shown);
}
}  // namespace

// Looked up on first use and then kept. A null result is not kept, so the next call looks again.
Container::Model::WaitRainAdamModel* L005LevelFlow::AdamModel() {
    if (!adamModel_) adamModel_ = ModelViewControllerExtension::GetModel<Container::Model::WaitRainAdamModel>(*this);
    return adamModel_;
}

void L005LevelFlow::InitializeOnEntry() {
    SetShown(zoomInTransform, false);
    SetShown(manZoomInTransform, false);
    SetShown(pugZoomInTransform, false);
    if (auto* module = ModelViewControllerExtension::GetModule<Container::Module::TriggerEventModule>(*this)) {
        if (rainArea) module->WatchRainArea(*rainArea);
        if (heaterArea) module->WatchHeaterArea(*heaterArea);
        // The puddle watch needs both areas, so it is set up when both exist. The other areas are
        // independent, and the awning and the leaf both count as shelter.
        if (puddleArea && carSplashArea) module->WatchPuddleArea(*puddleArea, *carSplashArea);
        if (awningArea) module->WatchShelterArea(*awningArea);
        if (shopArea) module->WatchShopArea(*shopArea);
        if (leafArea) module->WatchShelterArea(*leafArea);
        if (leftEdgeArea) module->WatchEdgeArea(*leftEdgeArea);
        if (shopEdgeArea) module->WatchEdgeArea(*shopEdgeArea);
        if (forceWetArea) module->WatchForceWetArea(*forceWetArea);
    }
    for (auto& rain : rainParticles)
        if (auto* p = rain.get()) p->Play();
    // The handler is a coroutine that nobody waits for, hence Forget; it carries on by itself
    // across the split.
    if (auto* model = AdamModel())
        model->viewState.Subscribe(*this, [this](EViewState view) { OnViewStateChanged(view).Forget(); });
    AudioKit::PlaySound(Sounds::L005_Music_Rain, EAudioPlayerType::Music);
    PlaySound(Sounds::L005_Rain_Ambience);
    PlaySound(Sounds::L005_Street_Ambience);
    if (auto* unit = rainValueRtpcControl.get()) unit->SetRtpcValue(100.0f, EAudioPlayerType::Sound);
}

void L005LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        // Each sequence gets a worker of its own, so the street cars and the window cars share no
        // worker.
        carSequence.StartSequence(std::make_shared<Common::Sequence::Sequences::DefaultCarSequenceWorker>());
        windowCarSequence.StartSequence(std::make_shared<Common::Sequence::Sequences::DefaultCarSequenceWorker>());
        StartInteractionTimers();
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        // These objects go inactive before StopRain starts the fade that leads to the end walk, so
        // Adam cannot set them off on his way.
        if (auto* go = rainTrigger.get()) go->SetActive(false);
        if (auto* a = leftEdgeArea.get()) a->gameObject().SetActive(false);
        if (auto* a = forceWetArea.get()) a->gameObject().SetActive(false);
        auto* model = AdamModel();
        // The main actor switches his body's simulation off in the window view, so the street view
        // has to be back before EndWalk moves him.
        if (model && model->viewState.Value() == EViewState::LookingThroughWindow)
            ModelViewControllerExtension::SendCommand(*this, Command::SwitchViewStateCommand(EViewState::LookingAtStore));
        StopRain();
    }
    // Runs for every state entered, not just the two handled above.
    if (auto* volume = globalVolumeControl.get()) volume->FollowLevelState(*this);
}

void L005LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    const float dt = engine::Time::deltaTime();
    carSequence.UpdateSequence(dt);
    windowCarSequence.UpdateSequence(dt);
}

void L005LevelFlow::StartInteractionTimers() {
    RxTimerExtension::AttachRxTimer(*this, timeUntilRainStop, [this] { TriggerState(StateMachineDefaultDefines::End); });
    auto kappa = RxTimerExtension::AttachRxTimer(*this, timeUntilKappaWalk, [this] { StartKappaWalk(); });
    // An appended timer counts from the end of the one before it: 70 s plus 1 s puts the sound at
    // 71 s.
    RxTimerExtension::AppendTimer(kappa, 1.0f, [] { PlaySound(Sounds::L005_Kappa_Walk); });
    RxTimerExtension::AttachRxTimer(*this, timeUntilManWalks, [this] { StartManWalk(); });
}

void L005LevelFlow::StartManWalk() {
    D::Log("Man starts walking!");
    PlaySound(Sounds::L005_Man_Walk);
    // The close-up pauses this tween, so in the street view the walk ends later: started at 47 s,
    // paused from 50 s to 54 s, it has 4 of its 7 seconds left and ends at 58 s. In the window
    // view it ends at 54 s. The completion handler holds its own copy of the reference and does
    // not need the flow.
    if (auto* man = suitManEntity.get())
        tween::MoveX(*man, walkToX, manWalkTime).OnComplete([m = suitManEntity] { SetShown(m, false); });
    if (auto* man = windowSuitMan.get())
        tween::MoveX(*man, windowWalkToX, manWalkTime).OnComplete([m = windowSuitMan] { SetShown(m, false); });
    auto* model = AdamModel();
    // The view is read once, as the man starts; a switch in the following seconds does not change
    // which branch plays. Without a model the street view is assumed.
    const EViewState view = model ? model->viewState.Value() : EViewState::LookingAtStore;
    if (view == EViewState::LookingAtStore) {
        auto zoom = RxTimerExtension::AttachRxTimer(*this, zoomInDelay, [this] { ShowManZoomIn(); });
        auto pug = RxTimerExtension::AppendTimer(zoom, zoomInTime, [this] { ShowPugZoomIn(); });
        RxTimerExtension::AppendTimer(pug, zoomInTime, [this] { EndZoomIn(); });
    } else if (view == EViewState::LookingThroughWindow) {
        RxTimerExtension::AttachRxTimer(*this, zoomInDelay, [this] { AlertDog(); });
    }
}

void L005LevelFlow::ShowManZoomIn() {
    SetShown(zoomInTransform, true);
    SetShown(manZoomInTransform, true);
    // Both twins stop, although one view shows the close-up, so that they stay in step; EndZoomIn
    // sets both going again.
    if (auto* man = suitManEntity.get()) tween::Pause(*man);
    if (auto* man = windowSuitMan.get()) tween::Pause(*man);
    PlaySound(Sounds::L005_Man_ZoomIn);
}

void L005LevelFlow::ShowPugZoomIn() {
    SetShown(manZoomInTransform, false);
    SetShown(pugZoomInTransform, true);
    PlaySound(Sounds::L005_Pug_ZoomIn);
}

void L005LevelFlow::EndZoomIn() {
    SetShown(pugZoomInTransform, false);
    SetShown(zoomInTransform, false);
    // The pug is alerted once the close-ups are hidden and before the men walk on.
    ModelViewControllerExtension::SendCommand<Command::DogAlertedCommand>(*this);
    if (auto* man = suitManEntity.get()) tween::Play(*man);
    if (auto* man = windowSuitMan.get()) tween::Play(*man);
}

void L005LevelFlow::AlertDog() { ModelViewControllerExtension::SendCommand<Command::DogAlertedCommand>(*this); }

void L005LevelFlow::StartKappaWalk() {
    D::Log("Kappa starts walking!");
    // The twins cross in opposite senses, by default to x = -25 in the street and x = 25 in the
    // window view, in the same time.
    if (auto* kappa = kappaEntity.get())
        tween::MoveX(*kappa, walkToX, kappaWalkTime).OnComplete([k = kappaEntity] { SetShown(k, false); });
    if (auto* kappa = windowKappa.get())
        tween::MoveX(*kappa, windowWalkToX, kappaWalkTime).OnComplete([k = windowKappa] { SetShown(k, false); });
}

void L005LevelFlow::StopRain() {
    int fading = 0;
    // Each system fades from its own current rate, and each fade reports to OnRainFaded. With two
    // systems, both fades end after rainFadeTime: the first report starts the end walk and the
    // second finds endWalkStarted_ set.
    for (auto& rain : rainParticles) {
        auto* system = rain.get();
        if (!system) continue;
        ++fading;
        const float start = system->emission.rateOverTime.constant();
        // The tween outlives this loop, so it captures a copy of the reference and tests it at
        // every value, in case the system has been destroyed.
        engine::Ref<engine::ParticleSystem> ref = rain;
        tween::Float(start, 0.0f, rainFadeTime,
                     [ref](float v) {
                         if (auto* s = ref.get()) s->emission.rateOverTime = engine::MinMaxCurve(v);
                     })
            .SetTarget(*this)
            .OnComplete([this] { OnRainFaded(); });
    }
    if (fading == 0) {
        // A scene without rain would never start the end walk: the level would stay in "End".
        engine::Log::Warning("L005LevelFlow: no rain particle system to fade; the end walk starts after the fade time");
        RxTimerExtension::AttachRxTimer(*this, rainFadeTime, [this] { OnRainFaded(); });
    }
    // The rain's loudness: 100 to 0 over 1.5 s, written to the rain parameter at every value.
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> unit = rainValueRtpcControl;
    auto write = [unit](float v) {
        if (auto* u = unit.get()) u->SetRtpcValue(v, EAudioPlayerType::Sound);
    };
    // Written at once, so the parameter stands at 100 without waiting for the tween's first step.
    write(100.0f);
    // With the default rainFadeTime of 3 s, the sound reaches 0 halfway through the particles'
    // fade.
    tween::Float(100.0f, 0.0f, 1.5f, write).SetTarget(*this);
}

// Called once for each fade that ends; the flag lets one call through, so EndWalk and its exit
// timer start a single time.
void L005LevelFlow::OnRainFaded() {
    if (endWalkStarted_) return;
    endWalkStarted_ = true;
    if (auto* actor = GetMainActor()) actor->EndWalk();
}

engine::Task<> L005LevelFlow::OnViewStateChanged(EViewState view) {
    // The flow may be destroyed while the split plays. The Ref lives in the coroutine and is
    // tested after the wait, before the flow is touched again.
    engine::Ref<L005LevelFlow> self(this);
    bool twoFrames = false;
    float clip = 1.0f;
    if (view == EViewState::LookingThroughWindow) {
        if (auto* cam = vCamInside.get()) cam->gameObject().SetActive(true);
        twoFrames = true;
        clip = 0.0f;
    } else if (view == EViewState::LookingAtStore) {
        if (auto* cam = vCamInside.get()) cam->gameObject().SetActive(false);
    } else {
        co_return;
    }
    try {
        // Swallowing the exception lets control reach the release below. If it escaped, the
        // lockout would stay on and Adam's interactions would go on being ignored.
        co_await cutsceneControl.PlayCutsceneSplit(clip, twoFrames, 1.0f);
    } catch (...) {
        // A split cut short (its objects went) still ends the view change.
    }
    if (!self) co_return;
    ModelViewControllerExtension::SendCommand<Command::ReleaseInteractionLockoutCommand>(*self);
}

}  // namespace Codes::Levels::L005
