/*
 * Plays the maze game of the second dream with a game controller, Adam and the ghosts, who speak
 * mostly through events. The controller lays the dots, switches the ghosts between chasing and
 * separating, and declares the win when the dots are gone. Adam and the ghosts move by physics
 * steps and choose a new direction near the centre of a turning point, whose open directions are
 * probed by raycasts. A pill sends the Wandering broadcast; a catch or a win sends the Dream2 end,
 * at which Adam and the ghosts stop and turn their colliders off.
 */
#include "Codes/Levels/L078/Gameplay/PacMan.h"

#include <cmath>

#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078 {

namespace Gameplay {

// Compares with a tolerance: a squared distance under 1e-10 means the two vectors lie less than
// 0.00001 apart. A negated direction such as (1, -0) therefore still equals (1, 0).
bool SameDirection(const engine::Vector2& a, const engine::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool ContainsDirection(const std::vector<engine::Vector2>& list, const engine::Vector2& d) {
    for (const auto& e : list)
        if (SameDirection(e, d)) return true;
    return false;
}

void PacManTurningPointDetector::Start() { ProbeDirections(); }

void PacManTurningPointDetector::ProbeDirections() {
    // possibleDirections is appended to, so a second probe would list the open directions twice.
    if (probed_) return;
    probed_ = true;
    const engine::Vector3 p = transform().position();
    // The order of the probes is kept in the list, and ChooseDirectionTowardTarget settles equal
    // distances in favour of the earlier entry: up, down, left, then right.
    for (const auto& d : {kUp, kDown, kLeft, kRight}) {
        const auto hit = engine::Physics2D::Raycast({p.x, p.y}, d, probeLength, obstacleLayerMask);
        const bool blocked = hit && hit.collider->gameObject().GetComponent<ArcadeGameObstacleDetector>();
        if (!blocked) possibleDirections.push_back(d);
    }
    if (possibleDirections.empty())
        MorvLib::Core::Logger::D::Warning(engine::Format("L078: the turning point {0} offers no direction", gameObject().name()));
}

void PacManTeleportPointDetector::Start() {
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnMoverEnter(other); });
}

// Carries Adam or a ghost to the paired point's destination, not to this point's own. Only x
// changes, so the mover keeps its height. The destination must lie outside the paired trigger,
// since arriving inside it would count as an entry there and send the mover back.
void PacManTeleportPointDetector::OnMoverEnter(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    if (!go.GetComponent<Container::ViewController::AdamPacManController>() && !go.GetComponent<Container::ViewController::PacManGhostController>())
        return;
    auto* pair = anotherTeleportPoint.get();
    auto* destination = pair ? pair->teleportDestination.get() : nullptr;
    if (!destination) return;
    engine::Vector3 p = go.transform().position();
    p.x = destination->position().x;
    go.transform().SetPosition(p);
}

}  // namespace Gameplay

namespace Container::ViewController {

using D = MorvLib::Core::Logger::D;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Gameplay::ContainsDirection;
using Gameplay::kDown;
using Gameplay::kLeft;
using Gameplay::kRight;
using Gameplay::kUp;
using Gameplay::PacManTurningPointDetector;
using Gameplay::SameDirection;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }
}  // namespace

// ---- PacManGameController

void PacManGameController::Start() {
    SwitchGameState();
    SpawnWaterDrops();
    // The watch starts after the dots are laid, because an empty holder counts as a win.
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { CheckWaterDropsCleared(); });
}

// Turns Separating into Chasing and any other value into Separating, tells the ghosts, then arms
// its own next call with the next duration. With durations 7 and 20 and the index at 0, the first
// call waits 7 s, the second 20 s, and the third arms nothing, so its mode stays to the end of the
// game.
void PacManGameController::SwitchGameState() {
    currentGameState = currentGameState == EGhostState::Separating ? EGhostState::Chasing : EGhostState::Separating;
    SendWhileLive(Command::BroadcastPacManGameStateCommand(currentGameState));
    if (nextDurationIndex <= static_cast<int>(gameStateDurations.size()) - 1) {
        RxTimerExtension::AttachRxTimer(*this, static_cast<float>(gameStateDurations[static_cast<size_t>(nextDurationIndex)]),
                                        [this] { SwitchGameState(); });
        ++nextDurationIndex;
    }
}

