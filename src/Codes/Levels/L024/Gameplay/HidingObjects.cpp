/*
 * Runs the objects that hide from Adam or stare back at him. Each frame the base class tests
 * whether the object's mark is in Adam's view, combines that with isExposed into isSeen, times how
 * long it stays seen and then lets the subclass tick. Changes of these reactive flags call the
 * hooks, where the subclasses animate and send commands to the rest of the level. A completed gaze
 * of a friend or of HidingObjectMedusa changes adamState, and since sight needs LookingAround, the
 * next sight test drops whatever was in view.
 */
#include "Codes/Levels/L024/Gameplay/HidingObjects.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L024/WaitInHideSeekMainActor.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics3D.h"
#include "engine/time/Time.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L024::Gameplay {

using Container::EAdamState;
using MorvLib::Core::Logger::D;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Command = Container::Command;

namespace {

// The angle in degrees between two directions; 0 when either has no length.
// Worked in double so that a mark placed at the limit reads as the limit.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const double aa = double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z;
    const double bb = double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z;
    const double lengths = std::sqrt(aa * bb);
    // Also keeps the division below away from zero.
    if (lengths < 1e-15) return 0.0f;
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    // Rounding can push the quotient just past 1 for parallel directions, where acos would give
    // NaN, hence the clamp.
    return static_cast<float>(std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * (180.0 / 3.14159265358979323846));
}

// Euler angles brought into [0, 360) each.
engine::Vector3 Positive(engine::Vector3 euler) {
    // For example, -30 becomes 330 and 370 becomes 10.
    for (float* v : {&euler.x, &euler.y, &euler.z}) {
        while (*v >= 360.0f) *v -= 360.0f;
        while (*v < 0.0f) *v += 360.0f;
    }
    return euler;
}

}  // namespace

// ---- HidingObjectBase -----------------------------------------------------------------------

bool HidingObjectBase::InSight(const engine::Vector3& eye, const engine::Vector3& forward, const engine::Vector3& mark,
                               float viewAngle, int layerMask) {
    // viewAngle is measured from the forward axis to one side, so the whole cone is twice as wide:
    // at 20 degrees, a mark 19 degrees off passes and one at 20 does not. The test is a negated
    // less-than so that a NaN angle counts as out of sight.
    const engine::Vector3 toMark = mark - eye;
    // A mark within a thousandth of a degree of the limit (float directions carry that much) is at it.
    if (!(AngleBetween(forward, toMark) < viewAngle - kAngleTolerance)) return false;
    const float distance = toMark.magnitude();
    // An eye exactly on the mark sees it; returning here also avoids dividing by a zero distance
    // below.
    if (distance <= 0.0f) return true;
    engine::RaycastHit hit;
    // The ray ends at the mark, so with a mark 5 units away a wall at 7 does not block it. Beyond
    // kRayLength obstacles are not looked for. The mark's own surroundings must not have a
    // collider on layerMask in front of it, or the object hides itself.
    return !engine::Physics::Raycast(eye, toMark / distance, hit, std::min(distance, kRayLength), layerMask);
}

Container::EAdamState HidingObjectBase::AdamState() {
    auto* model = Container::WaitInHideSeekContainer::LiveModel();
    // Without a model Adam counts as looking around, and IsAdamPeeking counts him as not peeking.
    return model ? model->adamState.Value() : EAdamState::LookingAround;
}

bool HidingObjectBase::IsAdamPeeking() {
    auto* model = Container::WaitInHideSeekContainer::LiveModel();
    return model && model->isPeeking.Value();
}

// The flags are cleared before the subscriptions because each Subscribe calls its handler at once
// with the current value. OnConcealed, OnLeaveSight and OnUnseen therefore each run once before
// OnHidingObjectStart, and a subclass's versions must cope with an object that is not set up yet.
void HidingObjectBase::Start() {
    if (!visiblePointMark) visiblePointMark = &transform();
    isInSight.SetValue(false);
    isExposed.SetValue(false);
    isSeen.SetValue(isInSight.Value() && isExposed.Value());
    isExposed.Subscribe(*this, [this](bool exposed) {
        if (exposed)
            OnExposed();
        else
            OnConcealed();
    });
    isInSight.Subscribe(*this, [this](bool inSight) {
        if (inSight)
            OnEnterSight();
        else
            OnLeaveSight();
    });
    isSeen.Subscribe(*this, [this](bool seen) {
        D::Log(name() + (seen ? " is seen!" : " is unseen!"));
        if (seen)
            OnSeen();
        else
            OnUnseen();
    });
    OnHidingObjectStart();
}

