#pragma once
// The weight-loss resolution: a pointer on a dial stands for Adam's weight (its local z angle in
// [0, 360); fatness 1 at 90 degrees, 0.5 at 180, 0 at 270). Pushing left or right turns it by a
// torque on its body (right towards smaller angles; torques under minPointerTorque are dropped),
// held in 90..270. Or the interact press sets a ghost pointer spinning from the pointer's place, a
// second press lets it run down on its own angular drag, and once it is slower than
// minGhostPointerVel the pointer swings to it in 0.8 s by the plain difference of their angles
// (never the shorter way); afterwards it is held only in 5..355 until it is back inside 90..270.
// Kept when, at the resolution (or after a spin still running then has run down and swung), the
// pointer stands in 157.5..202.5, both ends included. After the resolution moves push nothing and
// presses are ignored.
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Gameplay/WeightLoss/WeightLossBodyVisualizer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

class WeightLossMiniGameController : public ResolutionMiniGameController {
public:
    ENGINE_TYPE_NAME(WeightLossMiniGameController)
    enum class EPointerState { Free = 0, Spinning = 1, Stopping = 2, Aligning = 3 };

    // Scene data.
    engine::Ref<engine::Rigidbody2D> pointerRigidbody;
    engine::Ref<engine::Rigidbody2D> ghostPointerRigidbody;
    engine::Ref<Gameplay::WeightLoss::WeightLossBodyVisualizer> bodyVisualizer;
    MorvLib::Types::MinMaxFloat normalPointerRange{90.0f, 270.0f};
    MorvLib::Types::MinMaxFloat targetPointerRange{157.5f, 202.5f};
    MorvLib::Types::MinMaxFloat extendedPointerRange{5.0f, 355.0f};
    float pointerTorqueStrength = 15.0f;
    float spinPointerTorque = -20.0f;
    float alignPointerTime = 0.8f;
    float minPointerTorque = 0.2f;
    float minGhostPointerVel = 1.0f;
    // Run time.
    EPointerState pointerState = EPointerState::Free;
    float pointerTorque = 0.0f;
    bool ignoreNormalBounds = false;

    void InitMiniGame() override;
    void OnResolveMiniGame() override;
    void OnMove(engine::Vector2 direction) override;
    void OnInteract(bool pressed) override;
    void FixedUpdate() override;

    float GetPointerAngle() const;
    float FatnessAt(float angle) const;
    // Sets the pointer's angle (its transform and body) and stops its turning.
    void SetPointerAngle(float angle);
    void UpdatePointer();

private:
    void StartSpin();
    void SpinGhostPointer();
    void CheckGhostStopped();
    void ApplyPointerTorque();
    void ClampToExtendedRange();
    void ClampToNormalRange();
    void UpdateBody();
    void AlignPointerToGhost();
    void OnPointerAligned();
    bool IsOnTarget() const;
    void ShowGhost(bool shown);
    engine::Tween alignTween_;
    float alignAngle_ = 0.0f;
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
