#pragma once
// The records the boxes hand on: who touched whom, where, with which move.
#include <string>

#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::Fight::ActionBox {

class ActionBoxFrame {
public:
    virtual ~ActionBoxFrame() = default;
    std::string sourceEntityID;
    int stateType = 0;  // the source's move (1 for the level's item interactions)
    engine::Vector3 sourcePosition;
    engine::Vector3 targetPosition;
};

// An attack box entering a hit box of the other side. sourcePosition and targetPosition are the
// two fighters' positions (their identity transforms); the box positions are kept apart.
class AttackFrame : public ActionBoxFrame {
public:
    engine::Vector3 attackBoxPosition;
    int damageValue = 0;
    std::string targetEntityID;
    engine::Vector3 hitBoxPosition;
};

}  // namespace Codes::Levels::Common::Fight::ActionBox