// The order matters: the gaze timer reads the isSeen that SightTest has just set. An isExposed
// changed in OnTick enters isSeen with the next frame's sight test.
void HidingObjectBase::Update() {
    SightTest();
    UpdateGaze();
    OnTick();
}

void HidingObjectBase::SightTest() {
    bool inSight = false;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    // Sight counts only while the level plays and Adam looks around: a friend peeking out
    // before "Interaction" or after "End" cannot catch him.
    if (flow && flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction) && AdamState() == EAdamState::LookingAround) {
        auto* actor = manager->GetMainActor<WaitInHideSeekMainActor>();
        engine::Transform* eye = actor ? actor->cameraOffsetPivot.get() : nullptr;
        if (!eye) {
            // The flag keeps this error from being logged again on every frame.
            if (!reportedWrongActor_) {
                D::Err(name() + ": the level's main actor is not a seeker with an eye point; nothing is in sight");
                reportedWrongActor_ = true;
            }
        } else if (auto* mark = visiblePointMark.get()) {
            inSight = InSight(eye->position(), eye->forward(), mark->position(), viewAngle, raycastLayer);
        }
    }
    // isInSight goes first because isSeen is computed from it. Hooks run inside these calls, and
    // just when a value changes, so OnEnterSight and OnLeaveSight come before OnSeen and OnUnseen.
    isInSight.SetValue(inSight);
    isSeen.SetValue(isInSight.Value() && isExposed.Value());
}

// The gaze must be unbroken: with a limit of 1 s, 0.9 s of being seen followed by one unseen frame
// starts again from 0. During the cooldown nothing is counted, and as the timer was zeroed before
// it, a full limit is needed afterwards.
void HidingObjectBase::UpdateGaze() {
    if (isGazeCoolingDown_) return;
    if (isSeen.Value())
        gazeTimer_ += engine::Time::deltaTime();
    else
        gazeTimer_ = 0.0f;
    if (gazeTimer_ >= gazeTimeLimit) {
        gazeTimer_ = 0.0f;
        // Set before the hook and the timer, so the cooldown is already in force while
        // OnGazeCompleted runs.
        isGazeCoolingDown_ = true;
        OnGazeCompleted();
        RxTimerExtension::AttachRxTimer(*this, gazeCoolDown, [this] { isGazeCoolingDown_ = false; });
    }
}

// ---- HidingObjectFriend ---------------------------------------------------------------------

engine::Transform* HidingObjectFriend::SpineObject() {
    auto* s = spine.get();
    return s ? &s->transform() : nullptr;
}

