#pragma once
// LevelMainActorController: the base of every level's main actor. When it starts it runs the
// set-up hook InitActor, which the level's own actor overrides (calling the base) to register
// itself with its inputController and switch its input on.
#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"

namespace Codes::Levels::Common::Characters::Base {

class LevelMainActorController : public UnitController::BaseInputUnitController,
                                 public virtual Modules::InteractableSystem::Actors::IMainActor {
public:
    ENGINE_TYPE_NAME(LevelMainActorController)

    // Whether this actor makes itself the game's main actor when it starts. Secondary actors
    // clear it.
    bool isSetMainActor = true;

    // Makes itself the game's main actor (when the flag is set), then runs InitActor once.
    // A subclass that overrides Start calls this. The game manager is only read once the
    // start-up registered it: reading it earlier would create an unregistered one.
    void Start() override {
        if (isSetMainActor) {
            if (auto* manager = Modules::GameManager::InstanceOrNull()) manager->SetMainActor(this);
        }
        InitActor();
    }

protected:
    // Only level actors derived from it are made.
    LevelMainActorController() = default;
    // The set-up hook; empty here.
    virtual void InitActor() {}
};

}  // namespace Codes::Levels::Common::Characters::Base
