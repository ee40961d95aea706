/*
 * Runs the subclass's InitDeform once before subscribing UpdateDeform, so the first update finds
 * its state set up; an unset modObj is skipped.
 */
#include "Codes/Levels/Common/TweenAnim/BaseMegaObjectAnimController.h"

#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::TweenAnim {

void BaseMegaObjectAnimController::Start() {
    if (engine::deform::ModifyObject* m = modObj.get()) m->SetNoUpdate(false);
    InitDeform();
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { UpdateDeform(); });
}

}  // namespace Codes::Levels::Common::TweenAnim
