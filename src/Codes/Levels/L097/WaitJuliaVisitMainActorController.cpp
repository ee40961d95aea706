/*
 * Moves the room hand and plays its part in each activity: dusting, reading the newspaper, looking
 * at the photo board and taking a delivery. Player input enters through Update and
 * PerformInteraction, while model changes enter through the state handlers, which swap sprites,
 * run tweens and switch the input. The newspaper is a chain through the model: a sudoku state
 * starts a dip, the dip's end sends the next state, and the last one leads to an empty hand.
 * previousHandState links the hand states, since the way back to Empty depends on what was held.
 */
#include "Codes/Levels/L097/WaitJuliaVisitMainActorController.h"

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L097/Gameplay/Duster.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097 {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
namespace InputActors = Modules::InputSystem::Actor::Base;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Event;
using namespace Container::Command;

void WaitJuliaVisitMainActorController::InitActor() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInput(true);
    SetShown(newspaperThumb.get(), false);
    SetShown(grabbedNewspaper.get(), false);
    ShowHand(defaultHandSprite);
    scratchManager = engine::FindObjectOfType<Modules::ScratchPaint::ScratchManager>();
    auto& user = static_cast<Container::WaitJuliaVisitContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyReceiveDeliveryArgs>::Create(this, [this](Sender, const NotifyReceiveDeliveryArgs&) { OnReceiveDelivery(); }));
    auto* model = Container::WaitJuliaVisitContainer::StartingModel();
    model->SudokuState.Subscribe(*this, [this](ESudokuState s) { OnSudokuStateChanged(s); });
    model->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    model->PhotoBoardCondition.Subscribe(*this, [this](EPhotoBoardCondition c) { OnPhotoBoardConditionChanged(c); });
    // Stays off until the first duster stroke enables it in PerformInteraction.
    if (auto* swing = handPivotSwingControl.get()) swing->SetEnabled(false);
}

void WaitJuliaVisitMainActorController::SwitchInput(bool on) {
    inputOn_ = on;
    // The zero move clears the direction held at the moment the input is cut, so the hand does not
    // keep drifting.
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void WaitJuliaVisitMainActorController::SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

void WaitJuliaVisitMainActorController::ShowHand(const std::shared_ptr<engine::Sprite>& sprite) {
    // A missing sprite leaves the present picture in place instead of blanking the hand.
    if (auto* r = handRenderer.get(); r && sprite) r->SetSprite(sprite);
}

void WaitJuliaVisitMainActorController::PunchScaleOnce(engine::Transform& t) {
    // The scale is set to 1 before and after the punch, so a punch that interrupts another neither
    // starts from a swollen size nor leaves one behind. The callback keeps the transform's
    // address, so the transform must still exist when the tween ends.
    t.SetLocalScale({1, 1, 1});
    engine::Transform* target = &t;
    tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [target] { target->SetLocalScale({1, 1, 1}); });
}

void WaitJuliaVisitMainActorController::Update() {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // The base update is skipped as well while the sudoku runs, because its clamp and the tilt
    // would disturb the x and the angle the newspaper steps set.
    if (!model || model->SudokuState.Value() != ESudokuState::None) return;
    AbstractHandMainActorController::Update();
    TiltHand();
    if (model->HandState.Value() != EHandState::Duster) return;
    auto* input = GetInputController();
    auto* sm = scratchManager.get();
    auto* point = dusterPoint.get();
    // Drawn after the base update and the tilt, so the stroke uses the place the hand has taken in
    // this frame.
    if (input && input->IsPressingInteraction() && sm && point) sm->DrawAtWorldPosition(point->position());
}

void WaitJuliaVisitMainActorController::TiltHand() {
    const float span = screenXRange.Max - screenXRange.Min;
    // An empty or reversed range would divide by zero or flip the tilt, so the angle is then left
    // alone.
    if (span <= 0.0f) return;
    const float x = transform().localPosition().x;
    // With x from -8 to 8 and angles from -10 to 10, x = -8 gives 10, x = 0 gives 0, and x = 4
    // gives 10 - 12/16 * 20 = -5.
    const float angle = rotationRange.Max - (x - screenXRange.Min) / span * (rotationRange.Max - rotationRange.Min);
    transform().SetLocalEulerAngles({0, 0, angle});
}

