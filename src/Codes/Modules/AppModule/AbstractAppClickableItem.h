#pragma once
// AbstractAppClickableItem: a touchable button on an app page, an interactable reached by the
// main actor like any other. At creation it records its local scale (baseScale), makes its 2D
// collider a trigger and runs Initialize. PlayButtonClickVisual kills the button transform's
// tweens (not completing them), dips the scale to baseScale x clickedScaleMultiply in 0.1 s and
// springs back in 0.2 s after 0.1 s (out-back), when enableDefaultClickEffect; then
// OnPlayButtonClickVisual, whether or not the dip ran.
#include <string>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::AppModule {

enum class EButtonStatus { Normal = 0, Hover = 1, Pressed = 2 };
ENGINE_ENUM_NAMES(EButtonStatus, "Normal", "Hover", "Pressed")

class AbstractAppClickableItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(AbstractAppClickableItem)

    // Scene data.
    float clickedScaleMultiply = 0.9f;
    std::string buttonName;
    // Negative: the button's index among its siblings is used.
    int manualButtonIndex = -1;
    bool enableDefaultClickEffect = true;
    // Run time: the local scale at creation.
    engine::Vector3 baseScale;

    const std::string& ButtonName() const { return buttonName; }
    int ButtonIndex() const;

    // The creation hook. An object without a 2D collider is reported (the button then cannot be
    // found by triggers or rays).
    void Awake() override;
    virtual void Initialize() = 0;
    virtual void OnPlayButtonClickVisual() = 0;
    void PlayButtonClickVisual();
};

}  // namespace Codes::Levels::Common::AppModule
