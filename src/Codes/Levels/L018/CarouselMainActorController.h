#pragma once
// Adam in front of the carousel: a jointed body driven by physics, not walked. Each press of a
// direction (PressUp, PressDown, PressLeft, PressRight) gives his hips (`crotch`) one push of
// `forceUnit` in that direction, as a force acting during the next physics step; releases and
// holding give nothing, two directions pressed together give one push each. Without a hip body
// a press has no effect.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"

namespace Codes::Levels::L018 {

class CarouselMainActorController : public Common::Characters::Base::LevelMainActorController,
                                    public Modules::InputSystem::Actor::Base::IInputPressControlActor {
public:
    ENGINE_TYPE_NAME(CarouselMainActorController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> crotch;
    float forceUnit = 1000.0f;

    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;

    // One push of forceUnit along `direction` on the hip body.
    void ApplyCrotchForce(engine::Vector2 direction);

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L018
