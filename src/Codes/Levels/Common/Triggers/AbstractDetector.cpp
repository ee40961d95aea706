/*
 * Connects a detector to its object's 2D trigger streams by asking at run time which handler
 * interfaces the concrete subclass has, so a subclass opts in through inheritance alone.
 */
#include "Codes/Levels/Common/Triggers/AbstractDetector.h"

#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Triggers {

void AbstractDetector::Start() {
    engine::GameObject& object = gameObject();
    // The cast works across to an interface that the subclass inherits beside this base, and gives
    // null when it has none.
    if (auto* enter = dynamic_cast<IDetectorEnter*>(this))
        engine::OnTriggerEnter2DAsObservable(object).Subscribe(*this, [enter](engine::Collider2D* other) {
            // Handlers take a reference, so a null collider is dropped here.
            if (other) enter->OnEnter(*other);
        });
    if (auto* exit = dynamic_cast<IDetectorExit*>(this))
        engine::OnTriggerExit2DAsObservable(object).Subscribe(*this, [exit](engine::Collider2D* other) {
            if (other) exit->OnExit(*other);
        });
    if (auto* stay = dynamic_cast<IDetectorStay*>(this))
        engine::OnTriggerStay2DAsObservable(object).Subscribe(*this, [stay](engine::Collider2D* other) {
            if (other) stay->OnStay(*other);
        });
}

}  // namespace Codes::Levels::Common::Triggers
