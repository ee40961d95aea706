/*
 * Drives one runner through a frame-by-frame loop of move, clamp, collide, then capture or paint.
 * Start hooks Tick to the frame update and OnPaperIOReset to the reset event. Tick asks
 * CheckCollision first and reads the cell under the runner only when nothing was hit. stepCount
 * links painting to collision: it is stored in the painted cells and later compared to tell an old
 * trail from a fresh one. OnPaperIOReset holds isFrozen while tweens carry the runner home, so
 * Tick does not fight them over the position.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIOActorController.h"

#include <cmath>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Mathf.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
const char* SideName(GridBelong b) { return b == GridBelong::Adam ? "Adam" : b == GridBelong::Boss ? "Boss" : "None"; }
}  // namespace

void PaperIOActorController::Start() {
    if (auto* sprite = spriteRenderer.get()) sprite->SetEnabled(false);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { Tick(); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPaperIOResetEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyPaperIOResetEventArgs& e) { OnPaperIOReset(e.ResetBelong); }));
}

float PaperIOActorController::GetHeadingAngle(const engine::Vector3& up, const engine::Vector3& right, const engine::Vector3& direction) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. acos alone cannot tell left from right, so the right axis decides: a
    // direction of (1, 0, 0) gives 90 and becomes 360 - 90 = 270, the counter-clockwise z turn
    // that points up to the right.
    const float dot = std::clamp(engine::Vector3::Dot(up, direction), -1.0f, 1.0f);
    const float a = std::acos(dot) * engine::Mathf::Rad2Deg;
    return engine::Vector3::Dot(right, direction) > 0.0f ? 360.0f - a : a;
}

void PaperIOActorController::Tick() {
    auto* field = gameController.get();
    if (!field || !field->Running()) {
        if (auto* sprite = spriteRenderer.get(); sprite && sprite->enabled()) sprite->SetEnabled(false);
        return;
    }
    if (isFrozen) return;
    auto& t = transform();
    if (actorIdentity == GridBelong::Adam) {
        if (auto* target = followTarget.get()) t.SetPosition(target->position());
    } else {
        if (auto* target = followTarget.get()) {
            const engine::Vector3 to = target->position() - t.position();
            // A target practically on the runner gives no usable direction, so the running turn is
            // left alone and the runner keeps going along its current up axis.
            if (to.sqrMagnitude() >= 1e-10f) {
                const float length = to.magnitude();
                const engine::Vector3 direction = length > 1e-5f ? to / length : engine::Vector3{0, 0, 0};
                const float angle = GetHeadingAngle(engine::Vector3{0, 1, 0}, engine::Vector3{1, 0, 0}, direction);
                // The turn toward the target replaces the one of the last frame.
                rotateTween.Kill();
                rotateTween = engine::tween::LocalRotate(t, {0, 0, angle}, rotateSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
            }
        }
        t.SetPosition(t.position() + t.up() * (moveSpeed * engine::Time::deltaTime()));
    }
    // The clamp comes before the laser point, the collision test and the painting, so they work
    // from a position on the field.
    t.SetLocalPosition(field->ClampLocalPosition(t.localPosition()));
    if (auto* point = laserPoint.get()) point->SetPosition(t.position());
    const engine::Vector3 local = t.localPosition();
    if (CheckCollision(local)) {
        // A runner that ran into its own trail has ended the match: the other side keeps its
        // ground in the final picture.
        if (!selfHit_) field->ResetTerritory(Opponent());
        return;
    }
    const auto pixel = field->ConvertToCanvasPoint(local);
    auto* cell = field->GetGridDataByColorIndex(field->GetSourceIndex(pixel.x, pixel.y));
    if (!cell) return;
    if (cell->territoryBelong == actorIdentity) {
        // The flag makes the capture run once on re-entry, not on each frame spent at home.
        if (!isInsideTerritory) {
            if (actorIdentity == GridBelong::Adam) field->AdamScanline();
            else field->BossScanline();
            isInsideTerritory = true;
        }
        return;
    }
    isInsideTerritory = false;
    if (actorIdentity == GridBelong::Adam) field->DrawAdamBrush(pixel.x, pixel.y, stepCount);
    else field->DrawBossBrush(pixel.x, pixel.y, stepCount);
    // Advances only on frames that paint, so a trail's age is counted in brush steps and not in
    // time.
    stepCount += 1;
}

bool PaperIOActorController::CheckCollision(const engine::Vector3& local) {
    selfHit_ = false;
    auto* field = gameController.get();
    if (!field) return false;
    const auto p = field->ConvertToCanvasPoint(local);
    if (field->CheckOver(p.x, p.y, Opponent())) return true;
    // Without a side, the test below would match cells that carry no trail, because their
    // pathBelong is None too.
    if (actorIdentity == GridBelong::None) return false;
    auto* cell = field->GetGridDataByColorIndex(field->GetSourceIndex(p.x, p.y));
    // The cells just painted lie under the runner, so a recent trail must not count. With a limit
    // of 5, a cell painted at step 10 is harmless at step 15 and a hit at step 16.
    if (cell && cell->pathBelong == actorIdentity && stepCount - cell->pathStep > checkSelfCollisionStep) {
        D::Log(SideName(actorIdentity));
        field->GameOver();
        selfHit_ = true;
        return true;
    }
    return false;
}

void PaperIOActorController::MoveHelpersToStart() {
    auto* mark = startPosMark.get();
    if (!mark) return;
    const engine::Vector3 to = mark->position();
    if (auto* point = laserPoint.get()) engine::tween::Move(*point, {to.x, to.y, point->position().z}, resetMoveDuration);
    if (auto* target = followTarget.get()) engine::tween::Move(*target, {to.x, to.y, target->position().z}, resetMoveDuration);
}

// Tells two cases apart: the runner's own side means a reset during a match, None means a match
// start for both sides. A reset of the other side is ignored.
void PaperIOActorController::OnPaperIOReset(GridBelong belong) {
    auto* mark = startPosMark.get();
    if (belong == actorIdentity && belong != GridBelong::None) {
        D::Log(std::string(SideName(actorIdentity)) + "_reset during the game running state");
        isFrozen = true;
        Send<Command::FlickOffLaserCommand>(actorIdentity, true);
        // The old sequence must go first, or its callback could unfreeze the runner in the middle
        // of the new return.
        resetSequence.Kill();
        rotateTween.Kill();
        transform().SetLocalRotation(engine::Quaternion::identity());
        resetSequence = engine::tween::NewSequence();
        if (mark) resetSequence.Append(engine::tween::Move(transform(), mark->position(), resetMoveDuration));
        // The hold follows the move, so with both durations at 1 the runner is released after 2
        // seconds. Without a start mark the hold alone remains.
        resetSequence.AppendInterval(resetHoldDuration);
        resetSequence.AppendCallback(*this, [this] {
            isFrozen = false;
            Send<Command::FlickOffLaserCommand>(actorIdentity, false);
        });
        MoveHelpersToStart();
        stepCount = 0;
        return;
    }
    if (belong != GridBelong::None) return;
    D::Log(std::string(SideName(actorIdentity)) + "_reset when enter the game");
    isFrozen = true;
    stepCount = 0;
    // A match start has no hold: the runner is released on arrival, or at once when there is no
    // mark to travel to.
    if (mark) engine::tween::Move(transform(), mark->position(), resetMoveDuration).OnComplete(*this, [this] { isFrozen = false; });
    else isFrozen = false;
    MoveHelpersToStart();
}

}  // namespace Codes::Levels::L069::Container::ViewController
