/*
 * Drives Adam through the level's flow: the introduction paints the first picture, the interaction
 * phase follows the model's posture, and the end walks him to a spot. Painting is a loop closed
 * through events: FinishPainting schedules an inspiration, its toggle-on enlarges the bubble, and
 * its toggle-off starts the picture of that type, until the duck picture schedules nothing more.
 * Posture changes are sent as commands, and OnAdamStateChanged then swaps skeletons and skins from
 * the model's AdamState. lockout gates player input, canStand gates leaving the easel, and
 * facingBack marks a temporary skin that the next move or pickup must undo.
 */
#include "Codes/Levels/L055/WaitForInspirationAgainMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L055/Container/ViewController/PainterControllers.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L055 {

using Container::EAdamState;
using Container::EInspirationType;
using Container::ELocation;
using Container::Event::NotifyLockAdamInputArgs;
using Container::Event::NotifyToggleCurtainArgs;
using Container::Event::NotifyToggleInspirationArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
using Action = Scriptables::EActionType;

namespace {
constexpr const char* kDefaultSkin = "Adam_Teen_Default";
constexpr const char* kBackSkin = "Adam_Teen_Default_Back";
constexpr const char* kHandsUpSkin = "Adam_Teen_Default_HandsUp";
// Taking a Component lets one helper switch the whole object of a skeleton or of a shadow
// renderer; an unassigned reference arrives as null and is skipped.
void L055ShowPart(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void WaitForInspirationAgainMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The seated arrangement is set before the listeners are added: standing parts hidden and
    // lastAdamState at Sitting, which OnAdamStateChanged needs to recognise the first stand-up.
    L055ShowPart(standingSkeletonAnimation.get(), false);
    L055ShowPart(standingShadow.get(), false);
    lastAdamState = EAdamState::Sitting;
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
    Listen<NotifyLockAdamInputArgs>(*this, [this](const NotifyLockAdamInputArgs& a) { OnLockAdamInput(a); });
    Listen<NotifyToggleCurtainArgs>(*this, [this] { OnToggleCurtain(); });
    // The double cast picks the IGameInputActor base reached through IDefaultCharacterActor, so
    // that view of Adam is the one registered.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Without a live model Adam counts as seated, so a move then takes the line-puzzle branch instead
// of walking him.
EAdamState WaitForInspirationAgainMainActorController::State() const {
    auto* model = Container::WaitForInspirationAgainContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Sitting;
}

// Clips go through the spine controller, not to a skeleton directly, so the same call drives
// whichever skeleton OnAdamStateChanged last assigned. Without a controller the clip is skipped,
// and the timers of the painting cycle run on regardless.
void WaitForInspirationAgainMainActorController::Play(const char* clip, bool instantly) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, instantly, true);
}

void WaitForInspirationAgainMainActorController::SetSkin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void WaitForInspirationAgainMainActorController::ActIdle() {
    if (auto* spine = GetAdamSpineController()) spine->Act(Action::Idle);
}

void WaitForInspirationAgainMainActorController::Face(bool left) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(left ? Spine::Direction::Left : Spine::Direction::Right);
}

// ---------------------------------------------------------------- the flow's states

void WaitForInspirationAgainMainActorController::OnIntroductionEnter() { StartPainting(EInspirationType::Intro); }

// Posture changes reach the skeletons only from this subscription on; during the introduction Adam
// keeps the seated arrangement from InitActor.
void WaitForInspirationAgainMainActorController::OnInteractionEnter() {
    // The first delivery is the posture Adam already has (Sitting): "Think" restarts and the
    // bubble opens again, as the level always did.
    auto* model = Container::WaitForInspirationAgainContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

// A seated Adam is told to stand before the walk begins. In the other postures the standing
// skeleton is already in use, and only a hands-up or back skin has to be replaced.
void WaitForInspirationAgainMainActorController::OnEndEnter() {
    if (auto* b = bubble.get()) b->CloseBubbles();
    if (State() == EAdamState::Sitting)
        SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::Standing));
    else
        SetSkin(kDefaultSkin);
    auto* target = EndSpotFor(transform().position());
    // A null target means that the default spot was needed and is unassigned; Adam then stays
    // where he is.
    if (!target) return;
    D::Info("L055: Adam walks to " + target->gameObject().name());
    MoveToTarget(target, true);
}

// The spots are tested in order, and the first match wins: above the top spot, then right of the
// middle spot, then the default. With top at y 2 and middle at x 5, a position of (7, 3) gives
// top, (7, 1) gives middle and (4, 1) the default. The comparisons are strict, and an unassigned
// top or middle spot is passed over.
WaitForInspirationAgainMainActorController::MoveTarget* WaitForInspirationAgainMainActorController::EndSpotFor(
    const engine::Vector3& position) const {
    if (auto* top = topEndWalk.get(); top && position.y > top->transform().position().y) return top;
    if (auto* middle = middleEndWalk.get(); middle && position.x > middle->transform().position().x) return middle;
    return defaultEndWalk.get();
}

