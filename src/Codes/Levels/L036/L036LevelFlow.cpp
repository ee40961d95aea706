/*
 * Turns the level's state changes into animator triggers, feed actions and a timed ending, with
 * interactionElapsedTime as the only value kept from frame to frame.
 */
#include "Codes/Levels/L036/L036LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L036 {

using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L036LevelFlow::OnEnterIntroductionState() {
    if (auto* a = introAnimator.get()) a->SetTrigger(introTriggerName);
}

void L036LevelFlow::OnExitIntroductionState() {
    if (auto* app = postAppManager.get()) app->ShowAdamPost();
}

void L036LevelFlow::OnUpdateInteractionState() {
    interactionElapsedTime += engine::Time::deltaTime();
    // The sum keeps growing in other modes: if the limit is 15 s and the right hand returns at 21
    // s, the end is triggered on that very frame.
    if (interactionElapsedTime >= receiveLikeTime && Container::CurrentControlType() == Container::EPlayerControlType::RightHand)
        TriggerState(StateMachineDefaultDefines::End);
}

void L036LevelFlow::OnEnterEndState() {
    if (auto* a = endAnimator.get()) a->SetTrigger(endTriggerName);
    // The references are read when the timer fires, so an object gone by then is skipped.
    RxTimerExtension::AttachRxTimer(*this, endAnimationClickButtonTime, [this] {
        if (auto* app = postAppManager.get()) app->ScrollViewToAdam();
        if (auto* camera = endCamera.get()) camera->gameObject().SetActive(true);
    });
}

}  // namespace Codes::Levels::L036
