#pragma once
// The pair of hands in the close-up of the split screen: the player moves the left hand (this
// object) from side to side, the right hand mirrors it about its rest x, and the stick turns
// between them. Input is on only while ViewState is Split.
//
// Every frame until the fire is lit (UpdateFirePower, also while the screen is not split) the
// fire power rises by firePowerIncreaseSpeed a second while the body moves sideways inside the
// zone (strictly between leftHandOriginalX + screenXRange.Min and + Max) and falls by
// firePowerDecreaseSpeed otherwise; the stick turns or idles with it. A frame whose power falls
// below 0 sets it to 0 and sends no fire stage. Otherwise the stage is NoFire up to a fifth of
// firePowerMax (included), Smoke below the maximum, and Fire at it: the input goes off, the stick
// idles and the hands draw away (UpdateHandsLeaving) for fireIsSetTimer seconds, moving down and
// the stick left at handLeaveSpeed, no longer clamped to the screen; then the screen joins (one
// NotSplit) and the component switches itself off; the later frames do nothing more.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L087 {

class AdamSetFireMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::WaitingForBusContainerUser {
public:
    ENGINE_TYPE_NAME(AdamSetFireMainActorController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    float firePower = 0.0f;
    float firePowerMax = 5.0f;
    float firePowerIncreaseSpeed = 2.0f;
    float firePowerDecreaseSpeed = 1.0f;
    float fireIsSetTimer = 1.0f;
    float handLeaveSpeed = 3.0f;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> stick;

    // Set at start-up.
    float leftHandOriginalX = 0.0f;
    float rightHandOriginalX = 0.0f;
    bool isFireSet = false;
    // The hands have left and the join was sent.
    bool handsGone = false;

    void PerformInteraction(bool pressed) override;
    // The hand base's clamp, only until the fire is lit.
    void Update() override;

    // The handlers (public for tests).
    void OnViewStateChanged(EViewState state);
    void OnEveryFrame();
    void UpdateFirePower(float deltaTime);
    void UpdateHandsLeaving(float deltaTime);

protected:
    void InitActor() override;

private:
    Container::Model::AdamWaitingForBusModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L087
