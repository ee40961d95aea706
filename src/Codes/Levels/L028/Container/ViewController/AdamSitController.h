#pragma once
// Adam at the table, on his own input component. The vertical input tilts his head (moveInput.y x
// headRotateSpeed degrees a physics step, held between headDownRotationZ and headUpRotationZ in
// world z; an angle from 0 to 180 counts as above the top), the horizontal input pushes both feet
// (a continuous force of moveInput.x x feetSwingPower). The release stores its value too.
//
// The feet's table hits are counted down from tableHitsLeft (3): each counted hit shakes the
// table ("Shake" on tableAnimator, or the warning "[<name>]'s hitting table is null." when it is
// missing) and the one that reaches 0 first takes out the phone: headphones shown and moved on,
// head upright, phone hand out (1 s each), Adam's input off, GameState Phone, and 1 s later
// "L028_A0". Later hits do nothing. A lost battle (NotifyLoseFightArgs) puts the phone and the
// headphones back (1 s; the headphones hide there) and gives Adam his input again; the count stays
// 0, so the phone never comes out again.
#include <string>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L028::Container::ViewController {

class AdamSitController : public Common::Characters::Base::LevelMainActorController,
                          public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                          public WaitForParentsLectureUser {
public:
    ENGINE_TYPE_NAME(AdamSitController)

    // Scene data.
    engine::Ref<engine::Transform> adamHead;
    engine::Ref<engine::Transform> adamHoldingPhoneHand;
    engine::Ref<engine::Transform> headphoneTop;
    engine::Ref<engine::Rigidbody2D> leftFoot;
    engine::Ref<engine::Rigidbody2D> rightFoot;
    engine::Ref<engine::Animator> tableAnimator;
    float feetSwingPower = 3.0f;
    float headRotateSpeed = 10.0f;
    float headDownRotationZ = 270.0f;
    float headUpRotationZ = 350.0f;
    engine::Vector3 handOutPos{1.4f, 0.89f, 0.0f};
    engine::Vector3 headphoneOutPos{0.824f, 0.891f, 0.0f};
    std::string tableShakeTrigger = "Shake";
    // Internal.
    engine::Vector2 moveInput{0, 0};
    engine::Vector3 headphoneStartPos{0, 0, 0};
    engine::Vector3 handStartPos{0, 0, 0};
    int tableHitsLeft = 3;

    void OnPerformMove(engine::Vector2 v) override { moveInput = v; }
    void OnCancelMove(engine::Vector2 v) override { moveInput = v; }
    void OnHitTable();
    void Setup(engine::Animator* animator) { tableAnimator = animator; }
    void FixedUpdate() override;

    // The steps (public for tests).
    void RotateHead();
    void SwingFeet();
    void TakeOutPhone();
    void PutAwayPhone();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L028::Container::ViewController