void PacManGameController::SpawnWaterDrops() {
    auto* holder = waterDropHolder.get();
    if (!waterDropPrefab || !holder) {
        D::Warning("L078: the maze has no water dot template or holder; it lays no dots");
        return;
    }
    auto spawn = [&](float x, float y) {
        auto& dot = engine::Instantiate(*waterDropPrefab, {x, y, 0}, engine::Quaternion::identity());
        dot.transform().SetParent(holder, true);
    };
    // A horizontal run has dots on both of its ends: from x 0 to 4 with 5 dots the step is 4 / 4 =
    // 1, giving 0, 1, 2, 3 and 4. The y comes from the start point alone.
    for (const auto& run : horizontalWaterDropSpawnIntervals) {
        const int n = run.waterDropNumber;
        if (n < 1 || !run.startPoint || !run.endPoint) continue;
        const engine::Vector3 s = run.startPoint->position();
        const float x1 = run.endPoint->position().x;
        // A run of one has its dot at the start and no step.
        const float step = n > 1 ? (x1 - s.x) / static_cast<float>(n - 1) : 0.0f;
        float x = s.x;
        for (int i = 0; i < n; ++i, x += step) spawn(x, s.y);
    }
    for (const auto& run : verticalWaterDropSpawnIntervals) {
        const int n = run.waterDropNumber;
        if (n < 1 || !run.startPoint || !run.endPoint) continue;
        const engine::Vector3 s = run.startPoint->position();
        // A vertical run leaves both ends free: from y 6 down to 0 with 5 dots the step is 6 / 6 =
        // 1, giving 5, 4, 3, 2 and 1. Dividing by n + 1 also spares a run of one a special case.
        const float step = (s.y - run.endPoint->position().y) / static_cast<float>(n + 1);
        float y = s.y;
        for (int i = 0; i < n; ++i) {
            y -= step;
            spawn(s.x, y);
        }
    }
}

void PacManGameController::CheckWaterDropsCleared() {
    if (won_) return;
    auto* holder = waterDropHolder.get();
    if (!holder || holder->childCount() > 0) return;
    won_ = true;
    SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream2, false));
    Common::Kit::UnlockAchievement("L078_A1", kUnlockRule);
}

// ---- AdamPacManController

void AdamPacManController::Start() {
    // The base's start (registration as the main actor only when isSetMainActor, then InitActor).
    LevelMainActorController::Start();
}

void AdamPacManController::InitActor() {
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputPressUpActor*>(this)));
        // The game's copy shows mid-play, after the flow's activation of the level's inputs.
        input->SetInputInternalState(true);
    }
    SwitchInputEnabled(false);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateFacing(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { MoveStep(); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnMazeTriggerEnter(c); });
    engine::OnTriggerStay2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnMazeTriggerStay(c); });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnMazeTriggerExit(c); });
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
    facingState.Subscribe(*this, [this](EFacingState s) { OnFacingStateChanged(s); });
    const float wait = Container() ? Container()->GetModel<Model::WaitFeverModel>()->TransitionDuration : 2.0f;
    RxTimerExtension::AttachRxTimer(*this, wait, [this] { StartMoving(); });
}

void AdamPacManController::OnStartPerformUp(bool pressed) { if (pressed) RequestDirection(kUp); }
void AdamPacManController::OnStartPerformDown(bool pressed) { if (pressed) RequestDirection(kDown); }
void AdamPacManController::OnStartPerformLeft(bool pressed) { if (pressed) RequestDirection(kLeft); }
void AdamPacManController::OnStartPerformRight(bool pressed) { if (pressed) RequestDirection(kRight); }

void AdamPacManController::StartMoving() {
    bufferDirection = kLeft;
    currentDirection = kLeft;
    SwitchInputEnabled(true);
    D::Info("L078: the maze Adam sets off");
}

// At a turning point a request is only noted, if that way is open, and MoveStep carries it out at
// the centre. In a corridor only turning back is accepted and takes effect at once; setting both
// values there also clears an older pending turn.
void AdamPacManController::RequestDirection(const engine::Vector2& d) {
    if (auto* point = currentTurningPoint.get()) {
        if (ContainsDirection(point->PossibleDirections(), d)) bufferDirection = d;
        return;
    }
    if (SameDirection(d, -currentDirection)) {
        currentDirection = d;
        bufferDirection = d;
    }
}

