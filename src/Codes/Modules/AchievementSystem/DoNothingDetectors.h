#pragma once
// The "do nothing" detection of a level: detectors that tell whether the player gave any input
// while the level was being played, and the command that unlocks the level's do-nothing
// achievement.
#include <memory>
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::UISystem {
class PauseMenuConfig;
}

namespace Codes::Modules::AchievementSystem {

namespace DataModel {
class AchievementInfoItem;
}

// The base: whether input was seen (false when made, set once by MarkInputDetected and never
// cleared) and a per-frame update (empty here), called while the level flow detects.
class AbstractDoNothingDetector {
public:
    virtual ~AbstractDoNothingDetector() = default;
    bool IsInputDetected() const { return isInputDetected_; }
    void MarkInputDetected() { isInputDetected_ = true; }
    virtual void OnUpdate() {}

private:
    bool isInputDetected_ = false;
};

// Never reports input by itself.
class GeneralInputDetectionDetector : public AbstractDoNothingDetector {
public:
    void OnUpdate() override {}
};

// Listens to every game input component of the loaded scenes that is not a UI input: a move
// (or move cancel) whose vector has a squared length of at least 9.99999944e-11, or a press
// (pressed = true) of interaction, up, down, left or right, marks input. A release alone, the
// hold actions, the menu, the fidget-toy key and the debug menu do not count.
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

    static constexpr float kMinSqrMagnitude = 9.99999944e-11f;

    // Registers with every active non-UI GameInput of the loaded scenes (none: nothing happens).
    void RegisterToGameInputs();

    void OnPerformMove(engine::Vector2 direction) override { SeeMove(direction); }
    void OnCancelMove(engine::Vector2 direction) override { SeeMove(direction); }
    void OnStartPerformInteraction(bool isPressed) override { See(isPressed); }
    void OnStartPerformRight(bool isPressed) override { See(isPressed); }
    void OnStartPerformLeft(bool isPressed) override { See(isPressed); }
    void OnStartPerformUp(bool isPressed) override { See(isPressed); }
    void OnStartPerformDown(bool isPressed) override { See(isPressed); }

private:
    void SeeMove(engine::Vector2 direction) {
        if (direction.x * direction.x + direction.y * direction.y >= kMinSqrMagnitude) MarkInputDetected();
    }
    void See(bool pressed) {
        if (pressed) MarkInputDetected();
    }
};

// Unlocks the current level flow's do-nothing achievement: the last entry of its pause-menu list
// (the list puts the level's sticker for a play without input last), when that entry is marked as
// one. Nothing when there is no flow, no pause-menu data, no entry, or a last entry that is a
// deed: a level whose stickers are all deeds gives an idle player none of them.
class UnlockCurrentDoNothingCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    // The entry of `config` an idle play unlocks; null when there is none.
    static std::shared_ptr<DataModel::AchievementInfoItem> DoNothingEntry(const UISystem::PauseMenuConfig* config);

protected:
    void OnExecute() override;
};

}  // namespace Codes::Modules::AchievementSystem
