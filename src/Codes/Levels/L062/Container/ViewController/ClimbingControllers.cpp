/*
 * Runs the climbing level's scene objects: two climbers on ladder grids, lights and their
 * switches, the screen fade, the way into and out of the climb, and Johnny's following. The
 * objects rarely call each other; they send commands and react to events or to the model's
 * AdamState and ActiveClimber. A climb input goes from the active ClimberController to its
 * LadderGridMoverController, whose step hooks then drive limbs, wind and switches. Lockout
 * commands bracket the animated moves, so each path that sets a lockout needs its release.
 */
#include "Codes/Levels/L062/Container/ViewController/ClimbingControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L062/WaitForFireworksMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L062 {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Container::EActiveClimber;
using Container::EAdamState;
namespace Cmd = Container::Command;
namespace Ev = Container::Event;

namespace {
// Handlers take just the event's arguments; the sender is dropped. They capture a raw this, so
// they depend on the registration ending when self is destroyed.
template <class TArgs, class C, class F>
void L062Listen(C& self, F handler) {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        self, SimpleEvent<TArgs>::Create(&self, [handler](Sender, const TArgs& args) { handler(args); }));
}
void L062ShowObject(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// ---- Gameplay ------------------------------------------------------------------------------

namespace Gameplay {

// The clip name is stored even without a spine controller, so clip tells the last one asked for,
// not necessarily one that is playing. SetSkin treats skin the same way.
void ClimberSpineAnim::Play(const std::string& name) {
    clip = name;
    if (auto* s = spineController.get()) s->ForcePlayAnimation(name, 1, true, false, true);
}

void ClimberSpineAnim::SetSkin(const std::string& name) {
    skin = name;
    if (auto* s = spineController.get()) s->SetSkin(name);
}

// Undoes SideLook, ShockLook and Pants alike: skin and clip go back, and the head loses the
// vertical flip and the tilt that LookAt gave it.
void ClimberSpineAnim::Reset() {
    SetSkin(baseSkinName + "_PantsOn");
    Play("Idle_Normal");
    if (auto* head = headBone.get()) {
        auto s = head->localScale();
        head->SetLocalScale({s.x, 1, s.z});
        auto e = head->eulerAngles();
        head->SetEulerAngles({e.x, e.y, 0});
    }
}

void ClimberSpineAnim::SideLook(const engine::Vector3& target) {
    Play("Idle_Side");
    LookAt(target);
}

void ClimberSpineAnim::ShockLook(const engine::Vector3& target) {
    Play("Idle_Shock");
    LookAt(target);
}

void ClimberSpineAnim::Pants() {
    SetSkin(baseSkinName + "_PantsOff");
    Play("Idle_Shock");
}

// Tilts the head towards a world point. Up to the right by 45 degrees gives scale y -1 and tilt
// 45; up to the left gives angle 135, seen 180 - 135 = 45, scale y 1 and tilt -45. Both sides are
// thus clamped by the same lookAngleRange. A target straight above or below counts as left.
void ClimberSpineAnim::LookAt(const engine::Vector3& target) {
    auto* head = headBone.get();
    auto* root = headRoot.get();
    if (!head || !root) return;
    const engine::Vector3 from = root->position();
    const float angle = std::atan2(target.y - from.y, target.x - from.x) * 57.29578f;
    const bool right = target.x > from.x;
    // To the left the head is not mirrored: its tilt is the angle seen from the left.
    float seen = right ? angle : 180.0f - angle;
    // Down to the left, the angle is -135 and seen becomes 315; wrapping makes it -45, which the
    // clamp can compare with the range.
    if (seen > 180.0f) seen -= 360.0f;
    const float clamped = MorvLib::Types::MinMaxExtensions::Clamp(lookAngleRange, seen);
    auto s = head->localScale();
    auto e = head->eulerAngles();
    if (right) {
        head->SetLocalScale({s.x, -1, s.z});
        head->SetEulerAngles({e.x, e.y, clamped});
    } else {
        head->SetLocalScale({s.x, 1, s.z});
        head->SetEulerAngles({e.x, e.y, -clamped});
    }
}

void ClimberWindBox::Start() {
    if (auto* trigger = windTrigger.get()) {
        // The handler reads windForce when a body enters, so the direction set by the latest
        // Activate applies. Colliders without a rigid body are passed over.
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!other) return;
            if (auto* body = other->attachedRigidbody()) body->AddForce(windForce, engine::ForceMode2D::Impulse);
        });
        trigger->gameObject().SetActive(false);
    }
}

// The push points the way the climber moves: with windMag 5, a step to the left gives (-5, 0) and
// one to the right (5, 0).
void ClimberWindBox::Activate(bool left) {
    if (auto* t = windTrigger.get()) t->gameObject().SetActive(true);
    windForce = left ? engine::Vector2(-windMag, 0) : engine::Vector2(windMag, 0);
}

void ClimberWindBox::Deactivate() {
    if (auto* t = windTrigger.get()) t->gameObject().SetActive(false);
}

}  // namespace Gameplay

namespace Container::ViewController {

// ---- the screen fade -------------------------------------------------------------------------

void FadeoutController::Start() {
    L062Listen<Ev::NotifyFadeoutArgs>(*this, [this](const Ev::NotifyFadeoutArgs& a) { OnFadeout(a); });
}

// The first screen carries the timing and both callbacks, and the second only fades along. With
// fadeTime 0.5 and holdTime 1, inFadeCallback runs at 0.5 s, the fade back starts at 1.5 s and
// onCompleteCallback runs at 2 s. Without a first screen neither callback runs.
void FadeoutController::OnFadeout(const Ev::NotifyFadeoutArgs& args) {
    auto* first = screenRef1.get();
    if (!first) return;
    for (auto* screen : {screenRef1.get(), screenRef2.get()}) {
        if (!screen) continue;
        // A fade type other than Black or White keeps the screen's own colour; only its alpha is
        // reset.
        engine::Color c = screen->color();
        if (args.fadeoutType == EFadeoutType::Black) c = blackColor;
        else if (args.fadeoutType == EFadeoutType::White) c = whiteColor;
        c.a = 0;
        screen->SetColor(c);
        // Ends a fade that is still running on this screen, so that two tweens do not drive the
        // same alpha.
        engine::tween::Kill(*screen);
        if (screen != first) engine::tween::Fade(*screen, 1, fadeTime).SetEase(engine::Ease::OutQuad);
    }
    auto in = args.inFadeCallback;
    auto done = args.onCompleteCallback;
    // The tween and the timer finish later, so each stage asks the Ref again whether the
    // controller still exists. The callbacks are held by the lambdas, as args is only a reference.
    engine::Ref<FadeoutController> self(this);
    engine::tween::Fade(*first, 1, fadeTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [self, in, done] {
        Run(in);
        if (auto* me = self.get())
            RxTimerExtension::AttachRxTimer(*me, me->holdTime, [self, done] {
                if (auto* me2 = self.get()) me2->FadeBack(done);
            });
    });
}

void FadeoutController::FadeBack(std::shared_ptr<FireworksCallback> onComplete) {
    auto* first = screenRef1.get();
    if (!first) return;
    if (auto* second = screenRef2.get()) engine::tween::Fade(*second, 0, fadeTime).SetEase(engine::Ease::InQuad);
    engine::tween::Fade(*first, 0, fadeTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [onComplete] { Run(onComplete); });
}

// ---- light switches and lights -------------------------------------------------------------

void LightSwitchController::Start() {
    L062Listen<Ev::NotifyResetClimbingGameArgs>(*this, [this](const Ev::NotifyResetClimbingGameArgs& a) {
        // Only a reset to the ground turns the switch off; a reset to the roof keeps the lights as
        // the player left them.
        if (a.toGround) SetToggleState(false);
    });
}

void LightSwitchController::ActivateSwitch() {
    auto* point = punchPoint.get();
    const bool next = !toggled;
    if (!point) {
        SetToggleState(next);
        return;
    }
    engine::Ref<LightSwitchController> self(this);
    auto sequence = engine::tween::NewSequence();
    sequence.Append(engine::tween::Scale(*point, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad));
    sequence.AppendCallback(*this, [self, next] {
        if (auto* me = self.get()) me->SetToggleState(next);
    });
    sequence.Append(engine::tween::Scale(*point, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad));
    sequence.SetTarget(*this);
}

// Swaps the two switch pictures and sends the group's new state. No light is touched here; each
// LightController reacts to NotifyToggleLightGroupArgs and compares the id with its own.
void LightSwitchController::SetToggleState(bool on) {
    D::Info("L062: the switch of lights " + std::to_string(lightId) + (on ? " is on" : " is off"));
    toggled = on;
    L062ShowObject(toggledOffSwitch.get(), !on);
    L062ShowObject(toggledOnSwitch.get(), on);
    Send<Cmd::ToggleLightGroupCommand>(lightId, on);
}

void LightController::Start() {
    L062Listen<Ev::NotifyToggleLightGroupArgs>(*this, [this](const Ev::NotifyToggleLightGroupArgs& a) { OnToggleLightGroup(a.lightId, a.toggleState); });
    if (auto* cone = lightConeCollider.get()) {
        engine::OnTriggerEnter2DAsObservable(cone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::ClimberBodyLocator>()) OnClimberEnterLight(*other);
        });
    }
}

void LightController::OnToggleLightGroup(int id, bool on) {
    if (id != lightId) return;
    // An inverted light is lit while its switch is off: on = false with invertToggle = true gives
    // true, and on = true gives false.
    if (auto* cone = lightConeGroup.get()) cone->SetActive(on != invertToggle);
}

// The locator on the collider's object tells which climber was caught. The climber's position goes
// first and the light's second.
void LightController::OnClimberEnterLight(engine::Collider2D& other) {
    auto* locator = other.gameObject().GetComponent<Gameplay::ClimberBodyLocator>();
    if (!locator) return;
    Send<Cmd::GetSpottedCommand>(other.transform().position(), transform().position(), locator->climber);
}

// ---- the cable -------------------------------------------------------------------------------

void PowerCableController::Start() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateCableLine(); });
    UpdateCableLine();
}

// The point count follows the node list, so point i belongs to node i. An empty node is skipped
// without shifting the others, and its point is not written.
void PowerCableController::UpdateCableLine() {
    auto* line = lineRenderer.get();
    if (!line) return;
    line->SetPositionCount(static_cast<int>(nodeTransforms.size()));
    for (size_t i = 0; i < nodeTransforms.size(); ++i)
        if (auto* node = nodeTransforms[i].get()) line->SetPosition(static_cast<int>(i), node->position());
}

// ---- the selection markers -------------------------------------------------------------------

void ClimberSelectionMarkerController::Start() {
    // Hiding at once puts the marker at fadeHeight with alpha 0, the pose from which ShowMarker
    // rises to height 0.
    HideMarker(true);
    Model()->ActiveClimber.Subscribe(*this, [this](EActiveClimber c) {
        if (c == ownerClimber) ShowMarker();
        else HideMarker(false);
    });
}

void ClimberSelectionMarkerController::ShowMarker() {
    auto* marker = markerRenderer.get();
    if (!marker) return;
    engine::tween::LocalMoveY(marker->transform(), 0, fadeTime).SetEase(engine::Ease::OutQuad);
    engine::Ref<Common::TweenAnim::IdleFloatControl> bob = idleFloat;
    // The idle float starts only after the fade-in is complete; HideMarker stops it before the
    // marker moves away.
    engine::tween::Fade(*marker, 1, fadeTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [bob] {
        if (auto* b = bob.get()) b->FadeIn(0.2f, 0);
    });
}

void ClimberSelectionMarkerController::HideMarker(bool instantly) {
    auto* marker = markerRenderer.get();
    if (auto* b = idleFloat.get()) b->FadeOut(0.2f, 0);
    if (!marker) return;
    if (instantly) {
        auto p = marker->transform().localPosition();
        marker->transform().SetLocalPosition({p.x, fadeHeight, p.z});
        auto c = marker->color();
        c.a = 0;
        marker->SetColor(c);
        return;
    }
    engine::tween::LocalMoveY(marker->transform(), fadeHeight, fadeTime).SetEase(engine::Ease::InQuad);
    engine::tween::Fade(*marker, 0, fadeTime).SetEase(engine::Ease::InQuad);
}

// ---- the ladder grid mover -------------------------------------------------------------------

void LadderGridMoverController::InitGridMover() {
    if (auto* primer = switchPrimer.get()) {
        engine::OnTriggerEnter2DAsObservable(primer->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!other) return;
            if (auto* s = other->gameObject().GetComponent<LightSwitchController>()) primedSwitch = s;
        });
        primer->gameObject().SetActive(false);
    }
}

// A climber fills four rows, rowIndex being the top one: at row 5 the cells 5, 4, 3 and 2 are
// tested. Cells outside the grid do not block.
bool LadderGridMoverController::BodyBlocked() const {
    for (int k = 0; k < 4; ++k) {
        const int r = rowIndex - k;
        if (IsInGrid(r, columnIndex) && rows[r].columns[columnIndex].pointType == EGridPointType::Block) return true;
    }
    return false;
}

// True when a sideways step ends with this climber's top row on the other's lowest. If the other
// is at row 8 it fills 5 to 8, so this one must be at row 5 in the same column, and row 1, just
// below its own body, must exist and be a Default cell.
bool LadderGridMoverController::PullsOthersTrousers(EGridDirection d) const {
    auto* other = otherGridMover.get();
    if (!other || other->reachedRoof) return false;
    if (other->columnIndex != columnIndex) return false;
    if (d != EGridDirection::Left && d != EGridDirection::Right) return false;
    if (rowIndex != other->rowIndex - 3) return false;
    const int below = rowIndex - 4;
    return below >= 0 && IsInGrid(below, columnIndex) && rows[below].columns[columnIndex].pointType == EGridPointType::Default;
}

// Both bodies are four rows tall, so they overlap exactly when the top or bottom row of one lies
// within the other. With the other at row 8 (5 to 8), row 10 overlaps through its bottom row 7,
// while row 4 does not. A climber on the roof no longer takes up room.
bool LadderGridMoverController::OverlapsOther() const {
    auto* other = otherGridMover.get();
    if (!other || other->reachedRoof || other->columnIndex != columnIndex) return false;
    const int lo = other->rowIndex - 3, hi = other->rowIndex;
    auto in = [lo, hi](int r) { return r >= lo && r <= hi; };
    return in(rowIndex) || in(rowIndex - 3);
}

// Runs on the position already stepped to and goes back to the cached one if it is taken. Rows
// below 3 are left to ValidateStep, which treats them as leaving the ladder.
bool LadderGridMoverController::RevertIfBlocked() {
    bool blocked = false;
    if (IsCoordInGrid() && rowIndex >= 3) {
        if (BodyBlocked()) blocked = true;
        else if (PullsOthersTrousers(cacheDir)) pantsOther = true;
        else if (OverlapsOther()) blocked = true;
    }
    if (!blocked) return false;
    rowIndex = cacheRowIndex;
    columnIndex = cacheColumnIndex;
    return true;
}

