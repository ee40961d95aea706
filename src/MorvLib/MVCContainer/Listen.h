#pragma once
// Listen<TArgs>(self, handler): the short form of RegisterEventAndClearOnDestroy for a view
// controller that only wants an event's arguments (or nothing of it): the handler is bound to
// `self`, registered in `self`'s container and removed again when `self` is destroyed.
#include <type_traits>
#include <utility>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace MorvLib::MVCContainer {

template <class TArgs, class Self, class F>
void Listen(Self& self, F&& handler) {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        self, Module::SimpleEvent::SimpleEvent<TArgs>::Create(
                  &self, [handler = std::forward<F>(handler)](Module::SimpleEvent::Sender, const TArgs& args) {
                      if constexpr (std::is_invocable_v<decltype(handler)&, const TArgs&>)
                          handler(args);
                      else
                          handler();
                  }));
}

}  // namespace MorvLib::MVCContainer
