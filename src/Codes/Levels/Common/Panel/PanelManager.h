#pragma once
// PanelManager: the scene component that owns a list of panels (in list order).
#include <vector>

#include "Codes/Levels/Common/Panel/SubPanel.h"

namespace Codes::Levels::Common::Panel {

class PanelManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(PanelManager)
    // Scene data: the panels of this manager.
    std::vector<engine::Ref<SubPanel>> ownedPanels;

protected:
    SubPanel* CurrentPanel() const { return SubPanel::Current(); }
};

}  // namespace Codes::Levels::Common::Panel
