/*
 * Runs a walking arcade machine through a cycle of use, minigame and move. InteractWith either
 * sends AutoMoveCommand with this object as the callback or, when Adam is already in place, calls
 * AutoMoveCallback itself, so both ways end in the same PlayArcadeGameCommand. The game's end
 * comes back as NotifyPlayArcadeGameArgs, and OnPlayArcadeGame answers it with a timer for
 * MoveToAnotherPoint. OnInitialize has to run first, because the move relies on the colliders,
 * currentPoint and bodyRestLocalY that it stores.
 */
#include "Codes/Levels/L078/Interaction/ArcadeInteractable.h"

#include <cmath>

#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078::Interaction {

namespace tween = engine::tween;
using Container::WaitFeverContainer;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void ArcadeInteractable::OnInitialize() {
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* body = arcadeBodyRenderer.get()) bodyCollider = body->gameObject().GetComponent<engine::Collider2D>();
    // Without points the machine stays where the scene put it, and MoveToAnotherPoint later
    // returns before it changes anything.
    if (auto* points = movementPointsHolder.get(); points && points->childCount() > 0) {
        currentPoint = points->GetChild(0);
        transform().SetPosition(points->GetChild(0)->position());
    }
    // Read once, before any jump. Both body tweens aim at heights derived from this value, so
    // repeated jumps can't add up: a rest of 0.5 gives 3.5 in the air and 0.5 again on landing.
    if (auto* body = arcadeBodyRenderer.get()) bodyRestLocalY = body->transform().localPosition().y;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateSortingOrder(); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyPlayArcadeGameArgs>(
        *this, [this](const Container::Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { ApplyLegsFacing(); });
}

// Turns the legs for a flipped body and leaves them alone otherwise. WalksForwards judges by the
// body's flip, so legs and body must face the same way for the clip to fit.
void ArcadeInteractable::ApplyLegsFacing() {
    auto* body = arcadeBodyRenderer.get();
    auto* legs = arcadeLegsSpine.get();
    if (body && legs && body->flipX()) legs->SetFaceDirection(Common::Characters::Spine::SpineBaseController::Direction::Right);
}

void ArcadeInteractable::UpdateSortingOrder() {
    auto* adam = dreamAdam.get();
    auto* group = sortingGroup.get();
    if (!adam || !group) return;
    const float adamY = adam->transform().position().y, y = transform().position().y;
    // Equal heights take the other branch, which puts the machine in front. This runs every frame,
    // so the order is written only when it differs.
    if (adamY < y) {
        if (group->sortingOrder() != -1) group->SetSortingOrder(-1);
    } else if (group->sortingOrder() != 1) {
        group->SetSortingOrder(1);
    }
}

void ArcadeInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    LevelInteractable::InteractWith(hit, actor);
    auto* adam = dreamAdam.get();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    engine::Vector3 to = target->transform().position();
    // Lowered before the distance is taken, so the test and the command use the same point. A
    // target at (3, 2) becomes (3, 1.5): Adam at (3, 1.5) starts the game at once, from (0, 1.5)
    // he is sent walking.
    to.y -= 0.5f;
    const engine::Vector3 from = adam->transform().position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (std::sqrt(dx * dx + dy * dy) > 0.01f) {
        SendWhileLive(Container::Command::AutoMoveCommand(to, targetLevelStage, this));
    } else {
        AutoMoveCallback();
    }
}

void ArcadeInteractable::AutoMoveCallback() { SendWhileLive(Container::Command::PlayArcadeGameCommand(targetLevelStage, true)); }

void ArcadeInteractable::OnPlayArcadeGame(const Container::Event::NotifyPlayArcadeGameArgs& e) {
    // Start notices and the games of other machines' stages are dropped here, so one game's end
    // moves just the machines with its stage.
    if (e.isPlaying || e.levelStage != targetLevelStage) return;
    auto* model = WaitFeverContainer::LiveModel();
    const float gameOver = model ? model->GameOverDuration : 3.0f;
    // Without a live model the fallback of 3 s makes this 2.5 s.
    RxTimerExtension::AttachRxTimer(*this, gameOver - 0.5f, [this] { MoveToAnotherPoint(); });
}

void ArcadeInteractable::PlayLegs(const std::string& clip, float speed) {
    if (auto* legs = arcadeLegsSpine.get()) legs->ForcePlayAnimation(clip, speed, true, false, true);
}

void ArcadeInteractable::SetColliders(bool on) {
    if (auto* c = interactCollider.get()) c->SetEnabled(on);
    if (auto* c = bodyCollider.get()) c->SetEnabled(on);
}

void ArcadeInteractable::MoveToAnotherPoint() {
    auto* points = movementPointsHolder.get();
    auto* body = arcadeBodyRenderer.get();
    if (!points || !body || points->childCount() == 0) return;
    SetColliders(false);
    // With one point there is no other to draw: the machine jumps where it stands.
    const int count = points->childCount();
    engine::Transform* next = currentPoint.get();
    // Draws again until the point differs from the present one. The count > 1 test in the loop
    // keeps a single point from looping forever, and an empty currentPoint accepts the first draw.
    if (count > 1 || !next) {
        do {
            next = points->GetChild(engine::Random::Range(0, count));
        } while (count > 1 && next == currentPoint.get());
    }
    currentPoint = next;
    // Taken before the machine moves; positive means the new point lies to the left. From x = 10
    // to x = -15 it is 25, so an unflipped machine plays Walk and, at a moveSpeed of 25, walks for
    // 1 s.
    const float moveDifference = transform().position().x - next->position().x;
    PlayLegs(legsIdleAnimation, 1.0f);
    moving_ = true;
    auto& bodyT = body->transform();
    const bool flipped = body->flipX();
    auto sequence = tween::NewSequence();
    sequence.Append(tween::LocalMoveY(bodyT, bodyRestLocalY + 3.0f, 0.75f).SetEase(engine::Ease::OutBack));
    sequence.AppendCallback(*this, [this, moveDifference, flipped] {
        PlayLegs(WalksForwards(moveDifference, flipped) ? legsWalkAnimation : legsWalkBackwardsAnimation, 2.0f);
    });
    sequence.Append(tween::Move(transform(), next->position(), std::fabs(moveDifference) / moveSpeed).SetEase(engine::Ease::Linear));
    sequence.AppendCallback(*this, [this] { PlayLegs(legsIdleAnimation, 1.0f); });
    sequence.AppendInterval(0.5f);
    sequence.Append(tween::LocalMoveY(bodyT, bodyRestLocalY, 0.75f).SetEase(engine::Ease::OutBack));
    sequence.AppendCallback(*this, [this] {
        SetColliders(true);
        moving_ = false;
    });
    sequence.SetTarget(*this);
}

}  // namespace Codes::Levels::L078::Interaction
