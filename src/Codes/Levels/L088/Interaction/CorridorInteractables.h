#pragma once
// What Adam can use in the hospital corridor. Each walks him to its walk-to target first and acts
// when he arrives (the arrival action is set before the walk starts).
//
// The family: BagInteractable (each visit opens or closes the bag at the peak of its punch and
// moves the handkerchief between bag and hand, never once his mother holds it); MomInteractable
// (her cry cycle from "Introduction": cryDelay standing, cryTime crying; Adam with the
// handkerchief in his hand hands it over at the peak of her punch, "L088_A2", and she keeps it;
// without it he comforts her. A new pose before the last one's peak drops the last: a cry step
// within punchTime x 0.5 of the hand-over loses the hand-over, and Adam may try again);
// CryingActorInteractable (the mourners cry timeToCry after they were last calmed, until Adam
// comforts them; touched while calm they do nothing).
//
// The seat (Adam sits again), the door (he looks through its window; hidden once the clock has
// forced his eyes open) and CouchController (the couch is movable only while Adam is inside its
// push trigger; once it is maxMoveDist from where it started, in either direction, it stays
// frozen and counts one stasis deed).
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L088 {
class DadInHospitalMainActorController;
}

namespace Codes::Levels::L088::Interaction {

using Hit = engine::RaycastHit2D;
using Actor = Modules::InteractableSystem::Actors::InteractableActor;

class BagInteractable : public Container::DadInHospitalInteractable {
public:
    ENGINE_TYPE_NAME(BagInteractable)

    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> closedBag;
    engine::Ref<engine::Transform> openedBag;
    float punchTime = 0.5f;
    float punchScale = 1.1f;
    bool opened = false;

    void OnInitialize() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void OnArrivedAtBag(DadInHospitalMainActorController* adam);
    void SwitchHandkerchief();
    void PunchBag();
    void ToggleBag();

private:
    Container::Model::DadInHospitalModel* model_ = nullptr;
};

class MomInteractable : public Container::DadInHospitalInteractable, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(MomInteractable)
    enum class EMomState : int { Standing = 0, Crying = 1, StandingWithHandkerchief = 2 };

    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> standingMom;
    engine::Ref<engine::Transform> cryingMom;
    engine::Ref<engine::Transform> standingWithHandkerchiefMom;
    float punchScale = 1.1f;
    float punchTime = 0.5f;
    float cryDelay = 10.0f;
    float cryTime = 8.0f;
    EMomState momState = EMomState::Standing;
    TesskUtil::Core::FluentExt::RxTimerInfo cryCycleTimer;

    void OnInitialize() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void OnIntroductionEnter() override;
    void OnArrivedAtMom(DadInHospitalMainActorController* adam);
    void ChangeMomState(EMomState state);
    void StartCrying();
    void StopCrying();

private:
    void ApplyMomState(EMomState state);
    Container::Model::DadInHospitalModel* model_ = nullptr;
};

class CryingActorInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                public Container::DadInHospitalContainerUser {
public:
    ENGINE_TYPE_NAME(CryingActorInteractable)
    static int CryingHash();

    engine::Ref<engine::Animator> mournerAnimatorGroup;
    float timeToCry = 0.0f;
    float cryTimer = 0.0f;
    bool crying = false;

    void Start() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void UpdateCryTimer(float deltaTime);
    void OnArrivedAtMourners(DadInHospitalMainActorController* adam);
};

class SeatInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                         public Container::DadInHospitalContainerUser {
public:
    ENGINE_TYPE_NAME(SeatInteractable)

    void InteractWith(const Hit& hit, Actor* actor) override;
    void SitDown();
};

class DoorInteractable : public Container::DadInHospitalInteractable {
public:
    ENGINE_TYPE_NAME(DoorInteractable)

    void OnInitialize() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void LookThroughDoor();
};

class CouchController : public Container::DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(CouchController)

    engine::Ref<engine::Collider2D> couchCollider;
    engine::Ref<engine::Collider2D> pushTrigger;
    float maxMoveDist = 0.5f;
    bool maxDistanceReached = false;
    engine::Ref<engine::Rigidbody2D> couchRigidbody;
    float startLocalX = 0.0f;
    engine::RigidbodyConstraints2D initialConstraints = engine::RigidbodyConstraints2D::None;

    void Start() override;
    void FreezeCouch();
    void UnfreezeCouch();
    void CheckMaxDistance();
};

}  // namespace Codes::Levels::L088::Interaction
