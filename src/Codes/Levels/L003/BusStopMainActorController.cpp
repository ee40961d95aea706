/*
 * Turns input and the level model's changes into what Adam does and how he looks. Held items are
 * switched by sending a command, and skin, shadow and speed follow once the model's HoldingState
 * reports back to ManageHeldItem. Two one-shot flags link the paths: interactionOccurred says
 * whether a press was answered, and skipFlyerSpawn marks a flyer that went onto the board instead
 * of into the wind. Petting holds back moves and presses until a timer ends it, after which the
 * stick's present value is taken up.
 */
#include "Codes/Levels/L003/BusStopMainActorController.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"
#include "Codes/Levels/L003/L003LevelFlow.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L003 {

using Common::Characters::Spine::SpineBaseController;
using Container::EHoldingState;
using Container::EViewState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using EActionType = Scriptables::EActionType;
namespace Command = Container::Command;
namespace Event = Container::Event;

namespace {

void Play(int soundTableId) { Modules::AudioSystem::AudioKit::PlaySound(soundTableId, Modules::AudioSystem::EAudioPlayerType::Sound); }

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

void BusStopMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // Remembered here, before a money bag can lower the speed; DropMoneyBag restores this value.
    if (auto* mover = MoverController()) defaultMaxMoveMagnitude = mover->GetMaxMoveSpeed();
    Show(holdingMoneyBagShadow.get(), false);
    // Set before the subscription below, so that the first ManageHeldItem call finds no earlier
    // item to let go of.
    previousHoldingState = EHoldingState::Nothing;
    if (auto* model = Model()) {
        model->HoldingState.Subscribe(*this, [this](EHoldingState s) { ManageHeldItem(s); });
        model->ViewState.Subscribe(*this, [this](EViewState s) { OnViewStateChanged(s); });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPetPugArgs>::Create(this, &BusStopMainActorController::OnPetPug));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPlaceFlyerArgs>::Create(this, &BusStopMainActorController::OnPlaceFlyer));
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
}

void BusStopMainActorController::PerformMove(engine::Vector2 direction) {
    auto* model = Model();
    // A move that arrives now is dropped, not stored. That is why EndPetting has to read the stick
    // afresh.
    if ((model && model->ViewState.Value() == EViewState::BulletinBoard) || isPetting) return;
    BaseAdamMainActorController::PerformMove(direction);
}

void BusStopMainActorController::PerformInteraction() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    if (auto* flow = manager ? dynamic_cast<L003LevelFlow*>(manager->GetCurrentFlow()) : nullptr; flow && flow->IsCutsceneInAnimation())
        return;
    auto* model = Model();
    if (model && model->ViewState.Value() == EViewState::BulletinBoard) {
        Send<Command::InteractOnBulletinCommand>();
        return;
    }
    if (isPetting) return;
    // The base press may reach an interactable, which answers by calling InteractionOccurred and
    // so sets the flag tested next.
    BaseAdamMainActorController::PerformInteraction();
    if (interactionOccurred) {
        // The flag counts for one press. Left set, it would make the next unanswered press look
        // answered, and Adam would keep his item.
        interactionOccurred = false;
    } else if (model && model->HoldingState.Value() != EHoldingState::Nothing) {
        Send<Command::SwitchHoldingStateCommand>(EHoldingState::Nothing);
    }
}

void BusStopMainActorController::ManageHeldItem(EHoldingState state) {
    D::Log("Manage held item called with holding state: " + engine::Format("{0}", state));
    D::Log("Previous state was: " + engine::Format("{0}", previousHoldingState));
    // Letting go has to come before taking. From Flyer to MoneyBag, ReleaseFlyer sets the default
    // skin and PickUpMoneyBag then sets the bag skin; the other way round Adam would carry the bag
    // in the default skin.
    switch (previousHoldingState) {
        case EHoldingState::MoneyBag: DropMoneyBag(); break;
        case EHoldingState::Flyer: ReleaseFlyer(); break;
        case EHoldingState::Nothing: break;
    }
    switch (state) {
        case EHoldingState::MoneyBag: PickUpMoneyBag(); break;
        case EHoldingState::Flyer: HoldFlyer(); break;
        case EHoldingState::Nothing: break;
    }
    previousHoldingState = state;
}

