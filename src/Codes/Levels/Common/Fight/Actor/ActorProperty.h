#pragma once
// ActorProperty: a fighter's numbers, each a reactive integer; the values come from the scene.
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::Common::Fight::Actor {

struct ActorProperty {
    engine::ReactiveProperty<int> hp{0};
    engine::ReactiveProperty<int> attackPower{0};
    engine::ReactiveProperty<int> moveSpeed{0};
    engine::ReactiveProperty<int> chargeMoveSpeed{0};
};

}  // namespace Codes::Levels::Common::Fight::Actor
