/*
 * Sends the level's achievement unlocks through one shared rule and hooks each minigame actor to
 * the move input when it is initialised.
 */
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"

#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Levels::L084 {

// Every line, repeats included, asked before the unlock.
inline constexpr Common::Kit::UnlockRule kL084Unlock{.logFirst = true, .onlyIfNew = false};

void UnlockL084Achievement(const std::string& key) { Common::Kit::UnlockAchievement(key, kL084Unlock); }

namespace Container::ViewController {

// Derived actors that override this must call it, or they are not registered for move input.
void MidlifeCrisisActor::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L084
