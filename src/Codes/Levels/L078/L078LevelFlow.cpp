/*
 * Drives the level by reacting to LevelStage: a stage change splits the frame, and an awake stage
 * also sets a timer whose command brings the next stage or the end. Dreams set no timer here, so
 * the flow rests in them until LevelStage changes. Minigame notices adjust the same frame split
 * without touching the stage.
 */
#include "Codes/Levels/L078/L078LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L078 {

using Container::WaitFeverContainer;
using Container::Command::ChangeLevelStageCommand;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

float L078LevelFlow::TransitionDuration() {
    auto* model = WaitFeverContainer::LiveModel();
    return model ? model->TransitionDuration : 2.0f;
}

void L078LevelFlow::InitializeOnEntry() {
    MorvLib::MVCContainer::Listen<Container::Event::NotifyPlayArcadeGameArgs>(
        *this, [this](const Container::Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
    // The first call comes with None, which takes the default branch: full frame, no timer.
    WaitFeverContainer::StartingModel()->LevelStage.Subscribe(*this, [this](ELevelStage s) { OnLevelStageChanged(s); });
}

void L078LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    // Starts the chain of stages; other states get no command from here.
    if (state.name() == StateMachineDefaultDefines::Interaction) SendWhileLive(ChangeLevelStageCommand(ELevelStage::Awake1));
}

// Without a frame group this does nothing, yet the callers' timers still run.
void L078LevelFlow::SplitFrameTo(float clipValue) {
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) frame->SplitFrame(clipValue, TransitionDuration(), 0.0f);
}

void L078LevelFlow::OnLevelStageChanged(ELevelStage stage) {
    D::Info(engine::Format("L078: the stage is {0}", LevelStageName(stage)));
    switch (stage) {
        case ELevelStage::Awake1:
        case ELevelStage::Awake2:
        case ELevelStage::Awake3: {
            SplitFrameTo(awakeClipValue);
            // The last arm can only mean Awake3, since the case labels admit just three stages.
            // Awake2 with a delay of 12 s, for instance, sends Dream2 after those 12 s.
            const ELevelStage next = stage == ELevelStage::Awake1   ? ELevelStage::Dream1
                                     : stage == ELevelStage::Awake2 ? ELevelStage::Dream2
                                                                    : ELevelStage::Dream3;
            const float delay = engine::Random::Range(10.0f, 15.0f);
            RxTimerExtension::AttachRxTimer(*this, delay, [this, next] { SendWhileLive(ChangeLevelStageCommand(next)); });
            return;
        }
        case ELevelStage::Awake4:
            SplitFrameTo(awakeClipValue);
            // Waits as long as the split takes, so the frame has settled before "End" is sent. The
            // manager and its flow are looked up when the timer fires, and without a manager the
            // command carries a null flow.
            RxTimerExtension::AttachRxTimer(*this, TransitionDuration(), [this] {
                auto* manager = Modules::GameManager::InstanceOrNull();
                SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End,
                                                                              manager ? manager->GetCurrentFlow() : nullptr));
            });
            return;
        default: SplitFrameTo(fullClipValue); return;
    }
}

// The notice's stage isn't checked, so this answers the minigames of all dreams alike.
void L078LevelFlow::OnPlayArcadeGame(const Container::Event::NotifyPlayArcadeGameArgs& e) {
    if (e.isPlaying) {
        SplitFrameTo(arcadeClipValue);
        return;
    }
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { ResetFrameSplit(); });
}

}  // namespace Codes::Levels::L078