void HidingObjectFriend::Play(const char* clip) {
    if (auto* s = spine.get()) s->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void HidingObjectFriend::OnHidingObjectStart() {
    if (needClip && clipMaterial) {
        if (auto* figure = SpineObject()) {
            // A copy per friend, so the cut height written below does not change the shared
            // clipMaterial. The height is the figure's world y at this moment; when ResetSpot then
            // moves the figure to hideMark, the cut stays where it is.
            clipInstance_ = std::make_shared<engine::Material>(*clipMaterial);
            clipInstance_->SetFloat(isClipUpperPart ? maxYProperty : minYProperty, figure->position().y);
            if (auto* over = figure->gameObject().GetComponent<Common::Utils::SpineUtils::OverrideSpineMaterial>()) {
                over->replacementMaterial = clipInstance_;
                over->ToggleMaterial(true);
            }
        }
    }
    ResetSpot();
    D::Log(name() + " 1");
    // Subscribing calls OnMarkedChanged at once, which empties the circle and sends a focus
    // removal.
    isMarked.Subscribe(*this, [this](bool marked) { OnMarkedChanged(marked); });
    isMarked.SetValue(false);
}

// Puts the friend back to hidden, unmarked and waiting, with new random times.
// HidingSpotsController calls it whenever it shows this spot.
void HidingObjectFriend::ResetSpot() {
    // Comes first because a change to false runs OnConcealed, which sets a timer and plays a clip;
    // the lines below then have the last word.
    isExposed.SetValue(false);
    hiddenTimer_ = 0.0f;
    hideTime_ = MinMaxExtensions::RandomInRange(hideTimeRange);
    shownTimer_ = 0.0f;
    showTime_ = MinMaxExtensions::RandomInRange(showTimeRange);
    Play(idleAnimation);
    hasFoundAdam_ = false;
    isMarked.SetValue(false);
    markTimer_ = 0.0f;
    auto* figure = SpineObject();
    auto* mark = hideMark.get();
    if (figure && mark) {
        // Placed directly instead of tweened, so a friend newly shown at a spot starts out hidden.
        figure->SetLocalPosition(mark->localPosition());
        figure->SetLocalRotation(mark->localRotation());
    }
}

void HidingObjectFriend::OnTick() {
    const float dt = engine::Time::deltaTime();
    // Hidden and exposed phases take turns. Setting isExposed runs OnExposed or OnConcealed within
    // the call, and that hook zeroes the timer of the phase just ended and draws its next length.
    // With hideTime_ at 2, a timer of 1.99 and a frame of 0.02 give 2.01, and the friend peeks.
    if (!isExposed.Value()) {
        hiddenTimer_ += dt;
        if (hiddenTimer_ >= hideTime_) isExposed.SetValue(true);
    } else {
        shownTimer_ += dt;
        if (shownTimer_ >= showTime_) isExposed.SetValue(false);
    }
    // Marking needs an unbroken markTimeLimit in sight while Adam peeks. It asks for isInSight and
    // not isSeen, so a friend who is not exposed can be marked too.
    if (!isInSight.Value() || !IsAdamPeeking() || isMarked.Value()) {
        markTimer_ = 0.0f;
        return;
    }
    markTimer_ += dt;
    if (markTimer_ >= markTimeLimit) {
        // OnMarkedChanged runs inside this call, so the friend's own circle has begun to fill and
        // its focus removal is sent before the command tells the icons.
        isMarked.SetValue(true);
        Send<Command::MarkFriendCommand>(friendType);
    }
}

void HidingObjectFriend::OnExposed() {
    engine::Log::Info(name() + " peeks");
    hiddenTimer_ = 0.0f;
    hideTime_ = MinMaxExtensions::RandomInRange(hideTimeRange);
    Play(peekAnimation);
    if (auto* figure = SpineObject()) {
        // Local zero is the peeking pose and hideMark the hidden one; OnConcealed makes the same
        // trip the other way.
        tween::LocalMove(*figure, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutBack);
        tween::LocalRotate(*figure, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

void HidingObjectFriend::OnConcealed() {
    shownTimer_ = 0.0f;
    showTime_ = MinMaxExtensions::RandomInRange(showTimeRange);
    Play(idleAnimation);
    auto* figure = SpineObject();
    auto* mark = hideMark.get();
    if (figure && mark) {
        tween::LocalMove(*figure, mark->localPosition(), 0.5f).SetEase(engine::Ease::InBack);
        tween::LocalRotate(*figure, Positive(mark->localEulerAngles()), 0.5f).SetEase(engine::Ease::InBack);
    }
}

void HidingObjectFriend::OnEnterSight() {
    // A marked friend no longer draws Adam's focus. OnLeaveSight sends its removal without this
    // test, so listeners get removals for friends they may not hold.
    if (!isMarked.Value()) Send<Command::ChangeAdamFocusListCommand>(true, this);
}

void HidingObjectFriend::OnLeaveSight() { Send<Command::ChangeAdamFocusListCommand>(false, this); }

void HidingObjectFriend::OnMarkedChanged(bool marked) {
    if (marked) D::Log("Mark " + name());
    if (auto* c = circle.get()) {
        tween::Kill(*c);
        tween::MaterialFloat(*c, fillProperty, marked ? 1.0f : 0.0f, circleAnimationDuration);
    }
    // Sent for both values. An unmarked friend still in sight gets back on the list when it next
    // enters sight.
    Send<Command::ChangeAdamFocusListCommand>(false, this);
}

void HidingObjectFriend::OnGazeCompleted() {
    Play(spotAnimation);
    // Stops a peek or hide move in progress, so the figure stays where it is when it spots Adam.
    if (auto* figure = SpineObject()) tween::Kill(*figure);
    Send<Command::ChangeAdamStateCommand>(EAdamState::BeingCaught);
    hasFoundAdam_ = true;
    D::Log(name() + " Find Adam");
    isMarked.SetValue(false);
    if (auto* vfx = surpriseVfxControl.get()) vfx->ShowAndHide(stunTime);
    hiddenTimer_ = 0.0f;
    // Adam's state changes at once, but the move waits for stunTime. The command's event then
    // reaches the spot controllers of all the friends and every icon, not just those of this
    // friend.
    RxTimerExtension::AttachRxTimer(*this, stunTime, [this] { Send<Command::HideToAnotherSpotCommand>(friendType); });
}

// ---- HidingObjectSimpleMovement -------------------------------------------------------------

void HidingObjectSimpleMovement::OnEnterSight() {
    // isOut_ pairs each move out with one move in; it also makes the OnLeaveSight call during
    // Start do nothing.
    if (isOut_) return;
    D::Log("Find " + name());
    isOut_ = true;
    MoveOut();
}

void HidingObjectSimpleMovement::OnLeaveSight() {
    if (!isOut_) return;
    isOut_ = false;
    MoveIn();
}

void HidingObjectSimpleMovement::MoveOut() {
    auto* target = movableObject.get();
    if (!target) return;
    // Both directions drive the same transform, so each stops the other's tweens before starting
    // its own.
    tween::Kill(*target);
    tween::LocalMove(*target, {0, 0, 0}, moveDuration).SetEase(showEase).SetDelay(moveOutDelay);
    tween::LocalRotate(*target, {0, 0, 0}, moveDuration).SetEase(showEase).SetDelay(moveOutDelay);
}

void HidingObjectSimpleMovement::MoveIn() {
    auto* target = movableObject.get();
    auto* mark = hidePosMark.get();
    if (!target || !mark) return;
    tween::Kill(*target);
    tween::LocalMove(*target, mark->localPosition(), moveDuration).SetEase(hideEase);
    tween::LocalRotate(*target, mark->localEulerAngles(), moveDuration).SetEase(hideEase);
}

// ---- HidingObjectSimpleAnimator -------------------------------------------------------------

void HidingObjectSimpleAnimator::OnGazeCompleted() {
    D::Log("Find " + name());
    // Remembered so that OnLeaveSight touches the animator just when a completed gaze has shown
    // the object.
    isShowing_ = true;
    if (auto* a = animator.get()) a->SetBool(showingParameter, true);
}

void HidingObjectSimpleAnimator::OnLeaveSight() {
    if (!isShowing_) return;
    isShowing_ = false;
    if (auto* a = animator.get()) a->SetBool(showingParameter, false);
}

// ---- HidingObjectMedusa ---------------------------------------------------------------------

void HidingObjectMedusa::SetShowing(bool showing) {
    if (auto* a = _animator.get()) a->SetBool(showingParameter, showing);
}

void HidingObjectMedusa::OnTick() {
    // Leaving sight pauses the timer without clearing it, so separate glances add up: with a limit
    // of 2 s, glances of 1.2 s and 0.9 s make 2.1 s and expose it. OnConcealed and
    // OnBecameInvisible are what clear it.
    if (!isInSight.Value()) return;
    showUpTimer_ += engine::Time::deltaTime();
    if (showUpTimer_ >= showUpTimeLimit) isExposed.SetValue(true);
}

void HidingObjectMedusa::OnExposed() { SetShowing(true); }

void HidingObjectMedusa::OnConcealed() {
    showUpTimer_ = 0.0f;
    SetShowing(false);
}

void HidingObjectMedusa::OnGazeCompleted() {
    // Being petrified ends sight with the next test, yet isExposed stays true until the timer
    // below runs out, which keeps the figure showing for gazeHoldDuration.
    Send<Command::ChangeAdamStateCommand>(EAdamState::Petrified);
    D::Log("Petrify Adam");
    if (auto* s = spine.get()) s->ForcePlayAnimation("Petrify", 1.0f, true, false, true);
    RxTimerExtension::AttachRxTimer(*this, gazeHoldDuration, [this] {
        if (auto* s = spine.get()) s->ForcePlayAnimation("Idle", 1.0f, true, false, true);
        isExposed.SetValue(false);
    });
}

void HidingObjectMedusa::OnBecameInvisible() {
    // Cleared here as well, because setting isExposed to false when it already is false does not
    // run OnConcealed, and time gathered from earlier glances would remain.
    showUpTimer_ = 0.0f;
    isExposed.SetValue(false);
}

}  // namespace Codes::Levels::L024::Gameplay
