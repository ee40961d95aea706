/*
 * Steers the pen on the sudoku page and decides when the player may move it. The model's sudoku
 * state drives everything: each change arrives in OnSudokuStateChanged, which compares it with the
 * state before to choose the wait that ends in EnableInput. Taps act on the items under the pen
 * and remember the first one, which later decides whether an answer is followed by the writing
 * wiggle or a plain wait. Leaving the page is only requested from the model, and the input goes
 * off when the new state comes back.
 */
#include "Codes/Levels/L097/SudokuPenController.h"

#include "Codes/Levels/L097/Container/ViewController/SudokuControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Command;

void SudokuPenController::InitActor() {
    // The cast goes through IInputMoveActor first, which fixes the base path by which the
    // IGameInputActor pointer is reached.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    // The room hand starts with its input on, so the pen starts with its input off until the
    // sudoku reaches PenMove.
    SwitchInput(false);
    // Read before anything moves the pen; each new reading starts from this place.
    startLocalPosition = transform().localPosition();
    Container::WaitJuliaVisitContainer::StartingModel()->SudokuState.Subscribe(*this, [this](ESudokuState s) { OnSudokuStateChanged(s); });
}

void SudokuPenController::SwitchInput(bool on) {
    inputOn_ = on;
    // A zero move goes out before the input is cut, so that the last direction held is not left
    // standing.
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void SudokuPenController::EnableInput() {
    SwitchInput(true);
    D::Info("L097: the pen is ready on the sudoku");
}

void SudokuPenController::OnSudokuStateChanged(ESudokuState state) {
    if (state == ESudokuState::PenMove) {
        // The state before tells how PenMove was reached: from ChooseNumber the pen writes the
        // answer where it stands, from HandPickUp it starts a new reading. Coming from another
        // state, the input is not switched on here.
        if (lastSudokuState == ESudokuState::ChooseNumber) {
            auto* pivot = handPivot.get();
            // The wiggle needs both a touched item and a pivot to turn; lacking either, a timer
            // stands in, so the input still comes back.
            if (lastTouchedItem && pivot) {
                tween::PunchRotation(*pivot, {0, 0, 2.0f}, kWriteWiggle, 10, 1.0f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
                    FinishWriting();
                });
            } else {
                RxTimerExtension::AttachRxTimer(*this, kNoItemDelay, [this] { EnableInput(); });
            }
        } else if (lastSudokuState == ESudokuState::HandPickUp) {
            transform().SetLocalPosition(startLocalPosition);
            auto* model = Container::WaitJuliaVisitContainer::LiveModel();
            RxTimerExtension::AttachRxTimer(*this, model ? model->TransitionDuration : 1.5f, [this] { EnableInput(); });
        }
    } else {
        SwitchInput(false);
    }
    // Has to stay after the branches above, which still need the previous state.
    lastSudokuState = state;
}

void SudokuPenController::FinishWriting() {
    // Sets the exact angle 0 before the player gets the pen back, so no remainder of the wiggle
    // stays on the pivot.
    if (auto* pivot = handPivot.get()) pivot->SetLocalEulerAngles({0, 0, 0});
    EnableInput();
}

void SudokuPenController::ResetPenRotation() {
    if (auto* pivot = handPivot.get()) pivot->SetLocalEulerAngles({0, 0, 0});
}

void SudokuPenController::PerformInteraction(bool pressed) {
    // Only the press counts; the release is ignored.
    if (!pressed) return;
    auto* actor = interactableActor.get();
    if (actor) actor->HandleActorInteractions();
    if (auto* pivot = handPivot.get()) {
        // The pivot is set upright and its running wiggle stopped before a new one starts, so
        // quick taps each begin at angle 0 instead of adding up.
        pivot->SetLocalEulerAngles({0, 0, 0});
        tween::Kill(*pivot);
        tween::PunchRotation(*pivot, {0, 0, 1.0f}, kTapWiggle, 10, 1.0f).OnComplete(*this, [this] { ResetPenRotation(); });
    }
    // The count is checked because front() needs a non-empty list. A tap on nothing leaves
    // lastTouchedItem as it was, so the last item found still counts when an answer is written.
    if (actor && actor->InteractableItemsCount() > 0) {
        auto* first = actor->actorInteractableItems.front().get();
        lastTouchedItem = first;
        if (first) tween::Move(transform(), first->transform().position(), kGlide);
    }
}

void SudokuPenController::CheckQuitSudoku(engine::Collider2D& collider) {
    // Other colliders the pen enters, such as those of cells, carry no QuitSudokuDetector and are
    // passed over.
    if (!collider.gameObject().GetComponent<Container::ViewController::QuitSudokuDetector>()) return;
    D::Info("L097: the pen leaves the sudoku");
    SendWhileLive(ChangeSudokuStateCommand(ESudokuState::HandPutDown));
}

}  // namespace Codes::Levels::L097
