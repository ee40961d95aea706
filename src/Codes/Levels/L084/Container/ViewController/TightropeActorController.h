#pragma once
// The tightrope minigame: a figure on a rope that the player keeps upright with the horizontal
// move input, against an imbalance that grows with its lean (full at fallThresholdDeg) and gusts
// of wind from a random side. From a lean of fallThresholdDeg (either side, inclusive) gravity
// takes it (kept until the reset); its first trigger contact switches the game Off, and the
// reset puts it back upright, hidden, a calm drawn. Only while shown does it step: its balance
// each physics step, its wind each frame.
#include <array>

#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L084::Container::ViewController::TightropeGame {

class TightropeActorController : public MidlifeCrisisActor {
public:
    ENGINE_TYPE_NAME(TightropeActorController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::Animator> windAnimatorGroup;
    engine::Ref<engine::SortingGroup> altSort;
    float inputTorque = 1.0f;
    float imbalanceTorque = 0.8f;
    float windTorque = 0.6f;
    float fallThresholdDeg = 35.0f;
    float fallGrav = 1.0f;
    float avgWindDelay = 15.0f;
    float windDelayVariance = 5.0f;
    float avgWindDuration = 3.0f;
    float windDurationVariance = 1.5f;
    // Run time.
    bool activated = false;
    float inputX = 0.0f;
    bool windBlowing = false;
    int windDir = 0;
    float windTimer = 0.0f;
    engine::Vector3 initialLocalPosition{0, 0, 0};
    engine::Quaternion initialRotation;
    std::array<int, 2> windDirections{-1, 1};

    void OnPerformMove(engine::Vector2 v) override;
    void OnCancelMove(engine::Vector2 v) override;
    void Reset() override;
    void Update() override { TickWind(engine::Time::deltaTime()); }
    void FixedUpdate() override { StepBalance(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SwitchMiniGameState(EMiniGameState state);
    void StepBalance();
    void ApplyInputTorque();
    void ApplyImbalanceTorque();
    void ApplyWindTorque();
    void TickWind(float dt);
    void ResetWindTimer();
    void PlayWindAnimation();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L084::Container::ViewController::TightropeGame
