#pragma once
// The pen over the sudoku close-up, steered instead of the room hand while Adam reads. Its input
// is on only in PenMove, and only after the step that led there: 1.5 s (TransitionDuration) after
// the newspaper was taken up (the pen back at its home on the page), at the end of the 0.3 s
// writing wiggle after the bubble's answer, or 0.5 s after an answer when the pen never touched a
// cell. A tap touches what the pen is on (a cell selects itself), wiggles the pen and glides it onto
// the first touched item in 0.3 s. Entering the quit zone beside the page ends the reading
// (HandPutDown).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableBase;
}

namespace Codes::Levels::L097 {

class SudokuPenController : public Common::Characters::Base::AbstractHandMainActorController,
                            public Container::WaitJuliaVisitContainerUser {
public:
    ENGINE_TYPE_NAME(SudokuPenController)
    static constexpr float kWriteWiggle = 0.3f, kNoItemDelay = 0.5f, kTapWiggle = 0.2f, kGlide = 0.3f;

    // Scene data.
    engine::Ref<engine::Transform> handPivot;
    // Run time.
    engine::Ref<Modules::InteractableSystem::Core::InteractableBase> lastTouchedItem;
    engine::Vector3 startLocalPosition{0, 0, 0};
    ESudokuState lastSudokuState = ESudokuState::None;

    void OnSudokuStateChanged(ESudokuState state);
    void PerformInteraction(bool pressed) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { CheckQuitSudoku(other); }
    void CheckQuitSudoku(engine::Collider2D& collider);
    void EnableInput();
    void FinishWriting();
    void ResetPenRotation();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SwitchInput(bool on);
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L097
