#pragma once
// The thinking bubble over the newspaper in which the player picks what to put into the selected
// sudoku cell: a number 1 to 9 with up and down (9 goes on to 1, 1 back to 9) and a tool with left
// and right (AddNote, ChooseNumber, Erase, with no wrap). It opens (scale 1, 0.5 s OutBack) and has
// the input in ChooseNumber only; the interact button applies the choice and hands the input back
// to the pen (PenMove). The number and the tool stay as they were between openings: the first
// confirm without changes adds the note 1.
#include <array>

#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L097 {

class ChooseNumberThinkingBubbleController : public Common::Characters::Base::UnitController::BaseInputUnitController,
                                             public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                             public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                                             public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                                             public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                                             public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                             public Container::WaitJuliaVisitContainerUser {
public:
    ENGINE_TYPE_NAME(ChooseNumberThinkingBubbleController)
    enum class EToolMode { AddNote = 0, ChooseNumber = 1, Erase = 2 };
    static constexpr float kFillDuration = 0.2f, kOpenDuration = 0.5f, kArrowPunch = 0.2f;

    // Scene data.
    engine::Ref<engine::WorldText> numberDisplay;
    engine::Ref<engine::Transform> bubblePivot;
    engine::Ref<engine::SpriteRenderer> writeCircle;
    engine::Ref<engine::SpriteRenderer> noteCircle;
    engine::Ref<engine::SpriteRenderer> eraseCircle;
    engine::Ref<engine::Transform> upperArrow;
    engine::Ref<engine::Transform> lowerArrow;
    // Run time.
    engine::ReactiveProperty<EToolMode> currentMode{EToolMode::AddNote};
    engine::ReactiveProperty<int> currentNumber{1};
    std::array<engine::Ref<engine::SpriteRenderer>, 3> toolCircles;
    float upperArrowRestY = 0.0f;
    float lowerArrowRestY = 0.0f;

    void Start() override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;
    void ShowNumber(int n);
    void ShowMode(EToolMode mode);
    void HighlightCircle(engine::SpriteRenderer* marker);
    void OnSudokuStateChanged(ESudokuState state);

    bool IsInputOn() const { return inputOn_; }

private:
    void SwitchInput(bool on);
    void PunchArrow(engine::Transform* arrow, float restY, float dy);
    bool inputOn_ = false;
};

constexpr std::string_view ToolModeName(ChooseNumberThinkingBubbleController::EToolMode mode) {
    switch (mode) {
        case ChooseNumberThinkingBubbleController::EToolMode::AddNote: return "AddNote";
        case ChooseNumberThinkingBubbleController::EToolMode::ChooseNumber: return "ChooseNumber";
        case ChooseNumberThinkingBubbleController::EToolMode::Erase: return "Erase";
    }
    return "";
}

}  // namespace Codes::Levels::L097
