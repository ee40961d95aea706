#pragma once
// The hand of the control-panel close-up, the level's second input actor beside Adam. Its input
// is off outside the close-up and comes on DefaultTweenDuration seconds after the close-up opens
// (leaving it, or a time travel, switches it off at once). The empty hand presses with its finger
// (fingerInteraction); holding the hammer it swings (0.49 s, the blow at 0.27 s, through
// hammerInteraction), or, with the hammer head on the drawer, puts the hammer back. It tilts with
// its x across screenXRange; moving it below screenYRange.Min + 2 leaves the close-up.
//
// While the finger holds a slider the hand rides on the slider's knob and the move input drives
// the slider: the hand's mover is stopped when it takes hold, and neither the screen clamp nor the
// leave test runs (the hand's local position is then the knob's space, not the screen's).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L085::Container::ViewController {

class ControlPanelHandController : public Common::Characters::Base::AbstractHandMainActorController, public AwardCeremonyContainerUser {
public:
    ENGINE_TYPE_NAME(ControlPanelHandController)

    // Scene data.
    engine::Ref<engine::Transform> handPalm;
    engine::Ref<engine::Transform> handFinger;
    engine::Ref<engine::Transform> handHammer;
    engine::Ref<engine::Transform> hammerArmPivot;
    engine::Ref<engine::Transform> hammerHand1;
    engine::Ref<engine::Transform> hammerHand2;
    engine::Ref<engine::deform::Bend> hammerHand1Bend;
    engine::Ref<engine::deform::Bend> hammerHand2Bend;
    engine::Ref<Interaction::AdamHandIntractableActor> fingerInteraction;
    engine::Ref<Interaction::AdamHandIntractableActor> hammerInteraction;
    engine::Ref<engine::ParticleSystem> hammerStarParticle;
    MorvLib::Types::MinMaxFloat hammerHand1RotationRange;
    MorvLib::Types::MinMaxFloat hammerHand2RotationRange;
    MorvLib::Types::MinMaxFloat hammerHand1BendRange;
    MorvLib::Types::MinMaxFloat hammerHand2BendRange;
    MorvLib::Types::MinMaxFloat handRotationRange;
    // Run time.
    engine::Vector3 startLocalPosition{0, 0, 0};
    engine::Ref<engine::Transform> startParent;
    engine::Ref<Interaction::SliderInteractable> currentSlider;

    ControlPanelHandController() { isSetMainActor = false; }

    void Start() override;
    void Update() override;
    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction(bool pressed) override;
    void SetSlider(Interaction::SliderInteractable* slider);

    void UpdateHandRotation();
    void CheckLeaveControlPanel();
    void PressFinger();
    void SwingHammer();
    // The hand's tilt at local x.
    float TiltAt(float x) const;

private:
    void OnControlPanelChanged(bool isInControlPanel);
    void OnHoldingHammerChanged(bool holding);
    void SwitchHandInput(bool on);
    bool heldHammer_ = false;
};

}  // namespace Codes::Levels::L085::Container::ViewController
