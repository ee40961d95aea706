#pragma once
// GameControlTypeFollower: outside phones (whose guides keep the touch screen's version), the
// lessons' guide pictures follow the controls the player pressed last (the UI system's
// LastInputDevice, kept across scenes, so a gamepad that started the game shows its buttons from
// the first lesson): each frame a kind other than the model's gameControlType sends
// ChangeGameControlTypeCommand with it. Nothing pressed yet keeps the model's value.
#include "Codes/Levels/L000/Container/TutorialContainer.h"

namespace Codes::Levels::L000::Container::ViewController {

class GameControlTypeFollower : public TutorialViewController {
public:
    ENGINE_TYPE_NAME(GameControlTypeFollower)
    void Update() override;
};

}  // namespace Codes::Levels::L000::Container::ViewController
