#pragma once
// UnitDefaultSpineController: the table-driven controller of every character but the hero.
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"

namespace Codes::Levels::Common::Characters::Spine {

class UnitDefaultSpineController : public TableAnimSpineController {
public:
    ENGINE_TYPE_NAME(UnitDefaultSpineController)

    // Runs the set-up again, for characters whose configuration is bound after they start.
    void InitializeSpineData() { SetupSpineData(); }
};

}  // namespace Codes::Levels::Common::Characters::Spine