// Catches the two ways off the ladder and replaces them with their own animation, returning false
// for both. With 12 rows, a step to row 12 is set back to 11 and becomes the climb onto the roof.
// Row 3 is the lowest that holds the whole body, so anything below it means stepping off, whatever
// the base check returned.
bool LadderGridMoverController::ValidateStep(EGridDirection d) {
    const int rowCount = static_cast<int>(rows.size());
    if (rowIndex >= rowCount) {
        rowIndex = rowCount - 1;
        ClimbOntoRoof();
        return false;
    }
    const bool result = GridMoverController::ValidateStep(d);
    if (rowIndex >= 3) return result;
    rowIndex = height - 1;
    // The change to Walking also makes the tower trigger that was used send both persons to its
    // return points.
    Send<Cmd::SwitchAdamStateCommand>(EAdamState::Walking);
    StepOffClimb();
    return false;
}

// Saves the opposite of each step for the undo: Up stores (0, -1), Left stores (1, 0). Wind blows
// on sideways steps only. The switch lockout set at the end is lifted in OnMoveCompleted.
void LadderGridMoverController::OnMoveStarted(EGridDirection d) {
    if (auto* p = switchPrimer.get()) p->gameObject().SetActive(true);
    auto* climber = climberController.get();
    switch (d) {
        case EGridDirection::Up:
            if (climber) climber->MoveSpineVertically(true), climber->SaveUndoMovement({0, -1});
            break;
        case EGridDirection::Down:
            if (climber) climber->MoveSpineVertically(false), climber->SaveUndoMovement({0, 1});
            break;
        case EGridDirection::Left:
            if (climber) climber->MoveSpineHorizontally(), climber->SaveUndoMovement({1, 0});
            if (auto* w = windBox.get()) w->Activate(true);
            break;
        case EGridDirection::Right:
            if (climber) climber->MoveSpineHorizontally(), climber->SaveUndoMovement({-1, 0});
            if (auto* w = windBox.get()) w->Activate(false);
            break;
        default: break;
    }
    Send<Cmd::ToggleClimberSwitchLockout>(true);
}

void LadderGridMoverController::OnMoveHalfway() {
    if (auto* s = primedSwitch.get()) s->ActivateSwitch();
}

std::string LadderGridMoverController::Who() const {
    auto* c = climberController.get();
    return std::string("L062: ") + (c ? engine::ToText(c->climber) : gameObject().name()) + "'s climber";
}

void LadderGridMoverController::OnMoveCompleted() {
    D::Info(Who() + " is on (row " + std::to_string(rowIndex) + ", column " + std::to_string(columnIndex) + ")");
    // Forgotten here so that the next step does not flip the same switch without meeting it again.
    primedSwitch = nullptr;
    if (auto* p = switchPrimer.get()) p->gameObject().SetActive(false);
    if (auto* w = windBox.get()) w->Deactivate();
    // The climber who made the step falls, and the other is left dangling. The buffered move is
    // dropped so that no further step follows the pull.
    if (pantsOther) {
        pantsOther = false;
        hasBufferedMove = false;
        D::Info("Pantsed!");
        if (auto* c = climberController.get()) c->DoPantsFall();
        if (auto* o = otherGridMover.get())
            if (auto* oc = o->climberController.get()) oc->StartDangle();
    }
    // The pull's step lifts the switch lockout too: after the black fade the player may switch.
    Send<Cmd::ToggleClimberSwitchLockout>(false);
}

void LadderGridMoverController::OnInvalidMoveStarted() { Send<Cmd::ToggleClimberSwitchLockout>(true); }
void LadderGridMoverController::OnInvalidMoveCompleted() {
    D::Info(Who() + " bumps");
    Send<Cmd::ToggleClimberSwitchLockout>(false);
}

// Climbs roofClimbStepCount steps above the grid. Each target is measured from the starting
// height, so with a distance of 0.5 the steps end at y0 + 0.5, y0 + 1 and so on, without adding up
// errors. reachedRoof is set before the animation, which frees the ladder for the other climber's
// checks straight away.
void LadderGridMoverController::ClimbOntoRoof() {
    Send<Cmd::ToggleClimbLockout>(true);
    cancelMove = true;
    reachedRoof = true;
    const float y0 = transform().localPosition().y;
    engine::Ref<LadderGridMoverController> self(this);
    auto sequence = engine::tween::NewSequence();
    for (int i = 1; i <= roofClimbStepCount; ++i) {
        sequence.AppendCallback(*this, [self] {
            if (auto* me = self.get())
                if (auto* c = me->climberController.get()) c->MoveSpineVertically(true);
        });
        sequence.Append(engine::tween::LocalMoveY(transform(), y0 + tweenClimbStepDist * i, tweenTime).SetEase(engine::Ease::InOutQuad));
    }
    sequence.AppendCallback(*this, [self] {
        auto* me = self.get();
        if (!me) return;
        // The roof is announced before the climb lockout is lifted.
        if (auto* c = me->climberController.get()) c->ReachRoof();
        me->Send<Cmd::ToggleClimbLockout>(false);
    });
    sequence.SetTarget(transform());
}