// Moves first, then tries the pending turn. moveSpeed is a distance per physics step, with no time
// factor. The turn needs Adam less than 0.1 from the centre along his line of movement, so a step
// of 0.2 or more could jump the window and miss the turn.
void AdamPacManController::MoveStep() {
    auto& t = transform();
    t.SetPosition(t.position() + engine::Vector3(currentDirection.x, currentDirection.y, 0) * moveSpeed);
    auto* point = currentTurningPoint.get();
    if (!point || SameDirection(bufferDirection, currentDirection)) return;
    const engine::Vector3 P = point->transform().position();
    engine::Vector3 A = t.position();
    if (SameDirection(currentDirection, kLeft) || SameDirection(currentDirection, kRight)) {
        if (std::fabs(P.x - A.x) >= 0.1f) return;
        // Moving left at x 3.05 toward a point at x 3 is within 0.1, so x is set to 3 before the
        // turn. Without this he would run along the new corridor off its middle line.
        A.x = P.x;
        t.SetPosition(A);
        currentDirection = bufferDirection;
    } else if (SameDirection(currentDirection, kUp) || SameDirection(currentDirection, kDown)) {
        if (std::fabs(P.y - A.y) >= 0.1f) return;
        A.y = P.y;
        t.SetPosition(A);
        currentDirection = bufferDirection;
    } else if (ContainsDirection(point->PossibleDirections(), bufferDirection)) {
        currentDirection = bufferDirection;
    }
    if (SameDirection(currentDirection, {0, 0})) D::Info("L078: the maze Adam stops at a turning point");
}

void AdamPacManController::OnMazeTriggerEnter(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    if (go.GetComponent<Gameplay::PacManWaterDotDetector>()) engine::Destroy(go);
    if (go.GetComponent<Gameplay::PacManPillDotDetector>()) {
        engine::Destroy(go);
        SendWhileLive(Command::BroadcastPacManGameStateCommand(EGhostState::Wandering));
    }
    if (go.GetComponent<Gameplay::ArcadeGameObstacleDetector>()) {
        // A wall throws Adam back, and the zero pending direction then halts him at the next
        // centre he crosses, unless a new direction is requested first.
        currentDirection = -currentDirection;
        bufferDirection = {0, 0};
    }
}

// Listening to stay rather than enter lets a second point, whose trigger overlaps the first, be
// taken up once leaving the first has cleared currentTurningPoint.
void AdamPacManController::OnMazeTriggerStay(engine::Collider2D* other) {
    if (!other || currentTurningPoint) return;
    auto* point = other->gameObject().GetComponent<PacManTurningPointDetector>();
    if (!point) return;
    currentTurningPoint = point;
    // The way ahead is closed beyond this point, so unless the player asks for an open way in
    // time, Adam stops at its centre.
    if (!ContainsDirection(point->PossibleDirections(), currentDirection)) bufferDirection = {0, 0};
}

void AdamPacManController::OnMazeTriggerExit(engine::Collider2D* other) {
    if (other && other->gameObject().GetComponent<PacManTurningPointDetector>()) currentTurningPoint = nullptr;
}

void AdamPacManController::UpdateFacing() {
    const auto& d = currentDirection;
    if (SameDirection(d, kUp)) facingState.SetValue(EFacingState::Up);
    else if (SameDirection(d, kDown)) facingState.SetValue(EFacingState::Down);
    else if (SameDirection(d, kLeft)) facingState.SetValue(EFacingState::Left);
    else if (SameDirection(d, kRight)) facingState.SetValue(EFacingState::Right);
    else facingState.SetValue(EFacingState::Stop);
}

// Stopping freezes the animation and keeps the last rotation. A picture facing +x is mirrored by
// scaleX before it is turned: for Down, -1 makes it face -x and the 90 degrees turn that to -y;
// for Up, +1 and the same 90 degrees give +y.
void AdamPacManController::OnFacingStateChanged(EFacingState state) {
    auto* animator = adamPacManAnimator.get();
    if (animator) animator->SetSpeed(state == EFacingState::Stop ? 0.0f : 1.0f);
    if (state == EFacingState::Stop || !animator) return;
    engine::Transform* p = animator->transform().parent();
    if (!p) return;
    const bool vertical = state == EFacingState::Up || state == EFacingState::Down;
    const float scaleX = state == EFacingState::Up || state == EFacingState::Right ? 1.0f : -1.0f;
    tween::Kill(*p);
    tween::LocalRotate(*p, {0, 0, vertical ? 90.0f : 0.0f}, 0.2f, engine::RotateMode::Shortest);
    engine::Vector3 s = p->localScale();
    s.x = scaleX;
    p->SetLocalScale(s);
}

