#pragma once
// The player's car, the level's main actor. Its press keys (left, right, forward, backward) give
// the car body one driving order per physics step, in every mode; input reaches it only while
// the level's mode is the controller's own `mode`, and entering that mode puts the car back at
// its start with no rotation (so the scene holds one controller for the car park and one for the
// race). Releasing left only counts while left is the held steering key, and so for right.
//
// In the car park (its mode and the level's both Parking), every frame: while the car blocks
// another car (IsClogging, set by the AI cars), the blocking time grows and the idle time stands
// still; at maxCloggingTime the clogging line is logged, once in the play (the level has no
// achievement for it). Otherwise the blocking time is cleared, and the idle time grows while
// neither a steering key nor forward is held (backward is no activity), sending the Ending mode
// once it reaches maxIdleTime. The idle time runs from the car's start, whatever state the flow
// is in.
//
// After a race ends with the player caught, the penalty text floats up and fades in and out,
// half a second later.
#include <string>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L021/Gameplay/ParkingGameCar.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L021 {

class ParkingGameCarController : public Common::Characters::Base::LevelMainActorController,
                                 public Container::ParkingGameContainerUser,
                                 public Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                 public Modules::InputSystem::Actor::Base::IInputPressControlActor {
public:
    ENGINE_TYPE_NAME(ParkingGameCarController)
    static constexpr const char* kCloggingText = "Unlock the clogging achievement";

    // Scene data.
    engine::Ref<ParkingGameCar> parkingGameCar;
    engine::Ref<engine::WorldText> penalty;
    GameMode mode = GameMode::Parking;
    float maxIdleTime = 20.0f;
    float maxCloggingTime = 10.0f;

    // Run-time state (public for tests).
    engine::Vector3 startPosition;
    engine::Ref<engine::Transform> endingPosition;
    std::string steerKey;
    float steerValue = 0.0f;
    bool isUpPressed = false;
    bool isDownPressed = false;
    float idleTimer = 0.0f;
    float cloggingTimer = 0.0f;
    bool IsClogging = false;
    bool hasLoggedClogging = false;


    void OnStartPerformInteraction(bool) override {}
    void OnStartPerformUp(bool isPressed) override { isUpPressed = isPressed; }
    void OnStartPerformDown(bool isPressed) override { isDownPressed = isPressed; }
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void SetEndingPosition(engine::Transform* point) { endingPosition = point; }

    void DriveCar();
    void OnGameModeChanged(GameMode newMode);
    void UpdateIdleAndClogging(float dt);
    void OnRacingGameEnd(bool isEscaped);

    void Update() override;
    void FixedUpdate() override { DriveCar(); }

protected:
    void InitActor() override;

private:
    engine::Task<> ShowPenalty();
    bool isInitialised_ = false;
};

}  // namespace Codes::Levels::L021
