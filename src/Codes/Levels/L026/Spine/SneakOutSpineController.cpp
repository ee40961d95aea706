/*
 * Keeps three pieces of state in step: the walk or idle clip, the count of floor contacts and the
 * hands' target transforms. SetupSpineData comes first, as it rests and hides the targets and
 * connects the foot sensor to OnGroundEnter and OnGroundExit. A jump shows the targets and tweens
 * them to the jump pose; the next ground entry tweens them back, and the end of that tween hides
 * them through ResetIkTargets.
 */
#include "Codes/Levels/L026/Spine/SneakOutSpineController.h"

#include <cmath>

#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L026::Spine {

using Common::Characters::Spine::EAnimationControlMode;
namespace tween = engine::tween;

namespace {
bool IsGround(const engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<Gameplay::Locators::GroundLocator>() != nullptr;
}
}  // namespace

void SneakOutSpineController::OnMoveSpinePlatformUpdate(engine::Vector2 move, bool) {
    // The comparison is strict: with the default threshold of 0.1 a move of 0.05 becomes 0, while
    // -0.1 passes unchanged with its sign.
    const float x = std::fabs(move.x) < velocityThreshold ? 0.0f : move.x;
    // The qualified call is needed because this class overrides OnMoveSpineAnimationUpdate with an
    // empty body; an unqualified call would choose no clip.
    TableAnimSpineController::OnMoveSpineAnimationUpdate({x, 0});
}

void SneakOutSpineController::SetupSpineData() {
    AdamDefaultSpineController::SetupSpineData();
    ResetIkTargets();
    auto* sensor = groundTrigger.get();
    if (!sensor) {
        engine::Log::Error(gameObject().name() + " : groundTrigger is not set; Adam never stands on ground");
        return;
    }
    engine::OnTriggerEnter2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsGround(other)) OnGroundEnter();
    });
    engine::OnTriggerExit2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsGround(other)) OnGroundExit();
    });
}

void SneakOutSpineController::OnGroundEnter() {
    ++groundContacts_;
    grounded = true;
    TweenIkTargets(baseIkPositions, resetTime, false, false);
}

bool SneakOutSpineController::StandsOnGround() const {
    if (grounded) return true;
    const auto* sensor = groundTrigger.get();
    if (!sensor || !sensor->isActiveAndEnabled()) return false;
    const engine::Bounds box = sensor->bounds();
    // The mask ~0 takes in all layers, so the GroundLocator test alone decides what is floor. The
    // stored count is left as it was.
    for (const auto* other : engine::Physics2D::OverlapAreaAll({box.min().x, box.min().y}, {box.max().x, box.max().y}, ~0))
        if (other != sensor && IsGround(other)) return true;
    return false;
}

void SneakOutSpineController::OnGroundExit() {
    // Stopping at 0 keeps an unmatched exit from upsetting later counts. At -1, entering two
    // floors would give only 1, and leaving one of them would report Adam in the air while he
    // still stands on the other.
    if (groundContacts_ > 0) --groundContacts_;
    grounded = groundContacts_ > 0;
}

void SneakOutSpineController::PlayJumpAnim(bool instant) { TweenIkTargets(jumpIkPositions, jumpTime, true, instant); }

void SneakOutSpineController::ResetJumpAnim(bool instant) { TweenIkTargets(baseIkPositions, resetTime, false, instant); }

void SneakOutSpineController::ForceWalk(bool faceLeft) {
    // Manual mode lasts until EndForceWalk sets Velocity again, so a forced walk has to be paired
    // with that call.
    SetAnimControlMode(EAnimationControlMode::Manual);
    SetFaceDirection(faceLeft ? Direction::Left : Direction::Right);
    Act(EActionType::Walk);
}

void SneakOutSpineController::EndForceWalk() {
    SetAnimControlMode(EAnimationControlMode::Velocity);
    Act(EActionType::Idle);
}

void SneakOutSpineController::ResetIkTargets() {
    for (size_t i = 0; i < ikOverrides.size(); ++i) {
        auto* h = ikOverrides[i].get();
        if (!h) continue;
        // Running tweens go first, or they would pull the target away from the rest position set
        // below. A target without a rest position stays where it is but is still hidden.
        tween::Kill(*h, false);
        if (i < baseIkPositions.size()) {
            if (auto* p = baseIkPositions[i].get()) h->SetLocalPosition(p->localPosition());
        }
        h->gameObject().SetActive(false);
    }
}

void SneakOutSpineController::TweenIkTargets(const std::vector<engine::Ref<engine::Transform>>& targets, float duration,
                                             bool show, bool instant) {
    // Completing a landing's tweens may run ResetIkTargets (which kills and hides every target)
    // from inside this loop; the loop reads the targets afresh each time, so that is harmless.
    for (size_t i = 0; i < ikOverrides.size(); ++i) {
        auto* h = ikOverrides[i].get();
        // A list shorter than ikOverrides is allowed: targets without an entry are skipped.
        auto* p = i < targets.size() ? targets[i].get() : nullptr;
        if (!h || !p) continue;
        tween::Complete(*h, true);
        if (show) h->gameObject().SetActive(true);
        const engine::Vector3 to = p->localPosition();
        if (instant) {
            h->SetLocalPosition(to);
            if (!show) h->gameObject().SetActive(false);
            continue;
        }
        if (i > 0) {
            tween::LocalMove(*h, to, duration).SetEase(engine::Ease::InOutQuad);
            continue;
        }
        // The first target's x runs in two halves while y takes the whole time: with jumpTime 0.2,
        // x swings out for 0.1 s and back for 0.1 s. Without swingPoint the first half already
        // ends at the goal.
        const float swingX = swingPoint ? swingPoint->localPosition().x : to.x;
        engine::Ref<engine::Transform> hand(h);
        tween::LocalMoveX(*h, swingX, duration * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [hand, to, duration] {
            if (auto* t = hand.get()) tween::LocalMoveX(*t, to.x, duration * 0.5f).SetEase(engine::Ease::InQuad);
        });
        auto y = tween::LocalMoveY(*h, to.y, duration).SetEase(engine::Ease::InOutQuad);
        // The hiding hangs on the first target's y tween alone, so a tweened return needs entry 0
        // in both lists.
        if (!show) y.OnComplete(*this, [this] { ResetIkTargets(); });
    }
}

}  // namespace Codes::Levels::L026::Spine
