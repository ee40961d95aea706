#pragma once
// The phone game's page and button. A MobileGamePage is an app page keyed by its EGamePageType;
// with showEnableEffect it pops in (scale 0 to 1, 0.2 s, out-back) every time its object is
// enabled, stopping what its transform was tweening. A MobileGameClickableItem reports a touch
// as ClickAppButtonCommand(owner page's key, ButtonIndex) in the level's container, after the
// base click and the click visual; its owner page is the scene's, else the nearest page on its
// object or above it, looked up when the button is enabled. A button without any owner page has
// no key: its click is refused with an error line naming the button.
//
// The phone's screen is a touch screen: a mouse click or a finger's tap on a button (the level
// camera's 2D collider raycaster finds the topmost button under the pointer) touches it as the
// hand's finger does, with the hand's interaction actor, but only while the hand itself could
// tap (its input is live: not paused, not between levels, not during the end's automatic move).
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace Codes::Levels::L006::Container::MobileGameApp {

class MobileGamePage : public Common::AppModule::AppPage {
public:
    ENGINE_TYPE_NAME(MobileGamePage)

    EGamePageType pageType = EGamePageType::BasicHUD;
    bool showEnableEffect = true;

    Common::AppModule::PageKey GetSubPanelType() const override { return pageType; }
    void Tick(float) override {}
    void OnEnable() override;
};

class MobileGameClickableItem : public Common::AppModule::AppClickableItem,
                                public MobileGameContainerUser,
                                public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(MobileGameClickableItem)

    engine::Ref<MobileGamePage> ownerPage;

    void OnEnable() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;
};

}  // namespace Codes::Levels::L006::Container::MobileGameApp
