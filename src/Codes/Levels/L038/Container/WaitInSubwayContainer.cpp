#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L038::Container {

using MorvLib::MVCContainer::ModelViewControllerExtension;

WaitInSubwayModel* LiveModel() {
    return WaitInSubwayContainer::HasInstance() ? WaitInSubwayContainer::Instance()->GetModel<WaitInSubwayModel>() : nullptr;
}

WaitInSubwayModel* StartingModel() { return WaitInSubwayContainer::Instance()->GetModel<WaitInSubwayModel>(); }

void WaitInSubwayContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitInSubwayContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Codes::Levels::L038::Container

namespace Codes::Levels::L038::Container::Command {

namespace {
template <class C>
WaitInSubwayModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitInSubwayModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchAdamStateCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m) return;
    const EAdamState before = m->AdamState.Value();
    if (before != state) engine::Log::Info(engine::Format("L038: AdamState {0} -> {1}", before, state));
    m->AdamState.SetValue(state);
}
void SwitchSeatTakerStateCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m) return;
    const ESeatTakerState before = m->SeatTakerState.Value();
    if (before != state) engine::Log::Info(engine::Format("L038: SeatTakerState {0} -> {1}", before, state));
    m->SeatTakerState.SetValue(state);
}
void MoveAdamCommand::OnExecute() { Send(*this, Event::NotifyMoveAdamArgs(position)); }
void AddHangingForceCommand::OnExecute() { Send(*this, Event::NotifyAddHangingForceArgs(force)); }
void HangOnCommand::OnExecute() { Send(*this, Event::NotifyHangOnArgs(hangState)); }
void StandCommand::OnExecute() { Send(*this, Event::NotifyStandArgs()); }
void ResetBoneCommand::OnExecute() { Send(*this, Event::NotifyResetBoneArgs()); }

}  // namespace Codes::Levels::L038::Container::Command
