/*
 * Plays the clapper board as tween sequences at two flow states and swaps the staff's pictures
 * when the power flag changes. Introduction claps and then lowers the board, End raises it and
 * then claps, so each half leaves the board where the other needs it.
 */
#include "Codes/Levels/L051/Container/ViewController/ClapperAndStaff.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L051::Container::ViewController {

namespace tween = engine::tween;

void ClapperBoardController::Start() {
    // Must be read before MoveDownAndHide changes y, because OnEndEnter raises the board back to
    // this value.
    startLocalY = transform().localPosition().y;
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ClapperBoardController::ShowParts(bool shown) {
    // Switches the two parts and not this object, so the controller stays active and can still
    // bring the board back at End.
    for (auto* part : {upperPart.get(), lowerPart.get()})
        if (part) part->gameObject().SetActive(shown);
}

// One clap (1.2 s): wind up, a pause, the clap, the body back, a pause.
void ClapperBoardController::Clap(bool thenMoveDown) {
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalRotate(transform(), boardBodyStartRotation, 0.2f));
    if (auto* upper = upperPart.get()) seq.Join(tween::LocalRotate(*upper, upperPartStartRotation, 0.2f));
    seq.AppendInterval(0.1f);
    seq.Append(tween::LocalRotate(transform(), boardBodyTargetRotation, 0.5f).SetEase(engine::Ease::OutBack));
    if (auto* upper = upperPart.get()) seq.Join(tween::LocalRotate(*upper, upperPartTargetRotation, 0.5f).SetEase(engine::Ease::OutBack));
    seq.Append(tween::LocalRotate(transform(), engine::Vector3::zero(), 0.2f));
    seq.AppendInterval(0.2f);
    if (thenMoveDown) seq.AppendCallback(*this, [this] { MoveDownAndHide(); });
    seq.SetTarget(*this);
}

void ClapperBoardController::OnIntroductionEnter() {
    // Stopped first so that the idle motion does not mix with the clap and the drop; it is not
    // switched on again here.
    if (auto* idle = gameObject().GetComponent<Common::TweenAnim::IdleFloatControl>()) idle->SetEnabled(false);
    Clap(true);
}

void ClapperBoardController::MoveDownAndHide() {
    tween::LocalMoveY(transform(), boardBodyMoveDownY, 1.0f).SetEase(engine::Ease::InBack).SetTarget(*this).OnComplete(*this, [this] {
        ShowParts(false);
    });
}

void ClapperBoardController::OnEndEnter() {
    ShowParts(true);
    tween::LocalMoveY(transform(), startLocalY, 1.0f).SetEase(engine::Ease::OutBack).SetTarget(*this).OnComplete(*this, [this] { Clap(false); });
}

void FilmStaffController::Start() {
    // Taken before subscribing, so the handler has a position to restore even if its first call
    // comes at once.
    if (auto* s = staff1.get()) staff1DefaultPositionX = s->transform().localPosition().x;
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
}

void FilmStaffController::OnLostElectricChanged(bool lost) {
    if (auto* s = staff1.get()) {
        s->SetSprite(lost ? staff1PowerOffSprite : staff1DefaultSprite);
        auto p = s->transform().localPosition();
        p.x = lost ? staff1PowerOffPositionX : staff1DefaultPositionX;
        s->transform().SetLocalPosition(p);
    }
    if (auto* s = staff2.get()) s->SetSprite(lost ? staff2PowerOffSprite : staff2DefaultSprite);
}

}  // namespace Codes::Levels::L051::Container::ViewController