void AdamPacManController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.levelStage != ELevelStage::Dream2 || e.isPlaying) return;
    SwitchInputEnabled(false);
    currentDirection = {0, 0};
    if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

// ---- PacManGhostController

void PacManGhostController::Start() {
    moveSpeed = normalSpeed;
    gameController = GetComponentInParent<PacManGameController>();
    if (separatingStateMovingPoints.empty())
        D::Warning(engine::Format("L078: the ghost {0} has no patrol route; Pokey aims at Adam at any distance and a patrol has no goal", gameObject().name()));
    if (auto* body = ghostBodySpriteRenderer.get()) {
        idleFloatControl = body->gameObject().GetComponent<Common::TweenAnim::IdleFloatControl>();
        // The plain look is stored before ghostState is subscribed to, because that subscription
        // at once calls a handler that writes these values back to the body.
        normalSprite = body->sprite();
        normalColor = body->color();
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateEyes(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { MoveStep(); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnGhostTriggerEnter(c); });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnGhostTriggerExit(c); });
    MorvLib::MVCContainer::Listen<Event::NotifyPacManGameStateArgs>(*this, [this](const Event::NotifyPacManGameStateArgs& e) { OnGameStateBroadcast(e); });
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
    ghostState.Subscribe(*this, [this](EGhostState s) { OnGhostStateChanged(s); });
    eyeState.Subscribe(*this, [this](EEyeState s) { OnEyeStateChanged(s); });
    ghostState.SetValue(EGhostState::WaitInRoom);
    previousState = EGhostState::WaitInRoom;
}

// In the three room states tweens or a timer govern the ghost, so no step is taken. Otherwise it
// moves and, once within 0.1 of the turning point along its line of movement, picks a direction
// according to its state.
void PacManGhostController::MoveStep() {
    const EGhostState state = ghostState.Value();
    if (state == EGhostState::LeaveRoom || state == EGhostState::ReturnRoom || state == EGhostState::WaitInRoom) return;
    auto& t = transform();
    t.SetPosition(t.position() + engine::Vector3(currentDirection.x, currentDirection.y, 0) * moveSpeed);
    auto* point = currentTurningPoint.get();
    if (!point) return;
    const engine::Vector2 P = XY(point->transform().position()), G = XY(t.position());
    if (currentDirection.y != 0.0f) {
        if (currentDirection.x != 0.0f || std::fabs(P.y - G.y) > 0.1f) return;
    } else if (std::fabs(P.x - G.x) > 0.1f) {
        return;
    }
    // D hides the logger alias of the same name for the rest of this method.
    const auto& D = point->PossibleDirections();
    switch (state) {
        case EGhostState::Chasing: ChooseDirectionTowardTarget(D, P); break;
        case EGhostState::Separating: {
            bool onRoute = false;
            for (const auto& r : separatingStateMovingPoints) onRoute = onRoute || r.get() == &point->transform();
            if (onRoute) HeadToNextSeparatingPoint(point->transform());
            else ChooseDirectionTowardTarget(D, P);
            break;
        }
        case EGhostState::Wandering:
            if (!D.empty()) currentDirection = D[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(D.size())))];
            break;
        case EGhostState::Fleeing: {
            if (gameController) {
                for (const auto& exit : gameController->TurningPointsByExit())
                    if (exit.get() == point) {
                        ghostState.SetValue(EGhostState::ReturnRoom);
                        return;
                    }
            }
            ChooseDirectionTowardTarget(D, P);
            break;
        }
        default: break;
    }
    // Forgetting the point allows one choice per entry; otherwise the next step, still within 0.1,
    // would choose again and could turn the ghost round.
    currentTurningPoint = nullptr;
}

