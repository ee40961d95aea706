#pragma once
// What reacts to the pen on the clipboard.
//
// ClipBoardDrawingController: a form's ink, a scratch canvas painted along the pen point's path
// while the pen is down (from pen-down to pen-up; the stroke starts at the last position heard).
// FormFillerController (on the pen point, with its circle trigger): the trigger is on only while
// the pen draws; each box it meets counts its weight once, as filled (RequireDraw) or as an error
// (RequireNoDraw), and once the filled weight reaches targetFilled with fewer errors than
// maxErrors, "L072_A2" unlocks (at that box). FormBoxController: a box of a form; it hides itself
// once counted. OtherFormProgressCheckerController: while the pen draws, reads how much of the
// other form is inked and unlocks "L072_A1" once, at drawThreshold. FormInteractableItem: a
// fillable item of a form, as the end-of-level check reads it; nothing in the level fills one.
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace Codes::Levels::L072::Container::ViewController {

class ClipBoardDrawingController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(ClipBoardDrawingController)
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    engine::Ref<engine::Camera> levelMainCamera;

    void Start() override;
    const engine::Vector3& PenPointPosition() const { return penPointPosition; }

private:
    engine::Vector3 penPointPosition{0, 0, 0};
};

class FormFillerController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(FormFillerController)
    engine::Ref<engine::CircleCollider2D> drawTrigger;
    int targetFilled = 3;
    int maxErrors = 1;

    void Start() override;
    void OnFillFormBox(EFormBoxType boxType, int weight);
    int NumFilled() const { return numFilled; }
    int NumErrors() const { return numErrors; }

private:
    int numFilled = 0;
    int numErrors = 0;
};

class FormBoxController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(FormBoxController)
    engine::Ref<engine::BoxCollider2D> trigger;
    EFormBoxType boxType = EFormBoxType::RequireDraw;
    int weight = 1;

    void Start() override;
};

class OtherFormProgressCheckerController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(OtherFormProgressCheckerController)
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    float drawThreshold = 0.2f;

    void Start() override;
    void CheckProgress();
    bool IsChecking() const { return check; }
    bool IsDone() const { return done; }
    float Progress() const { return progress; }

private:
    float progress = 0.0f;
    bool check = false;
    bool done = false;
};

}  // namespace Codes::Levels::L072::Container::ViewController

namespace Codes::Levels::L072::Interaction {

class FormInteractableItem : public Kit::LevelInteractable<Container::WaitInDMVContainer>, public Container::IFormFill {
public:
    ENGINE_TYPE_NAME(FormInteractableItem)
    int pairIndex = -1;
    // The item's tick square on the form: a drawing pen whose point touches it fills it.
    engine::Ref<engine::Collider2D> tickTrigger;

    void Start() override;
    bool IsFilled() const override { return isFilled; }
    void SetFilled(bool filled) override { isFilled = filled; }
    int PairIndex() const override { return pairIndex; }

private:
    bool isFilled = false;
};

}  // namespace Codes::Levels::L072::Interaction
