/*
 * Runs the claw game as a cycle of clawState: Fixed lets input move the carriage, Down opens and
 * lowers the claw, Up closes it, lifts, carries the doll back and releases it. A press starts the
 * drop, and either a tip contact or the end of the lowering starts the grab, whichever comes
 * first. verticalValue is shared by the whole cycle: it places the carriage in depth and decides
 * which row of dolls takes part in physics. Trigger handlers run beside this, tracking the doll
 * between the fingers and removing dolls that reach the chute.
 */
#include "Codes/Levels/L056/Container/ViewController/ClawGameController.h"

#include <algorithm>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L056::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Only the speed differs between the motors; its sign gives the turning direction, and the torque
// limit is the same for all four.
engine::JointMotor2D Motor(float speed) {
    engine::JointMotor2D m;
    m.motorSpeed = speed;
    m.maxMotorTorque = 10000.0f;
    return m;
}
}  // namespace

// rfind with position 0 is a prefix test: "Doll_3" passes, "BigDoll" does not. The sprite renderer
// must sit on the collider's own object, so a collider on a child without one is not taken for a
// doll.
bool ClawGameController::IsDoll(const engine::Collider2D* collider) {
    if (!collider) return false;
    auto& go = collider->gameObject();
    return go.name().rfind("Doll", 0) == 0 && go.GetComponent<engine::SpriteRenderer>() != nullptr;
}

// The first matching row wins, so list order decides where ranges overlap. Null means that no row
// covers this depth, and callers must handle it.
const ClawGameLayerData* ClawGameController::RowAt(float v) const {
    for (const auto& row : layerDatas)
        if (row.Contains(v)) return &row;
    return nullptr;
}

void ClawGameController::Start() {
    // The two fingers mirror each other, so each pair has opposite signs, and opening reverses
    // both.
    closeMotorA = Motor(-clawCloseMotor);
    closeMotorB = Motor(clawCloseMotor);
    openMotorA = Motor(clawOpenMotor);
    openMotorB = Motor(-clawOpenMotor);
    // The rest position must be read before anything moves the carriage: PlaceCarriage measures
    // its offsets from it and GrabAsync returns to it.
    originLocalPosition = transform().localPosition();
    if (auto* input = gameInput.get()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this)));
        input->SwitchInputEnabled(false);
    }
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this](engine::Unit) { UpdateClaw(); });
    if (auto* t = clawHit.get())
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* c) {
            // A doll brushed while the carriage travels or the claw rises is ignored; only a
            // contact during the drop counts.
            if (!IsDoll(c) || clawState != ClawState::Down) return;
            D::Info(engine::Format("L056: {0} touches the claw's tip", c->gameObject().name()));
            OnClawHit();
        });
    if (auto* t = clawHoldCol.get()) {
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* c) {
            // The latest doll to enter becomes the held one, even if another was noted before.
            if (IsDoll(c)) heldDoll = &c->gameObject();
        });
        engine::OnTriggerExit2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* c) {
            // Only the noted doll's own exit clears the reference. If A enters and then B, A's
            // leaving keeps B as the held doll.
            if (c && heldDoll && &c->gameObject() == heldDoll.get()) heldDoll = nullptr;
        });
    }
    if (auto* t = holdonTrigger.get())
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [](engine::Collider2D* c) {
            if (!IsDoll(c)) return;
            if (auto* r = c->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(-1);
        });
    if (auto* t = incomeTrigger.get())
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [](engine::Collider2D* c) {
            if (!IsDoll(c)) return;
            D::Info(engine::Format("L056: {0} is collected from the chute", c->gameObject().name()));
            engine::Destroy(&c->gameObject());
        });
    for (auto& ref : clawrb2ds) {
        auto* body = ref.get();
        if (!body) continue;
        engine::OnCollisionEnter2DAsObservable(body->gameObject()).Subscribe(*this, [body = engine::Ref<engine::Rigidbody2D>(body)](engine::Collision2D*) {
            // A kinematic claw part becomes dynamic at its first collision; the check makes later
            // collisions do nothing.
            if (body && body->isKinematic()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        });
    }
    if (auto* model = WaitInTheaterDatingContainer::StartingModel())
        model->CurrentGameState.Subscribe(*this, [this](GameState s) { OnGameStateChanged(s); });
    // Brings the rows in line with the starting depth before the first input.
    UpdateActiveLayer();
}

void ClawGameController::OnGameStateChanged(GameState state) {
    if (state == GameState::ClawGame) return;
    // A direction still held when the game is left would otherwise move the carriage as soon as
    // the game is entered again.
    verticalInput = 0.0f;
    horizontalInput = 0.0f;
}

// Depth is drawn as a diagonal: verticalValue shifts the carriage up and right by the same amount,
// and horizontalValue adds to the right only. With both values at 0.5, a vertical maximum of 2 and
// a horizontal maximum of 4, the offset is 1 up and 2 + 1 = 3 right.
void ClawGameController::PlaceCarriage() {
    const engine::Vector3 up{0, 1, 0}, right{1, 0, 0};
    transform().SetLocalPosition(originLocalPosition + up * (verticalValue * maxVerticalOffset) + right * (horizontalValue * maxHorizontalOffset) +
                                 right * (verticalValue * maxVerticalOffset));
}

