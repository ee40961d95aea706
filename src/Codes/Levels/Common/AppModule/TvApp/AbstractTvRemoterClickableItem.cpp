/*
 * Turns a click into a cap animation and then a command carrying controllerButtonType; OnEnable
 * supplies the cap and the rest position that the animation depends on.
 */
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvRemoterClickableItem.h"

#include "Codes/Levels/Common/AppModule/TvApp/Container/TvRemoterMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::AppModule::TvApp {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void AbstractTvRemoterClickableItem::OnEnable() {
    if (!ownerPage) ownerPage = gameObject().GetComponentInParent<AbstractTvAppPage>();
    if (!buttonTop) buttonTop = &transform();
    // Read after the fallback above, because buttonTop may have just become the button's own
    // transform; the press animation returns to this value.
    buttonTopRest = buttonTop->localPosition();
}

void AbstractTvRemoterClickableItem::OnAppButtonClicked(const engine::RaycastHit2D& hit,
                                                        Modules::InteractableSystem::Actors::InteractableActor* actor) {
    AppClickableItem::OnAppButtonClicked(hit, actor);
    PlayButtonClickVisual();
    Container::PressTvRemoterCommand command(controllerButtonType);
    ModelViewControllerExtension::SendCommand(*this, command);
}

void AbstractTvRemoterClickableItem::OnPlayButtonClickVisual() {
    engine::Transform* top = buttonTop.get();
    if (!top) return;
    engine::tween::LocalMove(*top, engine::Vector3(0, 0, 0), 0.1f, false);
    // The delay equals the first move's duration, so the return starts at 0.1 s, as the sinking
    // ends, and finishes at 0.2 s.
    engine::tween::LocalMove(*top, buttonTopRest, 0.1f, false).SetDelay(0.1f);
}

}  // namespace Codes::Levels::Common::AppModule::TvApp
