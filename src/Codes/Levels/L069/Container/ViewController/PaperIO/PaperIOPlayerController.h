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

// What both players' controllers hold and do alike: the views on their object, the plain parts
// they create, the switch with the game's flag and the reset after a death.
class PaperIOPlayerBase : public PaperIOViewController {
public:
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
    GridBelong belong = GridBelong::None;
    bool isActive = false;
    engine::Sequence resetSequence;

    virtual void Tick() = 0;
    virtual void OnPaperGameToggled(bool value) = 0;
    virtual void OnPaperIOReset(GridBelong resetBelong) = 0;
    virtual void EndReset() = 0;
    // Empties the zone, then despawns the player.
    void StopGame();

protected:
    // The facade and views of the object; false (with an error naming the object) without a
    // manager above or a facade on it.
    bool TakeViews();
    // The line, runner, zone, zone service and the move handler on the heading source.
    void CreatePlayerParts(ITargetAngleState& heading, engine::Transform* follow);
    // The parts bound to one another, to the manager's settings and to the facade, and prepared.
    void BindPlayerParts();
    // Tick each frame, the flag's changes and the reset events, all while the object lives.
    void ListenToTheGame();
    // The running reset replaced by one that moves `point` back to the start, holds, then ends.
    void RestartResetSequence(engine::Transform* point);
};

class PaperIOPlayerController : public PaperIOPlayerBase {
public:
    ENGINE_TYPE_NAME(PaperIOPlayerController)
    engine::Ref<engine::Transform> followPoint;
    std::unique_ptr<ITargetAngleState> angleState;

    PaperIOPlayerController() { belong = GridBelong::Adam; }
    void Awake() override { PaperIOViewController::Awake(); }
    void Start() override { Initialize(); }
    void Initialize();
    void CreateParts();
    void Setup();
    void Tick() override;
    void OnPaperGameToggled(bool value) override;
    void OnPaperIOReset(GridBelong resetBelong) override;
    void BeginReset();
    void EndReset() override;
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
struct BotStateFields {
    BotStateFields(const AISettings& aiSettings, TargetAngleState& targetAngleState, PlayerFacade& facade, BotAiSessionData& aiData,
                   BotStateManager& stateManager)
        : aiSettings(&aiSettings), targetAngleState(&targetAngleState), facade(&facade), aiData(&aiData), stateManager(&stateManager) {}
    const AISettings* aiSettings;
    TargetAngleState* targetAngleState;
    PlayerFacade* facade;
    BotAiSessionData* aiData;
    BotStateManager* stateManager;
};

class BotStateGrow : public IBotState, public BotStateFields {
public:
    using BotStateFields::BotStateFields;
    void Exit() override {}
    void Tick() override;
    void Enter() override;
    void FixedTick() override {}
};

class BotStateAttack : public IBotState, public BotStateFields {
public:
    using BotStateFields::BotStateFields;
    // Never chosen; does nothing.
    void Exit() override {}
    void Tick() override {}
    void Enter() override {}
    void FixedTick() override {}
};

class BotStateRetreat : public IBotState, public BotStateFields {
public:
    using BotStateFields::BotStateFields;
    void Exit() override {}
    void Tick() override;
    void Enter() override {}
    void FixedTick() override {}
    // The unsigned angle between two directions, in degrees.
    static float UnsignedAngle(const engine::Vector2& a, const engine::Vector2& b);
};

class PaperIOBotController : public PaperIOPlayerBase {
public:
    ENGINE_TYPE_NAME(PaperIOBotController)
    engine::Ref<engine::Transform> bossMovePoint;
    std::unique_ptr<TargetAngleState> targetAngleState;
    std::unique_ptr<BotStateManager> stateManager;
    bool isResetting = false;

    PaperIOBotController() { belong = GridBelong::Boss; }
    void Awake() override { PaperIOViewController::Awake(); }
    void Start() override { Initialize(); }
    void Initialize();
    void CreateParts();
    void Setup();
    void Tick() override;
    void FixedTick();
    void OnPaperGameToggled(bool value) override;
    void StartGame();
    void OnPaperIOReset(GridBelong resetBelong) override;
    void BeginReset();
    void EndReset() override;
    float GetBotArea() const { return zone ? zone->CalculateArea() : 0.0f; }

private:
    std::unique_ptr<BotAiSessionData> aiData_;
    std::unique_ptr<BotStateAttack> attack_;
    std::unique_ptr<BotStateGrow> grow_;
    std::unique_ptr<BotStateRetreat> retreat_;
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO
