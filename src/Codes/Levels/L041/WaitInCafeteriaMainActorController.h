#pragma once
// WaitInCafeteriaMainActorController: Adam in the cafeteria, walked by the player. While the
// model's AdamState is Serving his move and interact inputs drive the burger game (he does not
// move); otherwise he walks and touches as every walking hero. Stopping (a zero move) in a queue
// turns his back backTurnDelay later; stopping outside one asks the queues to take him in (a
// queue that holds him as its standby member does). A student called to a counter while Adam,
// out of every queue, stands in that counter's force-walk zone walks him forceWalkDist aside.
// Johnny leaving with his food while Adam stands in the right-hand queue unlocks "L041_A0".
//
// Adam's place in a queue is his figure (CafeteriaQueueAdamController, on the same object).
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L041 {

namespace Container::ViewController::Queue {
class CafeteriaQueueAdamController;
}

namespace Gameplay {
// A force-walk zone: a trigger area in the way of a counter's called students.
class QueueForceWalkLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(QueueForceWalkLocator)
    Container::EQueueSide side = Container::EQueueSide::Left;
};
}  // namespace Gameplay

class WaitInCafeteriaMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                           public Container::WaitInCafeteriaContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInCafeteriaMainActorController)
    using EQueueSide = Container::EQueueSide;

    // Scene data.
    engine::Ref<engine::Transform> trayContainer;
    float forceWalkDist = 4.0f;
    float forceWalkSpeed = 3.5f;
    float backTurnDelay = 0.1f;
    // Run time.
    engine::Ref<Container::ViewController::Queue::CafeteriaQueueAdamController> adamInQueue;
    bool inQueue = false;
    bool inForceWalkZone = false;
    float forceWalkZoneX = 0.0f;
    EQueueSide forceWalkSide = EQueueSide::Left;
    engine::Ref<engine::Transform> heldTray;
    TesskUtil::Core::FluentExt::RxTimerInfo backTurnTimer;
    bool backTurnTimerStarted = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;

    void EnableInput() { SwitchInputEnabled(true); }
    void DisableInput() { SwitchInputEnabled(false); }
    void ForceCancelBackTurnTimer();
    bool IsHoldingTray() const { return heldTray.get() != nullptr; }
    void PickUpTray(engine::Transform* tray);
    engine::Transform* PutDownTray();
    void SetInQueue(bool value) { inQueue = value; }
    void InitAdamInQueue(Container::ViewController::Queue::CafeteriaQueueAdamController* figure);

    // The handlers (public for tests).
    void TurnBackInQueue();
    void OnEnterForceWalkZone(engine::Collider2D* area);
    void OnExitForceWalkZone(engine::Collider2D* area);
    void OnCallStudent(EQueueSide side);
    void OnJohnnyExits();

protected:
    void InitActor() override;

private:
    Container::EAdamState State() const;
    void OnForceWalkComplete(EQueueSide endFacing);
};

}  // namespace Codes::Levels::L041
