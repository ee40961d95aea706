/*
 * Turns changes in the level's model into moves of the two-panel frame, the room camera and the
 * season. Entry fills the clock and the panel list, then ties the delivery event and three model
 * states to handlers. A handler that opens a close-up first brings its group into the right panel
 * and then asks for the split, which goes through SplitFrameTo. The season runs the other way: the
 * state tick counts the clock down and sends a command to the model when it runs out.
 */
#include "Codes/Levels/L097/L097LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097 {

using MorvLib::Core::Logger::D;

namespace tween = engine::tween;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Event;

void L097LevelFlow::InitializeOnEntry() {
    // The clock is filled and the panel list built before the subscriptions, because the handlers
    // add to the one and walk the other.
    seasonTimer = seasonTimerMax;
    rightPanelGroups = {deliveryGroup, sudokuGroup, photoBoardGroup};
    auto& user = static_cast<Container::WaitJuliaVisitContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyReceiveDeliveryArgs>::Create(this, [this](Sender, const NotifyReceiveDeliveryArgs&) { OnReceiveDelivery(); }));
    auto* model = Container::WaitJuliaVisitContainer::StartingModel();
    model->SudokuState.Subscribe(*this, [this](ESudokuState s) { OnSudokuStateChanged(s); });
    model->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    model->PhotoBoardCondition.Subscribe(*this, [this](EPhotoBoardCondition c) { OnPhotoBoardConditionChanged(c); });
}

void L097LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    // The state is tested after the base update, so the clock follows whatever state the machine
    // is in by then.
    if (IsInState(StateMachineDefaultDefines::Interaction)) TickSeasonTimer();
}

void L097LevelFlow::TickSeasonTimer() {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // Winter3 has to stop the clock here, since the step below simply adds 1 to the season's
    // number and has no upper check of its own.
    if (!model || model->HandIsBusy() || model->Season.Value() == ESeason::Winter3) return;
    seasonTimer -= engine::Time::deltaTime();
    // Exactly 0 does not turn the season yet. With 0.01 s left and a frame of 0.05 s the timer
    // reaches -0.04, the season moves one step and the refill discards the 0.04.
    if (seasonTimer >= 0.0f) return;
    const auto next = static_cast<ESeason>(static_cast<int>(model->Season.Value()) + 1);
    D::Log("L097: the season turns to {0}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), SeasonName(next).data());
    SendWhileLive(Container::Command::ChangeSeasonCommand(next));
    if (next != ESeason::Winter3) seasonTimer = seasonTimerMax;
}

// Only x changes, so each group keeps its own y and z. A null group matches no entry and therefore
// moves all the assigned groups out of view; unassigned entries are skipped.
void L097LevelFlow::ShowRightPanelGroup(engine::Transform* group) {
    for (auto& ref : rightPanelGroups) {
        auto* t = ref.get();
        if (!t) continue;
        auto p = t->localPosition();
        p.x = t == group ? 0.0f : kGroupOutX;
        t->SetLocalPosition(p);
    }
}

void L097LevelFlow::SplitFrameTo(float clip) {
    // Recorded before the frame is looked up, so LastSplitTarget reports the request even when no
    // frame is assigned.
    lastSplit_ = clip;
    auto* frame = frameOutlineControl.get();
    if (!frame) return;
    // The tween still running on the frame is stopped first; otherwise an opening and a closing
    // split could pull at the same frame together.
    tween::Kill(*frame);
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    frame->SplitFrame(clip, model ? model->TransitionDuration : 1.5f, 0.0f);
}

void L097LevelFlow::OnSudokuStateChanged(ESudokuState state) {
    // PenMove also comes back after a number is chosen, and then asks for the same group and split
    // again. Sudoku states other than these two leave the frame as it is.
    if (state == ESudokuState::PenMove) {
        ShowRightPanelGroup(sudokuGroup.get());
        SplitFrameTo(sudokuClipValue);
    } else if (state == ESudokuState::HandPutDown) {
        SplitFrameTo(1.0f);
    }
}

void L097LevelFlow::OnHandStateChanged(EHandState state) {
    switch (state) {
        case EHandState::Empty:
        case EHandState::Duster: SplitFrameTo(1.0f); break;
        // The second is added to what is left and not capped: 3.2 s becomes 4.2 s, and a full
        // clock of 10 s becomes 11 s.
        case EHandState::Newspaper: seasonTimer += 1.0f; break;
        case EHandState::PhotoBoard:
            ShowRightPanelGroup(photoBoardGroup.get());
            SplitFrameTo(photoBoardClipValue);
            seasonTimer += 1.0f;
            break;
    }
}

void L097LevelFlow::OnPhotoBoardConditionChanged(EPhotoBoardCondition condition) {
    if (condition != EPhotoBoardCondition::Shake) return;
    auto* camera = virtualCamera.get();
    if (!camera) return;
    auto& t = camera->transform();
    // The rest position has to be read before the shake starts, because the shake moves this same
    // local position. It is put back when the tween completes, 0.5 + 2.5 = 3 s from here.
    cameraRestPosition_ = t.localPosition();
    tween::ShakePosition(t, kShakeDuration, engine::Vector3{0.3f, 0.3f, 0.3f}, {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .SetDelay(kShakeDelay)
        .OnComplete(*this, [this] { RestoreCameraPosition(); });
}

void L097LevelFlow::RestoreCameraPosition() {
    if (auto* camera = virtualCamera.get()) camera->transform().SetLocalPosition(cameraRestPosition_);
}

void L097LevelFlow::OnReceiveDelivery() {
    ShowRightPanelGroup(deliveryGroup.get());
    SplitFrameTo(deliveryClipValue);
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // The time covers the opening of the frame plus the showing. With a transition of 1.5 s and a
    // show time of 1 s the closing starts at 2.5 s and ends at 4 s, which is when the room hand
    // gets its input back.
    const float d = model ? model->TransitionDuration + model->DeliveryShowTime : 2.5f;
    RxTimerExtension::AttachRxTimer(*this, d, [this] { CloseDeliveryPanel(); });
}

void L097LevelFlow::CloseDeliveryPanel() { SplitFrameTo(1.0f); }

}  // namespace Codes::Levels::L097