// Tries a spot 2 units from the turning point in each open direction and takes the one nearest the
// target. For a point at (0, 0), a target at (5, 1) and the ways up and right, up gives (0, 2) at
// about 5.1 and right gives (2, 0) at about 3.2, so right wins. Turning back is not excluded, and
// an empty list leaves the direction as it was.
void PacManGhostController::ChooseDirectionTowardTarget(const std::vector<engine::Vector2>& directions, const engine::Vector2& point) {
    if (directions.empty()) return;
    float best = 10000.0f;
    size_t chosen = 0;
    for (size_t i = 0; i < directions.size(); ++i) {
        const engine::Vector2 candidate = point + directions[i] * 2.0f;
        const float distance = (candidate - GetTargetPosition()).magnitude();
        if (distance < best) {
            best = distance;
            chosen = i;
        }
    }
    currentDirection = directions[chosen];
}

// The state decides before the ghost's type: Separating aims at the first patrol point and Fleeing
// at the first exit point, whatever the type. When the goal is missing, the ghost's own position
// serves as target.
engine::Vector2 PacManGhostController::GetTargetPosition() {
    const EGhostState state = ghostState.Value();
    if (state == EGhostState::Separating) {
        auto* goal = separatingStateMovingPoints.empty() ? nullptr : separatingStateMovingPoints[0].get();
        return goal ? XY(goal->position()) : XY(transform().position());
    }
    if (state == EGhostState::Fleeing) {
        auto* exit = gameController && !gameController->TurningPointsByExit().empty() ? gameController->TurningPointsByExit()[0].get() : nullptr;
        return exit ? XY(exit->transform().position()) : XY(transform().position());
    }
    auto* adam = gameController ? gameController->PacManPlayer() : nullptr;
    if (!adam) return XY(transform().position());
    const engine::Vector2 A = XY(adam->transform().position()), V = adam->CurrentDirection();
    switch (ghostType) {
        case EGhostType::Shadow: return A;
        case EGhostType::Speedy: return A + V * 6.0f;
        // Mirrors the Shadow ghost through the spot F ahead of Adam. With Adam at (0, 0) heading
        // (1, 0), F is (6, 0); a Shadow at (4, 2) gives the target (8, -2). Without a Shadow, S
        // equals F and the target is F.
        case EGhostType::Bashful: {
            const engine::Vector2 F = A + V * 6.0f;
            auto* shadow = gameController->ShadowGhost();
            const engine::Vector2 S = shadow ? XY(shadow->transform().position()) : F;
            return F + (F - S);
        }
        case EGhostType::Pokey: {
            if ((A - XY(transform().position())).magnitude() < 10.0f || separatingStateMovingPoints.empty()) return A;
            const int n = static_cast<int>(separatingStateMovingPoints.size());
            const int r = n > 1 ? engine::Random::Range(0, n - 1) : 0;
            auto* p = separatingStateMovingPoints[static_cast<size_t>(r)].get();
            return p ? XY(p->position()) : A;
        }
    }
    return A;
}

// Follows the patrol as a ring: after the last of 4 points, (3 + 1) % 4 leads back to index 0.
// Neighbouring points have to share a row or a column within 0.1, otherwise the ghost keeps its
// direction. Local positions are compared, so the points need one common parent.
void PacManGhostController::HeadToNextSeparatingPoint(engine::Transform& point) {
    const size_t n = separatingStateMovingPoints.size();
    size_t i = 0;
    while (i < n && separatingStateMovingPoints[i].get() != &point) ++i;
    if (i == n) return;
    auto* next = separatingStateMovingPoints[(i + 1) % n].get();
    if (!next) return;
    const float dx = next->localPosition().x - point.localPosition().x;
    const float dy = next->localPosition().y - point.localPosition().y;
    if (std::fabs(dy) < 0.1f) currentDirection = dx > 0 ? kRight : kLeft;
    else if (std::fabs(dx) < 0.1f) currentDirection = dy > 0 ? kUp : kDown;
}

void PacManGhostController::OnGhostTriggerEnter(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    const EGhostState state = ghostState.Value();
    if (auto* point = go.GetComponent<PacManTurningPointDetector>()) currentTurningPoint = point;
    if (go.GetComponent<Gameplay::ArcadeGameObstacleDetector>()) currentDirection = -currentDirection;
    // Fleeing and leaving ghosts keep the speed their state gave them; the exit handler makes the
    // same exception.
    if (go.GetComponent<Gameplay::PacManGhostSlowDownAreaDetector>() && state != EGhostState::Fleeing && state != EGhostState::LeaveRoom)
        moveSpeed = slowSpeed;
    if (go.GetComponent<AdamPacManController>()) {
        // The state decides who is caught: a chasing or separating ghost ends the game, a
        // wandering one is itself sent fleeing, and in the remaining states the contact means
        // nothing.
        if (state == EGhostState::Chasing || state == EGhostState::Separating) {
            D::Info("L078: a ghost catches the maze Adam");
            SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream2, false));
        } else if (state == EGhostState::Wandering) {
            ghostState.SetValue(EGhostState::Fleeing);
        }
    }
}

