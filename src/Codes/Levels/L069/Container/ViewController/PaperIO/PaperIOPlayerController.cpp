/*
 * Takes Adam's and the boss's player through the same life: Initialize finds the views, creates
 * the parts, binds them and only then subscribes to the frame, flag and reset events. While
 * isActive is set, a frame steps the move handler, the line and the runner; the bot then lets its
 * state machine choose a heading. The bot's states never move the runner themselves, they act
 * through TargetAngleState and share their counters in BotAiSessionData. A reset spawns the player
 * again at once and pauses its move handler until the tween sequence calls EndReset.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PaperIOPlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

using engine::Vector2;
using engine::Vector3;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
const char* PlayerBelongName(GridBelong b) { return b == GridBelong::Adam ? "Adam" : b == GridBelong::Boss ? "Boss" : "None"; }
}  // namespace

// ---- what both controllers share

bool PaperIOPlayerBase::TakeViews() {
    facade = gameObject().GetComponent<PlayerFacade>();
    runnerView = gameObject().GetComponent<PlayerRunnerView>();
    zoneView = gameObject().GetComponent<PlayerZoneView>();
    // The runner and zone views may be missing; only the manager and the facade are needed, since
    // the later steps use both without a check.
    if (gameManager.get() && facade.get()) return true;
    engine::Log::Error(engine::Format("{0} on \"{1}\": no territory game manager above it or no player facade on it; its player is off",
                                      TypeName(), gameObject().name()));
    return false;
}

// Creation and binding are separate steps because the line and the runner need each other: both
// must exist before either Setup. The zone service takes the zone and the line, and the move
// handler the runner, so those are made first.
void PaperIOPlayerBase::CreatePlayerParts(ITargetAngleState& heading, engine::Transform* follow) {
    auto& manager = *gameManager.get();
    line = std::make_unique<PlayerLine>();
    runner = std::make_unique<PlayerRunner>();
    zone = std::make_unique<PlayerZone>(zoneView.get(), facade.get(), &manager.PlayerZoneSettings());
    zoneService = std::make_unique<PlayerZoneService>(zone.get(), line.get());
    moveHandler = std::make_unique<PlayerMoveHandler>(manager.PlayerMoveHandlerSettings(), *runner, heading, manager.WorldSettings(), follow);
}

void PaperIOPlayerBase::BindPlayerParts() {
    auto& manager = *gameManager.get();
    line->Setup(*runner, manager.PlayerLineSettings(), *facade);
    runner->Setup(*line, runnerView.get(), *zone, zoneView.get(), *zoneService, manager.CrossingController(), *facade,
                  manager.PlayerRunnerSettings());
    facade->Bind(*runner, manager.PlayersRegistry(), *line, *zone);
    if (auto* view = zoneView.get()) view->owner = facade.get();
    line->Prepare();
    runner->Prepare();
}

void PaperIOPlayerBase::ListenToTheGame() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { Tick(); });
    if (auto* model = Model()) model->IsPaperGameActive.Subscribe(*this, [this](bool value) { OnPaperGameToggled(value); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPaperIOResetEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyPaperIOResetEventArgs& e) { OnPaperIOReset(e.ResetBelong); }));
}

void PaperIOPlayerBase::RestartResetSequence(engine::Transform* point) {
    // The old sequence must not reach its EndReset: with the default times a second death 0.5 s
    // after the first would be released at 2 s, while the new sequence ends at 2.5 s.
    resetSequence.Kill();
    resetSequence = engine::tween::NewSequence();
    if (point) resetSequence.Append(engine::tween::Move(*point, facade->StartPosition(), resetMoveDuration));
    resetSequence.AppendInterval(resetHoldDuration);
    resetSequence.AppendCallback(*this, [this] { EndReset(); });
}

void PaperIOPlayerBase::StopGame() {
    zone->Clear();
    facade->OnDespawned();
}

// ---- Adam's controller

void PaperIOPlayerController::Initialize() {
    // Leaving here means no parts and no subscriptions, so no callback can reach a null part.
    if (!TakeViews()) return;
    CreateParts();
    Setup();
    ListenToTheGame();
}

void PaperIOPlayerController::CreateParts() {
    angleState = std::make_unique<AngleState>();
    CreatePlayerParts(*angleState, followPoint.get());
}

void PaperIOPlayerController::Setup() { BindPlayerParts(); }

void PaperIOPlayerController::Tick() {
    if (!isActive) return;
    moveHandler->Tick();
    line->Tick();
    runner->Tick();
}

void PaperIOPlayerController::OnPaperGameToggled(bool value) {
    if (value) {
        facade->OnSpawned();
    } else {
        StopGame();
    }
    isActive = value;
}

void PaperIOPlayerController::OnPaperIOReset(GridBelong resetBelong) {
    if (resetBelong != belong || resetBelong == GridBelong::None) return;
    D::Log(std::string(PlayerBelongName(resetBelong)) + "_reset during the game running state");
    BeginReset();
    RestartResetSequence(followPoint.get());
}

void PaperIOPlayerController::BeginReset() {
    facade->OnSpawned();
    Send<Command::FlickOffLaserCommand>(belong, true);
    // The player goes on ticking during a reset; only its move handler is paused, and EndReset
    // must undo both this and the laser command.
    moveHandler->isPaused = true;
}

void PaperIOPlayerController::EndReset() {
    Send<Command::FlickOffLaserCommand>(belong, false);
    moveHandler->isPaused = false;
}

// ---- the bot's state machine

void BotStateManager::SetState(BotState state) {
    if (state == CurrentStateType) return;
    CurrentStateType = state;
    if (currentState) {
        currentState->Exit();
        currentState = nullptr;
    }
    const auto index = static_cast<std::size_t>(state);
    // None is 3 and there are three states, so it ends here with no current state and the ticks do
    // nothing.
    if (index >= states.size()) return;
    currentState = states[index];
    currentState->Enter();
}

void BotStateGrow::Enter() {
    aiData->travelledDistance = 0.0f;
    aiData->lastPosition = Flat(facade->Position());
}

void BotStateGrow::Tick() {
    const float dt = engine::Time::deltaTime();
    aiData->calculationTimer += dt;
    aiData->stateTimer += dt;
    if (!(aiData->calculationTimer > aiSettings->aiCalculationsDeltaTime)) return;
    aiData->calculationTimer = 0.0f;
    // Distance counts only outside home, as straight lines between checks: from (0, 0) to (3, 4)
    // adds 5. Inside, lastPosition stays where it was.
    if (!facade->InsideHome()) {
        const Vector2 now = Flat(facade->Position());
        aiData->travelledDistance += Vector2::Distance(aiData->lastPosition, now);
        aiData->lastPosition = now;
    }
    // The limit is drawn anew at each check: with a range of 5 to 15 and 10 travelled, about half
    // of the checks would end the run, and beyond 15 the next one surely does.
    const float r = engine::Random::Range(aiSettings->minimumDistanceToTravel, aiSettings->maximumDistanceToTravel);
    if (aiData->travelledDistance > r) {
        stateManager->SetState(BotStateManager::BotState::Retreat);
    } else if (aiData->stateTimer > aiSettings->aiCalculationsMaxTime) {
        aiData->stateTimer = 0.0f;
        stateManager->SetState(BotStateManager::BotState::Retreat);
    }
}

float BotStateRetreat::UnsignedAngle(const Vector2& a, const Vector2& b) {
    const float root = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (root < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives no number, hence the clamp. (1,
    // 0) and (0, 2) give 0 / 2 and so 90 degrees.
    return std::acos(std::clamp(Vector2::Dot(a, b) / root, -1.0f, 1.0f)) * 57.29578f;
}

void BotStateRetreat::Tick() {
    aiData->calculationTimer += engine::Time::deltaTime();
    if (!(aiData->calculationTimer > aiSettings->aiCalculationsDeltaTime)) return;
    aiData->calculationTimer = 0.0f;
    const Vector2 toHome = facade->LastHomePosition() - Flat(facade->Position());
    const Vector2 look = Flat(facade->LookDir());
    const float a = UnsignedAngle(toHome, look);
    const float noise = engine::Random::Range(-15.0f, 15.0f);
    // Having no sign, the angle adds to the rotation in the same sense whichever side home lies
    // on. At 90 degrees off, with noise 10 and rotation 30, the new heading is (90 + 10) * 0.5 +
    // 30 = 80.
    targetAngleState->TargetAngle = (a + noise) * 0.5f + facade->Rotation();
    // Grow never sets a heading, so the bot runs out again along the one just chosen.
    if (facade->InsideHome()) stateManager->SetState(BotStateManager::BotState::Grow);
}

// ---- the boss's bot

void PaperIOBotController::Initialize() {
    if (!TakeViews()) return;
    CreateParts();
    Setup();
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { FixedTick(); });
    ListenToTheGame();
}

void PaperIOBotController::CreateParts() {
    auto& manager = *gameManager.get();
    targetAngleState = std::make_unique<TargetAngleState>();
    targetAngleState->TargetAngle = manager.BossAISettings().aiStartAngle;
    CreatePlayerParts(*targetAngleState, nullptr);
    stateManager = std::make_unique<BotStateManager>();
}

void PaperIOBotController::Setup() {
    BindPlayerParts();
    const auto& ai = gameManager.get()->BossAISettings();
    // The states keep pointers to this data, so it is made before them.
    aiData_ = std::make_unique<BotAiSessionData>();
    attack_ = std::make_unique<BotStateAttack>(ai, *targetAngleState, *facade, *aiData_, *stateManager);
    grow_ = std::make_unique<BotStateGrow>(ai, *targetAngleState, *facade, *aiData_, *stateManager);
    retreat_ = std::make_unique<BotStateRetreat>(ai, *targetAngleState, *facade, *aiData_, *stateManager);
    // The argument order must end up matching the BotState values, which SetState uses as indices.
    stateManager->Setup(*grow_, *attack_, *retreat_);
}

void PaperIOBotController::Tick() {
    if (!isActive) return;
    moveHandler->Tick();
    line->Tick();
    runner->Tick();
    // A heading chosen here takes effect with the next frame's move.
    stateManager->Tick();
    // During a reset the tween moves the point; writing the runner's position would fight it.
    if (!isResetting) {
        if (auto* point = bossMovePoint.get()) point->SetPosition(runner->position);
    }
}

void PaperIOBotController::FixedTick() {
    if (isActive) stateManager->FixedTick();
}

void PaperIOBotController::OnPaperGameToggled(bool value) {
    if (value) {
        StartGame();
    } else {
        StopGame();
    }
    isActive = value;
}

void PaperIOBotController::StartGame() {
    facade->OnSpawned();
    // Comes after the spawn, because entering Grow reads the facade's position as the start of the
    // run.
    stateManager->Initialize();
}

void PaperIOBotController::OnPaperIOReset(GridBelong resetBelong) {
    if (resetBelong != GridBelong::Boss) return;
    D::Log(std::string(PlayerBelongName(resetBelong)) + "_reset during the game running state");
    BeginReset();
    RestartResetSequence(bossMovePoint.get());
}

void PaperIOBotController::BeginReset() {
    isResetting = true;
    StartGame();
    Send<Command::FlickOffLaserCommand>(GridBelong::Boss, true);
    moveHandler->isPaused = true;
}

void PaperIOBotController::EndReset() {
    Send<Command::FlickOffLaserCommand>(GridBelong::Boss, false);
    moveHandler->isPaused = false;
    // From the next Tick on, the move point follows the runner again.
    isResetting = false;
}

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
