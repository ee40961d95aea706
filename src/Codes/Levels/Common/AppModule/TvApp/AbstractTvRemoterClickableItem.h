#pragma once
// A button of the TV remote. A press (after the base interaction and the manager check of
// AppClickableItem) plays the press dip, sinks buttonTop to local (0, 0, 0) in 0.1 s and brings
// it back to where it rested in the next 0.1 s (running tweens are not killed), then sends
// PressTvRemoterCommand(controllerButtonType) to the level's container.
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppPage.h"
#include "Codes/Levels/Common/AppModule/TvApp/TvControllerButtonType.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::AppModule::TvApp {

class AbstractTvRemoterClickableItem : public AppClickableItem, public MorvLib::MVCContainer::IViewController {
public:
    // Scene data: the moving cap (the button's own transform when not set) and which button.
    engine::Ref<engine::Transform> buttonTop;
    TvControllerButtonType controllerButtonType = TvControllerButtonType::Up;
    // Run time: the TV page above the button, and buttonTop's local position when last enabled.
    engine::Ref<AbstractTvAppPage> ownerPage;
    engine::Vector3 buttonTopRest;

    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;
    void OnPlayButtonClickVisual() override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override = 0;
    void OnEnable() override;
};

}  // namespace Codes::Levels::Common::AppModule::TvApp