void BusStopMainActorController::HoldFlyer() {
    SetSkin(kSkinHandsUp);
    Show(topSlot.get(), true);
    Play(Sounds::L003_Flyer_Raise);
}

void BusStopMainActorController::ReleaseFlyer() {
    SetSkin(kSkinDefault);
    Show(topSlot.get(), false);
    SpawnFlyingFlyer();
}

void BusStopMainActorController::SpawnFlyingFlyer() {
    // Set by OnPlaceFlyer when the flyer was stuck up: no flying copy and no release sound then.
    // Clearing it here lets the next dropped flyer fly again.
    if (skipFlyerSpawn) {
        skipFlyerSpawn = false;
        return;
    }
    if (flyingFlyer) {
        engine::GameObject& copy =
            engine::Instantiate(*flyingFlyer, transform().position(), engine::Quaternion::identity(), flyingFlyerContainer.get());
        if (auto* flyer = copy.GetComponentInChildren<Container::ViewController::FlyerReleaseController>(true)) {
            if (auto* group = sortingGroup.get()) flyer->SetSortingLayer(group->sortingLayerID());
            // The flyer is used as it comes when Adam faces right and is mirrored for left.
            if (!FacesRight()) flyer->Flip();
        }
    }
    Play(Sounds::L003_Flyer_Release);
}

void BusStopMainActorController::PickUpMoneyBag() {
    SetSkin(kSkinMoneyBag);
    SetConfig(kConfigMoneyBag);
    // Follows the new configuration at once, without blending; picking up while walking therefore
    // goes on with the walk clip instead of falling back to idle.
    PlayMoveClip(true);
    Show(defaultShadow.get(), false);
    Show(holdingMoneyBagShadow.get(), true);
    SetMaxMove(holdingMoneyMaxMoveSpeed);
    Send<Command::CallBusCommand>();
    Play(Sounds::L003_Bag_PickUp);
}

void BusStopMainActorController::DropMoneyBag() {
    SetSkin(kSkinDefault);
    SetConfig(kConfigDefault);
    PlayMoveClip(false);
    Show(holdingMoneyBagShadow.get(), false);
    Show(defaultShadow.get(), true);
    SetMaxMove(defaultMaxMoveMagnitude);
    const bool right = FacesRight();
    const engine::Vector3 at = transform().position();
    // The x offset is mirrored by facing. With Adam at x = 4 and the default offset of 1.5, the
    // bag lands at 5.5 when he faces right and at 2.5 when he faces left; y is lowered by 0.5
    // either way.
    const engine::Vector3 drop{at.x + (right ? moneyDropPointOffset.x : -moneyDropPointOffset.x), at.y + moneyDropPointOffset.y,
                               at.z + moneyDropPointOffset.z};
    // The bag's move begins at the item container's world position, or at Adam's own position if
    // no container is set.
    const engine::Vector3 start = itemContainer ? itemContainer->position() : at;
    const int layer = sortingGroup ? sortingGroup->sortingLayerID() : 0;
    Send<Command::MoveMoneyBagCommand>(start, drop, right, layer);
    Play(Sounds::L003_Bag_Drop);
}

void BusStopMainActorController::OnViewStateChanged(EViewState state) {
    if (state == EViewState::BulletinBoard) {
        SetSkin(kSkinBack);
        SetConfig(kConfigBack);
        if (auto* spine = spineController.get()) spine->ActInstantly(EActionType::Idle);
        Show(topSlot.get(), false);
    } else {
        // Held items need no case here: touching the board puts a money bag down first, and a
        // placed flyer is given up through OnPlaceFlyer.
        SetSkin(kSkinDefault);
        SetConfig(kConfigDefault);
        if (auto* spine = spineController.get()) spine->ActInstantly(EActionType::Idle);
    }
}

void BusStopMainActorController::OnPlaceFlyer(Sender, const Event::NotifyPlaceFlyerArgs&) {
    // Must precede the command, because ReleaseFlyer reads the flag when the change to Nothing
    // arrives.
    skipFlyerSpawn = true;
    Send<Command::SwitchHoldingStateCommand>(EHoldingState::Nothing);
}

