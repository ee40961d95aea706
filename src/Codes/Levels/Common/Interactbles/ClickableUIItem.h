#pragma once
// ClickableUIItem: the base of on-screen buttons that the player's actor presses through the
// interactable system (a press is the ordinary InteractWith). At creation it records its local
// scale (restScale) and makes its 2D collider a trigger. OnButtonClick, for listeners such as
// those of the interact event, plays the press: the transform's tweens are killed (not
// completed), the scale dips to restScale x clickedScaleMultiply in 0.1 s and springs back to
// restScale in 0.2 s after 0.1 s (out-back). restScale is fixed at creation, so interrupted
// presses never drift.
#include <string>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::Interactbles {

class ClickableUIItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(ClickableUIItem)

    // Scene data.
    float clickedScaleMultiply = 0.9f;
    std::string buttonName;
    // Negative: the button's index among its siblings is used.
    int manualButtonIndex = -1;
    // Taken at creation.
    engine::Vector3 restScale = engine::Vector3(-1, -1, -1);

    const std::string& ButtonName() const { return buttonName; }
    int ButtonIndex() const;

    // The creation hook. An object without a 2D collider is reported.
    void Awake() override;
    // Called each time the object is enabled; empty here.
    void OnEnable() override {}
    virtual void OnButtonClick();

    // The authoring rule, run by scene builders when they add or reset the component: the 2D
    // collider becomes a trigger, and a name beginning with "INT" gives buttonName its second
    // part split at "_" ("INT_Send_2" -> "Send"); such a name without "_" is warned about.
    void Reset();
};

}  // namespace Codes::Levels::Common::Interactbles
