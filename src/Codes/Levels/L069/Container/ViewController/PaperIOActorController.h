#pragma once
// One side's runner in the texture territory game. Adam's sits on its follow target (the laser
// dot the player moves); the boss's turns toward its follow target (the point the boss's steering
// places) at rotateSpeed degrees a second and runs along its own up axis at moveSpeed. Each frame
// of a match it moves, stays on the field, and checks its trail: touching the other side's trail
// (anywhere in the brush square) wipes that side's territory; running into its own trail older
// than checkSelfCollisionStep steps (the one cell under it) ends the match, and nothing more.
// Inside its own territory after an excursion it captures; outside it paints its trail.
//
// A match start or a reset of its side sends it back to startPosMark (frozen meanwhile), taking
// its follow target and laser point with it.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L069::Container::ViewController {

class PaperIOActorController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(PaperIOActorController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    GridBelong actorIdentity = GridBelong::None;
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<engine::Transform> laserPoint;
    engine::Ref<PaperIOController> gameController;
    engine::Ref<engine::Transform> startPosMark;
    float moveSpeed = 1.0f;
    float rotateSpeed = 1.0f;
    int checkSelfCollisionStep = 5;
    float resetMoveDuration = 1.0f;
    float resetHoldDuration = 1.0f;
    // Run time.
    bool isFrozen = true;
    int stepCount = 0;
    bool isInsideTerritory = true;
    engine::Sequence resetSequence;
    // The one turn of the boss's runner: each frame's turn replaces the last.
    engine::Tween rotateTween;

    void Start() override;
    void Tick();
    bool CheckCollision(const engine::Vector3& local);
    void OnPaperIOReset(GridBelong belong);
    static float GetHeadingAngle(const engine::Vector3& up, const engine::Vector3& right, const engine::Vector3& direction);
    GridBelong Opponent() const { return actorIdentity == GridBelong::Adam ? GridBelong::Boss : GridBelong::Adam; }

private:
    void MoveHelpersToStart();
    // Set by CheckCollision when the hit was the runner's own trail (the match has ended).
    bool selfHit_ = false;
};

}  // namespace Codes::Levels::L069::Container::ViewController
