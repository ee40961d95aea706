#pragma once
// The cheque minigame (the mortgage, the utilities): the cheque shows its amount ("$963.44"), the
// hand signs an initial stroke by itself ("SignInitial", signInitialTime), then the player moves
// the pen over the cheque, leaving a line wherever it goes. At the end of the countdown the pen
// stops, the cheque goes into its envelope ("PlaceInEnvelope"), the hand leaves, and
// transactionDelay later the amount is paid (-checkValue) and the minigame hands over.
// IncreaseCheckValueCommand adds to the amount and writes the cheque again.
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L102::Container::ViewController {

class CheckMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(CheckMiniGameController)
    static const int SignInitialHash;
    static const int PlaceInEnvelopeHash;

    engine::Ref<Common::Characters::Mover::SmoothMoverController> handSmoothMover;
    engine::Ref<engine::Transform> drawPoint;
    engine::Ref<Modules::ScratchPaint::ScratchManager> checkScratchManager;
    engine::Ref<engine::Transform> handExitTarget;
    SpritePtr memoIcon;
    engine::Ref<engine::WorldText> checkText;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<engine::Animator> envelopeAnimator;
    float signInitialTime = 1.0f;
    float transactionDelay = 2.0f;
    float exitTime = 1.0f;
    float checkValue = 963.44f;
    bool draw = false;

    void OnIncreaseCheckValue(const Event::NotifyIncreaseCheckValueArgs& args);
    void OnSignInitialDone();
    void DrawAtPen();
    void PayCheque();

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnEnding() override;

private:
    void WriteCheckText();
};

}  // namespace Codes::Levels::L102::Container::ViewController
