#pragma once
// Adam's tracing hand and his head in the tracing view.
//
// AdamTracingController: the hand, moved by its own GameInput through the smooth mover while the
// game is Active; the interact button puts the pen down (inside the sheet's drawing area) and lifts
// it. Leaving the drawing area always lifts it. While Adam traces the tip drifts within
// sleepyDriftRadius; when the game falls Asleep the hand locks and the tip streaks to a sleep
// point over streakTime, drawing on if the pen was down, and lifts the pen at the end (brush scale
// tweened). The hand tilts with its x across autoRotateXRange.
//
// AdamHeadController: blinks (eyelid "_EyeOpen" down to eyeOpenRange.Min and back) at the warning
// before Adam dozes off, and fires "Impact" each time the tracing game falls Asleep.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L091::Container::ViewController {

class AdamTracingController : public WaitInStudioViewController,
                              public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AdamTracingController)

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> traceHandGameInput;
    engine::Ref<engine::Collider2D> drawTrigger;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::Transform> elbowPivot;
    engine::Ref<engine::Transform> autoRotatePivot;
    engine::Ref<engine::Transform> tracePoint;
    std::vector<engine::Ref<engine::Transform>> sleepPoints;
    float pressAmount = -5.0f;
    MinMaxFloat autoRotationRange{-10.0f, 10.0f};
    float pressTime = 0.2f;
    float releaseTime = 0.5f;
    float sleepyDriftRadius = 1.0f;
    float sleepyDriftSpeed = 0.4f;
    float streakTime = 1.0f;
    MinMaxFloat autoRotateXRange{-20.0f, 20.0f};
    // Run time.
    bool tracing = false;
    bool lockout = false;
    bool inDrawZone = false;
    engine::Vector3 liftedRotation;

    void Start() override;
    void FixedUpdate() override { TiltWithPosition(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnPerformMove(engine::Vector2 direction) override;
    void OnCancelMove(engine::Vector2 direction) override;
    void OnStartPerformInteraction(bool isPressed) override;

    void OnAdamStateChanged(EAdamState adamState);
    void OnTracingGameStateChanged(ETracingGameState tracingGameState);
    void OnToggleTrace(const Event::NotifyToggleTraceArgs& e);
    void PressPen();
    void LiftPen();
    void DriftTracePoint();
    void StreakToSleepPoint();
    void TiltWithPosition();
    void ExitDrawZone();
};

class AdamHeadController : public WaitInStudioViewController {
public:
    ENGINE_TYPE_NAME(AdamHeadController)
    static const int kImpactTrigger;
    static const int kEyeOpenProperty;

    engine::Ref<engine::Animator> headAnimator;
    engine::Ref<engine::SpriteRenderer> eyelidRenderer;
    MinMaxFloat eyeOpenRange{0.1f, 2.0f};
    float eyeCloseTime = 0.3f;
    float eyeOpenTime = 0.1f;
    std::shared_ptr<engine::Material> eyelidMaterial;

    void Start() override;
    void Blink();
    void OpenEyes();
    float EyeOpen() const;

private:
    void SetEyeOpen(float value);
};

}  // namespace Codes::Levels::L091::Container::ViewController
