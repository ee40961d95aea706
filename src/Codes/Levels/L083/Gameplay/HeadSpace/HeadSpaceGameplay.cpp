/*
 * Traces the routes of the bouncing words, moves figures between nodes and drives the feedback
 * around them. A route is set up by SetSource, computed by CalculatePath through TraceSegment and
 * then read as a finished point list. A move runs from the node that gives up its figure: it hands
 * the figure to the target node, and takes the target's former figure back if PrepareSwap was
 * called there first. Tweens on rings and swings are killed before new ones start, so quick
 * changes of state do not pull against each other. Scene references may be null, and the part that
 * needs one is then skipped.
 */
#include "Codes/Levels/L083/Gameplay/HeadSpace/HeadSpaceGameplay.h"

#include <cmath>
#include <string>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceControllers.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Gameplay {

void HeadSpaceBackgroundAnimatorStateBehavior::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (disrupt) {
        MorvLib::Core::Logger::D::Info("Disrupting head.");
        SendWhileLive(Container::Command::DisruptHeadCommand());
    } else {
        MorvLib::Core::Logger::D::Info("Finish intro.");
        SendWhileLive(Container::Command::FinishHeadSpaceIntroCommand());
    }
}

}  // namespace Codes::Levels::L083::Gameplay

namespace Codes::Levels::L083::Gameplay::HeadSpace {

using engine::Vector2;
using engine::Vector3;
namespace Tw = engine::tween;

// ---------------------------------------------------------------- word paths

void WordPath::SetSource(Vector2 point, float angle) {
    // Stores the start only: GetPathPoints goes on returning the former route until CalculatePath
    // runs.
    sourcePoint = point;
    sourceAngle = angle;
}

// Keeps sourceAngle, for a source that moves without turning; the route is not recomputed here.
void WordPath::UpdateSource(Vector2 point) { sourcePoint = point; }

// 0 gives (1, 0) and 90 gives about (0, 1).
Vector2 WordPath::AngleToDirection(float degrees) {
    const float r = degrees * engine::Mathf::PI / 180.0f;
    Vector2 d(std::cos(r), std::sin(r));
    return d.magnitude() <= 1e-5f ? Vector2::zero() : d;
}

void WordPath::CalculatePath() {
    // A new list each time: the one handed out before stays as it was for the words holding it.
    auto points = std::make_shared<std::vector<Vector3>>();
    // The most points a trace can add: with bounceLimit 10, ten mirrors and an end point, or
    // eleven mirrors, make 11.
    points->reserve(static_cast<size_t>(bounceLimit > 0 ? bounceLimit + 1 : 1));
    // Points at the list only while the trace runs. TraceSegment called on its own finds it null:
    // it then counts bounces but records nothing.
    building_ = points.get();
    bounces = 0;
    // The source point itself is not recorded; the list starts with the first hit.
    TraceSegment(sourcePoint, AngleToDirection(sourceAngle));
    building_ = nullptr;
    // Published after the trace is complete, so a reader gets either the whole former route or the
    // whole new one.
    pathPoints = std::move(points);
}

void WordPath::TraceSegment(Vector2 origin, Vector2 direction) {
    // Iterative form of the recursion: at most bounceLimit reflections.
    for (;;) {
        const auto hit = engine::Physics2D::Raycast(origin, direction, engine::Mathf::Infinity, raycastMask);
        // A ray that meets nothing ends the route with the points found so far, which may be none.
        if (!hit) return;
        auto& go = hit.collider->gameObject();
        const Vector3 point(hit.point.x, hit.point.y, 0.0f);
        // The ends are tested before the mirror, so an object that carries both kinds of marker
        // stops the word instead of reflecting it.
        if (go.GetComponent<Locators::AdamHeadSpaceSkullLocator>() || go.GetComponent<Container::ViewController::HeadSpace::HeadSpaceBrainController>() ||
            go.GetComponent<RightEar>() || go.GetComponent<Locators::TridentLocator>()) {
            if (building_) building_->push_back(point);
            return;
        }
        if (!go.GetComponent<Locators::MirrorLocator>()) {
            engine::Log::Error("Word path found an unexpected collider: " + go.name());
            return;
        }
        // Recorded before the limit is tested: with bounceLimit 10 the eleventh mirror is still a
        // point of the route, and the route ends on it.
        if (building_) building_->push_back(point);
        if (++bounces > bounceLimit) return;
        const Vector2 n = hit.normal;
        // Mirrors the direction about the surface: (0.6, -0.8) on a floor with normal (0, 1) has
        // the dot product -0.8 and becomes (0.6, 0.8). The length is kept.
        const Vector2 reflected = direction - n * (2.0f * Vector2::Dot(direction, n));
        const float length = reflected.magnitude();
        // The next ray starts reflectionOffset along the new direction, not on the surface, where
        // it could hit the same mirror again at once.
        origin = length <= 1e-5f ? hit.point : hit.point + reflected * (reflectionOffset / length);
        direction = reflected;
    }
}

// ---------------------------------------------------------------- hover ring

void HoverRing::Start() {
    // Starts in the state Deactivate ends in, enlarged and transparent, so the first Activate
    // shrinks the ring to 1 while it fades in.
    if (auto* root = ringRoot.get()) root->SetLocalScale({expandScale, expandScale, expandScale});
    if (auto* r = ringRenderer.get()) {
        auto c = r->color();
        c.a = 0.0f;
        r->SetColor(c);
    }
}

void HoverRing::Activate() {
    if (auto* rotate = rotateControl.get()) rotate->SetEnabled(true);
    if (auto* root = ringRoot.get()) {
        Tw::Kill(*root);
        Tw::Scale(*root, 1.0f, activateTime).SetEase(engine::Ease::OutQuad);
    }
    if (auto* r = ringRenderer.get()) {
        // A fade-out left running would go on towards 0, and its completion would stop the
        // rotation of a ring that is shown again.
        Tw::Kill(*r);
        Tw::Fade(*r, activeAlpha, activateTime).SetEase(engine::Ease::OutQuad);
    }
}

void HoverRing::Deactivate() {
    if (auto* root = ringRoot.get()) {
        Tw::Kill(*root);
        Tw::Scale(*root, expandScale, activateTime).SetEase(engine::Ease::OutQuad);
    }
    if (auto* r = ringRenderer.get()) {
        Tw::Kill(*r);
        // Rotation stops when the fade ends, not when it begins, so the ring keeps turning while
        // it can still be seen.
        Tw::Fade(*r, 0.0f, activateTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { StopRotation(); });
    }
}

void HoverRing::StopRotation() {
    if (auto* rotate = rotateControl.get()) rotate->SetEnabled(false);
}

// Scales extraScalePoint, while Activate and Deactivate scale ringRoot, so occupancy and hover can
// change independently.
void HoverRing::ToggleExtraScale(bool empty) {
    auto* point = extraScalePoint.get();
    if (!point) return;
    Tw::Kill(*point);
    Tw::Scale(*point, empty ? emptyScaleMult : 1.0f, extraScaleTime).SetEase(engine::Ease::InOutQuad);
}

// ---------------------------------------------------------------- nodes

bool HeadSpaceNode::SelectNode() {
    // Returns true when a figure was selected. It refuses while disableSelection is set, which
    // lasts from BecomeOccupied until the figure's flight reports its end.
    auto* adam = occupyingLittleAdam.get();
    if (!occupied || disableSelection || !adam) return false;
    adam->Select();
    return true;
}

void HeadSpaceNode::CancelSelection() {
    if (auto* adam = occupied ? occupyingLittleAdam.get() : nullptr) adam->EndSelect();
}

void HeadSpaceNode::OnCursorHover() {
    if (auto* adam = occupied ? occupyingLittleAdam.get() : nullptr) adam->Hover();
    if (auto* ring = hoverRing.get()) ring->Activate();
}

void HeadSpaceNode::OnCursorLeave() {
    if (auto* adam = occupied ? occupyingLittleAdam.get() : nullptr) adam->EndHover();
    if (auto* ring = hoverRing.get()) ring->Deactivate();
}

// Call this on the target before MoveLittleAdam runs on the source: BecomeOccupied overwrites
// occupyingLittleAdam, and saveAdam is then what still leads to the displaced figure.
void HeadSpaceNode::PrepareSwap() {
    saveAdam = occupyingLittleAdam;
    prepareSwap = true;
}

void HeadSpaceNode::BecomeOccupied(LittleAdamController& littleAdam, bool initialPlacement, bool selectDuringFlight) {
    // Set before the flight starts, because the flight's callback is what clears it.
    disableSelection = true;
    // A Devil's node gives up its selection trigger, and nothing in this class enables it again.
    if (littleAdam.GetLittleAdamType() == ELittleAdamType::Devil) {
        if (auto* trigger = selectionTrigger.get()) trigger->SetEnabled(false);
    }
    if (auto* ring = hoverRing.get()) ring->ToggleExtraScale(false);
    littleAdam.transform().SetParent(littleAdamContainer.get(), true);
    // The callback holds a Ref, not a bare this, so a node destroyed during the flight is passed
    // over.
    littleAdam.FlyToTarget(Vector3(0, 0, 0), selectDuringFlight, [self = engine::Ref<HeadSpaceNode>(this)] {
        if (auto* node = self.get()) node->EnableSelection();
    });
    occupyingLittleAdam = &littleAdam;
    occupied = true;
    // Stands for the hover of a figure just moved here by MoveLittleAdam; first placements and
    // displaced figures go without. It comes last because OnCursorHover reads occupied and
    // occupyingLittleAdam.
    if (!initialPlacement && !selectDuringFlight) OnCursorHover();
}

// Say node A holds X and node B holds Y. After B.PrepareSwap(), A.MoveLittleAdam(B) puts X on B
// and then Y, from B's saveAdam, on A. Without the preparation A ends up empty.
void HeadSpaceNode::MoveLittleAdam(HeadSpaceNode& targetNode) {
    auto* moving = occupyingLittleAdam.get();
    if (!moving) return;
    if (auto* ring = hoverRing.get()) ring->ToggleExtraScale(true);
    targetNode.BecomeOccupied(*moving, false, false);
    // Must run while occupyingLittleAdam is still the figure that leaves; after the branch below
    // it would reach the displaced figure or none.
    CancelSelection();
    if (targetNode.prepareSwap) {
        auto* displaced = targetNode.saveAdam.get();
        targetNode.prepareSwap = false;
        if (displaced) BecomeOccupied(*displaced, false, true);
        targetNode.saveAdam = nullptr;
    } else {
        occupied = false;
        occupyingLittleAdam = nullptr;
    }
}

void HeadSpaceNode::DestroyNode() {
    // Takes the figure out from under the node first, so that it is not switched off together with
    // the node's object.
    if (auto* adam = occupied ? occupyingLittleAdam.get() : nullptr) adam->ResetParent();
    auto* icon = iconRenderer.get();
    if (!icon) {
        gameObject().SetActive(false);
        return;
    }
    Tw::Scale(icon->transform(), 0.0f, destroyTime).SetEase(engine::Ease::InBack);
    Tw::Fade(*icon, 0.0f, destroyTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { gameObject().SetActive(false); });
}

// ---------------------------------------------------------------- the blabbering head and the ear

const int BlabberHead::BlabberHash = engine::Animator::StringToHash("Blabber");

void BlabberHead::SetBlabber(bool on) {
    if (auto* animator = blabberAnimator.get()) animator->SetBool(BlabberHash, on);
    // The new tween starts from the current multiply, so a change halfway through a swing's ramp
    // continues from there without a jump.
    if (swingTween.IsActive()) swingTween.Kill();
    auto* swing = idleSwing.get();
    if (!swing) return;
    // The tween's functions hold this Ref and test it at each use, as the swing may be destroyed
    // while the tween exists.
    engine::Ref<Common::TweenAnim::IdleSwingControl> target(swing);
    swingTween = Tw::To([target] { return target ? target->multiply : 1.0f; },
                        [target](float v) {
                            if (auto* s = target.get()) s->multiply = v;
                        },
                        on ? blabberMult : 1.0f, swingTweenTime)
                     .SetTarget(*swing);
}

void RightEar::Start() {
    if (auto* trigger = earTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<BouncingWordController>()) OnWordEntered(*other);
        });
    }
}

