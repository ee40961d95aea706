#pragma once
// The hands of the reply level. The tapping hand (the level's main actor) taps the screen of the
// phone Adam holds: it is on the phone, its input on, only while rightHandHoldingState is Phone;
// a put-down or Johnny's take-back sends it to handHidePosMark with the vertical clamp lifted. A
// press plays the finger's tap; off the duel page it also touches what the hand is over and
// starts a pattern (Unlinked -> Linking); a release ends one (Linking -> Finished).
//
// The right hand moves over the table while Adam holds no phone: it takes the pens, turns the
// pages, paints, and picks a phone up. At the duel page it is parked on Adam's phone, shaking
// idly; while it draws a stroke it follows the stroke's path. Johnny's hand takes his phone back
// after the correct pattern. The camera group turns the right-side view on and off.
//
// Every listener, subscription, tween and timer here is bound to its component.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L042/Container/WaitForMessageContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L042 {

namespace Container::ViewController {
class PhoneController;
}

class WaitForMessageMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                          public Container::WaitForMessageContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForMessageMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::Transform> handHidePosMark;
    engine::Ref<engine::Transform> handShowPosMark;
    float handAutoMoveDuration = 0.5f;
    float fingerClickRotateZ = -4.0f;
    // Run time.
    MorvLib::Types::MinMaxFloat savedScreenYRange;

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;

protected:
    void InitActor() override;

private:
    void OnHoldingStateChanged(Container::EPlayerRightHandHoldingState state);
    void OnTogglePhone(const Container::Event::NotifyTogglePhoneEventArgs& args);
    void OnTakePhoneBack();
    void LeaveThePhone();
    int Page();
};

// A hand actor the scene may call to touch what it is over.
class PhoneChatMainActorController : public Common::Characters::Base::AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(PhoneChatMainActorController)
    void HandleInteraction() {
        if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    }
};

namespace Container::ViewController {

// The picture of the right hand holding the item rightHandHoldingState names.
class HandWithItemController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(HandWithItemController)
    // Scene data.
    engine::Ref<engine::Transform> thumb;
    engine::Ref<engine::Transform> itemLocator;
    engine::Ref<engine::SpriteRenderer> yellowHighlighter;
    engine::Ref<engine::SpriteRenderer> blueHighlighter;
    engine::Ref<engine::SpriteRenderer> greenHighlighter;
    engine::Ref<engine::SpriteRenderer> redHighlighter;
    engine::Ref<engine::SpriteRenderer> witeOut;
    engine::Vector3 clickOffset{-0.2f, -0.1f, 0};
    // Run time.
    engine::Vector3 restLocalPosition;
    engine::Ref<engine::SpriteRenderer> currentItem;
    bool started = false;

    void Start() override;
    void ClickEffect();
    void StartUseItemEffect();
    void EndUseItemEffect();

private:
    void OnHoldingStateChanged(EPlayerRightHandHoldingState state);
};

class WaitForMessageRightHandSubController : public Common::Characters::Base::AbstractHandMainActorController,
                                             public WaitForMessageContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForMessageRightHandSubController)
    // Scene data.
    engine::Ref<engine::Transform> finger;
    engine::Ref<engine::Transform> phoneOnTableMark;
    engine::Ref<engine::Transform> hand;
    engine::Ref<HandWithItemController> handWithItemController;
    engine::Ref<Common::TweenAnim::IdleShakeControl> shakePivot;
    float handMoveSpeed = 10.0f;
    float drawLineSpeed = 3.0f;
    float fingerClickRotateZ = -4.0f;
    // Run time.
    bool isDrawing = false;
    bool isInQuickDraw = false;

    // A stroke's first half: the hand goes to `position` at handMoveSpeed, presses the item down,
    // then runs `completion`.
    void MoveHandToDrawingStartPos(const engine::Vector3& position, std::function<void()> completion);
    // A stroke's second half, along `path` at drawLineSpeed; returns drawLineSpeed.
    float MoveHandAlongLine(const std::vector<engine::Vector3>& path, std::function<void()> completion);
    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;

protected:
    void InitActor() override;

private:
    void OnHoldingStateChanged(EPlayerRightHandHoldingState state);
    void OnPageChanged(int page);
    void OnTakePhoneBack();
    void SetShake(bool on);
};

// Johnny reaches over and takes his phone back after the correct pattern.
class JohnnyHandController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(JohnnyHandController)
    // Scene data.
    engine::Ref<engine::Transform> handReach;
    engine::Ref<engine::Transform> handGrab;
    engine::Ref<PhoneController> johnnyPhoneController;
    engine::Vector3 grabPos;
    engine::Vector3 hidePos;
    float reachDuration = 1.0f;
    float holdDuration = 0.5f;
    float takeBackDuration = 1.0f;

    void Start() override;
    void TakePhoneBack();
};

// Turns the right-side virtual camera on and off.
class VcamGroupController : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(VcamGroupController)
    engine::Ref<engine::GameObject> rightCamera;
    void Start() override;
};

// An area of the table that turns the right-side view on (or off) when the right hand enters it;
// hidden for good once Johnny has taken his phone back.
class ToggleCameraTrigger : public WaitForMessageViewController {
public:
    ENGINE_TYPE_NAME(ToggleCameraTrigger)
    bool isToRight = true;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L042
