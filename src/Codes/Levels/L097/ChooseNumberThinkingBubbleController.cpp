/*
 * Keeps the picked number and tool in two reactive properties, which the arrow presses change and
 * the display methods follow by subscription. The sudoku state decides whether the bubble is open
 * and has the input. A confirm sends the picked tool's command and then asks for PenMove, and that
 * state change closes the bubble through OnSudokuStateChanged.
 */
#include "Codes/Levels/L097/ChooseNumberThinkingBubbleController.h"

#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using MorvLib::Core::Logger::D;
using namespace Container::Command;

void ChooseNumberThinkingBubbleController::Start() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputPressUpActor*>(this)));
    SwitchInput(false);
    // The circles and the arrows' rest heights are set before the subscriptions, because ShowMode
    // walks toolCircles as soon as a mode comes in.
    toolCircles = {writeCircle, noteCircle, eraseCircle};
    if (auto* a = upperArrow.get()) upperArrowRestY = a->localPosition().y;
    if (auto* a = lowerArrow.get()) lowerArrowRestY = a->localPosition().y;
    currentNumber.Subscribe(*this, [this](int n) { ShowNumber(n); });
    currentMode.Subscribe(*this, [this](EToolMode m) { ShowMode(m); });
    Container::WaitJuliaVisitContainer::StartingModel()->SudokuState.Subscribe(*this, [this](ESudokuState s) { OnSudokuStateChanged(s); });
}

void ChooseNumberThinkingBubbleController::SwitchInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void ChooseNumberThinkingBubbleController::ShowNumber(int n) {
    if (auto* t = numberDisplay.get()) t->SetText(std::to_string(n));
}

void ChooseNumberThinkingBubbleController::ShowMode(EToolMode mode) {
    switch (mode) {
        case EToolMode::AddNote: HighlightCircle(noteCircle.get()); break;
        case EToolMode::ChooseNumber: HighlightCircle(writeCircle.get()); break;
        case EToolMode::Erase: HighlightCircle(eraseCircle.get()); break;
    }
}

void ChooseNumberThinkingBubbleController::HighlightCircle(engine::SpriteRenderer* marker) {
    // Exactly the circle given stays on. A null marker turns off the whole set and ends the method
    // just below.
    for (auto& ref : toolCircles)
        if (auto* c = ref.get()) c->gameObject().SetActive(c == marker);
    if (!marker) return;
    auto material = marker->sharedMaterial();
    if (!material) return;
    // The fill's tween is the marker's own (its material is not an object of its own).
    tween::Kill(*marker);
    // The fill is put back to empty before the tween starts, so a circle picked earlier does not
    // show its old full ring first. The tween runs on unscaled time and goes on when the game's
    // time scale is zero.
    material->SetFloat("_Fill", 0.0f);
    tween::Float(0.0f, 1.0f, kFillDuration, [material](float v) { material->SetFloat("_Fill", v); }).SetTarget(*marker).SetUnscaled();
}

void ChooseNumberThinkingBubbleController::OnSudokuStateChanged(ESudokuState state) {
    auto* pivot = bubblePivot.get();
    // Opening and closing scale the same pivot, so the tween of the state before must end first or
    // the two would fight over the scale.
    if (pivot) tween::Kill(*pivot);
    if (state == ESudokuState::ChooseNumber) {
        if (pivot) tween::Scale(*pivot, 1.0f, kOpenDuration).SetEase(engine::Ease::OutBack);
        SwitchInput(true);
        D::Info("L097: the number bubble opens");
    } else {
        if (pivot) tween::Scale(*pivot, 0.0f, kOpenDuration).SetEase(engine::Ease::InCubic);
        SwitchInput(false);
    }
}

void ChooseNumberThinkingBubbleController::PunchArrow(engine::Transform* arrow, float restY, float dy) {
    if (!arrow) return;
    // The arrow goes back to its rest height before each punch. Without this, a second press
    // within the 0.2 s would punch from a shifted height, and the arrow would creep away press by
    // press. Only y is reset; x and z stay as they are.
    auto p = arrow->localPosition();
    p.y = restY;
    arrow->SetLocalPosition(p);
    tween::Kill(*arrow);
    tween::PunchPosition(*arrow, {0, dy, 0}, kArrowPunch, 10, 1.0f).OnComplete(*this, [arrow, restY] {
        auto q = arrow->localPosition();
        q.y = restY;
        arrow->SetLocalPosition(q);
    });
}

void ChooseNumberThinkingBubbleController::OnStartPerformUp(bool pressed) {
    if (!pressed) return;
    const int n = currentNumber.Value();
    // Testing with >= also brings a value above 9 back to 1; the down press treats values below 1
    // likewise.
    currentNumber.SetValue(n >= 9 ? 1 : n + 1);
    PunchArrow(upperArrow.get(), upperArrowRestY, 0.2f);
}

void ChooseNumberThinkingBubbleController::OnStartPerformDown(bool pressed) {
    if (!pressed) return;
    const int n = currentNumber.Value();
    currentNumber.SetValue(n <= 1 ? 9 : n - 1);
    PunchArrow(lowerArrow.get(), lowerArrowRestY, -0.2f);
}

void ChooseNumberThinkingBubbleController::OnStartPerformRight(bool pressed) {
    if (!pressed) return;
    const int m = static_cast<int>(currentMode.Value());
    // The step is arithmetic on the enum's values, so they must stay consecutive with Erase the
    // highest: 0 goes to 1, 1 to 2, and 2 stays.
    if (m < static_cast<int>(EToolMode::Erase)) currentMode.SetValue(static_cast<EToolMode>(m + 1));
}

void ChooseNumberThinkingBubbleController::OnStartPerformLeft(bool pressed) {
    if (!pressed) return;
    const int m = static_cast<int>(currentMode.Value());
    // The mirror of the right press, which needs AddNote to stay the lowest value: 2 goes to 1, 1
    // to 0, and 0 stays.
    if (m > static_cast<int>(EToolMode::AddNote)) currentMode.SetValue(static_cast<EToolMode>(m - 1));
}

void ChooseNumberThinkingBubbleController::OnStartPerformInteraction(bool pressed) {
    if (!pressed) return;
    // The input goes off before any command is sent, so one opening gives one confirm.
    SwitchInput(false);
    const int n = currentNumber.Value();
    D::Log("L097: the bubble confirms {0} with {1}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), n,
           ToolModeName(currentMode.Value()).data());
    // The tool's command goes out ahead of the state change, so the selected cell is asked to take
    // the choice before the pen may select another.
    switch (currentMode.Value()) {
        case EToolMode::AddNote: SendWhileLive(AddSudokuNoteCommand(n)); break;
        case EToolMode::ChooseNumber: SendWhileLive(ChooseSudokuNumberCommand(n)); break;
        case EToolMode::Erase: SendWhileLive(EraseSudokuNumberCommand()); break;
    }
    SendWhileLive(ChangeSudokuStateCommand(ESudokuState::PenMove));
}

}  // namespace Codes::Levels::L097
