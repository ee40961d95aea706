#pragma once
// The flappy-bird minigame of the first dream.
//
// ArcadeGameObstacleDetector marks obstacles: the bird's game ends on a solid contact with one
// (the pipes, the floor, the ceiling).
//
// FlappyBirdManager: from its start it moves obstaclesMover by movementSpeed x the frame time
// along its own x while playing, then removes the first obstacle (in spawn order) whose world x
// lies below obstacleDestroyPoint's (at most one a frame, playing or not). The target text is
// written once; the score text follows CurrentScore and turns targetScoreColor when the score
// equals targetScore (never back). StartOrEndGame(true) spawns an obstacle at once and then one
// every obstacleSpawnInterval (each at the spawn point, a random local y in obstacleRangeY under
// the mover); StartOrEndGame(false) cancels the next spawn and stops the background's scroll.
// The score never passes maxScore.
//
// FlappyBirdPassObstacleDetector: the trigger inside an obstacle; the bird entering it scores
// one point, once (the trigger turns itself off).
//
// AdamBirdController: Adam as the bird (never the level's main actor). 0.5 s after its copy is
// first shown it takes the interact input. The first press starts the game (HasStarted) and
// gives the body gravityScaleOnGameStart; every press sets the vertical speed to 0 and adds the
// upward force yForceOnPress (a force, acting in the next physics step). While started, each
// frame holds the vertical speed within velocityRangeY and tilts the bird up (30 degrees) unless
// it falls at the fastest speed (-70). A solid contact with a marked obstacle ends the game
// (HasEnded: the collider off, the obstacles stopped); 1 s later the play's end is sent
// (Dream1, not playing) and, with a score of at least targetScore, "L078_A0" is unlocked.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L078::Gameplay {

class ArcadeGameObstacleDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ArcadeGameObstacleDetector)
};

class FlappyBirdManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlappyBirdManager)

    // Scene data.
    std::shared_ptr<engine::Prefab> obstacleObject;
    engine::Ref<engine::Transform> obstaclesMover;
    engine::Ref<engine::Transform> obstacleSpawnPoint;
    engine::Ref<engine::Transform> obstacleDestroyPoint;
    engine::Ref<engine::WorldText> currentScoreText;
    engine::Ref<engine::WorldText> targetScoreText;
    engine::Ref<Common::RepeatScroll> repeatBackground;
    int targetScore = 3;
    int maxScore = 99;
    float obstacleSpawnInterval = 1.5f;
    float movementSpeed = -5.0f;
    MorvLib::Types::MinMaxFloat obstacleRangeY;
    engine::Color targetScoreColor{1, 0.85f, 0.2f, 1};

    engine::ReactiveProperty<int> CurrentScore{0};

    void Start() override;
    void StartOrEndGame(bool start);
    void AddCurrentScore();
    bool IsScoreHigherThanTarget() const { return CurrentScore.Value() >= targetScore; }
    void OnScoreChanged(int score);
    void SpawnObstacle();
    void MoveObstacles(float deltaTime);
    void DestroyPassedObstacle();

    bool isPlaying() const { return isPlaying_; }
    const std::vector<engine::Ref<engine::Transform>>& obstacles() const { return obstacles_; }

private:
    bool isPlaying_ = false;
    std::vector<engine::Ref<engine::Transform>> obstacles_;
    TesskUtil::Core::FluentExt::RxTimerInfo spawnTimer;
};

class FlappyBirdPassObstacleDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlappyBirdPassObstacleDetector)

    // Scene data.
    engine::Ref<FlappyBirdManager> flappyBirdManager;
    // Run-time state.
    engine::Ref<engine::Collider2D> passCollider;

    void Start() override;
    void OnBirdPass(engine::Collider2D* other);
};

enum class EBirdGameState { NotStart = 0, HasStarted = 1, HasEnded = 2 };
ENGINE_ENUM_NAMES(EBirdGameState, "NotStart", "HasStarted", "HasEnded")

class AdamBirdController : public Common::Characters::Base::LevelMainActorController,
                           public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                           public Container::WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(AdamBirdController)

    // Scene data.
    engine::Ref<FlappyBirdManager> flappyBirdManager;
    float gravityScaleOnGameStart = 3.0f;
    float yForceOnPress = 600.0f;
    MorvLib::Types::MinMaxFloat velocityRangeY{-12.0f, 10.0f};
    // Run-time state.
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Collider2D> birdCollider;
    engine::ReactiveProperty<EBirdGameState> GameState{EBirdGameState::NotStart};
    engine::ReactiveProperty<bool> IsNoseUp{false};

    AdamBirdController() { isSetMainActor = false; }

    // Replaces the main-actor start: the set-up waits 0.5 s and the bird never becomes the main actor.
    void Start() override;
    void SetUpBird();
    void OnStartPerformInteraction(bool pressed) override;
    void SetVerticalVelocity(float vy);
    void ClampVerticalVelocity();
    void OnNoseUpChanged(bool noseUp);
    void OnHitObstacle();
    void OnGameStateChanged(EBirdGameState state);
    void FinishMinigame();
    bool isSetUp() const { return setUp_; }

private:
    bool setUp_ = false;
};

}  // namespace Codes::Levels::L078::Gameplay
