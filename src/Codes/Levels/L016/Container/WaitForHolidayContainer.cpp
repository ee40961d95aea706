#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"

#include <memory>

namespace Codes::Levels::L016 {

using Container::Model::WaitForHolidayModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace Container {

void WaitForHolidayContainer::Init() { AttachModel(std::make_shared<WaitForHolidayModel>()); }

WaitForHolidayModel* LiveModel() {
    return WaitForHolidayContainer::HasInstance() ? WaitForHolidayContainer::Instance()->GetModel<WaitForHolidayModel>() : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForHolidayModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForHolidayModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void AddSolfegeToListCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->bellSolfeges.push_back(solfege);
}
void ChangeHandOnRightCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->isHandOnRight.SetValue(isOnRight);
}
void CreateToyShadowCommand::OnExecute() { Send(*this, Event::NotifyCreateToyShadowArgs(toy)); }
void DrawOutAdventBoxCommand::OnExecute() { Send(*this, Event::NotifyDrawOutAdventBoxArgs(grabPoint, isGrabbing)); }
void SetBoxToyCommand::OnExecute() {
    if (!isSuppressed) Send(*this, Event::NotifySetBoxToyArgs(toyType, boxIndex));
}
void PlaySolfegeCommand::OnExecute() { Send(*this, Event::NotifyPlaySolfegeArgs(solfege)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L016
