#pragma once
// The boss's steering in the texture territory game: it places a target marker
// (bossPointerProjector) on the field and moves its own object, the boss runner's follow target,
// to it. It cycles through excursions out of the boss's territory (out up or left, a turn, back
// home), breaking off to flee home when Adam comes near the boss's open trail (Danger) and to
// attack when Adam's open trail comes near the boss (DiscoveryTarget). Distances are in pixels of
// the field. While the game is not running it stands still; every reset sends it home.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Container::ViewController {

enum class AIState { GoOut = 0, Turn = 1, GoBack = 2, Inside = 3, Attack = 4 };
ENGINE_ENUM_NAMES(AIState, "GoOut", "Turn", "GoBack", "Inside", "Attack")
enum class AIDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(AIDirection, "Up", "Down", "Left", "Right")

class BossAIController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(BossAIController)

    // Scene data.
    engine::Ref<engine::Transform> adamActor;
    engine::Ref<engine::Transform> bossActor;
    engine::Ref<PaperIOController> gameController;
    engine::Ref<engine::Transform> bossPointerProjector;
    int verticalOutDistance = 30;
    int horizontalOutDistance = 80;
    int turnDistance = 10;
    int findDistance = 10;
    int navDistance = 10;
    float moveTime = 0.1f;
    float backTrigger = 2.0f;
    // Run time.
    engine::Vector3 homePosition;
    AIState _state = AIState::Inside;
    AIDirection _outDirection = AIDirection::Up;
    AIDirection _turnDirection = AIDirection::Up;
    engine::Vector3 exitPoint;
    engine::Vector3 returnTarget;
    float backTimer = 0.0f;

    void Start() override;
    void UpdateAI();
    bool Danger();
    bool DiscoveryTarget();
    bool IsInsideOwnTerritory();
    float DistanceToTarget();
    void SetMoveTarget(const engine::Vector3& local);
    void GoOut();
    void Turn();
    void GoBackHome();
    void GotoAttackPoint();
    void OnPaperIOReset();
};

}  // namespace Codes::Levels::L069::Container::ViewController
