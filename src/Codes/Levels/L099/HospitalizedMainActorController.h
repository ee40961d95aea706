#pragma once
// Old Adam's hand, the main actor of L099, seen in the first person above the bed.
//
// Set-up (InitActor), in this order: registers itself with its game input and switches input on;
// the base set-up; initialLocalPosition; the burger bubble at scale zero; then it follows the
// model's MattressLevel, DoctorState and its own painRating for its lifetime.
//
// With no doctor (DoctorState None) the hand moves, is clamped to the screen ranges and touches
// what lies under it. At the pain board (RatePain) left and right step the answer between Good
// and Big, up picks Burger (only with the TV on Channel1), down goes back to Good; each new
// answer moves the hand to its point in 0.5 s (a step during the move is ignored), and interact
// gives the answer to the doctor. The input is off for 4 s after a mattress change (0.6 s after
// the collapse from Level1 to Level4), while the doctor comes or refills, and comes back 1 s
// after he is at the board or gone. After Leaving or BringBurger the hand is reset 1 s later.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L099 {

class HospitalizedMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                        public Container::HospitalizedContainerUser,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor {
public:
    ENGINE_TYPE_NAME(HospitalizedMainActorController)
    enum class EPainRating { Good = 0, Medium = 1, Big = 2, Burger = 3 };
    static constexpr float kRatingMoveTime = 0.5f;
    static constexpr float kBubbleTime = 0.3f;

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> ratePainPoints;
    engine::Ref<engine::Transform> burgerThinkingBubble;
    engine::Vector3 ratePainRotation{0, 0, -20};
    // Run time.
    bool isRatingMoving = false;
    engine::Vector3 initialLocalPosition{};
    EMattressLevel lastMattressLevel = EMattressLevel::Level4;
    engine::ReactiveProperty<EPainRating> painRating{EPainRating::Good};
    // Whether the input is on now (what the last switch asked).
    bool inputOn = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;

    void StepPainRating(int delta);
    void OnPainRatingChanged(EPainRating rating);
    void OnDoctorStateChanged(EDoctorState state);
    void OnMattressLevelChanged(EMattressLevel level);
    void ResetHand();
    // The doctor's next state for an answer.
    static EDoctorState StateForRating(EPainRating rating);

protected:
    void InitActor() override;

private:
    EDoctorState Doctor() const;
    bool AtBoard() const;
    void SetInput(bool on);
    void SetInputAfter(float seconds);
};

}  // namespace Codes::Levels::L099
