/*
 * Runs Adam through painting, looking at the picture, thinking and walking. Timers end the
 * painting and the look by switching the shared AdamState, and the subscription made at the
 * introduction hears each switch and starts what belongs to the new state. Input is dropped while
 * lockout is set; otherwise moves steer the body when Adam is Walking and go to the puzzles when
 * he is not. The flow's "End" leaves this loop: Adam turns, or walks to a final spot, and
 * StartPainting is called directly, after which the usual look leads to "Exit".
 */
#include "Codes/Levels/L040/WaitForInspirationMainActorController.h"

#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L040/Container/ViewController/InspirationControllers.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L040 {

using Container::EAdamState;
using Container::EInspirationType;
using Container::Event::NotifyLockAdamInteractionArgs;
using Container::Event::NotifyToggleInspirationArgs;
using FlowMachine::StateMachineDefaultDefines;
using Modules::InteractableSystem::Core::InteractableMoveTarget;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
using Action = Scriptables::EActionType;

namespace {
constexpr const char* kDefaultSkin = "Adam_Teen_Default";
constexpr const char* kBackSkin = "Adam_Teen_Default_Back";
void L040Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
Modules::ILevelFlow* L040CurrentFlow() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    return manager ? manager->GetCurrentFlow() : nullptr;
}
}  // namespace

// These names must match the triggers of trashCanAnimator, which plays both the finished pictures
// and the crumpling.
const int WaitForInspirationMainActorController::PaintCatHash = engine::Animator::StringToHash("PaintCat");
const int WaitForInspirationMainActorController::PaintGiornoHash = engine::Animator::StringToHash("PaintGiorno");
const int WaitForInspirationMainActorController::PaintDogHash = engine::Animator::StringToHash("PaintDog");
const int WaitForInspirationMainActorController::PaintFinalHash = engine::Animator::StringToHash("PaintFinal");
const int WaitForInspirationMainActorController::CrumpleHash = engine::Animator::StringToHash("Crumple");

void WaitForInspirationMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // Adam begins seated, so the standing figure and its shadow are hidden until the first walk.
    L040Show(standingAdam.get(), false);
    L040Show(standingShadow.get(), false);
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
    Listen<NotifyLockAdamInteractionArgs>(*this, [this](const NotifyLockAdamInteractionArgs& a) { OnLockAdamInteraction(a); });
    // The inner cast picks the IGameInputActor base that is reached through
    // IDefaultCharacterActor.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

EAdamState WaitForInspirationMainActorController::State() {
    auto* model = Container::WaitForInspirationContainer::LiveModel();
    // Without a live model Adam counts as Painting, so PerformInteraction does nothing and
    // PerformMove does not walk him.
    return model ? model->AdamState.Value() : EAdamState::Painting;
}

