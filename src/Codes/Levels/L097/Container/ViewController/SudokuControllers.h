#pragma once
// The newspaper's sudoku: its page (SudokuGroupController), its empty cells
// (SudokuNumberInteractable), the crowd pictures printed beside it (NewspaperCrowd) and the zone
// off the page that ends the reading (QuitSudokuDetector).
//
// A cell's label holds its solution digit in the scene; at set-up the cell reads it and clears it.
// A label that is not one digit 1 to 9 is refused there, with an error line naming the cell: the
// cell then takes no touch. The pen's touch selects a cell in PenMove only (ChooseNumber opens the
// bubble); the bubble's choice reaches the selected cell alone: a written digit (its notes go; the
// right digit asks the page to check), a pencil note (the digit goes; notes sit like a phone's
// keypad and stack), or an erase.
//
// When a right digit leaves every cell right, the page plays its completion: a check mark flashes
// on each cell in turn, 0.02 s apart (at least a frame each), then every crowd cheers at once.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L097::Container::ViewController {

class SudokuGroupController;

// One crowd picture on the page: it knows its own picture and the cheering one.
class NewspaperCrowd : public engine::Component {
public:
    ENGINE_TYPE_NAME(NewspaperCrowd)

    std::shared_ptr<engine::Sprite> cheeringSprite;
    engine::Ref<engine::SpriteRenderer> crowdRenderer;
    std::shared_ptr<engine::Sprite> startSprite;

    void Start() override;
    void SetCheeringSprite();
    void SetOriginalSprite();
};

// The marker of the trigger beside the page that the pen enters to end the reading.
class QuitSudokuDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(QuitSudokuDetector)
};

class SudokuNumberInteractable : public Common::Kit::LevelInteractable<Container::WaitJuliaVisitContainer> {
public:
    ENGINE_TYPE_NAME(SudokuNumberInteractable)
    static constexpr float kCheckMarkIn = 0.1f, kCheckMarkHold = 0.3f, kCheckMarkOut = 0.1f;

    bool isCorrectNumber = false;
    engine::Ref<engine::WorldText> numberText;
    int correctNumber = 0;
    bool isSelected = false;
    engine::Ref<SudokuGroupController> group;
    engine::Ref<engine::SpriteRenderer> checkMarkRenderer;
    engine::Vector3 checkMarkOffset{0.5f, -0.5f, 0.0f};
    std::vector<engine::Ref<engine::GameObject>> noteObjects;

    bool IsCorrectNumber() const { return isCorrectNumber; }
    // The cell read a solution digit from its label at set-up (a refused label leaves it unusable).
    bool HasSolution() const { return correctNumber >= 1 && correctNumber <= 9; }

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ShowCheckMark();
    void HideCheckMark();
    void OnChooseNumber(int number);
    void OnAddNote(int noteNumber);
    void OnEraseNumber();

    // Where the note of n sits in the cell (a phone's keypad in a 3 x 3 block).
    static engine::Vector3 NotePosition(int n);
    // The solution digit of a label: 1 to 9, or 0 when the label is not one such digit.
    static int ParseSolution(std::string_view text);

private:
    void CreateCheckMark();
    void ClearNotes();
    void SetLabel(std::string_view text);
};

class SudokuGroupController : public WaitJuliaVisitViewController {
public:
    ENGINE_TYPE_NAME(SudokuGroupController)
    static constexpr int kWaveStepMs = 20;

    // Scene data.
    engine::Ref<engine::Transform> crowdGroup;
    std::shared_ptr<engine::Sprite> checkMarkSprite;
    std::shared_ptr<engine::Prefab> sudokuNoteNumber;
    // Run time.
    std::vector<engine::Ref<NewspaperCrowd>> crowds;
    std::vector<engine::Ref<SudokuNumberInteractable>> numbers;

    const std::shared_ptr<engine::Sprite>& CheckMarkSprite() const { return checkMarkSprite; }
    const std::shared_ptr<engine::Prefab>& SudokuNoteNumber() const { return sudokuNoteNumber; }

    void Start() override;
    void OnCheckSudokuComplete();
    bool IsAllCorrect() const;
    engine::Task<> PlayComplete();
    void CheerAllCrowds();
    void CheerCrowd(NewspaperCrowd& crowd);
    // After the cheer's 0.4 s: back to scale y 1 (the calm picture again as it starts) and to no tilt,
    // each over 0.3 s after 0.5 s.
    static void SettleCrowdScale(NewspaperCrowd& crowd);
    static void SettleCrowdRotation(NewspaperCrowd& crowd);
};

}  // namespace Codes::Levels::L097::Container::ViewController