void PacManGhostController::OnGhostTriggerExit(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    const EGhostState state = ghostState.Value();
    if (go.GetComponent<PacManTurningPointDetector>()) currentTurningPoint = nullptr;
    if (go.GetComponent<Gameplay::PacManGhostSlowDownAreaDetector>() && state != EGhostState::Fleeing && state != EGhostState::LeaveRoom)
        moveSpeed = normalSpeed;
}

void PacManGhostController::OnGameStateBroadcast(const Event::NotifyPacManGameStateArgs& e) {
    const EGhostState s = e.ghostState, state = ghostState.Value();
    if (s == EGhostState::Chasing || s == EGhostState::Separating) {
        // Only a chasing or separating ghost follows the mode switch. One that waits, wanders or
        // flees is left alone, so the controller's timer cannot cut those states short.
        if (state == EGhostState::Chasing || state == EGhostState::Separating) ghostState.SetValue(s);
    } else if (s == EGhostState::Wandering) {
        if (state == EGhostState::Fleeing || state == EGhostState::ReturnRoom) return;
        currentDirection = -currentDirection;
        ghostState.SetValue(EGhostState::Wandering);
    }
}

void PacManGhostController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.levelStage != ELevelStage::Dream2 || e.isPlaying) return;
    currentDirection = {0, 0};
    if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

// Sets the look, speed, timer and tweens that belong to a state. previousState is written last,
// because the Wandering case still needs the state the ghost came from.
void PacManGhostController::OnGhostStateChanged(EGhostState state) {
    if (auto* body = ghostBodySpriteRenderer.get()) {
        const bool wandering = state == EGhostState::Wandering;
        body->SetSprite(wandering ? wanderingSprite : normalSprite);
        body->SetColor(wandering ? wanderingColor : normalColor);
        body->SetEnabled(state != EGhostState::Fleeing && state != EGhostState::ReturnRoom);
    }
    // A timer from the state just left would otherwise fire later, for instance sending a ghost
    // out of the room while it wanders.
    stateTimer.DisposableTimer.Dispose();
    switch (state) {
        case EGhostState::Chasing:
        case EGhostState::Separating: moveSpeed = normalSpeed; break;
        case EGhostState::Wandering: {
            // A ghost frightened in the room goes back to waiting, with 2 s off its next wait: 5
            // becomes 3, and 1 becomes 0.
            const EGhostState back = previousState == EGhostState::WaitInRoom ? EGhostState::WaitInRoom : EGhostState::Chasing;
            if (previousState == EGhostState::WaitInRoom) durationInRoom = std::max(durationInRoom - 2.0f, 0.0f);
            // Left undisturbed, wandering lasts 7 s: 5 s until the blinking, then 2 rounds of 0.5
            // + 0.5 s.
            stateTimer = RxTimerExtension::AttachRxTimer(*this, 5.0f, [this, back] { blinkSequence = CreateBlinkSequence(back); });
            break;
        }
        case EGhostState::Fleeing:
            currentDirection = -currentDirection;
            moveSpeed = fleeSpeed;
            // The last step of the blinking sets a new state, so a sequence left running would
            // pull the ghost out of Fleeing.
            if (blinkSequence.IsActive()) blinkSequence.Kill(false);
            break;
        case EGhostState::LeaveRoom:
            PlayLeaveRoomSequence();
            moveSpeed = normalSpeed;
            break;
        case EGhostState::ReturnRoom: PlayReturnRoomSequence(); break;
        case EGhostState::WaitInRoom:
            stateTimer = RxTimerExtension::AttachRxTimer(*this, durationInRoom, [this] { ghostState.SetValue(EGhostState::LeaveRoom); });
            break;
    }
    previousState = state;
}