void WaitForInspirationMainActorController::OnIntroductionEnter() {
    auto* model = Container::WaitForInspirationContainer::StartingModel();
    // A new subscriber hears the current value at once, so this line also starts the first
    // painting. Subscribing earlier, in InitActor, would start it before the introduction.
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void WaitForInspirationMainActorController::Play(const char* clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void WaitForInspirationMainActorController::SetSkin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

// Chooses the skeleton that later clips and skins act on; the spine controller serves both
// figures, one at a time.
void WaitForInspirationMainActorController::Drive(engine::SkeletonAnimation* skeleton) {
    if (auto* spine = GetAdamSpineController()) spine->skeletonAnimation = skeleton;
}

// Swaps the two figures together with their shadows and hands the visible one to the spine
// controller. Call it before Play, or the clip goes to the figure that has just been hidden.
void WaitForInspirationMainActorController::ShowSeated(bool seated) {
    L040Show(paintingAdam.get(), seated);
    L040Show(paintingShadow.get(), seated);
    L040Show(standingAdam.get(), !seated);
    L040Show(standingShadow.get(), !seated);
    Drive(seated ? paintingAdam.get() : standingAdam.get());
}

void WaitForInspirationMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* b = bubble.get();
    // Throws for a value outside the enumeration, so the switch needs no default case.
    switch (Container::CheckedAdamState(state, "state")) {
        case EAdamState::Painting:
            if (b) b->CloseBubbles();
            StartPainting();
            break;
        case EAdamState::ConsiderPainting: LookAtPainting(); break;
        case EAdamState::Thinking:
            // Adam may come here from Walking, so the seated figure has to be back before "Think"
            // is played.
            ShowSeated(true);
            if (b) b->OpenBubbles();
            Play("Think");
            break;
        case EAdamState::Walking:
            ShowSeated(false);
            if (auto* spine = GetAdamSpineController()) {
                spine->ActInstantly(Action::Idle);
                spine->SetFaceDirection(Spine::Direction::Left);
            }
            // A look still being timed would otherwise switch him to Thinking in the middle of his
            // walk.
            if (hasMullTimer_) mullTimer.DisposableTimer.Dispose();
            // From here on PerformMove steers the body, so the release of a held direction no
            // longer reaches the puzzles. The zero move stops the torque they would go on adding.
            Send<Container::Command::DoInspirationMoveCommand>(engine::Vector2(0, 0));
            break;
    }
}

// Both timers count from the same moment: with paintingAppearDelay 1 and paintTime 4 the picture
// appears at 1 s and the look begins at 4 s, not at 5. The final painting calls this without
// setting Painting, so the flow does not count it.
void WaitForInspirationMainActorController::StartPainting() {
    Play("Paint");
    RxTimerExtension::AttachRxTimer(*this, paintingAppearDelay, [this] { TriggerPaintingAnimation(); });
    RxTimerExtension::AttachRxTimer(*this, paintTime, [this] { FinishPainting(); });
}

void WaitForInspirationMainActorController::TriggerPaintingAnimation() {
    auto* animator = trashCanAnimator.get();
    if (!animator) return;
    // Read when the timer fires, not when the painting starts, so an inspiration that goes off
    // within paintingAppearDelay still decides the picture.
    switch (mostRecentInspiration) {
        case EInspirationType::Cat: animator->SetTrigger(PaintCatHash); break;
        case EInspirationType::GoldExperience: animator->SetTrigger(PaintGiornoHash); break;
        case EInspirationType::Dog: animator->SetTrigger(PaintDogHash); break;
        case EInspirationType::Final: animator->SetTrigger(PaintFinalHash); break;
    }
}

void WaitForInspirationMainActorController::FinishPainting() {
    SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::ConsiderPainting));
}

void WaitForInspirationMainActorController::LookAtPainting() {
    auto* flow = L040CurrentFlow();
    // The mull timer fires much later than this call, so it captures a Ref and tests it again
    // instead of keeping the raw pointer.
    engine::Ref<engine::Component> flowRef(flow ? &flow->FlowComponent() : nullptr);
    Play("Idle");
    // The picture looked at during "End" is the final one and is kept. With no flow at all the
    // paper is crumpled as usual.
    if (!flow || !flow->IsInState(StateMachineDefaultDefines::End)) {
        RxTimerExtension::AttachRxTimer(*this, crumpleAnimDelay, [this] { Play("CrumplePaper"); });
        // Adam's clip and the trash can's animation have delays of their own, both counted from
        // the start of the look, so that the two can be matched.
        RxTimerExtension::AttachRxTimer(*this, crumpleAnimTriggerDelay, [this] {
            if (auto* animator = trashCanAnimator.get()) animator->SetTrigger(CrumpleHash);
        });
    }
    // Tells the Walking case that mullTimer holds a real timer and may be disposed of.
    hasMullTimer_ = true;
    mullTimer = RxTimerExtension::AttachRxTimer(*this, mullTime, [this, flowRef] {
        auto* f = dynamic_cast<Modules::ILevelFlow*>(flowRef.get());
        // The first look also moves the flow on to "Interaction" and then falls through to
        // Thinking, while a look in "End" leaves for "Exit" and returns, so Adam does not start
        // thinking again.
        if (f && f->IsInState(StateMachineDefaultDefines::Introduction)) {
            SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Interaction, f));
        } else if (f && f->IsInState(StateMachineDefaultDefines::End)) {
            SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Exit, f));
            return;
        }
        // Cleared before the switch, because the Thinking handler runs inside it and opens the
        // bubbles, whose sequence sends a lock of its own. Clearing it afterwards could undo that
        // lock.
        lockout = false;
        SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::Thinking));
    });
}

