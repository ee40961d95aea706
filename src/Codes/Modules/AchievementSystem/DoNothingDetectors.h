#pragma once
// The "do nothing" detection of a level: detectors that tell whether the player gave any input
// while the level was being played, and the command that unlocks the level's do-nothing
// achievement.
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::AchievementSystem {

// The base: whether input was seen (false when made) and a per-frame update (empty here).
class AbstractDoNothingDetector {
public:
    virtual ~AbstractDoNothingDetector() = default;
    bool hasDetectedInput = false;
    virtual void OnUpdateDetector() {}
};

// Its flag stays false unless it is set from outside.
class GeneralInputDetectionDetector : public AbstractDoNothingDetector {};

// Listens to every game input component of the loaded scenes that is not a UI input: a move
// (or move cancel) whose vector has a squared length of at least 1e-10, or the start of an
// interaction, up, down, left or right press, sets the flag.
//
// It is a component (put on the level flow's object) so that the input components it
// registered with stop calling it once it is destroyed.
class GameInputDetectionDetector : public engine::Component,
                                   public AbstractDoNothingDetector,
                                   public InputSystem::Actor::Base::IInputMoveActor,
                                   public InputSystem::Actor::Base::IInputInteractionActor,
                                   public InputSystem::Actor::Base::IInputPressControlActor {
public:
    ENGINE_TYPE_NAME(GameInputDetectionDetector)

    static constexpr float kMinSqrMagnitude = 1e-10f;

    // Registers with every non-UI GameInput of the loaded scenes.
    void Subscribe();

    void OnPerformMove(engine::Vector2 direction) override { SeeMove(direction); }
    void OnCancelMove(engine::Vector2 direction) override { SeeMove(direction); }
    void OnStartPerformInteraction(bool isPressed) override { See(isPressed); }
    void OnStartPerformRight(bool isPressed) override { See(isPressed); }
    void OnStartPerformLeft(bool isPressed) override { See(isPressed); }
    void OnStartPerformUp(bool isPressed) override { See(isPressed); }
    void OnStartPerformDown(bool isPressed) override { See(isPressed); }

private:
    void SeeMove(engine::Vector2 direction) {
        if (direction.x * direction.x + direction.y * direction.y >= kMinSqrMagnitude) hasDetectedInput = true;
    }
    void See(bool started) {
        if (started) hasDetectedInput = true;
    }
};

// Unlocks the last achievement of the current level flow's pause-menu list; nothing when there
// is no flow, no pause-menu data or no entry.
class UnlockCurrentDoNothingCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Codes::Modules::AchievementSystem
