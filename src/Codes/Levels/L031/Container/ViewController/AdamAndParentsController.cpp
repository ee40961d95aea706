/*
 * Passes the level's flow states and the final email's event on to an animator and a thinking
 * bubble. Start makes both subscriptions, and the handlers do nothing but trigger animations and
 * open or close the bubble.
 */
#include "Codes/Levels/L031/Container/ViewController/AdamAndParentsController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::L031::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

void AdamAndParentsController::Start() {
    // Registered against this object so that the subscription is cleared when it is destroyed; the
    // lambda captures this and must not outlive it.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinalEmailIsVisibleEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinalEmailIsVisibleEventArgs&) { OnFinalEmailIsVisible(); }));
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void AdamAndParentsController::OnIntroductionEnter() {
    if (auto* b = bubble.get()) b->OpenBubbles();
}

void AdamAndParentsController::OnFinalEmailIsVisible() {
    // Animator and bubble are tested separately, so the bubble still closes when no animator is
    // set.
    if (auto* a = animator.get()) a->SetTrigger("Surprise");
    if (auto* b = bubble.get()) b->CloseBubbles();
}

void AdamAndParentsController::OnEndEnter() {
    if (auto* a = animator.get()) a->SetTrigger("Happy");
}

}  // namespace Codes::Levels::L031::Container::ViewController