void LadderGridMoverController::StepOffClimb() {
    Send<Cmd::ToggleClimbLockout>(true);
    cancelMove = true;
    if (auto* c = climberController.get()) c->MoveSpineVertically(false);
    engine::Ref<LadderGridMoverController> self(this);
    engine::tween::LocalMoveY(transform(), transform().localPosition().y - tweenClimbStepDist, tweenTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [self] {
            if (auto* me = self.get()) me->Send<Cmd::ToggleClimbLockout>(false);
        });
}

// Starts one step below the climber's place and climbs up to it after introClimbDelay. The lockout
// lasts through the delay and the tween, and the limbs move only when the tween starts.
void LadderGridMoverController::IntroClimb() {
    Send<Cmd::ToggleClimbLockout>(true);
    cancelMove = true;
    const float y = transform().localPosition().y;
    auto p = transform().localPosition();
    transform().SetLocalPosition({p.x, y - tweenClimbStepDist, p.z});
    engine::Ref<LadderGridMoverController> self(this);
    engine::tween::LocalMoveY(transform(), y, tweenTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetDelay(introClimbDelay)
        .OnStart(*this, [self] {
            if (auto* me = self.get())
                if (auto* c = me->climberController.get()) c->MoveSpineVertically(true);
        })
        .OnComplete(*this, [self] {
            auto* me = self.get();
            if (!me) return;
            // The intro's own cancel flag goes with it, so the next step off the grid bumps.
            me->cancelMove = false;
            me->Send<Cmd::ToggleClimbLockout>(false);
        });
}

void LadderGridMoverController::ResetPosition() {
    reachedRoof = false;
    // The grid position must be set before IntroClimb, which takes the current height as its goal.
    SetGridPosition(initialRowIndex, initialColumnIndex);
    IntroClimb();
}

// Coming back from the roof has no intro climb, so no lockout is set here.
void LadderGridMoverController::ResetPositionRoof() {
    reachedRoof = false;
    SetGridPosition(startingRoofRowIndex, startingRoodColumnIndex);
}

// ---- the climber ------------------------------------------------------------------------------

void ClimberController::Start() {
    leadingHand = initialLeadingHand;
    auto* model = Model();
    // Both climbers run this code, but only Adam's asks for the reset, so entering Climbing sends
    // one command, not two. Whether it leads to the ground or the roof depends on his mover's
    // reachedRoof, read before the reset clears it.
    if (climber == EActiveClimber::Adam) {
        model->AdamState.Subscribe(*this, [this](EAdamState s) {
            if (s != EAdamState::Climbing) return;
            auto* mover = gridMover.get();
            Send<Cmd::ResetClimbingGameCommand>(!(mover && mover->ReachedRoof()));
        });
    }
    model->ActiveClimber.Subscribe(*this, [this](EActiveClimber c) { OnActiveClimberChanged(c); });
    L062Listen<Ev::NotifyClimbArgs>(*this, [this](const Ev::NotifyClimbArgs& a) {
        if (active)
            if (auto* m = gridMover.get()) m->TryMove(a.axisVector);
    });
    // Only the active climber steps back, but both drop the surprise sign and return to the normal
    // pose.
    L062Listen<Ev::NotifyUndoClimbArgs>(*this, [this](const Ev::NotifyUndoClimbArgs&) {
        if (active)
            if (auto* m = gridMover.get()) m->TryMove(saveUndoAxisVector);
        if (auto* s = surpriseControl.get()) s->Hide();
        if (auto* s = spineController.get()) s->Reset();
    });
    L062Listen<Ev::NotifyGetSpottedArgs>(*this, [this](const Ev::NotifyGetSpottedArgs& a) {
        if (a.climber != climber) return;
        if (auto* s = surpriseControl.get()) s->Show();
        if (auto* s = spineController.get()) s->ShockLook(a.lightPosition);
        D::Info(engine::ToText(climber) + " spotted!");
        if (auto* m = gridMover.get()) m->ClearBuffer();
        // The lockout is not lifted in this handler, so input stays shut until another command
        // releases it.
        Send<Cmd::ToggleClimbLockout>(true);
    });
    L062Listen<Ev::NotifyResetClimbingGameArgs>(*this, [this](const Ev::NotifyResetClimbingGameArgs& a) { OnResetClimbingGame(a.toGround); });
    L062Listen<Ev::NotifyClimberSideLookArgs>(*this, [this](const Ev::NotifyClimberSideLookArgs& a) {
        if (Model()->ActiveClimber.Value() != climber)
            if (auto* s = spineController.get()) s->SideLook(a.lookTarget);
    });
    // Keeps two flags that say whether a switch lies within reach above or below.
    // MoveSpineVertically uses them to choose whether the reaching hand swings.
    auto sense = [this](engine::Collider2D* check, bool above) {
        if (!check) return;
        engine::OnTriggerEnter2DAsObservable(check->gameObject()).Subscribe(*this, [this, above](engine::Collider2D* o) {
            if (o && o->gameObject().GetComponent<LightSwitchController>()) (above ? switchAbove : switchBelow) = true;
        });
        engine::OnTriggerExit2DAsObservable(check->gameObject()).Subscribe(*this, [this, above](engine::Collider2D* o) {
            if (o && o->gameObject().GetComponent<LightSwitchController>()) (above ? switchAbove : switchBelow) = false;
        });
    };
    sense(switchBelowCheck.get(), false);
    sense(switchAboveCheck.get(), true);
}

// The newly active climber drops his side look and sends his head position; the side-look handler
// skips the active climber, so it is the other one who turns to him.
void ClimberController::OnActiveClimberChanged(EActiveClimber c) {
    active = c == climber;
    if (!active) return;
    if (auto* s = spineController.get()) s->Reset();
    if (auto* h = headRoot.get()) Send<Cmd::ClimberSideLookCommand>(h->position());
}

void ClimberController::OnResetClimbingGame(bool toGround) {
    if (auto* m = gridMover.get()) {
        if (toGround) m->ResetPosition();
        else m->ResetPositionRoof();
    }
    if (auto* body = spineTransform.get()) {
        // A fall or hop may still be running; it has to end before the body is put back, or it
        // would go on moving it.
        engine::tween::Kill(*body);
        body->SetLocalPosition({0, 0, 0});
    }
    if (auto* pants = heldPants.get()) pants->SetActive(false);
    if (auto* sorting = spineSorting.get()) sorting->SetSortingOrder(0);
    // Set before MoveLimbs, which poses by the leading hand and then swaps it, so each reset gives
    // the same pose and the same next step.
    leadingHand = initialLeadingHand;
    MoveLimbs(false, true, true);
    if (auto* s = spineController.get()) s->Reset();
}

// Copies the point's local position, so limb and point must share the same parent space for the
// limb to land on it. A missing limb or point is skipped.
void ClimberController::MoveLimb(engine::Transform* limb, engine::Transform* point, bool instantly) {
    if (!limb || !point) return;
    engine::tween::Kill(*limb);
    if (instantly) limb->SetLocalPosition(point->localPosition());
    else engine::tween::LocalMove(*limb, point->localPosition(), tweenTime).SetEase(engine::Ease::InOutSine);
}

// Draws an arc: height runs through the whole step while x goes out to the swing point and back.
// With tweenTime 0.2, swing x 3 and goal x 1, the limb is at x 3 after 0.1 s and at 1 after 0.2 s.
// If the swing point is missing it moves straight.
void ClimberController::SwingLimb(engine::Transform* limb, engine::Transform* point, engine::Transform* swing) {
    if (!limb || !point || !swing) return MoveLimb(limb, point, false);
    engine::tween::Kill(*limb);
    const engine::Vector3 to = point->localPosition();
    engine::tween::LocalMoveY(*limb, to.y, tweenTime).SetEase(engine::Ease::InOutSine);
    engine::Ref<engine::Transform> l(limb);
    const float half = tweenTime * 0.5f;
    engine::tween::LocalMoveX(*limb, swing->localPosition().x, half).SetEase(engine::Ease::OutQuad).OnComplete(*limb, [l, to, half] {
        if (auto* t = l.get()) engine::tween::LocalMoveX(*t, to.x, half).SetEase(engine::Ease::InQuad);
    });
}

// Poses the limbs crosswise: when the right hand leads, right hand and left foot go high, left
// hand and right foot low. With a switch in reach, the hand on the side of travel swings, the high
// one going up and the low one going down. An instant call never swings.
void ClimberController::MoveLimbs(bool hasSwitch, bool up, bool instantly) {
    auto limb = [&](engine::Transform* ik, engine::Transform* point, engine::Transform* swing, bool swings) {
        if (swings && !instantly) SwingLimb(ik, point, swing);
        else MoveLimb(ik, point, instantly);
    };
    if (leadingHand == EHandSide::Right) {
        limb(leftHandIK.get(), leftHandLowPoint.get(), leftHandSwingPoint.get(), hasSwitch && !up);
        limb(rightHandIK.get(), rightHandHighPoint.get(), rightHandSwingPoint.get(), hasSwitch && up);
        MoveLimb(leftFootIK.get(), leftFootHighPoint.get(), instantly);
        MoveLimb(rightFootIK.get(), rightFootLowPoint.get(), instantly);
    } else {
        limb(leftHandIK.get(), leftHandHighPoint.get(), leftHandSwingPoint.get(), hasSwitch && up);
        limb(rightHandIK.get(), rightHandLowPoint.get(), rightHandSwingPoint.get(), hasSwitch && !up);
        MoveLimb(leftFootIK.get(), leftFootLowPoint.get(), instantly);
        MoveLimb(rightFootIK.get(), rightFootHighPoint.get(), instantly);
    }
    // Swapped on every call, instant ones included, so that successive steps alternate hands.
    leadingHand = leadingHand == EHandSide::Left ? EHandSide::Right : EHandSide::Left;
}

void ClimberController::MoveSpineVertically(bool up) { MoveLimbs(up ? switchAbove : switchBelow, up, false); }

// A sideways step is a hop: the body rises to jumpHeight in half of tweenTime and comes back to
// local y 0 in the other half. It therefore relies on 0 being the body's resting height.
void ClimberController::MoveSpineHorizontally() {
    MoveLimbs(false, true, false);
    auto* body = spineTransform.get();
    if (!body) return;
    engine::tween::Kill(*body);
    engine::Ref<engine::Transform> b(body);
    const float half = tweenTime * 0.5f;
    engine::tween::LocalMoveY(*body, jumpHeight, half).SetEase(engine::Ease::OutQuad).OnComplete(*body, [b, half] {
        if (auto* t = b.get()) engine::tween::LocalMoveY(*t, 0, half).SetEase(engine::Ease::InQuad);
    });
}

// Only the feet are moved to the dangle points; the hands keep their hold.
void ClimberController::StartDangle() {
    if (auto* s = spineController.get()) s->Pants();
    MoveLimb(leftFootIK.get(), leftFootDanglePoint.get(), false);
    MoveLimb(rightFootIK.get(), rightFootDanglePoint.get(), false);
}

// Played on the climber who pulled: he grabs the trousers, is drawn at fallingSortingOrder and
// drops. fallDist is the local y he falls to, so from rest at 0 a value of -10 means ten units
// down. The achievement and the black fade wait for the end of the fall and need a spineTransform.
void ClimberController::DoPantsFall() {
    MoveLimb(leftHandIK.get(), leftHandGrabPoint.get(), false);
    MoveLimb(rightHandIK.get(), rightHandGrabPoint.get(), false);
    if (auto* pants = heldPants.get()) pants->SetActive(true);
    if (auto* sorting = spineSorting.get()) sorting->SetSortingOrder(fallingSortingOrder);
    auto* body = spineTransform.get();
    if (!body) return;
    engine::Ref<ClimberController> self(this);
    engine::tween::LocalMoveY(*body, fallDist, fallTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [self] {
        auto* me = self.get();
        if (!me) return;
        Common::Kit::UnlockAchievement("L062_A1");
        me->Send<Cmd::FadeoutCommand>(EFadeoutType::Black, std::make_shared<ResetClimbingGameCallback>(),
                                      std::make_shared<UnlockClimbCallback>());
    });
}

void ClimberController::ReachRoof() { Send<Cmd::ReachRoofCommand>(climber); }

// ---- the tower trigger and the roof ---------------------------------------------------------

void TowerClimbTriggerController::Start() {
    Model()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    auto* trigger = moveTrigger.get();
    if (!trigger) return;
    engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (!other) return;
        auto* body = other->attachedRigidbody();
        // The collider may sit on a child of Adam's object, so the rigid body's object is searched
        // first; the collider's own object is used when it has no body.
        auto* adam = body ? body->gameObject().GetComponent<WaitForFireworksMainActorController>()
                          : other->gameObject().GetComponent<WaitForFireworksMainActorController>();
        auto* target = moveTarget.get();
        if (!adam || !target) return;
        // The handler is set before the walk is ordered, so it is in place when the movement ends.
        target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedClimbStart(); }));
        adam->MoveToTarget(target, true);
    });
}

