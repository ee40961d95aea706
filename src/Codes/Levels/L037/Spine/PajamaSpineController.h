#pragma once
// PajamaSpineController: the skeleton of Adam in his pyjamas (level L037). Its walk and idle
// update runs only while isMoveAnimationOn is set (the main actor clears it while Adam shows his
// back): otherwise a move changes no clip and turns nothing.
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::L037::Spine {

class PajamaSpineController : public Common::Characters::Spine::AdamDefaultSpineController {
public:
    ENGINE_TYPE_NAME(PajamaSpineController)

    bool isMoveAnimationOn = false;

    void OnMoveSpineAnimationUpdate(engine::Vector2 move) override {
        if (isMoveAnimationOn) AdamDefaultSpineController::OnMoveSpineAnimationUpdate(move);
    }
    // Nothing in the level's code calls it; the scene may bind it.
    void SwitchSpineState(bool on) { isMoveAnimationOn = on; }
};

}  // namespace Codes::Levels::L037::Spine