// ---------------------------------------------------------------- the painting cycle

void WaitForInspirationAgainMainActorController::StartPainting(EInspirationType type) {
    // Stays false until FinishPainting, so an interact press cannot take Adam from the easel
    // mid-picture and CanEndLevel reports false.
    canStand = false;
    D::Info(std::string("L055: Adam paints the ") + EngineEnumName(type) + " picture");
    Play("Paint");
    // Both timers count from this moment, so paintMaterializationDelay (1 s) must stay below
    // paintTime (2 s) for the picture to appear during the Paint clip. The type is captured by
    // value and handed on through each later step.
    RxTimerExtension::AttachRxTimer(*this, paintMaterializationDelay,
                                    [this, type] { SendWhileLive(Container::Command::MaterializePaintingCommand(type)); });
    RxTimerExtension::AttachRxTimer(*this, paintTime, [this, type] { ConsiderPainting(type); });
}

void WaitForInspirationAgainMainActorController::ConsiderPainting(EInspirationType type) {
    Play("Idle");
    RxTimerExtension::AttachRxTimer(*this, considerTime, [this, type] {
        Play("RightHand_Transition_SwipePaper");
        // Two independent chains start at the same moment: this one plays the swipe clips, the one
        // below sets the picture aside and finishes. The clips end after 0.7 + 1.3 = 2.0 s and
        // FinishPainting comes after 1.5 + 1.0 = 2.5 s. Retuning must keep the first sum smaller,
        // or the idle action would come after the "Think" clip and replace it.
        RxTimerExtension::AttachRxTimer(*this, setAsideAnimTime, [this] {
            Play("RightHand_SwipePaper", true);
            RxTimerExtension::AttachRxTimer(*this, swipeAnimTime, [this] { ActIdle(); });
        });
        RxTimerExtension::AttachRxTimer(*this, setAsideDelay, [this, type] {
            SendWhileLive(Container::Command::SetAsidePaintingCommand(type));
            RxTimerExtension::AttachRxTimer(*this, swipeTime, [this, type] { FinishPainting(type); });
        });
    });
}

void WaitForInspirationAgainMainActorController::FinishPainting(EInspirationType type) {
    canStand = true;
    if (auto* b = bubble.get()) {
        b->ShrinkBubble();
        b->OpenBubbles();
    }
    Play("Think");
    switch (type) {
        case EInspirationType::Intro: {
            // The first inspiration is scheduled before the flow is moved on, and it does not
            // depend on that change succeeding. A missing game manager passes a null flow.
            ScheduleInspiration(EInspirationType::Rabbit, firstInspirationDelay);
            auto* manager = Modules::GameManager::InstanceOrNull();
            SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Interaction,
                                                                          manager ? manager->GetCurrentFlow() : nullptr));
            break;
        }
        case EInspirationType::Rabbit: ScheduleInspiration(EInspirationType::StillLife, betweenInspirationTime); break;
        case EInspirationType::StillLife: ScheduleInspiration(EInspirationType::Duck, betweenInspirationTime); break;
        // The duck is the last picture: nothing is scheduled, and the cycle ends with Adam free to
        // stand.
        case EInspirationType::Duck: break;
    }
}

void WaitForInspirationAgainMainActorController::ScheduleInspiration(EInspirationType next, float delay) {
    // The warning is taken out of the delay, not added to it: 8 s gives bulbs at 7 s and the
    // inspiration at 8 s, 3 s gives 2 s and 3 s. A delay shorter than bulbForewarnTime would make
    // this timer negative.
    RxTimerExtension::AttachRxTimer(*this, delay - bulbForewarnTime, [this] {
        for (auto& b : inspirationBulbs)
            if (auto* bulb = b.get()) bulb->Activate();
    });
    RxTimerExtension::AttachRxTimer(*this, delay, [this, next] { SendWhileLive(Container::Command::ToggleInspirationCommand(next, true)); });
}

void WaitForInspirationAgainMainActorController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    auto* b = bubble.get();
    // Switching on only enlarges the bubble. Painting waits for the matching switch-off, whose
    // inspirationType selects the picture.
    if (args.isOn) {
        if (b) b->EnlargeBubble();
        return;
    }
    if (b) {
        b->CloseBubbles();
        b->ShrinkBubble();
    }
    StartPainting(args.inspirationType);
}

// ---------------------------------------------------------------- input

void WaitForInspirationAgainMainActorController::PerformMove(engine::Vector2 input) {
    // The lock is tested before the posture, so it blocks the line puzzle as well as walking.
    if (lockout) return;
    switch (State()) {
        case EAdamState::Sitting: SendWhileLive(Container::Command::DoLineInspirationActionCommand(input)); return;
        case EAdamState::Standing:
            // Any move that gets here, even a zero one, ends the turned-back look left by
            // TurnBack.
            if (facingBack) {
                facingBack = false;
                SetSkin(kDefaultSkin);
            }
            BaseAdamMainActorController::PerformMove(input);
            return;
        case EAdamState::HoldingItem: BaseAdamMainActorController::PerformMove(input); return;
    }
}

