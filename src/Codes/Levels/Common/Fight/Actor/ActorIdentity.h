#pragma once
// ActorIdentity: a fighter's id (unique per fighter) and side. Action boxes copy both.
#include <string>

#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Fight::Actor {

class ActorIdentity : public engine::Component {
public:
    ENGINE_TYPE_NAME(ActorIdentity)
    std::string entityID;
    bool isEnemy = false;

    void SetIdentity(std::string id, bool enemy) {
        entityID = std::move(id);
        isEnemy = enemy;
    }
};

}  // namespace Codes::Levels::Common::Fight::Actor