void WaitForInspirationMainActorController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    auto* b = bubble.get();
    if (!args.isOn) {
        if (b) b->ShrinkBubble();
        // The type is recorded when an inspiration ends, not when it begins, so until then a
        // picture still shows the one before.
        mostRecentInspiration = args.inspirationType;
    } else if (args.inspirationType == EInspirationType::Final) {
        // Final does not enlarge the bubble; it only moves the flow, and OnEndEnter decides what
        // Adam does.
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, L040CurrentFlow()));
    } else if (b) {
        b->EnlargeBubble();
    }
}

void WaitForInspirationMainActorController::PerformMove(engine::Vector2 direction) {
    if (lockout) return;
    // The same input serves two purposes: it walks the body in Walking and turns the puzzle in the
    // other states, where a puzzle ignores it unless it accepts input.
    if (State() == EAdamState::Walking)
        BaseAdamMainActorController::PerformMove(direction);
    else
        Send<Container::Command::DoInspirationMoveCommand>(direction);
}

void WaitForInspirationMainActorController::PerformInteraction() {
    if (lockout) return;
    switch (Container::CheckedAdamState(State(), "AdamState")) {
        case EAdamState::Painting:
        case EAdamState::ConsiderPainting: return;
        case EAdamState::Walking: BaseAdamMainActorController::PerformInteraction(); return;
        case EAdamState::Thinking:
            // The request has to go first. The bubble holds it until a sequence ends, and the
            // closing started on the next line is the sequence whose last step then makes Adam
            // Walking.
            Send<Container::Command::TryStandCommand>();
            if (auto* b = bubble.get()) b->CloseBubbles();
            return;
    }
}

void WaitForInspirationMainActorController::PlayFlipCurtain() {
    // Held until EndFlipCurtain, so that no move or interaction breaks into the clip.
    lockout = true;
    Play("Turn_Curtain");
    RxTimerExtension::AttachRxTimer(*this, flipCurtainAnimationTime, [this] { EndFlipCurtain(); });
}

void WaitForInspirationMainActorController::EndFlipCurtain() {
    lockout = false;
    if (auto* spine = GetAdamSpineController()) spine->Act(Action::Idle);
}

void WaitForInspirationMainActorController::BackTurn(bool rightOfItem) {
    lockout = true;
    // Stops the walk through the base class, because this class's own PerformMove returns at once
    // under the lockout just set.
    BaseAdamMainActorController::PerformMove(engine::Vector2(0, 0));
    SetSkin(kBackSkin);
    Play("Idle_Back");
    // Turns him towards the item: standing to the right of it, he faces left.
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(rightOfItem ? Spine::Direction::Left : Spine::Direction::Right);
    hasBackTurnTimer_ = true;
    backTurnTimer = RxTimerExtension::AttachRxTimer(*this, backTurnInteractionTime, [this] { EndBackTurn(); });
}

void WaitForInspirationMainActorController::EndBackTurn() {
    // Undoes BackTurn; the lockout goes last, when the skin and the idle pose are restored.
    SetSkin(kDefaultSkin);
    if (auto* spine = GetAdamSpineController()) spine->Act(Action::Idle);
    lockout = false;
}

