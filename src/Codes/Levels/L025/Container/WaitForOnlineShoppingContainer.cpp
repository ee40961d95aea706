/*
 * Sets up the level's container and carries out what its commands ask for. The two switch commands
 * write straight into the model, while the cart, back and refresh commands leave the model alone
 * and pass an event on to the listeners, with the command itself as the sender.
 */
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"

#include <memory>

namespace Codes::Levels::L025 {

using Container::Model::BrowserAppModel;
using Container::Model::BrowserAppModule;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace Container {

void WaitForOnlineShoppingContainer::Init() {
    AttachModel(std::make_shared<BrowserAppModel>());
    RegisterModule(std::make_shared<BrowserAppModule>());
}

BrowserAppModel* LiveModel() {
    // HasInstance is asked before Instance, so a caller that runs after the container has been
    // cleared gets null and must check for it.
    return WaitForOnlineShoppingContainer::HasInstance() ? WaitForOnlineShoppingContainer::Instance()->GetModel<BrowserAppModel>()
                                                         : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
BrowserAppModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<BrowserAppModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void SwitchCurrentItemType::OnExecute() {
    // With no model to be found the command ends without effect.
    if (auto* m = ModelOf(*this)) m->CurrentItemType.SetValue(itemType);
}
void AddToCartCommand::OnExecute() { Send(*this, Event::NotifyAddToCartArgs(itemType)); }
void SwitchShippingCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->ShippingTarget.SetValue(shippingTarget);
}
void BackCommand::OnExecute() { Send(*this, Event::NotifyBackArgs()); }
void RefreshCommand::OnExecute() { Send(*this, Event::NotifyRefreshArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L025