void TowerClimbTriggerController::OnReachedClimbStart() {
    Send<Cmd::SwitchAdamStateCommand>(EAdamState::Climbing);
    usedTrigger = true;
}

// usedTrigger limits the return to the tower through which the climb began, and to one return for
// each climb. It stays set while Adam is on the roof, so coming down from there still leads to
// this tower's points.
void TowerClimbTriggerController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Walking || !usedTrigger) return;
    if (auto* p = climbingGameAdamReturnPoint.get()) Send<Cmd::MovePersonCommand>(EActiveClimber::Adam, p->position(), Facing::Right);
    if (auto* p = climbingGameJohnnyReturnPoint.get()) Send<Cmd::MovePersonCommand>(EActiveClimber::Johnny, p->position(), Facing::Right);
    usedTrigger = false;
}

void JohnnyController::Start() {
    Model()->AdamState.Subscribe(*this, [this](EAdamState s) {
        if (s == EAdamState::Climbing) ToggleNav(false);
    });
    L062Listen<Ev::NotifyMovePersonArgs>(*this, [this](const Ev::NotifyMovePersonArgs& a) {
        // The Johnny on the roof ignores this event; RooftopController places him directly.
        if (a.person != EActiveClimber::Johnny || rooftopJohnny) return;
        transform().SetPosition(a.position);
        // The physics bodies must take over the new position before the spring is anchored there.
        // The agent is then switched on again, as entering the climb had switched it off.
        engine::Physics2D::SyncTransforms();
        ResetSpringAnchor();
        Face(a.facing);
        if (auto* agent = polyNavAgent.get()) agent->SetEnabled(true);
    });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { FollowAdam(); });
}

