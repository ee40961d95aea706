#pragma once
// The two players of the polygon territory game. Each controller builds its player's plain parts
// (trail line, runner, zone, zone service, move handler, heading source), binds them, switches the
// player on and off with the model's IsPaperGameActive, steps the parts each frame while a match
// runs and, after a death of its own player, runs the reset: the follow point (Adam's laser dot,
// the boss's move point) travels back to the start over resetMoveDuration, then resetHoldDuration
// later the player moves again; a new reset replaces a running one.
//
// Adam's runner is pinned to his follow point. The boss's bot runs along its heading and a small
// state machine turns it: Grow runs straight out for a random distance (or at most
// aiCalculationsMaxTime), Retreat steers back toward where it left home until it is inside again.
#include <memory>
#include <vector>

#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerParts.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

class PaperIOPlayerController : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(PaperIOPlayerController)
    engine::Ref<engine::Transform> followPoint;
    float resetMoveDuration = 1.0f;
    float resetHoldDuration = 1.0f;
    engine::Ref<PlayerFacade> facade;
    engine::Ref<PlayerRunnerView> runnerView;
    engine::Ref<PlayerZoneView> zoneView;
    std::unique_ptr<PlayerLine> line;
    std::unique_ptr<PlayerRunner> runner;
    std::unique_ptr<PlayerZone> zone;
    std::unique_ptr<PlayerZoneService> zoneService;
    std::unique_ptr<PlayerMoveHandler> moveHandler;
    std::unique_ptr<ITargetAngleState> angleState;
    GridBelong belong = GridBelong::Adam;
    bool isActive = false;
    engine::Sequence resetSequence;

    void Awake() override { PaperIOViewController::Awake(); }
    void Start() override { Initialize(); }
    void Initialize();
    void CreateParts();
    void Setup();
    void Tick();
    void OnPaperGameToggled(bool value);
    void StopGame();
    void OnPaperIOReset(GridBelong resetBelong);
    void BeginReset();
    void EndReset();
    float GetPlayerArea() const { return zone ? zone->CalculateArea() : 0.0f; }
};

class BotStateManager;
struct BotAiSessionData {
    float calculationTimer = 0.0f;
    float stateTimer = 0.0f;
    float travelledDistance = 0.0f;
    engine::Vector2 lastPosition;
};

class IBotState {
public:
    virtual ~IBotState() = default;
    virtual void Exit() = 0;
    virtual void Tick() = 0;
    virtual void Enter() = 0;
    virtual void FixedTick() = 0;
};

class BotStateManager {
public:
    enum class BotState { Grow = 0, Attack = 1, Retreat = 2, None = 3 };

    IBotState* currentState = nullptr;
    std::vector<IBotState*> states;
    BotState CurrentStateType = BotState::None;

    void Setup(IBotState& grow, IBotState& attack, IBotState& retreat) { states = {&grow, &attack, &retreat}; }
    void Initialize() { SetState(BotState::Grow); }
    void SetState(BotState state);
    void Tick() {
        if (currentState) currentState->Tick();
    }
    void FixedTick() {
        if (currentState) currentState->FixedTick();
    }
};

// The three states share the bot's settings, heading, facade, session data and state machine.
class BotStateGrow : public IBotState {
public:
    BotStateGrow(const AISettings& aiSettings, TargetAngleState& targetAngleState, PlayerFacade& facade, BotAiSessionData& aiData,
                 BotStateManager& stateManager)
        : aiSettings(&aiSettings), targetAngleState(&targetAngleState), facade(&facade), aiData(&aiData), stateManager(&stateManager) {}
    const AISettings* aiSettings;
    TargetAngleState* targetAngleState;
    PlayerFacade* facade;
    BotAiSessionData* aiData;
    BotStateManager* stateManager;
    void Exit() override {}
    void Tick() override;
    void Enter() override;
    void FixedTick() override {}
};

class BotStateAttack : public IBotState {
public:
    BotStateAttack(const AISettings& aiSettings, TargetAngleState& targetAngleState, PlayerFacade& facade, BotAiSessionData& aiData,
                   BotStateManager& stateManager)
        : aiSettings(&aiSettings), targetAngleState(&targetAngleState), facade(&facade), aiData(&aiData), stateManager(&stateManager) {}
    const AISettings* aiSettings;
    TargetAngleState* targetAngleState;
    PlayerFacade* facade;
    BotAiSessionData* aiData;
    BotStateManager* stateManager;
    // Never chosen; does nothing.
    void Exit() override {}
    void Tick() override {}
    void Enter() override {}
    void FixedTick() override {}
};

class BotStateRetreat : public IBotState {
public:
    BotStateRetreat(const AISettings& aiSettings, TargetAngleState& targetAngleState, PlayerFacade& facade, BotAiSessionData& aiData,
                    BotStateManager& stateManager)
        : aiSettings(&aiSettings), targetAngleState(&targetAngleState), facade(&facade), aiData(&aiData), stateManager(&stateManager) {}
    const AISettings* aiSettings;
    TargetAngleState* targetAngleState;
    PlayerFacade* facade;
    BotAiSessionData* aiData;
    BotStateManager* stateManager;
    void Exit() override {}
    void Tick() override;
    void Enter() override {}
    void FixedTick() override {}
    // The unsigned angle between two directions, in degrees.
    static float UnsignedAngle(const engine::Vector2& a, const engine::Vector2& b);
};

class PaperIOBotController : public PaperIOViewController {
public:
    ENGINE_TYPE_NAME(PaperIOBotController)
    engine::Ref<engine::Transform> bossMovePoint;
    float resetMoveDuration = 1.0f;
    float resetHoldDuration = 1.0f;
    engine::Ref<PlayerFacade> facade;
    engine::Ref<PlayerRunnerView> runnerView;
    engine::Ref<PlayerZoneView> zoneView;
    std::unique_ptr<PlayerLine> line;
    std::unique_ptr<PlayerRunner> runner;
    std::unique_ptr<PlayerZone> zone;
    std::unique_ptr<PlayerZoneService> zoneService;
    std::unique_ptr<PlayerMoveHandler> moveHandler;
    std::unique_ptr<TargetAngleState> targetAngleState;
    std::unique_ptr<BotStateManager> stateManager;
    GridBelong belong = GridBelong::Boss;
    engine::Sequence resetSequence;
    bool isActive = false;
    bool isResetting = false;

    void Awake() override { PaperIOViewController::Awake(); }
    void Start() override { Initialize(); }
    void Initialize();
    void CreateParts();
    void Setup();
    void Tick();
    void FixedTick();
    void OnPaperGameToggled(bool value);
    void StartGame();
    void StopGame();
    void OnPaperIOReset(GridBelong resetBelong);
    void BeginReset();
    void EndReset();
    float GetBotArea() const { return zone ? zone->CalculateArea() : 0.0f; }

private:
    std::unique_ptr<BotAiSessionData> aiData_;
    std::unique_ptr<BotStateAttack> attack_;
    std::unique_ptr<BotStateGrow> grow_;
    std::unique_ptr<BotStateRetreat> retreat_;
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