void RightEar::OnWordEntered(engine::Collider2D& word) {
    if (auto* controller = word.gameObject().GetComponent<BouncingWordController>()) controller->PoofOut();
    // Later words still poof but are not counted: with requiredWords 15 the counter stays at 15.
    if (achievementUnlocked) return;
    ++numWordsEntered;
    if (numWordsEntered >= requiredWords) {
        achievementUnlocked = true;
        Common::Kit::UnlockAchievement("L083_A2", kLogThenUnlock);
    }
}

// ---------------------------------------------------------------- the held item

void LittleAdamHeldItem::SetType(ELittleAdamHeldItemType type) {
    itemType = type;
    switch (Common::Utils::CheckedEnum(type, 2, "itemType")) {
        case ELittleAdamHeldItemType::Trident:
            if (auto* t = tridentGroup.get()) t->gameObject().SetActive(true);
            if (auto* m = mirrorGroup.get()) m->gameObject().SetActive(false);
            // Kept in step with the visible group, since ToggleCollider acts on activeCollider and
            // not on itemType.
            activeCollider = tridentCollider;
            break;
        case ELittleAdamHeldItemType::Mirror:
            if (auto* m = mirrorGroup.get()) m->gameObject().SetActive(true);
            if (auto* t = tridentGroup.get()) t->gameObject().SetActive(false);
            activeCollider = mirrorCollider;
            break;
    }
}

void LittleAdamHeldItem::ToggleCollider(bool on) {
    auto* collider = activeCollider.get();
    if (!collider) {
        engine::Log::Warning("L083: " + gameObject().name() + " holds no item yet: its collider cannot be switched");
        return;
    }
    // Switches the collider's whole object, so anything else on that object goes on and off with
    // it.
    collider->gameObject().SetActive(on);
}

}  // namespace Codes::Levels::L083::Gameplay::HeadSpace
