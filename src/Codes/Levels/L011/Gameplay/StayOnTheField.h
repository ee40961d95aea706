#pragma once
// StayOnTheField: keeps Adam on the part of the stadium the view shows. Before each physics step
// (FixedUpdate) his body's position is held inside xRange x yRange (world units), and the part of
// its velocity that leads further out is dropped, so holding a direction walks him up to the
// edge and no further. Only while enabled.
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L011::Gameplay {

class StayOnTheField : public engine::Component {
public:
    ENGINE_TYPE_NAME(StayOnTheField)

    engine::Ref<engine::Rigidbody2D> body;
    MorvLib::Types::MinMaxFloat xRange{-15.0f, 15.0f};
    MorvLib::Types::MinMaxFloat yRange{-7.0f, 5.5f};

    void FixedUpdate() override;
};

}  // namespace Codes::Levels::L011::Gameplay
