#pragma once
// The cradle, the level's main actor (the player's character is the cradle itself). The
// horizontal move input turns the cradle's body with a torque of -(x * shakeForce) in each
// physics step (a right input turns it clockwise); a cradle whose local x lies beyond maxX or
// minX is pushed back by bounceBackForce (at a bound, no push). Every frame it sends its signed
// rotation (the world z angle taken to above -180 up to 180, 0 upright, negative clockwise) as
// BroadcastCradleRotationCommand and ChangeIsShakingHardPropCommand(-10 < rotation < 10). Its
// input goes off for good when the baby falls asleep (NotifyAdamControlStopsArgs).
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L081/Container/ShakeCradleContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"

namespace Codes::Levels::L081 {

class CradleMainActorController : public Common::Characters::Base::LevelMainActorController,
                                  public Container::ShakeCradleContainerUser,
                                  public Modules::InputSystem::Actor::Base::IInputMoveActor {
public:
    ENGINE_TYPE_NAME(CradleMainActorController)

    // Scene data.
    float shakeForce = 150.0f;
    float minX = -16.0f;
    float maxX = 0.0f;
    float bounceBackForce = 10.0f;
    // Run time.
    float moveInputX = 0.0f;
    engine::Ref<engine::Rigidbody2D> cradleRigidbody;

    // The signed rotation of a world z angle in degrees: modulo 360, less 360 above 180.
    static float SignedRotation(float worldZDegrees);
    static bool IsShakingHard(float rotation) { return rotation > -10.0f && rotation < 10.0f; }

    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void OnAdamControlStops();
    void BroadcastRotation();
    void FixedUpdate() override;

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L081
