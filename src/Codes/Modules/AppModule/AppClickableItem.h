#pragma once
// AppClickableItem: the app button levels derive from. Its manager is the scene's appManager or,
// searched once, the first AbstractAppManager among its ancestors. A touch runs the base
// interaction (freeze, sound, interact event), then, with a manager, OnAppButtonClicked; without
// one it logs the object's name followed by " : the attached PadPanel is Null. Abort!".
//
// The status (starts Normal) drives the optional buttonEffect: Pressed and Normal show its looks,
// Hover shows nothing; Rejected plays its shake and keeps the status.
#include "Codes/Modules/AppModule/AbstractAppClickableItem.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::Common::AppModule {

class AbstractAppManager;

class AppClickableItem : public AbstractAppClickableItem {
public:
    ENGINE_TYPE_NAME(AppClickableItem)

    // Scene data, or found among the ancestors on first need.
    engine::Ref<AbstractAppManager> appManager;
    // Scene data: the optional look of the button states.
    engine::Ref<Panel::Effects::ClickableButtonEffect> buttonEffect;
    // Run time: the manager search has run.
    bool managerLookedUp = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Initialize() override;
    void OnPlayButtonClickVisual() override {}
    // The button's action, filled in by each level's buttons.
    virtual void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                                    Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) {}
    virtual void SetButtonEffect(EButtonStatus status);

    void Normal();
    void Pressed();
    void Rejected();
    EButtonStatus ButtonStatus() const { return buttonStatus_; }
    void SetButtonStatus(EButtonStatus status);

private:
    void FindManagerOnce();
    EButtonStatus buttonStatus_ = EButtonStatus::Normal;
};

}  // namespace Codes::Levels::Common::AppModule
