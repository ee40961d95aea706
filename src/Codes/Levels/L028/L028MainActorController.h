#pragma once
// A second pair of actor classes for playing the phone with Adam's left hand. Nothing in the
// level's code calls them (the flow is bound to the other main actor): their operations are
// public for a scene to wire, and without wiring they do nothing.
//
// L028MainActorController forwards, while IsPlayingPhone, MoveHand to the left hand's Move and
// HandleInteraction to the left hand's; InitializeAdam gives Adam at the table the table's
// animator; its own Move does nothing. L028LeftHandController pushes its fingertip body with the
// input x forceUnit and, on HandleInteraction, touches what its interactable actor finds, then
// turns the finger's pivot to z -2 in 0.1 s and back to 0 in 0.1 s after 0.1 s.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L028/Container/ViewController/AdamSitController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L028 {

class L028LeftHandController : public engine::Component {
public:
    ENGINE_TYPE_NAME(L028LeftHandController)

    // Scene data.
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<engine::Rigidbody2D> fingerTip;
    engine::Ref<engine::Transform> fingerPivot;
    float forceUnit = 1000.0f;

    void Move(engine::Vector2 input);
    void HandleInteraction();
};

class L028MainActorController : public Common::Characters::Base::LevelMainActorController {
public:
    ENGINE_TYPE_NAME(L028MainActorController)

    // Scene data.
    engine::Ref<Container::ViewController::AdamSitController> adamSitController;
    engine::Ref<L028LeftHandController> leftHandController;
    bool IsPlayingPhone = false;

    void MoveHand(engine::Vector2 input) {
        if (!IsPlayingPhone) return;
        if (auto* h = leftHandController.get()) h->Move(input);
    }
    void HandleInteraction() {
        if (!IsPlayingPhone) return;
        if (auto* h = leftHandController.get()) h->HandleInteraction();
    }
    void InitializeAdam(engine::Animator* animator) {
        if (auto* a = adamSitController.get()) a->tableAnimator = animator;
    }
    void Move(engine::Vector2) {}
};

}  // namespace Codes::Levels::L028
