#pragma once
// PanelEffect: the window look of a panel or app page. Opening grows it back to scale 1 at its
// parent's origin (0.3 s, the move easing out-cubic); closing shrinks it to nothing (to 0.1 with
// preventZeroScale) while it flies to where connectedTaskBarButton stands at that moment (0.3 s,
// in-out-cubic). The tweens start from the present values and nothing is killed first.
#include "Codes/Modules/AppModule/IPageEffect.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Panel::Effects {

class PanelEffect : public engine::Component, public AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(PanelEffect)

    // Scene data.
    bool preventZeroScale = false;
    engine::Ref<engine::Transform> connectedTaskBarButton;

    void OnOpenEffect() final;
    // Without a taskbar button the panel shrinks where it is (an error line names the object).
    void OnCloseEffect() final;
    void Open() { OnOpenEffect(); }
    void Close() { OnCloseEffect(); }
};

}  // namespace Codes::Levels::Common::Panel::Effects