void BusStopMainActorController::OnPetPug(Sender, const Event::NotifyPetPugArgs&) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(kPetClip, 1.0f, true, false, true);
    isPetting = true;
    if (auto* separator = skeletonSeparator.get()) separator->SetEnabled(true);
    // A sorting group draws its renderers as one unit. It is off while the separator splits the
    // skeleton, so that something else can be drawn between Adam's parts; EndPetting reverses
    // both.
    if (auto* group = sortingGroup.get()) group->SetEnabled(false);
    engine::AttachTimer(gameObject(), petTime, engine::LiveHandler<void()>::Bind(this, [this] { EndPetting(); }));
}

void BusStopMainActorController::EndPetting() {
    if (auto* spine = spineController.get()) spine->ActInstantly(EActionType::Idle);
    // Has to be cleared before the PerformMove at the end, which would otherwise drop the move.
    isPetting = false;
    if (auto* separator = skeletonSeparator.get()) separator->SetEnabled(false);
    if (auto* group = sortingGroup.get()) group->SetEnabled(true);
    // The moves sent during the walk to the pug and the petting were dropped; a stick held since
    // then sends none until it changes, so Adam takes it as it is now.
    PerformMove(HeldMove());
}

engine::Vector2 BusStopMainActorController::HeldMove() {
    auto* input = GetInputController();
    auto* actions = input ? input->PlayerInputActions() : nullptr;
    engine::InputAction* move = actions ? actions->m_Player_Move : nullptr;
    // A missing input, a missing action and a disabled action all give zero, so the caller then
    // passes on a standstill.
    return move && move->enabled() ? move->ReadValue<engine::Vector2>() : engine::Vector2::zero();
}

void BusStopMainActorController::WalkToIntro() {
    auto* target = introWalk.get();
    if (!target) {
        D::Warning("BusStopMainActorController: no intro walk target; the level goes on to \"Interaction\" at once");
        OnIntroWalkCompleted();
        return;
    }
    // The handler is registered before the walk starts, so an arrival cannot come before anyone
    // listens for it.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnIntroWalkCompleted(); }));
    MoveToTarget(target, true);
}

void BusStopMainActorController::OnIntroWalkCompleted() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                              manager ? manager->GetCurrentFlow() : nullptr);
    if (auto* separator = skeletonSeparator.get()) separator->SetEnabled(false);
}

// Moves the transform by a tween instead of through the mover, so facing and walk clip are set by
// hand. The duration is fixed and the pace even: 6 units in the default 2 s gives 3 units per
// second, and a longer way makes him faster.
void BusStopMainActorController::WalkToEnd(const engine::Vector3& target) {
    if (auto* spine = spineController.get()) {
        spine->SetFaceDirection(transform().position().x < target.x ? SpineBaseController::Direction::Right
                                                                    : SpineBaseController::Direction::Left);
        spine->Act(EActionType::Walk);
    }
    engine::tween::Move(transform(), target, tweenTime).SetEase(engine::Ease::Linear).SetTarget(*this).OnComplete([this] {
        if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    });
    auto* model = Model();
    // Decided as the walk starts, by what he holds at that moment.
    if (model && model->HoldingState.Value() == EHoldingState::MoneyBag) UnlockAchievement("L003_A2");
}

bool BusStopMainActorController::FacesRight() const {
    auto* spine = spineController.get();
    // Without a spine controller this is false, so callers treat Adam as facing left.
    return spine && spine->FacingDirection() == SpineBaseController::Direction::Right;
}

void BusStopMainActorController::PlayMoveClip(bool instantly) {
    auto* spine = spineController.get();
    if (!spine) return;
    auto* mover = MoverController();
    // The limit is on the squared length, so a move shorter than about 0.00001 counts as standing.
    // A missing mover does too.
    const bool still = !mover || mover->GetMoveVector().sqrMagnitude() < 1e-10f;
    const EActionType type = still ? EActionType::Idle : EActionType::Walk;
    if (instantly)
        spine->ActInstantly(type);
    else
        spine->Act(type);
}

void BusStopMainActorController::SetSkin(const char* skin) {
    if (auto* spine = spineController.get()) spine->SetSkinAndSkinAction(skin, "");
}

void BusStopMainActorController::SetConfig(const char* key) {
    if (auto* spine = spineController.get()) spine->RebindCharacterConfig(std::string(key));
}

void BusStopMainActorController::SetMaxMove(float magnitude) {
    if (auto* mover = MoverController()) mover->SetMaxMoveSpeed(magnitude);
}

}  // namespace Codes::Levels::L003
