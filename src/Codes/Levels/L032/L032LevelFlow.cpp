/*
 * Turns changes of the drive model into tweens of the frame outline and the two cutscene views. On
 * entry the flow subscribes one handler to the split layout and one to the hand area; view 1's X
 * then follows the first and its Y the second, while view 2 follows the split alone. Entering
 * Interaction sends a layout command and, on a timer, swaps the opening for view 1.
 */
#include "Codes/Levels/L032/L032LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L032 {

using Container::EHandArea;
using Container::ESplitScreen;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L032LevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyEndLevelArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyEndLevelArgs&) { TriggerState(StateMachineDefaultDefines::End); }));
    auto* model = Container::DriveToAirportContainer::StartingModel();
    // Subscribing runs the handler at once. The split comes first because ApplySplitScreen kills
    // view 1's tweens; the other way round it would cancel the first height move.
    model->SplitScreen.Subscribe(*this, [this](ESplitScreen v) { ApplySplitScreen(v); });
    model->HandArea.Subscribe(*this, [this](EHandArea a) { ApplyHandArea(a); });
}

void L032LevelFlow::ApplySplitScreen(ESplitScreen value) {
    auto* model = Container::DriveToAirportContainer::LiveModel();
    // Without a live model the layout still changes, with 2 s as the duration.
    const float d = model ? model->SplitScreenDuration : 2.0f;
    auto* view1 = cutsceneControl.cutscene1.get();
    auto* view2 = cutsceneControl.cutscene2.get();
    if (view1) tween::Kill(*view1);
    if (view2) tween::Kill(*view2);
    const bool split = Container::CheckedEnum(value, 3, "splitScreen") == ESplitScreen::ToMiddle;
    engine::Log::Info(engine::Format("L032: the screen turns to {0}", value));
    // Each frame call stops the frame's running split where it is.
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) {
        using EDisplay = ::FrameOutlineGroupControl::EDisplay;
        if (split) {
            frame->SplitFrame(0.65f, d, 0.0f);
        } else {
            frame->FullDisplay(value == ESplitScreen::ToRight ? EDisplay::ToRight : EDisplay::ToLeft, d);
        }
    }
    // X alone is tweened here, which leaves Y to ApplyHandArea. SetTarget ties the move to its
    // view so that the next Kill finds it.
    if (view1) tween::LocalMoveX(*view1, split ? cutsceneControl.cutscene1SplitX : cutsceneControl.cutscene1EndX, d).SetTarget(*view1);
    const engine::Vector2 p2 = split ? cutscene2SplitPosition : cutscene2FullScreenPosition;
    if (view2) tween::LocalMove(*view2, {p2.x, p2.y, 0}, d).SetTarget(*view2);
}

void L032LevelFlow::ApplyHandArea(EHandArea area) {
    auto* view1 = cutsceneControl.cutscene1.get();
    if (!view1) return;
    switch (Container::CheckedEnum(area, 3, "handArea")) {
        case EHandArea::Upper: tween::LocalMoveY(*view1, cutscene1UpperPositionY, 1.0f).SetTarget(*view1); break;
        case EHandArea::Lower: tween::LocalMoveY(*view1, cutscene1LowerPositionY, 1.0f).SetTarget(*view1); break;
        case EHandArea::Leave: break;
    }
}

void L032LevelFlow::HideOpening() {
    if (auto* o = opening.get()) o->SetActive(false);
    if (auto* view1 = cutsceneControl.cutscene1.get()) view1->gameObject().SetActive(true);
}

void L032LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        SendWhileLive(Container::Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
        // The 2 s is a literal equal to the fallback in ApplySplitScreen, not a value read from
        // the model. The opening has to stay until the frame has slid off it, so a longer
        // SplitScreenDuration needs a longer delay here.
        RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { HideOpening(); });
    }
}

}  // namespace Codes::Levels::L032
