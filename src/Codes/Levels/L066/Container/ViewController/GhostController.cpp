/*
 * Moves the ghost passenger in and out of the car, using three pictures where a colleague would
 * have skins. DoEnter, DoLeave and DoLeaveOnFire each stop the running moveSequence and build a
 * new one, whose last step sends MoveNpcCommand to report the state reached. A squash in OnClamp
 * breaks off the walk in and ends with the figure switched off. DoShow undoes that, so it has to
 * come before the ghost can be seen again.
 */
#include "Codes/Levels/L066/Container/ViewController/GhostController.h"

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::ChangeCanPressCloseButtonCommand;
using Container::Command::MoveNpcCommand;
using Container::Command::NpcPressButtonCommand;
using Container::Command::ShakeCameraCommand;

namespace {
// Used both for the press that is sent and for the wait after it, so the ghost steps back just as
// the press time runs out.
constexpr float kGhostPressDuration = 1.0f;
void L066GhostShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void GhostController::ShowPictures(bool front, bool back, bool clamp) {
    L066GhostShow(ghostFront.get(), front);
    L066GhostShow(ghostBack.get(), back);
    L066GhostShow(ghostClamp.get(), clamp);
}

// Gives 0 until DoShow or OnClamp has found the sorting group.
int GhostController::SortingOrder() const { return sortingGroup ? sortingGroup->sortingOrder() : 0; }

// Puts back all that a squash changes: the place, the figure, the picture, the stretch and the
// sorting order.
void GhostController::DoShow() {
    KillMoves();
    transform().SetPosition(startPosition);
    if (auto* f = figure.get()) f->SetActive(true);
    ShowPictures(true, false, false);
    if (auto* s = ghostClampStretch.get()) s->SetAmount(0.0f);
    if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(0);
}

void GhostController::DoEnter() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    // Without a press position the walk has no length; without a standing position the ghost stays
    // at the panel.
    const engine::Vector3 press = pressPosition ? pressPosition->position() : startPosition;
    const engine::Vector3 stand = standingPosition ? standingPosition->position() : press;
    moveSequence = engine::tween::NewSequence();
    // The collider and the Close button go on together here and off together at the panel, so the
    // walk in is the only stretch where the doors can catch the ghost. At speed 3, a walk of 6
    // units keeps this open for 2 s.
    moveSequence.AppendCallback(*this, [this] {
        KillMoves();
        if (auto* c = npcCollider.get()) c->SetEnabled(true);
        Send<ChangeCanPressCloseButtonCommand>(true);
    });
    // The time to the panel is measured from where the ghost waits.
    moveSequence.Append(engine::tween::Move(transform(), press, GetMoveDuration(startPosition, press, enterSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] {
        ShowPictures(false, true, false);
        Send<NpcPressButtonCommand>(ENpcType::Ghost, targetButton.get(), kGhostPressDuration);
        Send<ChangeCanPressCloseButtonCommand>(false);
        if (auto* c = npcCollider.get()) c->SetEnabled(false);
    });
    moveSequence.AppendInterval(kGhostPressDuration);
    moveSequence.AppendCallback(*this, [this] { ShowPictures(false, true, false); });
    moveSequence.Append(
        engine::tween::Move(transform(), stand, GetMoveDuration(press, stand, moveToStandingSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] {
        Send<MoveNpcCommand>(npcType, ENpcMoveState::Standing);
        ShowPictures(false, true, false);
    });
}

// Takes only a ghost's squash, and only during Enter. The walk is stopped first, as it would
// otherwise pull against the slide to the door's middle.
void GhostController::OnClamp(bool isGhost) {
    if (!isGhost || moveState != ENpcMoveState::Enter) return;
    KillMoves();
    if (moveSequence.IsActive()) moveSequence.Kill();
    if (auto* c = npcCollider.get()) c->SetEnabled(false);
    ShowPictures(false, false, true);
    if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    // One below the 0 that DoShow sets.
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(-1);
    Send<ShakeCameraCommand>(0.1f, 0.2f, engine::Vector3(1, 1, 1));
    // doorMiddleX is in the parent's space, unlike the world positions of the walks.
    engine::tween::LocalMoveX(transform(), doorMiddleX, 0.3f).SetEase(engine::Ease::Linear);
    auto* stretch = ghostClampStretch.get();
    const float from = stretch ? stretch->amount() : 0.0f;
    // Starts from the present stretch and lasts as long as the slide. With no stretch component it
    // still runs as a 0.3 s timer, so the figure is switched off all the same.
    engine::tween::Float(from, targetStretchOnClamp, 0.3f,
                         [s = engine::Ref<engine::deform::Stretch>(stretch)](float v) {
                             if (s) s->SetAmount(v);
                         })
        .SetTarget(*this)
        .OnComplete(*this, [this] {
            if (auto* f = figure.get()) f->SetActive(false);
        });
}

// Goes out by way of the landing place, each leg timed by its own length: 6 and then 9 units at
// speed 3 take 2 s and 3 s. Without a leavePosition the second leg has no length.
void GhostController::DoLeave() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    const engine::Vector3 stand = standingPosition ? standingPosition->position() : transform().position();
    const engine::Vector3 away = leavePosition ? leavePosition->position() : startPosition;
    moveSequence = engine::tween::NewSequence();
    moveSequence.AppendCallback(*this, [this] {
        KillMoves();
        moveState = ENpcMoveState::Leave;
    });
    moveSequence.Append(engine::tween::Move(transform(), startPosition, GetMoveDuration(stand, startPosition, leaveSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.Append(engine::tween::Move(transform(), away, GetMoveDuration(startPosition, away, leaveSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] { Send<MoveNpcCommand>(npcType, ENpcMoveState::Standing); });
}

void GhostController::DoLeaveOnFire() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    moveSequence = engine::tween::NewSequence();
    moveSequence.AppendInterval(1.0f);
    moveSequence.AppendCallback(*this, [this] {
        auto s = transform().localScale();
        // Set and not negated, so a repeated run can't turn the ghost back.
        s.x = -1.0f;
        transform().SetLocalScale(s);
    });
    // The run ends 10 units right of the landing place; at speed 3 it takes about 3.3 s, so Hide
    // is sent some 4.3 s after the start.
    moveSequence.Append(engine::tween::Move(transform(), startPosition + engine::Vector3(10, 0, 0), 10.0f / leaveSpeed).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] { Send<MoveNpcCommand>(npcType, ENpcMoveState::Hide); });
}

// Only the pictures go off; the figure object stays as it is, and DoShow brings the front picture
// back.
void GhostController::DoHide() { ShowPictures(false, false, false); }

}  // namespace Codes::Levels::L066
