/*
 * Takes the level from its entry to its ending. A timer ends the freeze, a routine then replays
 * the operations that clicks have left in the model's queue, and the model's state afterwards
 * selects the end state. The handlers reach the application's windows through events sent by
 * PhotoShopModule.
 */
#include "Codes/Levels/L068/L068LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L068 {

using Container::PhotoShopModule;
using Container::Event::NotifyPhotoShopFrozenEventArg;
using Container::Event::NotifyPhotoShopQuitEventArgs;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

void L068LevelFlow::InitializeOnEntry() {
    AudioKit::PlaySound(SoundEvent::L068_App_Start, EAudioPlayerType::Sound);
    // The timer starts at entry, so the time the introduction takes is part of frozentime.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, frozentime, [this] { OnFrozenTimeElapsed(); });
}

void L068LevelFlow::OnEnterIntroductionState() {
    if (auto* cam = vcamIntro.get()) cam->gameObject().SetActive(false);
    if (auto* a = introAnimator.get()) a->SetTrigger("Start");
}

void L068LevelFlow::OnEnterInteractionState() {
    if (auto* a = introAnimator.get()) a->SetEnabled(false);
    if (auto* module = Mvc::ModelViewControllerExtension::GetModule<PhotoShopModule>(*this))
        module->Dispatch(this, NotifyPhotoShopFrozenEventArg(true));
}

void L068LevelFlow::OnFrozenTimeElapsed() {
    auto* module = Mvc::ModelViewControllerExtension::GetModule<PhotoShopModule>(*this);
    // The flag is cleared before the event and the replay, so AddPhotoShopOperationCommand stores
    // nothing more while the queue is being emptied.
    Container::WaitForPhotoShopContainerUser::Send<Container::Command::ActivePhotoShopOperationCommand>();
    if (module) module->Dispatch(this, NotifyPhotoShopFrozenEventArg(false));
    // Bound to the flow: the replay stops when the flow goes, never running on after the level.
    engine::StartRoutine(*this, ReplayQueuedOperations());
}

engine::Routine L068LevelFlow::ReplayQueuedOperations() {
    replaying_ = true;
    float executionTime = -1.0f;
    {
        auto* m = Model();
        D::ToDo(engine::Format("Executing PhotoShop App:  {0}", m ? static_cast<int>(m->OperationQueue.size()) : 0));
    }
    while (true) {
        auto* m = Model();
        if (!m || m->OperationQueue.empty()) {
            replaying_ = false;
            // hasAlertShown is read after the last operation, not when the freeze ends. A missing
            // model ends the replay too, and counts as success.
            TriggerState(m && m->hasAlertShown ? kFail : kSuccess);
            co_return;
        }
        // After a menu operation the countdown is 0.1; with frames of 0.03 s it goes 0.07, 0.04,
        // 0.01, -0.02, so the next operation runs on the fourth frame. The overshoot is not
        // carried over.
        executionTime -= engine::Time::deltaTime();
        if (executionTime <= 0.0f) {
            D::ToDo(engine::Format("Per Command:  {0}", static_cast<int>(m->OperationQueue.size())));
            // Taken out of the queue before it runs, so listeners see a queue without it. The
            // local owner keeps it alive as the event's sender and until its ExecutionTime has
            // been read.
            auto operation = std::move(m->OperationQueue.front());
            m->OperationQueue.pop_front();
            operation->Execute();
            executionTime = operation->ExecutionTime;
        }
        co_await engine::NextFrame{};
    }
}

void L068LevelFlow::OnEnterFailState() {
    if (auto* module = Mvc::ModelViewControllerExtension::GetModule<PhotoShopModule>(*this))
        module->Dispatch(this, NotifyPhotoShopQuitEventArgs());
    D::ToDo("Close PhotoShop App");
    TriggerState("End");
    AudioKit::PlaySound(SoundEvent::L068_App_End, EAudioPlayerType::Sound);
}

void L068LevelFlow::OnEnterSuccessState() {
    D::ToDo("Recover PhotoShop App");
    if (auto* a = saveSuccessAnimator.get()) a->gameObject().SetActive(true);
    TriggerState("End");
    AudioKit::PlaySound(SoundEvent::L068_App_End, EAudioPlayerType::Sound);
}

void L068LevelFlow::OnEnterExitState() { AudioKit::PlaySound(SoundEvent::L068_Music_Exit, EAudioPlayerType::Music); }

}  // namespace Codes::Levels::L068
