#pragma once
// What the interaction system freezes and walks of the levels' characters; Common's character
// classes implement these (named beside each), the system finds them as components.
#include <string>

#include "Codes/Modules/InputSystem/Interface/IInputControllerGetter.h"

namespace engine {
class Component;
}

namespace Codes::Modules::InteractableSystem::Actors {

// A component driven by a game input (BaseInputUnitController): a freeze switches its input off,
// the release of a walk on again.
class IInputUnit : public InputSystem::Interface::IInputControllerGetter {
public:
    virtual void SwitchInputEnabled(bool enabled) = 0;
    virtual engine::Component& UnitComponent() = 0;
};

// A level's main actor (LevelMainActorController), as an InteractableActor finds it on its object
// or above.
class IMainActor : public virtual IInputUnit {};

// The skeletal figure a walk animates (SpineBaseController).
class IWalkAnimation {
public:
    enum class Side { Left = 0, Right = 1 };
    virtual ~IWalkAnimation() = default;
    // The walk plays the figure's clips from now on (move updates choose none).
    virtual void TakeWalkControl() = 0;
    // Move updates choose the clips again, and turn the figure (the facing lock is off).
    virtual void ReleaseWalkControl() = 0;
    // Plays the looping clip on track 0 at that speed (the play rule of SpineBaseController).
    virtual void PlayWalkClip(const std::string& clip, float timeScale, bool forceRestart) = 0;
    // Turns the figure; LockFacing also stops move updates from turning it.
    virtual void Face(Side side) = 0;
    virtual void LockFacing(Side side) = 0;
};

// A mover whose figure a walk turns (DefaultSpineFreeMoverController).
class IWalkMover {
public:
    virtual ~IWalkMover() = default;
    // The figure it animates; null when it has none.
    virtual IWalkAnimation* WalkAnimation() = 0;
};

// The main actor the player walks (BaseAdamMainActorController).
class IWalkingActor : public virtual IMainActor {
public:
    // Its mover; null when it has none.
    virtual IWalkMover* WalkMover() = 0;
};

}  // namespace Codes::Modules::InteractableSystem::Actors
