/*
 * Animates Taylor's reaction to losing power and keeps two workers walking across the room.
 * Taylor's part is driven by the power event: a switch-off starts a chair tween and a hand tween
 * side by side and moves headState on, and the tweens' completions later unlock the achievement
 * and send the button press. The workers' part keeps itself going: entering Interaction starts a
 * chain of timers in the manager, which takes orders by moveOrderIndex and hands the start and end
 * points to an OfficeWorker.
 */
#include "Codes/Levels/L067/Container/ViewController/PeopleControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Ev = Event;

// ---------------------------------------------------------------- Taylor

void TaylorController::Start() {
    if (auto* h = annoyedHead.get()) h->SetActive(false);
    if (auto* h = veryAnnoyedHead.get()) h->SetActive(false);
    // ReachForPowerButton brings the hand back to this position, not to where a reach began, so a
    // reach restarted midway still ends at rest.
    if (auto* hand = handIK.get()) handIKRestPosition = hand->localPosition();
    Listen<Ev::NotifyToggleComputerPowerArgs>(*this, [this](const Ev::NotifyToggleComputerPowerArgs& a) { OnToggleComputerPower(a.powerOn, a.worker); });
}

void TaylorController::OnToggleComputerPower(bool powerOn, EWorker worker) {
    if (powerOn || worker != EWorker::Taylor) return;
    ScootToRepower();
    ReachForPowerButton();
    RaiseAnnoyance();
}

void TaylorController::ScootToRepower() {
    const float startX = transform().localPosition().x;
    tween::LocalMoveX(transform(), startX + repowerScootDist, scootTime * 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this)
        .OnComplete(*this, [this, startX] {
            // Runs half of scootTime after the switch-off, 0.9 s by default, when RaiseAnnoyance
            // has already moved headState on. The first switch-off is therefore seen as Annoyed
            // here, and the second as VeryAnnoyed, which unlocks nothing.
            if (headState == EHeadState::Annoyed) UnlockAchievement("L067_A0");
            tween::LocalMoveX(transform(), startX, scootTime * 0.5f).SetEase(engine::Ease::InOutQuad).SetTarget(*this);
        });
}

void TaylorController::SetSkin(bool pointing) {
    if (auto* p = pointingLook.get()) p->SetActive(pointing);
    if (auto* n = noPointLook.get()) n->SetActive(!pointing);
}

bool TaylorController::IsPointing() const {
    auto* p = pointingLook.get();
    return p && p->activeSelf();
}

void TaylorController::ReachForPowerButton() {
    SetSkin(true);
    auto* hand = handIK.get();
    auto* target = turnOnComputerTarget.get();
    if (!hand || !target) return;
    // Both legs of the reach are tagged with the hand as their target, so this stops whichever is
    // running before a new one starts.
    tween::Kill(*hand);
    // The target's local position is used as the hand's, so the two need the same parent space.
    // With pushButtonTime at 1.8 the press is sent at 0.9 s and the pointing look ends at 1.8 s.
    tween::LocalMove(*hand, target->localPosition(), pushButtonTime * 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*hand)
        .OnComplete(*this, [this] {
            Send<Command::TaylorPressesPowerCommand>();
            auto* h = handIK.get();
            if (!h) return;
            tween::LocalMove(*h, handIKRestPosition, pushButtonTime * 0.5f)
                .SetEase(engine::Ease::InQuad)
                .SetTarget(*h)
                .OnComplete(*this, [this] { SetSkin(false); });
        });
}

void TaylorController::RaiseAnnoyance() {
    switch (headState) {
        case EHeadState::Working:
            if (auto* h = workingHead.get()) h->SetActive(false);
            if (auto* h = annoyedHead.get()) h->SetActive(true);
            headState = EHeadState::Annoyed;
            break;
        case EHeadState::Annoyed:
            if (auto* h = annoyedHead.get()) h->SetActive(false);
            if (auto* h = veryAnnoyedHead.get()) h->SetActive(true);
            headState = EHeadState::VeryAnnoyed;
            // Sent just on the step from Annoyed to VeryAnnoyed; later switch-offs reach the empty
            // case below and leave the mode alone.
            Send<Command::SwitchFencingGameModeCommand>(EFencingGameMode::Regular);
            break;
        case EHeadState::VeryAnnoyed: break;
    }
}

// ---------------------------------------------------------------- the workers

void OfficeWorker::Act(bool walk) {
    walking = walk;
    if (auto* w = walkLook.get()) w->SetActive(walk);
    if (auto* i = idleLook.get()) i->SetActive(!walk);
}

void OfficeWorker::WalkToTarget(const engine::Vector3& start, const engine::Vector3& end) {
    tween::Kill(transform());
    transform().SetPosition(start);
    Act(true);
    face = end.x >= start.x ? EFace::Right : EFace::Left;
    auto s = transform().localScale();
    // Dropping the sign first makes the result independent of the last walk: an x scale of -2
    // becomes 2 for a walk to the right and stays -2 for one to the left.
    const float ax = s.x < 0 ? -s.x : s.x;
    transform().SetLocalScale({face == EFace::Right ? ax : -ax, s.y, s.z});
    // The tween is speed-based, so walkSpeed is a speed and not a duration: 6 units at 3 take 2 s.
    tween::Move(transform(), end, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetTarget(transform()).OnComplete(*this, [this] { Act(false); });
}

void OfficeWorkerManagerController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

// One call starts the loop; each timer then runs one order, moves the index on and calls this
// again. With two orders the index goes 0, 1, 2, and the 2 wraps to 0 here before it is used.
void OfficeWorkerManagerController::ScheduleNextMoveOrder() {
    // An empty list carries out nothing (there is no order 0 to take).
    if (moveOrders.empty()) return;
    if (moveOrderIndex >= static_cast<int>(moveOrders.size())) moveOrderIndex = 0;
    // The timer holds only the manager (so that it allocates nothing); the order is read again
    // by its index, which nothing changes until it has run.
    RxTimerExtension::AttachRxTimer(*this, moveOrders[static_cast<size_t>(moveOrderIndex)].moveDelay, [this] {
        if (moveOrderIndex < static_cast<int>(moveOrders.size())) ExecuteMoveOrder(moveOrders[static_cast<size_t>(moveOrderIndex)]);
        ++moveOrderIndex;
        ScheduleNextMoveOrder();
    });
}

void OfficeWorkerManagerController::ExecuteMoveOrder(const MoveOrder& order) {
    auto* worker = order.workerType == EWorkerType::Female ? femaleWorker.get() : maleWorker.get();
    auto* left = leftTarget.get();
    auto* right = rightTarget.get();
    // Counted before the check below, so an order whose worker or target is missing still adds
    // one.
    ++ordersCarriedOut;
    if (!worker || !left || !right) return;
    if (order.walkDir == EWalkDirection::Right)
        worker->WalkToTarget(left->position(), right->position());
    else
        worker->WalkToTarget(right->position(), left->position());
}

}  // namespace Codes::Levels::L067::Container::ViewController