// Picks the end of the walk by comparing x with the right spot: with that spot at 4, x = 1 gives
// the left one, while 4 and 5 give the right one. A missing right spot counts as 0, so x = -2
// still gives the left one and x = 2 gives null.
InteractableMoveTarget* WaitForInspirationMainActorController::FinalSpotFor(float x) const {
    auto* right = rightEndWalkPath.get();
    const float rightX = right ? right->transform().position().x : 0.0f;
    return x < rightX ? leftEndWalkPath.get() : right;
}

// Takes one of three ways to the final painting: a walking Adam turns his back and then walks to a
// spot, a running bubble sequence is allowed to end first, and otherwise the bubbles close and he
// turns to paint at once.
void WaitForInspirationMainActorController::OnEndEnter() {
    if (State() == EAdamState::Walking) {
        // A back turn still being timed would end during this one, putting the default skin back
        // and lifting the lockout.
        if (hasBackTurnTimer_) backTurnTimer.DisposableTimer.Dispose();
        if (auto* bulb = standingInspirationBulb.get()) bulb->Activate();
        SetSkin(kBackSkin);
        Play("Idle_Back");
        if (auto* spine = GetAdamSpineController())
            spine->SetFaceDirection(FinalFacingIsRight(transform().position().x) ? Spine::Direction::Right : Spine::Direction::Left);
        RxTimerExtension::AttachRxTimer(*this, turnTime, [this] { ScheduleFinalWalk(); });
        return;
    }
    auto* b = bubble.get();
    if (b && b->SeqActive()) {
        // The stored action runs at the sequence's end in place of a held stand, so Adam stays
        // seated and paints. The bubble keeps the closure, hence the Ref that is tested before
        // use.
        b->OverrideOnCompleteAction([self = engine::Ref<WaitForInspirationMainActorController>(this)] {
            if (auto* actor = self.get()) actor->TurnToPaint();
        });
        return;
    }
    if (b) b->CloseBubbles();
    TurnToPaint();
}

void WaitForInspirationMainActorController::ScheduleFinalWalk() {
    // This delay starts only after turnTime has run out: with turnTime 1 and a delay of 2 Adam
    // sets off 3 s after "End".
    RxTimerExtension::AttachRxTimer(*this, finalInspirationWalkDelay, [this] { WalkToFinalSpot(); });
}

void WaitForInspirationMainActorController::WalkToFinalSpot() {
    // The back skin put on in OnEndEnter has to come off before the walk is shown.
    SetSkin(kDefaultSkin);
    if (auto* spine = GetAdamSpineController()) spine->Act(Action::Walk);
    auto* target = FinalSpotFor(transform().position().x);
    if (!target) {
        MoveToTarget(nullptr, false);
        return;
    }
    MorvLib::Core::Logger::D::Info("L040: Adam walks to " + target->gameObject().name());
    // Bound before the move starts, so that even an immediate arrival is heard.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnFinalSpotReached(); }));
    // The end froze the body and switched the input off: the walk moves the frozen body by its
    // transform and releases nothing, so the controls stay off.
    MoveToTarget(target, false);
}

void WaitForInspirationMainActorController::OnFinalSpotReached() {
    // The shadows go with their figures: the standing one's would otherwise stay on the floor
    // at the walk's end with nobody over it, and the seated figure would have none.
    ShowSeated(true);
    // Has to follow ShowSeated, which points the spine controller at the seated skeleton that
    // plays "Paint".
    StartPainting();
}

void WaitForInspirationMainActorController::TurnToPaint() {
    if (auto* bulb = paintingInspirationBulb.get()) bulb->Activate();
    Play("Turn");
    // The turn gets turnTime to play out; starting sooner would replace its clip with "Paint".
    RxTimerExtension::AttachRxTimer(*this, turnTime, [this] { StartPainting(); });
}

}  // namespace Codes::Levels::L040