engine::Sequence PacManGhostController::CreateBlinkSequence(EGhostState next) {
    auto tint = [this](bool wandering) {
        return [this, wandering] {
            if (auto* body = ghostBodySpriteRenderer.get()) body->SetColor(wandering ? wanderingColor : normalColor);
        };
    };
    auto s = tween::NewSequence();
    for (int i = 0; i < 2; ++i) {
        s.AppendCallback(*this, tint(false)).AppendInterval(0.5f);
        s.AppendCallback(*this, tint(true)).AppendInterval(0.5f);
    }
    s.AppendCallback(*this, [this, next] {
        if (auto* body = ghostBodySpriteRenderer.get()) body->SetColor(normalColor);
        ghostState.SetValue(next);
    });
    return s;
}

// Brings the ghost to the room point in 1 s and then to the door's height in another, while
// MoveStep pauses for LeaveRoom. The idle float is turned off first so that it does not work
// against the move of the body to local y 0.
void PacManGhostController::PlayLeaveRoomSequence() {
    if (auto* f = idleFloatControl.get()) f->SetEnabled(false);
    if (auto* body = ghostBodySpriteRenderer.get()) tween::LocalMoveY(body->transform(), 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    auto* room = gameController ? gameController->GhostRoom() : nullptr;
    auto* door = gameController ? gameController->GhostRoomExitPoint() : nullptr;
    if (!room || !door) {
        D::Warning("L078: a ghost's game has no ghost room or door; it leaves where it stands");
        OnLeftRoom();
        return;
    }
    auto s = tween::NewSequence();
    s.Append(tween::Move(transform(), room->position(), 1.0f).SetEase(engine::Ease::Linear));
    s.Append(tween::MoveY(transform(), door->position().y, 1.0f).SetEase(engine::Ease::Linear));
    s.AppendCallback(*this, [this] { OnLeftRoom(); });
}

void PacManGhostController::OnLeftRoom() {
    // A pill eaten during the way out has already made the ghost Wandering; that state must
    // survive the arrival.
    if (ghostState.Value() != EGhostState::Wandering) ghostState.SetValue(EGhostState::Separating);
    currentDirection = engine::Random::value() > 0.5f ? kLeft : kRight;
}

// Lines up with the door's x in 0.25 s before going to the room's height in 0.5 s, so the ghost
// enters by way of the door. It then leaves again without a wait, and the change to LeaveRoom
// shows the hidden body again.
void PacManGhostController::PlayReturnRoomSequence() {
    auto* room = gameController ? gameController->GhostRoom() : nullptr;
    auto* door = gameController ? gameController->GhostRoomExitPoint() : nullptr;
    if (!room || !door) {
        ghostState.SetValue(EGhostState::LeaveRoom);
        return;
    }
    auto s = tween::NewSequence();
    s.Append(tween::MoveX(transform(), door->position().x, 0.25f));
    s.Append(tween::MoveY(transform(), room->position().y, 0.5f));
    s.SetEase(engine::Ease::Linear);
    s.AppendCallback(*this, [this] { ghostState.SetValue(EGhostState::LeaveRoom); });
}

void PacManGhostController::UpdateEyes() {
    const EGhostState state = ghostState.Value();
    if (state == EGhostState::Wandering) return eyeState.SetValue(EEyeState::Hide);
    if (state == EGhostState::WaitInRoom) return eyeState.SetValue(EEyeState::Up);
    const auto& d = currentDirection;
    if (SameDirection(d, kUp)) eyeState.SetValue(EEyeState::Up);
    else if (SameDirection(d, kDown)) eyeState.SetValue(EEyeState::Down);
    else if (SameDirection(d, kLeft)) eyeState.SetValue(EEyeState::Left);
    else if (SameDirection(d, kRight)) eyeState.SetValue(EEyeState::Right);
}

void PacManGhostController::OnEyeStateChanged(EEyeState eye) {
    for (auto* e : {leftEye.get(), rightEye.get()}) {
        if (!e) continue;
        e->gameObject().SetActive(eye != EEyeState::Hide);
        if (eye == EEyeState::Hide) continue;
        // The unturned eye looks down, and the angles run on by 90 degrees through right, up and
        // left.
        const float angle = eye == EEyeState::Up ? 180.0f : eye == EEyeState::Down ? 0.0f : eye == EEyeState::Left ? 270.0f : 90.0f;
        tween::Kill(*e);
        tween::LocalRotate(*e, {0, 0, angle}, 0.5f).SetEase(engine::Ease::Linear);
    }
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L078
