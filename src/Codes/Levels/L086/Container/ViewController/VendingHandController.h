#pragma once
// The hand of the vending close-up: it hovers over the three-by-three number pad and its finger
// taps the key below it. It has its own input, never is the game's main actor, and works only
// while the close-up is open: the input comes on DefaultTweenDuration (2 s) after the close-up
// opens, over key (1, 1), and goes off when it closes. The press directions move it one key
// (x the column, y the row growing upwards, each 0 to 2; the grid's edge stops it), gliding at
// moveSpeed; a tap (only while it rests over a key) tilts the finger 5 degrees in 0.1 s, touches
// the key, turns the finger back in 0.1 s and gives the input back. Closed with the finger on key
// (2, 0) the hand turns the finger straight and sinks 40 units over 2 s, then glides back over
// (1, 1); closed from any other key it stays where it is.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L086::Container::ViewController {

class VendingHandController : public Common::Characters::Base::LevelMainActorController,
                              public WaitPlaneBoardingContainerUser,
                              public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(VendingHandController)
    static constexpr float kFingerSeconds = 0.1f, kFingerTapAngle = 5.0f, kWithdrawDepth = 40.0f;

    // Scene data.
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<engine::Transform> fingerPivot;
    engine::Vector2 zeroCoordinatePosition{0, 0};
    engine::Vector2 xyDistance{1, 1};
    float moveSpeed = 1.0f;
    // Run time.
    bool canPress = false;
    TesskUtil::Core::FluentExt::RxTimerInfo enableInputTimer;
    engine::Sequence handSequence;
    engine::ReactiveProperty<engine::Vector2> keyCoordinate{engine::Vector2{1, 1}};

    VendingHandController() { isSetMainActor = false; }

    void Start() override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override;
    void OnSplitScreenChanged(bool open);
    void MoveToCoordinate(engine::Vector2 coordinate);
    // The hand's local position over key `coordinate`.
    engine::Vector3 KeyPosition(engine::Vector2 coordinate) const;

private:
    void StepCoordinate(float dx, float dy);
    bool hasSequence_ = false;
    bool hasTimer_ = false;
};

}  // namespace Codes::Levels::L086::Container::ViewController
