#pragma once
// Adam's arm over the breakfast table, the main actor of level L002. The move input moves the
// hand (the hand actor base); the interaction input pokes with the index finger and drives the
// poke stages of the model (see PrepareBreakfastContainer.h): the press rotates hand and finger
// down, StartPoke is written and the touched interactables handled when the hand's rotation
// starts playing, FinishPoke and a second handling when it completes, and then the finger starts
// painting when it carries milk, is outside the no-draw area and the arm is at table height.
// The release rotates back and writes NoPoke; it also runs when the finger enters the no-draw
// area, when a tapped cereal or the fruit asks the finger to lift, and after every change of the
// arm's height.
//
// The actor waits parked at `initialPosition` with its input off until "Interaction"; it then
// glides to its place in 2 s, gets its input and from then on, every frame, clamps itself to
// the screen ranges and reports the finger's point (spending milk while painting).
//
// HeightLevelController sits on a trigger over a higher object of the table: the arm's
// HeightLevelDetector entering it raises the arm, leaving it lowers the arm again.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L002 {

class PrepareBreakfastMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                            public Container::BreakfastContainerUser,
                                            public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(PrepareBreakfastMainActorController)
    static inline const std::string maskSliderProperty = "_MaskSlider";

    // Scene data.
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::ParticleSystem> rippleParticles;
    engine::Ref<engine::Transform> fingerColliderPivot;
    engine::Ref<engine::Transform> wholeArm;
    engine::Ref<engine::Transform> armShadow;
    engine::Ref<engine::SpriteRenderer> fingerMilkCapSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> fingerSpriteRenderer;
    float fingerRotationAmountOnPoke = -25.0f;
    float fingerRotationAmountOnPokeInMilk = -40.0f;
    float handRotationAmountOnPoke = -10.0f;
    float handRotationAmountOnTouchSpoon = 20.0f;
    float milkAmountMax = 3.0f;
    float milkConsumeSpeed = 1.0f;
    float pokeTweenDuration = 0.15f;
    engine::Vector2 wholeArmHigherLevelPosition{0, 1.5f};
    engine::Vector2 armShadowHigherLevelPosition{1.5f, -1.5f};
    engine::Vector2 initialPosition{0, -16};
    MorvLib::Types::MinMaxFloat maskSliderValueRange{0.6f, 1.0f};
    float milkAmountOnFinger = 0.0f;

    // Filled at set-up.
    engine::Vector3 handRestAngles, handPokeAngles, handTouchSpoonAngles;
    engine::Vector3 fingerRestAngles, fingerPokeAngles;
    engine::Vector2 wholeArmLowerPosition, armShadowLowerPosition;
    engine::Vector2 workPosition;

    // Virtual operations, in slot order.
    void PerformInteraction(bool pressed) override;
    // The hand base's per-frame step is replaced: nothing runs per frame through it.
    void Update() override {}
    void OnInteractionEnter() override;

    // The per-frame finger report (after the glide, behind the screen clamp).
    void UpdateFingerPoint();

    // Whether the glide to the working place has ended (input on, per-frame work running).
    bool IsActive() const { return isActive_; }

protected:
    void InitActor() override;

private:
    void Press();
    void Release() { PerformInteraction(false); }
    void OnZoneTypeChanged(Container::EZoneType zone);
    void OnHeightLevelChanged(bool lower);
    void StopHandTweens();
    void StopFingerTweens();
    void FadeMilkCap(float alpha, float duration);

    bool isActive_ = false;
    engine::Tween handTween_, fingerTween_, capFade_;
    engine::Sequence spoonPose_;
};

// A trigger over a higher object of the table: the arm rises while its detector is inside.
class HeightLevelController : public Container::BreakfastViewController {
public:
    ENGINE_TYPE_NAME(HeightLevelController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

// Marks the collider that counts as the arm for the height-level areas.
class HeightLevelDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(HeightLevelDetector)
};

}  // namespace Codes::Levels::L002