void ClawGameController::UpdateClaw() {
    if (CurrentGameState() != GameState::ClawGame) return;
    switch (clawState) {
        case ClawState::Down: return;
        // GrabAsync eases verticalValue back to 0 during this state, so the active row has to be
        // worked out again on each update.
        case ClawState::Up: UpdateActiveLayer(); return;
        case ClawState::Fixed: break;
    }
    // The clamp keeps the value a fraction of the full travel: 0.95 plus a step of 0.1 stops at 1.
    if (verticalInput != 0.0f) verticalValue = std::clamp(verticalValue + verticalInput * verticalMoveSpeed, 0.0f, 1.0f);
    if (horizontalInput != 0.0f) horizontalValue = std::clamp(horizontalValue + horizontalInput * horizontalMoveSpeed, 0.0f, 1.0f);
    if (verticalInput == 0.0f && horizontalInput == 0.0f) return;
    PlaceCarriage();
    UpdateActiveLayer();
}

void ClawGameController::UpdateActiveLayer() {
    for (auto& row : layerDatas) {
        // Each row is tested by itself, so rows with overlapping ranges are active together, while
        // RowAt names only the first of them.
        const bool on = row.Contains(verticalValue);
        for (auto& b : row.rb2ds)
            if (auto* body = b.get()) {
                const auto type = on ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic;
                if (body->bodyType() != type) body->SetBodyType(type);
                // A kinematic body ignores forces but keeps moving at the velocity it has, so a
                // doll switched off in mid-motion would drift away without this.
                if (!on) {
                    body->SetVelocity({0, 0});
                    body->SetAngularVelocity(0);
                }
            }
        for (auto& c : row.colliders)
            if (auto* col = c.get()) {
                // With its colliders off, a row at another depth neither blocks the claw nor sets
                // off its triggers.
                if (col->enabled() != on) col->SetEnabled(on);
            }
    }
}

void ClawGameController::OnStartPerformInteraction(bool) {
    // Presses during a drop or a return are ignored, so one turn cannot start inside another.
    if (clawState == ClawState::Fixed) DropClaw();
}

void ClawGameController::SetMotors(const engine::JointMotor2D& a, const engine::JointMotor2D& b) {
    // The first hinge takes a and the second b, matching the A and B motors from Start. A short
    // list or an empty reference is skipped.
    if (clawHinges.size() > 0 && clawHinges[0]) clawHinges[0]->SetMotor(a);
    if (clawHinges.size() > 1 && clawHinges[1]) clawHinges[1]->SetMotor(b);
    // A sleeping body may not react to a changed motor, so the claw's bodies are woken each time.
    for (auto& r : clawrb2ds)
        if (r) r->WakeUp();
}

void ClawGameController::DropClaw() {
    SetMotors(openMotorA, openMotorB);
    clawState = ClawState::Down;
    D::Info(engine::Format("L056: the claw drops at depth {0:F2}, side {1:F2}", verticalValue, horizontalValue));
    if (const auto* row = RowAt(verticalValue)) {
        // The claw is drawn around its row: with clawSortLayer 5 the front parts get 6 and the
        // back parts 4, leaving 5 between the fingers. Without a row the old order stays.
        for (auto& r : clawFrontRenders)
            if (r) r->SetSortingOrder(row->clawSortLayer + 1);
        for (auto& r : clawBackRenders)
            if (r) r->SetSortingOrder(row->clawSortLayer - 1);
    }
    // Gives the fingers a moment to open before the descent. The state is already Down, so a tip
    // contact in this time can start the grab.
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { LowerClaw(); });
}

void ClawGameController::LowerClaw() {
    // A doll that met the tip meanwhile has started the grab: the claw goes no further down.
    if (clawState != ClawState::Down) return;
    auto* head = claw.get();
    const auto* row = RowAt(verticalValue);
    if (!head || !row) {
        // No row at this depth: nothing to go down to, the claw closes where it is.
        StartGrab();
        return;
    }
    // Heights are local to the claw's parent, with 0 as the raised position: a clawDownLength of 3
    // lowers the head to -3, and GrabAsync brings it back to 0.
    MoveClawY(*head, -row->clawDownLength, 2.0f).OnComplete(*this, [this] { StartGrab(); });
}