void WaitJuliaVisitMainActorController::PerformInteraction(bool pressed) {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    if (!model) return;
    auto* actor = interactableActor.get();
    // With the duster in hand a press over the duster's place puts the duster back; any other
    // press starts a stroke and a release ends it.
    if (model->HandState.Value() == EHandState::Duster && !(pressed && TouchesDuster())) {
        auto* sm = scratchManager.get();
        auto* point = dusterPoint.get();
        auto* swing = handPivotSwingControl.get();
        if (pressed) {
            if (sm && point) sm->StartDrawAtWorldPosition(point->position());
            if (swing) {
                swing->SetEnabled(true);
                swing->FadeIn(0.2f, 0.0f);
            }
        } else {
            // This can run without a stroke having been started: the release of the press that
            // took the duster up lands here, and so does the one OnReceiveDelivery makes itself.
            if (sm) sm->ReleaseDraw();
            if (swing) {
                swing->FadeOut(0.2f, 0.0f);
                // The delay equals the fade-out time, so the hand is turned straight only after
                // the swing has died down.
                tween::LocalRotate(swing->transform(), {0, 0, 0}, 0.2f).SetDelay(0.2f);
            }
        }
        return;
    }
    if (pressed && actor) actor->HandleActorInteractions();
}

bool WaitJuliaVisitMainActorController::TouchesDuster() const {
    auto* actor = interactableActor.get();
    if (!actor) return false;
    // Looks through all touched items, not just the first, because the duster's place may overlap
    // other things; empty references are skipped.
    for (const auto& item : actor->actorInteractableItems)
        if (auto* i = item.get(); i && i->gameObject().GetComponent<Gameplay::DusterInteractable>()) return true;
    return false;
}

void WaitJuliaVisitMainActorController::OnHandStateChanged(EHandState state) {
    D::Log("L097: the hand is {0}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), HandStateName(state).data());
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // The same time the frame takes to split, so the hand becomes free as the close-up finishes
    // closing.
    const float split = model ? model->TransitionDuration : 1.5f;
    switch (state) {
        case EHandState::Newspaper:
        // Nothing in this case switches the input on again; that is left to the later change to
        // Empty or, for the photo board, to its OnDesk condition.
        case EHandState::PhotoBoard: SwitchInput(false); break;
        case EHandState::Empty:
            // Coming from the photo board the hand travels to its leaving place, and the input
            // waits for the end of that move so the two do not compete for the position.
            if (previousHandState == EHandState::PhotoBoard) {
                tween::LocalMove(transform(), quitPhotoBoardPosition, split).OnComplete(*this, [this] { SwitchInput(true); });
            } else if (previousHandState == EHandState::Duster) {
                // Dusting leaves the input on, so only the picture and the swing need to be
                // undone.
                ShowHand(defaultHandSprite);
                if (auto* swing = handPivotSwingControl.get()) swing->SetEnabled(false);
            } else {
                RxTimerExtension::AttachRxTimer(*this, split, [this] { SwitchInput(true); });
            }
            break;
        case EHandState::Duster:
            ShowHand(dusterHandSprite);
            // The punch goes to the renderer's transform, not to the actor's own.
            if (auto* r = handRenderer.get()) PunchScaleOnce(r->transform());
            break;
    }
    // Set after the switch, because the Empty case needs to know what was held before.
    previousHandState = state;
    if (auto* swing = handPivotSwingControl.get()) tween::LocalRotate(swing->transform(), {0, 0, 0}, 0.2f);
}

void WaitJuliaVisitMainActorController::OnSudokuStateChanged(ESudokuState state) {
    if (state == ESudokuState::None) {
        // The hand turns Empty only after this pause, and that change starts the wait for the
        // input. From HandPutDown on, with a transition of 1.5 s, this makes 2 + 0.25 + 1.5 = 3.75
        // s until the player can move the hand.
        RxTimerExtension::AttachRxTimer(*this, kPutDownToEmpty, [this] { SendWhileLive(ChangeHandStateCommand(EHandState::Empty)); });
        return;
    }
    SwitchInput(false);
    if (state == ESudokuState::HandPickUp) {
        // Sent before the dip rather than at its end, so the hand counts as reading during the
        // whole movement and the season clock is already held.
        SendWhileLive(ChangeHandStateCommand(EHandState::Newspaper));
        ShowHand(grabHandSprite);
        if (auto* paper = grabbedNewspaper.get()) {
            SetShown(paper, true);
            PunchScaleOnce(*paper);
        }
        RunDipSequence(&WaitJuliaVisitMainActorController::OpenNewspaper, &WaitJuliaVisitMainActorController::SendPenMove);
    } else if (state == ESudokuState::HandPutDown) {
        RunDipSequence(&WaitJuliaVisitMainActorController::FoldNewspaper, &WaitJuliaVisitMainActorController::ReturnNewspaper);
    }
}

// Runs middle at the lowest point, after 1 s, and end when the hand is back up, after 2 s. Both
// are members called on this object.
void WaitJuliaVisitMainActorController::RunDipSequence(void (WaitJuliaVisitMainActorController::*middle)(),
                                                       void (WaitJuliaVisitMainActorController::*end)()) {
    // Read at the start, so the hand returns to the height it came from, wherever the player had
    // left it.
    const float restY = transform().localPosition().y;
    auto seq = tween::NewSequence();
    // Only y is tweened. The middle step sets x at the bottom of the dip, and a tween of the whole
    // position would overwrite it.
    seq.Append(tween::LocalMoveY(transform(), changeNewspaperY, kDipDuration).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this, middle] { (this->*middle)(); });
    seq.Append(tween::LocalMoveY(transform(), restY, kDipDuration).SetEase(engine::Ease::OutCubic));
    seq.AppendCallback(*this, [this, end] { (this->*end)(); });
}

