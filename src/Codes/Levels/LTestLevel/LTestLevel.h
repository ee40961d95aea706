#pragma once
// "LTestLevel": the smallest playable level. Its actor walks on the move input; the goal is
// reached when the actor presses interaction at the goal's edge (`goalX`), or, when
// `reachAfterSeconds` is set, that long after "Interaction" began; the goal then sends
// TriggerStateCommand with "End". Its graph leaves "Introduction" for "Interaction", and "End"
// for "Exit", on the update after it entered them.
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::LTestLevel {

// The level keeps no shared state: its model is empty.
class LTestLevelModel : public MorvLib::MVCContainer::AbstractModel {
protected:
    void OnInit() override {}
};

using LTestLevelContainer = Common::Kit::LevelContainer<LTestLevelModel>;
using LTestLevelContainerUser = Common::Kit::LevelContainerUser<LTestLevelContainer>;

class LTestLevelGoal;

class LTestLevelActor : public Common::Characters::Base::LevelMainActorController,
                        public Modules::InputSystem::Actor::Base::IInputMoveActor,
                        public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(LTestLevelActor)

    static constexpr float kSpeed = 1.0f;  // units per second

    engine::Ref<LTestLevelGoal> goal;
    engine::Vector2 direction{0, 0};

    void Update() override;
    void OnPerformMove(engine::Vector2 value) override { direction = value; }
    void OnCancelMove(engine::Vector2 value) override { direction = value; }
    void OnStartPerformInteraction(bool isPressed) override;

protected:
    void InitActor() override;
};

class LTestLevelFlow : public FlowMachine::LevelFlow<LTestLevelActor>, public LTestLevelContainerUser {
public:
    ENGINE_TYPE_NAME(LTestLevelFlow)
    static constexpr int kLevelId = 19001;
    static constexpr const char* kDoNothingAchievement = "L999_A1";

    // Times InitializeOnEntry ran.
    int initializeCount = 0;

protected:
    void InitializeOnEntry() override { ++initializeCount; }
};

class LTestLevelGoal : public Common::Kit::LevelViewController<LTestLevelContainer>, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(LTestLevelGoal)

    float goalX = 1.0f;
    // Below 0: only the actor reaches the goal.
    float reachAfterSeconds = -1.0f;
    engine::Ref<LTestLevelFlow> flow;

    void Start() override;
    void OnInteractionEnter() override;
    // Sends TriggerStateCommand("End") to the flow.
    void Reach();
};

}  // namespace Codes::Levels::LTestLevel
