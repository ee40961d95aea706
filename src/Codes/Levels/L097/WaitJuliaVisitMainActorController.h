#pragma once
// The main actor of the wait for Julia: Adam's hand over the living room, moved by the player. It
// touches what it is on (the newspaper on the table), reads the newspaper while the sudoku runs,
// and dusts with the duster in hand (strokes on the scene's scratch painter while the button is
// held, the hand swinging).
//
// Set-up (InitActor): input registered and on; the thumb and the folded newspaper hidden; the
// scene's scratch painter found; the delivery event and the three model states followed for the
// object's lifetime; the swing off.
//
// Each frame, unless the sudoku runs (the hand then reads with its x at readNewspaperX and its
// angle 0): the clamp into the screen ranges, the tilt across the screen (rotationRange.Max at the
// left edge to Min at the right) and, with the duster held down, the stroke at dusterPoint.
//
// Taking the newspaper (HandPickUp) and putting it back (HandPutDown) each run the 2 s dip: down
// to changeNewspaperY in 1 s, the newspaper opened or folded, back up in 1 s. A delivery turns the
// input off for 2 x TransitionDuration + DeliveryShowTime (4 s) and ends a stroke.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::ScratchPaint {
class ScratchManager;
}
namespace Codes::Levels::Common::TweenAnim {
class IdleSwingControl;
}

namespace Codes::Levels::L097 {

class WaitJuliaVisitMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                          public Container::WaitJuliaVisitContainerUser {
public:
    ENGINE_TYPE_NAME(WaitJuliaVisitMainActorController)
    static constexpr float kDipDuration = 1.0f;
    static constexpr float kPutDownToEmpty = 0.25f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> handRenderer;
    std::shared_ptr<engine::Sprite> defaultHandSprite;
    std::shared_ptr<engine::Sprite> dusterHandSprite;
    std::shared_ptr<engine::Sprite> grabHandSprite;
    std::shared_ptr<engine::Sprite> newsPaperHandSprite;
    engine::Ref<engine::Transform> dusterPoint;
    engine::Ref<engine::Transform> newspaperThumb;
    engine::Ref<engine::Transform> grabbedNewspaper;
    engine::Ref<Common::TweenAnim::IdleSwingControl> handPivotSwingControl;
    MorvLib::Types::MinMaxFloat rotationRange{-10.0f, 10.0f};
    float changeNewspaperY = 0.0f;
    float readNewspaperX = 0.0f;
    float putBackNewspaperX = 0.0f;
    engine::Vector3 quitPhotoBoardPosition{0, 0, 0};
    // Run time.
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    EHandState previousHandState = EHandState::Empty;

    void PerformInteraction(bool pressed) override;
    void Update() override;
    void TiltHand();
    void OnHandStateChanged(EHandState state);
    void OnSudokuStateChanged(ESudokuState state);
    void OnPhotoBoardConditionChanged(EPhotoBoardCondition condition);
    void OnReceiveDelivery();
    void OpenNewspaper();
    void FoldNewspaper();
    void ReturnNewspaper();
    void SwitchInput(bool on);
    bool IsInputOn() const { return inputOn_; }
    // The hand's tip is over the duster's place.
    bool TouchesDuster() const;

protected:
    void InitActor() override;

private:
    void RunDipSequence(void (WaitJuliaVisitMainActorController::*middle)(), void (WaitJuliaVisitMainActorController::*end)());
    void SendPenMove();
    void SetShown(engine::Transform* t, bool shown);
    void ShowHand(const std::shared_ptr<engine::Sprite>& sprite);
    void PunchScaleOnce(engine::Transform& t);
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L097
