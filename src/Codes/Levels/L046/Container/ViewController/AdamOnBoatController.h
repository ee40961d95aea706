#pragma once
// Adam in his boat on the wine in the glass. Not the level's main actor: its own input, switched
// to IsAdamDrinking's value TransitionDuration after each change (off from creation). Every
// frame, input on or not: the tilt (left adds, right takes rotationSpeed x dt from the signed
// angle of adamPivot, clamped to adamPivotRotateRange), the wiper's angle mapped linearly from
// the tilt range onto wiperRotateRange, the wiper moved along its local y (up and down,
// wiperMoveSpeedY, clamped to wiperRangeY), and the push: (0, dt x maxBuoyancy x q), q the whole
// quotient (n - Min) / (Max - Min) of the touching objects n (each once, capped at Max; 0 below
// Min or when Max equals Min).
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Codes::Levels::L046::Container::ViewController {

class AdamOnBoatController : public Common::Characters::Base::LevelMainActorController,
                             public PartyDrinkContainerUser,
                             public Modules::InputSystem::Actor::Base::IInputPressControlActor {
public:
    ENGINE_TYPE_NAME(AdamOnBoatController)
    // Scene data.
    engine::Ref<engine::Transform> adamPivot;
    engine::Ref<engine::Transform> wiperPivot;
    engine::Ref<engine::Transform> wiper;
    float rotationSpeed = 60.0f;
    float wiperMoveSpeedY = 2.0f;
    float maxBuoyancy = 0.0f;
    MorvLib::Types::MinMaxInt collisionNumberRange{3, 6};
    MorvLib::Types::MinMaxFloat adamPivotRotateRange{-20.0f, 20.0f};
    MorvLib::Types::MinMaxFloat wiperRotateRange{-30.0f, 30.0f};
    MorvLib::Types::MinMaxFloat wiperRangeY{-1.0f, 1.0f};
    // Run time.
    std::vector<engine::Ref<engine::GameObject>> touchingObjects;
    engine::Ref<engine::Rigidbody2D> body;

    AdamOnBoatController() { isSetMainActor = false; }

    void OnStartPerformLeft(bool) override {}
    void OnStartPerformRight(bool) override {}
    void OnStartPerformUp(bool) override {}
    void OnStartPerformDown(bool) override {}

    void Start() override;
    void Update() override { UpdateBoat(); }
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

    void OnContactBegan(engine::GameObject& other);
    void OnContactEnded(engine::GameObject& other);
    void UpdateBoat();

    static float SignedAngle(float angle);
    static float StoredAngle(float signedAngle);
    static int BuoyancyQuotient(int touching, const MorvLib::Types::MinMaxInt& range);
    bool IsInputOn() const { return inputOn_; }

private:
    void TiltAdam();
    void MoveWiper();
    void ApplyBuoyancy();
    void OnAdamDrinkingChanged(bool value);

    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L046::Container::ViewController
