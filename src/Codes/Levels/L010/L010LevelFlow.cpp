/*
 * Turns changes of control type and flow state into picture, camera and animation cues.
 * InitializeOnEntry ties the flow to the model's control type, which then drives the split and the
 * eyelid slide, while OnStateEntered handles the intro, play and end cues. The two meet in the
 * model, whose record of the huge bear decides whether the end moves the shadow.
 */
#include "Codes/Levels/L010/L010LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010 {

using Container::EPlayerControlType;
using FlowMachine::StateMachineDefaultDefines;
namespace tween = engine::tween;

void L010LevelFlow::InitializeOnEntry() {
    auto* container = Container();
    // Without a container or model there is no subscription, and the picture is left as it is.
    if (auto* model = container ? container->GetModel<Container::Model::SpookyNightModel>() : nullptr)
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) { OnPlayerControlTypeChanged(type); });
}

void L010LevelFlow::OnPlayerControlTypeChanged(EPlayerControlType type) {
    float clip = 0, x = 0;
    bool twoFrames = false;
    if (type == EPlayerControlType::HandControl) {
        clip = 0.65f;
        twoFrames = true;
        x = -5.0f;
    } else if (type == EPlayerControlType::EyeControl) {
        clip = 1.0f;
    } else {
        // Other control types leave before anything plays, so the current split and slide stay as
        // they are.
        return;
    }
    // The result is not awaited, so the slide below starts alongside the split and both are given
    // 1 s.
    cutsceneControl.PlayCutsceneSplit(clip, twoFrames, 1.0f).Forget();
    if (auto* group = eyelidGroup.get()) tween::LocalMoveX(*group, x, 1.0f).SetEase(engine::Ease::InOutCubic);
}

void L010LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        if (auto* animator = introAndEndAnimator.get()) animator->SetTrigger("ToIntro");
    } else if (IsInState(StateMachineDefaultDefines::Interaction)) {
        if (auto* camera = introAndEndCamera.get()) camera->gameObject().SetActive(false);
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        if (auto* camera = introAndEndCamera.get()) camera->gameObject().SetActive(true);
        if (auto* animator = introAndEndAnimator.get()) animator->SetTrigger("ToEnd");
        auto* container = Container();
        auto* model = container ? container->GetModel<Container::Model::SpookyNightModel>() : nullptr;
        // Read once on entering "End", so the bear must have been recorded by then. The shadow
        // rests until 2 s and is down at 4 s.
        if (model && model->HasSeenHugeBear)
            if (auto* shadow = bearShadow.get()) tween::LocalMoveY(*shadow, -18.0f, 2.0f).SetDelay(2.0f);
    }
}

}  // namespace Codes::Levels::L010