void JohnnyController::Face(Facing facing) {
    if (auto* s = spineController.get()) s->SetFaceDirection(facing);
}

void JohnnyController::ToggleNav(bool on) {
    auto* agent = polyNavAgent.get();
    if (!agent) return;
    // The agent is stopped while it is still enabled, so no old path is left to continue when it
    // is switched on again.
    if (!on) agent->Stop();
    agent->SetEnabled(on);
}

void JohnnyController::ResetSpringAnchor() {
    if (auto* spring = springJoint.get()) {
        const auto p = transform().localPosition();
        spring->SetConnectedAnchor({p.x, p.y});
    }
}

// Runs every frame, for the ground Johnny while Adam walks and for the roof Johnny while Adam is
// on the roof; during the climb neither follows. Two distances keep him from flickering between
// walking and standing: with follow 3 and stop 1.5, at distance 2 he goes on with whichever he was
// doing.
void JohnnyController::FollowAdam() {
    const EAdamState state = Model()->AdamState.Value();
    const bool acts = (state == EAdamState::Walking && !rooftopJohnny) || (state == EAdamState::OnRoof && rooftopJohnny);
    auto* adam = adamRootTransform.get();
    if (!acts || !adam) return;
    const engine::Vector3 p = adam->position();
    Face(p.x >= transform().position().x ? Facing::Right : Facing::Left);
    const float d = (p - transform().position()).magnitude();
    if (walking) {
        if (d < triggerStopDistance) StopWalking();
        else if ((p - savedTargetPos).magnitude() > repathDistance) WalkTo(p);
    } else if (d > triggerFollowDistance) {
        WalkTo(p);
    }
}