void WaitForInspirationAgainMainActorController::PerformInteraction() {
    if (lockout) return;
    switch (State()) {
        case EAdamState::Standing:
        case EAdamState::HoldingItem: BaseAdamMainActorController::PerformInteraction(); return;
        case EAdamState::Sitting:
            // canStand matters only at the easel; an Adam who already stands or holds an item
            // interacts regardless of it.
            if (!canStand) return;
            SendWhileLive(Container::Command::TryStandCommand());
            if (auto* b = bubble.get()) b->CloseBubbles();
            return;
    }
}

void WaitForInspirationAgainMainActorController::OnLockAdamInput(const NotifyLockAdamInputArgs& args) { lockout = args.isLocked; }

void WaitForInspirationAgainMainActorController::OnToggleCurtain() {
    auto* spine = GetAdamSpineController();
    // The turn clip belongs to the standing figure, so the check is on the skeleton actually being
    // driven and not on the model's posture.
    if (!spine || spine->skeletonAnimation.get() != standingSkeletonAnimation.get()) {
        D::Err("Turn curtain called while painting.");
        return;
    }
    lockout = true;
    Play("Turn_Curtain");
    // The lock lasts as long as the clip, 2 s by default. It has to be cleared before
    // ResumeHeldMove, because PerformMove drops moves while lockout is set.
    RxTimerExtension::AttachRxTimer(*this, turnCurtainAnimationTime, [this] {
        lockout = false;
        ActIdle();
        // A direction held through the curtain's turn walks him on now.
        if (auto* input = GetInputController()) input->ResumeHeldMove();
    });
}

void WaitForInspirationAgainMainActorController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::HoldingItem:
            SetSkin(kHandsUpSkin);
            // The back skin is already replaced above, but the "Idle_Back" clip would go on
            // playing; the idle action ends it.
            if (facingBack) {
                facingBack = false;
                ActIdle();
            }
            break;
        case EAdamState::Standing:
            // The swap is done only when coming from the easel. Returning from HoldingItem the
            // standing skeleton is already driven, so only the hands-up skin changes.
            if (lastAdamState == EAdamState::Sitting) {
                L055ShowPart(standingSkeletonAnimation.get(), true);
                L055ShowPart(sittingSkeletonAnimation.get(), false);
                // The controller is redirected before Face and SetSkin below, as both act through
                // it and would otherwise reach the hidden seated skeleton.
                if (auto* spine = GetAdamSpineController()) {
                    spine->skeletonAnimation = standingSkeletonAnimation;
                    spine->ActInstantly(Action::Idle);
                }
                Face(true);
                L055ShowPart(standingShadow.get(), true);
                L055ShowPart(paintingShadow.get(), false);
            }
            SetSkin(kDefaultSkin);
            break;
        case EAdamState::Sitting:
            // This branch does not look at lastAdamState, so it also works for the first delivery,
            // when Adam is seated already.
            L055ShowPart(sittingSkeletonAnimation.get(), true);
            L055ShowPart(standingSkeletonAnimation.get(), false);
            if (auto* spine = GetAdamSpineController()) spine->skeletonAnimation = sittingSkeletonAnimation;
            Play("Think");
            L055ShowPart(paintingShadow.get(), true);
            L055ShowPart(standingShadow.get(), false);
            if (auto* b = bubble.get()) b->OpenBubbles();
            break;
    }
    // Updated last because the Standing case still needs the previous posture.
    lastAdamState = state;
}

// ---------------------------------------------------------------- what the room's things call

void WaitForInspirationAgainMainActorController::TurnBack(bool faceLeft) {
    if (State() != EAdamState::Standing) return;
    // The base method is called directly: the override would drop the zero move while locked and
    // would reset the skin of an Adam already turned back.
    BaseAdamMainActorController::PerformMove(engine::Vector2(0, 0));
    SetSkin(kBackSkin);
    Play("Idle_Back");
    Face(faceLeft);
    facingBack = true;
}

void WaitForInspirationAgainMainActorController::FaceInteractable(bool faceLeft) {
    // Going straight to the base keeps this zero move out of the line puzzle and independent of
    // lockout.
    BaseAdamMainActorController::PerformMove(engine::Vector2(0, 0));
    Face(faceLeft);
}

void WaitForInspirationAgainMainActorController::PickupItem(Container::ViewController::ItemController* item) {
    // Set before the state command, so code reacting to HoldingItem can already read the item
    // through GetItem.
    heldItem = item;
    if (item) {
        item->SetLocation(ELocation::Held);
        if (auto* slot = itemContainer.get()) {
            item->transform().SetParent(slot, false);
            // A zero local position puts the item exactly on the slot, wherever it lay before.
            item->transform().SetLocalPosition({0, 0, 0});
        }
        D::Info("L055: Adam picks up the " + item->gameObject().name());
    }
    SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::HoldingItem));
}

}  // namespace Codes::Levels::L055
