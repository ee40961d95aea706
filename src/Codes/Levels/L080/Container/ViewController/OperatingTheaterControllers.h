#pragma once
// The view through the theater door and the lamp over it.
//
// OperatingTheaterController (the picture, stepped every frame) and OperatingTheaterEyeController
// (the eye, stepped every physics step): Looking activates the view and simulates its body; the
// look input drives the smooth mover (the picture's with its speed factors); while active each step
// clamps the local position to xRange and yRange, the picture tilts by its offset (Euler
// (y x verticalRotMult, x x horizontalRotMult, 0)), and both send Adam's head fraction (the local
// height within yRange, 0 at the bottom). The reset stops the mover, unsimulates the body and glides
// back to the centre at resetSpeed (InOutQuad); the glide's end deactivates the view and sets Adam
// Walking. Only the glide's end deactivates it. A yRange without Max above Min is refused when
// the object starts (an error naming it): the view then sends no head fraction.
//
// OperatingTheaterLightController: the lamp takes inUseColor at the kick-out and completeColor on
// "End".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L080::Container::ViewController {

// What the picture and the eye share.
class TheaterViewBase : public WaitInHospitalViewController {
public:
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    MorvLib::Types::MinMaxFloat xRange{-5.0f, 5.0f};
    MorvLib::Types::MinMaxFloat yRange{-5.0f, 5.0f};
    float resetSpeed = 8.0f;
    bool activated = false;

    void OnAdamStateChanged(EAdamState state);
    void OnAdjustLooking(const Event::NotifyAdjustLookingArgs& args);
    void UpdateView();
    void ClampPosition();
    void SendHeadRotation();
    void OnResetTheaterEye();
    void OnResetComplete();
    // Whether yRange gives a head fraction (checked when the object starts).
    bool headRangeValid() const { return headRangeValid_; }

protected:
    void StartView(bool perFrame);
    virtual engine::Rigidbody2D* Body() = 0;
    virtual engine::Vector2 LookVelocity(engine::Vector2 input) { return input; }
    virtual void Tilt() {}
    virtual float RestZ() const { return 0.0f; }
    virtual void OnResetArrived() {}

private:
    bool headRangeValid_ = true;
};

class OperatingTheaterController : public TheaterViewBase {
public:
    ENGINE_TYPE_NAME(OperatingTheaterController)
    engine::Ref<engine::Rigidbody2D> theaterRigidbody;
    float horizontalSpeedMult = 1.0f;
    float verticalSpeedMult = 1.0f;
    float horizontalRotMult = 1.0f;
    float verticalRotMult = 1.0f;
    float defaultZ = 0.0f;

    void Start() override;
    void ApplyTilt();

protected:
    engine::Rigidbody2D* Body() override { return theaterRigidbody.get(); }
    engine::Vector2 LookVelocity(engine::Vector2 input) override { return {input.x * horizontalSpeedMult, input.y * verticalSpeedMult}; }
    void Tilt() override { ApplyTilt(); }
    float RestZ() const override { return defaultZ; }
    void OnResetArrived() override;
};

class OperatingTheaterEyeController : public TheaterViewBase {
public:
    ENGINE_TYPE_NAME(OperatingTheaterEyeController)
    engine::Ref<engine::Rigidbody2D> eyeRigidbody;

    void Start() override;

protected:
    engine::Rigidbody2D* Body() override { return eyeRigidbody.get(); }
};

class OperatingTheaterLightController : public WaitInHospitalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(OperatingTheaterLightController)
    engine::Ref<engine::SpriteRenderer> lightRenderer;
    engine::Color inUseColor{0.95f, 0.25f, 0.2f, 1};
    engine::Color completeColor{0.3f, 0.85f, 0.35f, 1};

    void Start() override;
    void OnKickOutAdam();
    void OnEndEnter() override;
};

}  // namespace Codes::Levels::L080::Container::ViewController