void JohnnyController::WalkTo(const engine::Vector3& p) {
    // Clip and spring change only when a walk begins; a new target during the walk leaves both
    // alone. The spring is off so that it does not pull against the agent.
    if (!walking) {
        if (auto* s = spineController.get()) s->ForcePlayAnimation("Walk", 1, true, false, false);
        if (auto* spring = springJoint.get()) {
            spring->SetEnabled(false);
            spring->SetAutoConfigureConnectedAnchor(true);
        }
    }
    savedTargetPos = p;
    walking = true;
    if (auto* agent = polyNavAgent.get())
        agent->SetDestination({p.x, p.y}, engine::LiveHandler<void(bool)>::Bind(this, [this](bool) { StopWalking(); }));
}

void JohnnyController::StopWalking() {
    if (!walking) return;
    // Cleared before the agent is stopped, so a nested call from the agent's callback returns at
    // once.
    walking = false;
    if (auto* s = spineController.get()) s->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
    if (auto* spring = springJoint.get()) {
        spring->SetEnabled(true);
        // The spring takes his current place as its anchor. The joint is only built at the next
        // physics step, so the place is set here: left to the automatic anchor, which is switched
        // off at once, it would keep an old place and pull him back there.
        ResetSpringAnchor();
    }
    if (auto* agent = polyNavAgent.get()) agent->Stop();
}

void RooftopController::Start() {
    Model()->AdamState.Subscribe(*this, [this](EAdamState s) {
        if (s == EAdamState::Walking)
            if (auto* j = johnnyClone.get()) j->ToggleNav(false);
    });
    // Either climber reaching the roof brings both persons up; the event's climber is not looked
    // at.
    L062Listen<Ev::NotifyReachRoofArgs>(*this, [this](const Ev::NotifyReachRoofArgs&) {
        Common::Kit::UnlockAchievement("L062_A2");
        MoveToRoof();
    });
}

// The state changes first, then Adam is moved by command and the roof Johnny by hand. As in the
// ground Johnny's move, physics is synchronised before the spring takes its anchor.
void RooftopController::MoveToRoof() {
    Send<Cmd::SwitchAdamStateCommand>(EAdamState::OnRoof);
    if (auto* p = adamMovePoint.get()) Send<Cmd::MovePersonCommand>(EActiveClimber::Adam, p->position(), Facing::Left);
    if (auto* j = johnnyClone.get()) {
        if (auto* p = johnnyMovePoint.get()) j->transform().SetPosition(p->position());
        engine::Physics2D::SyncTransforms();
        j->ToggleNav(true);
        j->ResetSpringAnchor();
    }
    // Sent only while Johnny is the active climber; when Adam is active already, the choice is
    // left alone.
    if (Model()->ActiveClimber.Value() == EActiveClimber::Johnny) Send<Cmd::SwitchActiveClimberCommand>();
}

}  // namespace Container::ViewController

// ---- the return ladder on the roof -----------------------------------------------------------

namespace Interaction {

using namespace Container;

// Works like the tower trigger: the arrival handler is set first, then Adam walks to the ladder.
// Actors with another main controller, or a ladder without a move target, get only the base
// interaction.
void ReturnLadderInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitForFireworksInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitForFireworksMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedLadder(); }));
    adam->MoveToTarget(target, true);
}

void ReturnLadderInteractable::OnReachedLadder() {
    // Switching to Climbing makes Adam's ClimberController send the reset that puts the climbers
    // back on the grid. The other kind of ladder skips the game and hands the return to the ground
    // to the black fade.
    if (returnToLadderGame) Send<Cmd::SwitchAdamStateCommand>(EAdamState::Climbing);
    else Send<Cmd::FadeoutCommand>(EFadeoutType::Black, std::make_shared<ReturnToGroundCallback>(), std::make_shared<NoCallback>());
}

}  // namespace Interaction

}  // namespace Codes::Levels::L062
