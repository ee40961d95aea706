/*
 * Drives the level by reacting to each state the flow enters. The introduction is a chain: a
 * linger timer, a camera switched off, a second delay, the split cutscene, and then the move to
 * Interaction, which starts the play and the bear's timer. End and Exit only adjust the volume and
 * the scene's transforms.
 */
#include "Codes/Levels/L075/L075LevelFlow.h"

#include <exception>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L075 {

using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L075LevelFlow::InitializeOnEntry() { AudioKit::PlaySound(SoundEvent::L075_Music_Hike, EAudioPlayerType::Music); }

void L075LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    const std::string name = state.name();
    if (name == StateMachineDefaultDefines::Introduction) {
        RxTimerExtension::AttachRxTimer(*this, bearSignLingerTime, [this] { OnBearSignLingered(); });
        if (auto* volume = globalVolumeControl.get()) volume->FadeIn();
    } else if (name == StateMachineDefaultDefines::Interaction) {
        SendWhileLive(Container::Command::AdvanceCrimeSceneCommand(ECrimeScene::Murder));
        // The delay counts from entering Interaction, so the time the introduction took does not
        // shorten it.
        RxTimerExtension::AttachRxTimer(*this, bearDelay, [this] {
            D::Info("L075: the bear is called");
            SendWhileLive(Container::Command::CallBearCommand());
        });
    } else if (name == StateMachineDefaultDefines::End) {
        if (auto* volume = globalVolumeControl.get()) volume->ControlLevelEndVolume();
    } else if (name == StateMachineDefaultDefines::Exit) {
        for (auto& ref : reParentOnExitTransforms) {
            // Entries that are unset or already destroyed are skipped, and the rest still move.
            if (auto* t = ref.get()) t->SetParent(&transform(), true);
        }
        if (auto* volume = globalVolumeControl.get()) volume->FadeOut();
    }
}

// The two delays add up: the split starts bearSignLingerTime plus splitDelay after Introduction is
// entered. A missing camera does not break the chain.
void L075LevelFlow::OnBearSignLingered() {
    if (auto* camera = introBearSignCamera.get()) camera->gameObject().SetActive(false);
    RxTimerExtension::AttachRxTimer(*this, splitDelay, [this] { StartIntroSplit(); });
}

engine::Task<> L075LevelFlow::PlayIntroSplitAsync() {
    // The flow can be destroyed while the cutscene is awaited. This reference then tests false, so
    // it is checked before any member is used after the wait.
    engine::Ref<L075LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // Torn down with the level, nothing goes on; cut short while the level lives (a moved
        // panel destroyed), the play still begins.
        if (self) D::Warning("L075: the introduction's split was cut short; the play goes on");
    } catch (const std::exception& e) {
        if (self) D::Err(engine::Format("L075: the introduction's split failed: {0}; the play goes on", e.what()));
    } catch (...) {
        if (self) D::Err("L075: the introduction's split failed; the play goes on");
    }
    // Success and every caught failure meet here, so a broken split cannot leave a living level
    // stuck in Introduction.
    if (!self) co_return;
    self->FinishIntroduction();
}

void L075LevelFlow::FinishIntroduction() {
    // The intro camera goes off before the state change, so Interaction's entry code already runs
    // without it.
    if (auto* camera = introViewCamera.get()) camera->gameObject().SetActive(false);
    TriggerState(StateMachineDefaultDefines::Interaction);
}

}  // namespace Codes::Levels::L075
