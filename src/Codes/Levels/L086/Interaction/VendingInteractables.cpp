/*
 * Turns touches on the hall machine and on the number pad's keys into commands and controller
 * calls. A touch on the hall machine sends a walk request that names the machine itself as the
 * callback; the arrival comes back through OnAutoMoveComplete, which asks for the split screen.
 * Keys skip the commands and call the machine controller found among their parents.
 */
#include "Codes/Levels/L086/Interaction/VendingInteractables.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Interaction {

namespace tween = engine::tween;
using namespace Container::Command;

void VendingMachineInteractable::OnInitialize() {
    LevelInteractable::OnInitialize();
    // The tray cup has to start hidden, because the drop handler only ever shows it.
    if (auto* dropped = droppedNoodle.get()) dropped->gameObject().SetActive(false);
    MorvLib::MVCContainer::Listen<Container::Event::NotifySmallVendingNoodleDropArgs>(
        *this, [this](const Container::Event::NotifySmallVendingNoodleDropArgs& e) { OnSmallVendingNoodleDrop(e); });
}

void VendingMachineInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (!actor) return;
    LevelInteractable::InteractWith(hit, actor);
    auto* point = autoMovePoint.get();
    if (!point) return;
    const engine::Vector3 at = actor->ActorPosition();
    const engine::Vector3 target = point->position();
    const float dx = at.x - target.x, dy = at.y - target.y;
    // Squared lengths are compared, so no root is needed, and z is ignored. An offset of (0.06,
    // 0.06) gives 0.0072, below 0.01, and counts as arrived.
    if (dx * dx + dy * dy < kReachedDistance * kReachedDistance) {
        OnAutoMoveComplete();
        return;
    }
    // The false leaves the input off on arrival, so Adam cannot walk away while the close-up
    // opens.
    SendWhileLive(AutoMoveCommand(Container::Event::NotifyAutoMoveArgs(target, this, false)));
}

void VendingMachineInteractable::OnAutoMoveComplete() { SendWhileLive(ChangeSplitScreenCommand(true)); }

void VendingMachineInteractable::OnSmallVendingNoodleDrop(const Container::Event::NotifySmallVendingNoodleDropArgs& args) {
    if (auto* cup = (args.IsUpperNoodle ? upperNoodle : lowerNoodle).get()) cup->gameObject().SetActive(false);
    if (auto* dropped = droppedNoodle.get()) dropped->gameObject().SetActive(true);
}

void VendingNumPadInteractable::OnInitialize() {
    LevelInteractable::OnInitialize();
    vendingMachine = gameObject().GetComponentInParent<Container::ViewController::VendingMachineController>();
}

void VendingNumPadInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Container::WaitPlaneBoardingContainer::LiveModel();
    // Tested before the base call, so a refused key does not run the base interaction either.
    if (!model || model->VendingState.Value() != EVendingState::Input) return;
    LevelInteractable::InteractWith(hit, actor);
    if (auto* machine = vendingMachine.get()) {
        const int value = static_cast<int>(numPadType);
        // Values below 100 are digits and go through unchanged; the command keys are told apart by
        // name.
        if (value < 100) {
            machine->InputNumber(value);
        } else if (numPadType == ENumPadType::Cancel) {
            machine->CancelPurchase();
        } else if (numPadType == ENumPadType::Confirm) {
            machine->ConfirmPurchase();
        } else if (numPadType == ENumPadType::Backspace) {
            machine->BackspaceNumber();
        }
    }
    // Full size is restored first, so a key touched again in mid-dip does not start its punch from
    // a shrunken scale.
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {-0.1f, -0.1f, -0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { transform().SetLocalScale({1, 1, 1}); });
}

}  // namespace Codes::Levels::L086::Interaction