engine::Tween ClawGameController::MoveClawY(engine::Transform& head, float to, float duration) {
    // A kinematic head is moved through its body, step by step: the fingers hinged to it then
    // move at its speed and carry what lies between them. Setting its transform would teleport
    // it, and the fingers would slip through a doll instead of lifting it.
    auto* body = head.gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body || !body->isKinematic() || !head.parent()) return tween::LocalMoveY(head, to, duration);
    const engine::Vector3 start = head.localPosition();
    // The tween runs on local y, but MovePosition takes a world point, so each step converts
    // through the parent with x and z as they were at the start. SetTarget ties the tween to the
    // head, which is how the Kill in GrabAsync can stop it. Head and body are held as references
    // and checked at every step, since either may be gone before the tween ends.
    return tween::Float(start.y, to, duration,
                        [head = engine::Ref<engine::Transform>(&head), body = engine::Ref<engine::Rigidbody2D>(body), start](float y) {
                            if (!head || !body || !head->parent()) return;
                            const engine::Vector3 p = head->parent()->TransformPoint({start.x, y, start.z});
                            body->MovePosition({p.x, p.y});
                        })
        .SetTarget(head)
        .SetUpdate(engine::UpdateClock::FixedStep);
}

// Takes the doll's bodies and colliders out of each row, so UpdateActiveLayer no longer switches
// them. Only components on the doll's own object match, not those on its children.
void ClawGameController::LeaveRow(engine::GameObject& doll) {
    for (auto& row : layerDatas) {
        std::erase_if(row.rb2ds, [&](const engine::Ref<engine::Rigidbody2D>& b) { return b && &b->gameObject() == &doll; });
        std::erase_if(row.colliders, [&](const engine::Ref<engine::Collider2D>& c) { return c && &c->gameObject() == &doll; });
    }
}

void ClawGameController::OnClawHit() {
    if (clawState == ClawState::Down) StartGrab();
}

void ClawGameController::StartGrab() {
    // One grab a drop: the lowering's end after a tip contact starts none.
    if (clawState != ClawState::Down) return;
    // Nobody waits for the task. GrabAsync sets the state to Up before its first wait, so a later
    // contact or lowering end fails the check above.
    GrabAsync().Forget();
}

engine::Task<> ClawGameController::GrabAsync() {
    ++grabsStarted;
    // Each wait below takes this token, so destroying the object ends the sequence instead of
    // letting it go on with a dead controller.
    auto token = engine::GetCancellationTokenOnDestroy(gameObject());
    // After a tip contact the lowering may still be running and would pull against the lift.
    if (auto* head = claw.get()) tween::Kill(*head);
    SetMotors(closeMotorA, closeMotorB);
    clawState = ClawState::Up;
    D::Info("L056: the claw closes");
    // One second for the fingers to close around the doll before the head rises.
    co_await engine::Delay(1000, token);
    if (auto* head = claw.get()) co_await engine::AwaitCompletion(MoveClawY(*head, 0.0f, 2.0f), token);
    // Read only after the lift, so a doll that slipped out on the way up is not fixed to the claw.
    if (auto* doll = heldDoll.get()) {
        auto* joint = doll->GetComponent<engine::FixedJoint2D>();
        // A doll caught before still has its joint, merely disabled, and it is used again.
        if (!joint) joint = &doll->AddComponent<engine::FixedJoint2D>();
        joint->SetEnabled(true);
        joint->SetConnectedBody(dollConnectedBody.get());
        D::Info(engine::Format("L056: the claw holds {0}", doll->name()));
        // The doll is the claw's now, no longer its row's: the depth easing back to 0 must not
        // switch it off with a back row and leave it hanging in the air over the chute.
        LeaveRow(*doll);
    }
    tween::Float(verticalValue, 0.0f, 2.0f, [this](float v) { verticalValue = v; }).SetTarget(*this);
    // The carriage's moves teleport the claw; the joint alone would drag the doll after it, lagging
    // and pressing into the fingers, and the pressed doll would fly off when they open. A fixed
    // doll keeps its place in the claw: it moves with the carriage each step of the return.
    engine::Vector3 heldOffset;
    if (auto* doll = heldDoll.get()) heldOffset = doll->transform().position() - transform().position();
    // Speed based, so 10 is units per second and not a duration: 5 units take half a second.
    co_await engine::AwaitCompletion(tween::LocalMove(transform(), originLocalPosition, 10.0f)
                                         .SetSpeedBased()
                                         .OnUpdate(*this,
                                                   [this, heldOffset] {
                                                       if (auto* doll = heldDoll.get())
                                                           doll->transform().SetPosition(transform().position() + heldOffset);
                                                   }),
                                     token);
    SetMotors(openMotorA, openMotorB);
    // The joint is disabled but kept for a later catch. heldDoll is not cleared here; the exit
    // handler does that when the doll leaves the hold collider.
    if (auto* doll = heldDoll.get())
        if (auto* joint = doll->GetComponent<engine::FixedJoint2D>()) joint->SetEnabled(false);
    co_await engine::Delay(500, token);
    verticalValue = 0.0f;
    // The return moved the transform but never touched horizontalValue. Left at 0.6, it would make
    // the next input throw the carriage back to that side, because PlaceCarriage works from the
    // values alone.
    horizontalValue = 0.0f;
    clawState = ClawState::Fixed;
    D::Info("L056: the claw is back; the turn ends");
    SendWhileLive(Command::GameStateChangeCommand(GameState::Normal, GameState::ClawGame));
}

}  // namespace Codes::Levels::L056::Container::ViewController
