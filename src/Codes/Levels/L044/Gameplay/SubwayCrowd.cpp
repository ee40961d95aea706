/*
 * Carries passengers from spawn to removal, driven by the model's ActiveCar, AdamStandingPlace and
 * SubwayState. The spawner creates and sets up figures at its points; each figure then listens for
 * itself and starts walking after the doors open. A door area that a figure touches replaces that
 * walk with one to the platform, whose completion sets finishedExit. That flag decides, when
 * NotifyRemoveFiguresArgs arrives, whether the figure is left behind or rides on. Both walks are
 * tweens on the figure's own transform, so killing the tweens there stops either one.
 */
#include "Codes/Levels/L044/Gameplay/SubwayCrowd.h"

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L044::Gameplay {

using Container::ESubwayState;
using Container::WaitInSubwayContainer;
using Container::Event::NotifyAddSubwayForceArgs;
using Container::Event::NotifyRemoveFiguresArgs;
using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- a figure

void FigureController::InitFigure(EFigureType type, EDir dir, engine::Rigidbody2D* body) {
    // Direction and speed are stored before CreateLook, which can throw: a figure without a look
    // still has what StartWalk needs.
    walkDir = dir;
    walkSpeed = engine::Random::Range(walkSpeedRange.Min, walkSpeedRange.Max);
    CreateLook(type);
    if (auto* joint = springJoint.get()) joint->SetConnectedBody(body);
}

void FigureController::CreateLook(EFigureType type) {
    // Any type other than Strange draws from the normal list.
    auto& looks = type == EFigureType::Strange ? strangeFigureRenderers : normalFigureRenderers;
    // An empty list throws here: the figure is left without a look.
    const std::shared_ptr<engine::Prefab>& look = ListExtensions::GetRandomItem(looks);
    if (!look) return;
    engine::GameObject& instance = engine::Instantiate(*look, rendererContainer.get(), false);
    rendererTransform = &instance.transform();
    // A disabled collider makes no contacts, so this capsule of the look cannot touch triggers or
    // bodies. The search includes inactive children.
    if (auto* capsule = instance.GetComponentInChildren<engine::CapsuleCollider2D>(true)) capsule->SetEnabled(false);
}

void FigureController::FlipRenderer(bool flip) {
    auto* look = rendererTransform.get();
    if (!look) return;
    engine::Vector3 scale = look->localScale();
    // x is set, not multiplied, so repeated calls with the same flag change nothing; it also
    // replaces whatever x scale the look came with.
    scale.x = flip ? -1.0f : 1.0f;
    look->SetLocalScale(scale);
}

void FigureController::FinishExit() {
    finishedExit = true;
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
}

void FigureController::Start() {
    if (auto* swing = swingControl.get()) swing->FadeOut(0.0f, 0.0f);
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
    Listen<NotifyAddSubwayForceArgs>(*this, [this](const NotifyAddSubwayForceArgs& a) { OnAddSubwayForce(a); });
    Listen<NotifyRemoveFiguresArgs>(*this, [this](const NotifyRemoveFiguresArgs& a) { OnRemoveFigures(a); });
}

void FigureController::OnSubwayStateChanged(ESubwayState state) {
    if (state == ESubwayState::OpenDoors) RxTimerExtension::AttachRxTimer(*this, walkDelay, [this] { StartWalk(); });
}

void FigureController::StartWalk() {
    engine::Transform& t = transform();
    const float x = t.localPosition().x;
    // The end point is relative to where the figure stands at this moment, in its parent's space:
    // from x = 3 with walkDist 10, Left ends at -7 and Right at 13.
    const float to = walkDir == EDir::Left ? x - walkDist : x + walkDist;
    // Speed based, so walkSpeed is units per second and not a duration: 10 units at 2.5 take 4 s,
    // at 1.5 about 6.7 s.
    tween::LocalMoveX(t, to, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    if (auto* swing = swingControl.get()) swing->FadeIn(0.2f, 0.0f);
    if (auto* joint = springJoint.get()) joint->SetEnabled(true);
}

void FigureController::OnAddSubwayForce(const NotifyAddSubwayForceArgs& args) {
    if (auto* body = forcePointRigidbody.get()) body->AddForce(args.force * forceMult);
}

void FigureController::OnRemoveFigures(const NotifyRemoveFiguresArgs& args) {
    if (finishedExit) {
        // Moved under the disposal container with its world position kept, so it stays where it
        // was standing on the platform.
        transform().SetParent(args.figureDisposalContainer.get(), true);
        // A frozen body no longer answers the pushes that OnAddSubwayForce keeps applying until
        // the figure is destroyed.
        if (auto* body = forcePointRigidbody.get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        RxTimerExtension::AttachRxTimer(*this, destroyDelay, [this] { engine::Destroy(&gameObject()); });
        return;
    }
    // Killed without completing, unlike in OnFigureEntered: the figure stays where it is, and one
    // caught halfway to the platform is not marked departed.
    tween::Kill(transform());
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
}

// ---------------------------------------------------------------- the spawner

void CrowdSpawnerController::Start() {
    auto* model = WaitInSubwayContainer::StartingModel();
    model->ActiveCar.Subscribe(*this, [this](EActiveCar v) { OnActiveCarChanged(v); });
    model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnAdamStandingPlaceChanged(p); });
    model->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
}

void CrowdSpawnerController::OnActiveCarChanged(EActiveCar v) {
    // None leaves active as it was; only the name of another car switches this spawner off.
    if (v == EActiveCar::None) return;
    if (v != car) {
        active = false;
        return;
    }
    active = true;
    // The full fill counts as this stop's spawn, so Adam's moves add nobody until the doors open
    // again.
    figuresAlreadySpawned = true;
    const int before = spawnedCount;
    SpawnFigures(leftSpawnPoints, EAdamStandingPlace::Left);
    SpawnFigures(centerSpawnPoints, EAdamStandingPlace::Center);
    SpawnFigures(rightSpawnPoints, EAdamStandingPlace::Right);
    D::Info(engine::Format("L044: the {0} car fills with {1} passengers", car, spawnedCount - before));
}

void CrowdSpawnerController::OnAdamStandingPlaceChanged(EAdamStandingPlace p) {
    if (p == EAdamStandingPlace::None || !active || figuresAlreadySpawned) return;
    // Spent before the place is looked at: if Adam goes to Center first and then to Right, the
    // second move adds nobody until the next OpenDoors.
    figuresAlreadySpawned = true;
    const int before = spawnedCount;
    if (p == EAdamStandingPlace::Right) SpawnFigures(leftSpawnPoints, EAdamStandingPlace::Left);
    if (p == EAdamStandingPlace::Left) SpawnFigures(rightSpawnPoints, EAdamStandingPlace::Right);
    D::Info(engine::Format("L044: Adam stands at the {0} of the {1} car; {2} more passengers board", p, car, spawnedCount - before));
}

void CrowdSpawnerController::OnSubwayStateChanged(ESubwayState s) {
    if (s == ESubwayState::OpenDoors) figuresAlreadySpawned = false;
}

void CrowdSpawnerController::SpawnFigures(const std::vector<engine::Ref<engine::Transform>>& points, EAdamStandingPlace zone) {
    if (!figurePrefab) return;
    for (const auto& point : points) {
        // With spawnChance 0.5 a draw of 0.49 spawns and 0.5 skips; a chance of 0 never spawns.
        if (engine::Random::value() >= spawnChance) continue;
        engine::GameObject& go = engine::Instantiate(*figurePrefab, figureContainer.get(), false);
        ++spawnedCount;
        auto* figure = go.GetComponent<FigureController>();
        // Drawn only for points that passed the first draw: with the defaults, 0.5 * 0.1 makes 5%
        // of all points hold a strange figure.
        const EFigureType type = engine::Random::value() < strangeFigureChance ? EFigureType::Strange : EFigureType::Normal;
        // Left stands for the right zone, so figures from either end walk inwards.
        EDir dir = EDir::Left;
        if (zone == EAdamStandingPlace::Left) dir = EDir::Right;
        if (zone == EAdamStandingPlace::Center) dir = engine::Random::value() < 0.5f ? EDir::Right : EDir::Left;
        if (figure) {
            // Caught inside the loop so that one failed look does not cost the remaining points
            // their figures. FlipRenderer then finds no look and returns.
            try {
                figure->InitFigure(type, dir, figureContainerRigidbody.get());
            } catch (const std::exception& e) {
                // The look could not be picked: the figure stands in the car without one.
                D::Err(std::string("L044: a passenger has no look: ") + e.what());
            }
            figure->FlipRenderer(dir == EDir::Left);
        }
        // Set in world space after parenting, since points and figures need not share a parent. A
        // null point leaves the figure at its place in the container.
        if (auto* p = point.get()) go.transform().SetPosition(p->position());
    }
}

// ---------------------------------------------------------------- a door area

void FigureWalkTriggerController::Start() {
    if (targets.empty()) D::Err("L044: the door area " + gameObject().name() + " has no platform target; it leads nobody out");
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
    if (auto* box = trigger.get()) {
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Only the collider's own object is asked, not its parents, so a collider on a child
            // of the figure does not count.
            if (other && other->gameObject().GetComponent<FigureController>()) OnFigureEntered(other);
        });
        // Starts closed; OnSubwayStateChanged opens it with the doors.
        box->SetEnabled(false);
    }
}

void FigureWalkTriggerController::OnSubwayStateChanged(ESubwayState state) {
    auto* box = trigger.get();
    if (!box) return;
    if (state == ESubwayState::OpenDoors) box->SetEnabled(true);
    if (state == ESubwayState::CloseDoors) box->SetEnabled(false);
}

void FigureWalkTriggerController::OnFigureEntered(engine::Collider2D* other) {
    auto* figure = other->gameObject().GetComponent<FigureController>();
    if (!figure) return;
    engine::Transform& t = figure->transform();
    // A walk still running jumps to its end point (completing a walk out marks it departed).
    tween::Kill(t, true);
    const engine::Ref<engine::Transform>& target = ListExtensions::GetRandomItem(targets);
    // With a null target the figure just stays at the end point of its ended walk, not marked
    // departed.
    if (!target) return;
    // World space here, since the target lies outside the figure's parent; all axes move, not only
    // x as in StartWalk.
    tween::Move(t, target->position(), figure->GetWalkSpeed())
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*figure, [figure] { figure->FinishExit(); });
}

}  // namespace Codes::Levels::L044::Gameplay