void WaitJuliaVisitMainActorController::OpenNewspaper() {
    ShowHand(newsPaperHandSprite);
    SetShown(newspaperThumb.get(), true);
    auto p = transform().localPosition();
    p.x = readNewspaperX;
    transform().SetLocalPosition(p);
    // The tilt stands still while the sudoku runs, so the last angle would stay on the open
    // newspaper if it were not cleared here.
    transform().SetLocalEulerAngles({0, 0, 0});
    SetShown(grabbedNewspaper.get(), false);
}

void WaitJuliaVisitMainActorController::FoldNewspaper() {
    ShowHand(grabHandSprite);
    SetShown(newspaperThumb.get(), false);
    auto p = transform().localPosition();
    // The jump in x is made at the bottom of the dip, at the moment the open newspaper is
    // exchanged for the folded one.
    p.x = putBackNewspaperX;
    transform().SetLocalPosition(p);
    SetShown(grabbedNewspaper.get(), true);
}

void WaitJuliaVisitMainActorController::ReturnNewspaper() {
    ShowHand(defaultHandSprite);
    SetShown(grabbedNewspaper.get(), false);
    // Sent last, when the hand already looks empty; from None on, Update clamps, tilts and follows
    // the player again.
    SendWhileLive(ChangeSudokuStateCommand(ESudokuState::None));
}

// End of the pick-up dip. PenMove opens the sudoku close-up in the level flow and starts the pen's
// wait for its input, while this hand's input stays off.
void WaitJuliaVisitMainActorController::SendPenMove() { SendWhileLive(ChangeSudokuStateCommand(ESudokuState::PenMove)); }

void WaitJuliaVisitMainActorController::OnPhotoBoardConditionChanged(EPhotoBoardCondition condition) {
    if (condition == EPhotoBoardCondition::Shake) SwitchInput(false);
    // Pairs with Shake above; conditions other than these two leave the input as it is.
    if (condition == EPhotoBoardCondition::OnDesk) SwitchInput(true);
}

void WaitJuliaVisitMainActorController::OnReceiveDelivery() {
    SwitchInput(false);
    // With the input off the real release may not arrive, so one is made here to end a running
    // stroke. Without the duster in hand it does nothing.
    PerformInteraction(false);
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // Opening, showing and closing of the panel: 1.5 + 1 + 1.5 = 4 s, so the hand is free again
    // when the room fills the frame.
    const float d = model ? 2.0f * model->TransitionDuration + model->DeliveryShowTime : 4.0f;
    RxTimerExtension::AttachRxTimer(*this, d, [this] { SwitchInput(true); });
}

}  // namespace Codes::Levels::L097
