#pragma once
// GameTitleClickableItem: one of the title's three buttons, by its ButtonIndex (set in the
// scene): 0 Settings, 1 Exit, 2 the start button. A click (the pointer's, or a touch by an
// interactable actor) runs the app button's interaction, then:
//   0, 1: selects Settings or Exit and confirms it;
//   2: asks for Start and confirms only when Start is now selected (so an inactive start button
//      changes nothing);
//   any other index is a scene error: std::out_of_range naming the button and the index.
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Levels/L000Title/GameTitleContainer.h"
#include "engine/input/PointerEvents.h"

namespace Codes::Levels::L000Title {

class GameTitleClickableItem : public Common::AppModule::AppClickableItem,
                               public GameTitleContainerUser,
                               public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(GameTitleClickableItem)


    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;
    // The pointer's click touches the button as an actor's touch does (with no actor).
    void OnPointerClick(engine::PointerEvent& eventData) override;
};

}  // namespace Codes::Levels::L000Title
