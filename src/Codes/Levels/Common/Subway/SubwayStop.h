#pragma once
// The stops of the ride's route: items of an action sequence. A stop item of phase To marks the
// way to its station on the route display (the line blinks yellow, the light turns green) and
// sets the ride running; one of phase Arrived marks the station reached (the line green) and
// stops the ride; Wait, and any item with a negative stopIndex, change nothing.
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::Common::Subway {

class SubwayController;

class SubwayStop : public Sequence::Base::BaseSequenceItemData, public MorvLib::MVCContainer::IViewController {
public:
    enum class EPhase { Arrived = 0, Wait = 1, To = 2 };

    EPhase phase = EPhase::Arrived;
    int stopIndex = -1;
    engine::Ref<engine::SpriteRenderer> stopLine;
    engine::Ref<engine::SpriteRenderer> stopLight;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return SubwayContainer::Container(); }
    // The worker is not used.
    void ExecuteWith(Sequence::Base::ISequenceWorkerBase* worker) override;
};

class SubwayActionSequence : public Sequence::Base::BaseActionSequence<SubwayStop> {
public:
    // Kept with the scene data; nothing reads it.
    engine::Ref<SubwayController> foo;
};

}  // namespace Codes::Levels::Common::Subway
