#pragma once
// A button: onClick runs on a left click (or a tap) released over it, and on submit while it is
// the selected object, when the button is active and interactable. A submit shows the pressed
// colour for the fade duration (unscaled time), then the current state.
//
// Listeners: those bound in a scene or template (onClick.AddPersistentListener) stay;
// run-time ones (onClick.AddListener) are what onClick.RemoveAllListeners() removes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ENGINE_TYPE_NAME(Button)
    UIEvent<> onClick;

    void OnPointerClick(PointerEvent& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void UpdateSelectable() override;

private:
    void Press();
    float submitShowing_ = -1.0f;  // seconds left of the pressed look after a submit
};

}  // namespace engine
