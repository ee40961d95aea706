/*
 * Switches the boss between a presenting figure with a laser and a running figure, driven by
 * events, the model's paper game flag and the flow's end. ChaseAdam and GoBack are the two halves
 * of a round trip: each sets the animation and facing, moves this object to a mark, and leaves the
 * follow-up to the tween's completion. ShowPresenting keeps the two figures exclusive, so every
 * change of role goes through it.
 */
#include "Codes/Levels/L069/Container/ViewController/BossPresentingController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void BossPresentingController::OnBossRunOut(Sender, const Event::NotifyBossRunOutEventArgs&) { ChaseAdam(); }

void BossPresentingController::OnBossCatchAdamBack(Sender, const Event::NotifyBossCatchAdamBackEventArgs&) { GoBack(); }

// Puts the boss in his presenting state before any event is registered, so the handlers start from
// a known figure and laser.
void BossPresentingController::Start() {
    if (auto* laser = laserLineRenderer.get()) laser->TurnOn();
    ShowPresenting(true);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBossRunOutEventArgs>::Create(this, [this](Sender sender, const Event::NotifyBossRunOutEventArgs& e) { OnBossRunOut(sender, e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBossCatchAdamBackEventArgs>::Create(this, [this](Sender sender, const Event::NotifyBossCatchAdamBackEventArgs& e) { OnBossCatchAdamBack(sender, e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyChangeBossActionPatternEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyChangeBossActionPatternEventArgs& e) { OnChangeBossActionPattern(e.ActionPattern); }));
    DailyMeetingContainer::StartingModel()->IsPaperGameActive.Subscribe(*this, [this](bool active) { OnPaperGameActiveChanged(active); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Without a parent object, only the mesh's own object is searched. Passing true includes inactive
// children, so a piece that is activated later already has the right setting.
void BossPresentingController::ShowPresenting(bool presenting) {
    // The presenting figure is drawn in pieces: every renderer under the figure's own object.
    if (auto* mesh = bossDefaultMesh.get()) {
        auto* figure = mesh->transform().parent();
        for (auto* r : (figure ? figure->gameObject() : mesh->gameObject()).GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(presenting);
    }
    if (auto* r = bossRunningMesh.get()) r->SetEnabled(!presenting);
}

void BossPresentingController::OnChangeBossActionPattern(int pattern) {
    auto* animator = bossActionPatternAnimator.get();
    if (!animator) return;
    // The pattern number is set before the trigger, so that the transition the trigger starts sees
    // the new number and not the previous one.
    animator->SetInteger(actionPatternParameter, pattern);
    animator->SetTrigger(startActionTrigger);
}

void BossPresentingController::OnPaperGameActiveChanged(bool active) {
    // The presenting figure freezes in its pose while the territory game runs.
    if (auto* animator = bossActionPatternAnimator.get()) animator->SetEnabled(!active);
}

// The laser and the presenting figure go before the run starts. Without a door mark there is no
// move, and so StartOfficeRun is not reached either.
void BossPresentingController::ChaseAdam() {
    if (auto* laser = laserLineRenderer.get()) laser->TurnOff();
    ShowPresenting(false);
    if (auto* spine = spineController.get()) {
        spine->ForcePlayAnimation("Run", 1, true, false, true);
        spine->SetFaceDirection(Direction::Right);
    }
    auto* mark = doorPosMark.get();
    if (!mark) return;
    // With a speed-based tween, runSpeed is units per second and not a duration: 40 units at 20
    // take 2 seconds.
    engine::tween::Move(transform(), mark->position(), runSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { StartOfficeRun(); });
}

// Runs only once the boss has reached the door mark, so control and screen change after his run
// and not during it.
void BossPresentingController::StartOfficeRun() {
    Send<Command::ChangePlayerControlTypeCommand>(EPlayerControlType::OfficeRun);
    Send<Command::SplitScreenCommand>(ESplitScreenType::OfficeRunView);
}

// The walk animation and the turn to the left begin at once, while the move itself waits for the
// timer. The mark is looked up when the timer fires. The way back uses the same runSpeed as the
// chase, although the animation is a walk.
void BossPresentingController::GoBack() {
    if (auto* spine = spineController.get()) {
        spine->Act(EActionType::Walk);
        spine->SetFaceDirection(Direction::Left);
    }
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        auto* mark = presentPosMark.get();
        if (!mark) return;
        engine::tween::Move(transform(), mark->position(), runSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete(*this, [this] { ResumePresenting(); });
    });
}

// Undoes what ChaseAdam switched, but only on arrival, so the running figure stays visible for the
// whole way back.
void BossPresentingController::ResumePresenting() {
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    if (auto* laser = laserLineRenderer.get()) laser->TurnOn();
    ShowPresenting(true);
}

void BossPresentingController::OnEndEnter() { EndPresentation(); }

// Leaves the boss where he stands; only the laser, the visible figure, the animation and the
// facing change.
void BossPresentingController::EndPresentation() {
    if (auto* laser = laserLineRenderer.get()) laser->TurnOff();
    ShowPresenting(false);
    if (auto* spine = spineController.get()) {
        spine->Act(EActionType::Idle);
        spine->SetFaceDirection(Direction::Left);
    }
}

}  // namespace Codes::Levels::L069::Container::ViewController
