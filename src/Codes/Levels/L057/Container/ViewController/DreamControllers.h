#pragma once
// The view controllers of the zombie dream.
//
// DreamBubbleControl: the dream's bubble of sub-bubbles, each with an outline glued to it every
// frame (its main's pose plus outlineWidth on each axis; a main of scale x 0 leaves a zero
// outline). A catch or dawn bursts it: every main eases to shrinkSize (2 s, out-cubic), then flies
// out from the centre by a random 8 to 19 units (0.5 s, linear) while it scales to zero (0.5 s);
// 2.5 s in all. A reset kills its tweens and puts every main back at its start pose. Mismatched
// lists: an error line, and the bubble only syncs the pairs it has.
//
// PatrolEnemyController: a patrol zombie of the normal view. Idle until "Interaction", then walks
// at moveSpeed to a random patrol point (x and z; its own y kept), facing right when the way goes
// right (a walk of zero length faces left), and draws again on the frame after it arrives.
//
// MakeNoiseController: Adam in a branch pile makes Busy, a Woodpile noise, a catch of type 1 and a
// reset 4 s later (then Normal); the noise sends both patrols to the flow target at 2 units a
// second after 0.5 s. The reset puts them back on patrol, hides the hamburger and shows the rifle;
// dawn stops them with their flames shown.
//
// BranchPile: its bubble pops (0.3 s out-back, 0.5 s, 0.05 s in-cubic) and hides again.
//
// WaitTillDawnController: the night clock. After "Interaction", in Normal and FPS only, it counts
// scaled time in the late tick and colours the sky, the sprites and the zombies' tints and raises
// the sun by timer / 120; at 120 s dawn is announced once, then "End" asked of the current flow.
// A reset sets the timer back 3 s (it may go below 0).
//
// FpsController: the shooting view. In FPS it slides in (1.5 s, then 3 s out-cubic) and switches
// its input on; A and D turn the gun (45 degrees a second, within +-80), space fires at most every
// 0.5 s (shake, a bullet, a recoil); a reset puts it back.
//
// BulletAttack: flies along its up direction; a zombie is killed and stops it, an obstacle stops
// it, anything else it passes; it retires (collider off, look hidden) after more than 2 s, and is
// destroyed 2 s after it retires.
//
// ZombieController and CorpseBreak: a zombie of the shooting view walks to the attack point in FPS
// (its path-finding agent), dies into the corpse group of its skin with its current tint, stops
// and burns at dawn.
//
// ZombieSpawnerController: waves of three from different spawn points every 5 s of FPS; a zombie
// in the catching trigger in FPS makes Busy, a catch of type 2, and 4 s later hides every zombie,
// resets the game and makes Normal.
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L057/Container/ZombieDreamContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/timer/Timer.h"

namespace engine {
class Collider2D;
class NavAgent2D;
class NavMap2D;
class Rigidbody2D;
}  // namespace engine

namespace Codes::Modules::InputSystem {
class GameInput;
}
namespace Codes::Levels::Common::Characters::Spine {
class SpineBaseController;
}

namespace Codes::Levels::L057::Container::ViewController {

class BranchPile;
class PatrolEnemyController;

class DreamBubbleControl : public ZombieDreamViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(DreamBubbleControl)
    static constexpr float kShrinkTime = 2.0f;
    static constexpr float kBurstTime = 0.5f;
    static constexpr float kMinFlight = 8.0f;
    static constexpr float kMaxFlight = 19.0f;

    std::vector<engine::Ref<engine::Transform>> subBubblesMain;
    std::vector<engine::Ref<engine::Transform>> subBubblesOutline;
    float outlineWidth = 0.3f;
    float shrinkSize = 18.0f;

    void Start() override;
    void Update() override { SyncOutlines(); }
    void SyncOutlines();
    void ShrinkAndExplode();
    void ResetBubble();
    void OnEndEnter() override;

    const std::vector<engine::Vector3>& startPositions() const { return startPositions_; }

private:
    std::vector<engine::Vector3> startPositions_;
    std::vector<engine::Vector3> startScales_;
};

class PatrolEnemyController : public ZombieDreamViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(PatrolEnemyController)
    std::vector<engine::Ref<engine::Transform>> patrolPoints;
    float moveSpeed = 1.0f;

    void Start() override;
    void OnInteractionEnter() override { MoveToNextPoint(); }
    void MoveToNextPoint();
    void Stop();
    void SetFacing(bool right);
    bool facingRight() const { return facingRight_; }

private:
    engine::Ref<Common::Characters::Spine::SpineBaseController> spine_;
    engine::Disposable wait_;
    bool facingRight_ = false;
};

class BranchPile : public engine::Component {
public:
    ENGINE_TYPE_NAME(BranchPile)
    engine::Ref<engine::Transform> bubble;

    void Start() override;
    void ShowBubble();

private:
    void HideBubble();
};

class MakeNoiseController : public ZombieDreamViewController {
public:
    ENGINE_TYPE_NAME(MakeNoiseController)
    static constexpr float kResetAfter = 4.0f;
    static constexpr float kRunSpeed = 2.0f;
    static constexpr float kRunDelay = 0.5f;

    std::vector<engine::Ref<BranchPile>> piles;
    engine::Ref<engine::Transform> hamburger;
    engine::Ref<engine::Transform> rifle;
    engine::Ref<PatrolEnemyController> zombieLeftPatrol;
    engine::Ref<PatrolEnemyController> zombieRightPatrol;
    engine::Ref<engine::Transform> zombieFlowTarget;
    float zombieMoveBottomY = 0.0f;

    void Start() override;
    void OnPileStepped(BranchPile& pile);

private:
    void ResetAfterNoise();
    void OnMakeNoise(NoiseType type);
    void RunToNoise(engine::Transform& t, float x, PatrolEnemyController& zombie);
    void OnGameReset();
    void OnWaitTillDawn();
    static void ShowDawnEffect(PatrolEnemyController& zombie);
    engine::Vector3 leftStart_{}, rightStart_{};
};

// A colour over the night's fraction, blended linearly between its keys.
struct DawnGradient {
    struct Key {
        float time = 0.0f;
        engine::Color color;
    };
    std::vector<Key> keys;
    engine::Color Evaluate(float t) const;
};

class WaitTillDawnController : public ZombieDreamViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(WaitTillDawnController)
    static constexpr float kResetSetBack = 3.0f;
    static constexpr float kFirstColouring = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> needAddToChangeColorSpriteList;
    engine::Ref<engine::SpriteRenderer> needChangeColorSky;
    engine::Ref<engine::Transform> sun;
    std::vector<engine::Ref<engine::Renderer>> tintedMeshRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> tintedSpriteRenderers;
    DawnGradient spriteRenderersGradient;
    DawnGradient skyGradient;
    engine::Vector3 sunDownPos{0.23f, 12.0f, 14.2f};
    engine::Vector3 sunUpPos{0.23f, 21.0f, 14.2f};
    float timer = 0.0f;
    bool isDayTime = false;
    static const int TintPropertyId;

    void Start() override;
    void LateUpdate() override;
    void OnInteractionEnter() override { ticking_ = true; }
    void UpdateDawnColor(float fraction);
    float NightFraction() const;
    void OnGameReset();

private:
    void TickNight();
    bool ticking_ = false;
    float playedTime_ = 0.0f;
};

class BulletAttack : public engine::Component {
public:
    ENGINE_TYPE_NAME(BulletAttack)
    static constexpr float kDestroyAfterRetire = 2.0f;
    float bulletDuration = 2.0f;
    float speed = 50.0f;
    std::shared_ptr<engine::Prefab> hitEffect;
    float launchTime = 0.0f;
    bool hasHit = false;

    void Act(float speed, std::shared_ptr<engine::Prefab> effect);
    void Start() override;
    void Update() override;
    void OnHit(engine::Collider2D& other);
    bool retired() const { return retired_; }

private:
    void Retire();
    engine::Ref<engine::Collider2D> bulletCollider_;
    bool retired_ = false;
};

class CorpseBreak : public engine::Component {
public:
    ENGINE_TYPE_NAME(CorpseBreak)
    static constexpr float kFadeDelay = 0.2f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kDestroyAfter = 1.0f;
    std::vector<engine::Ref<engine::Transform>> corpseGroups;

    void ShowCorpseGroup(int index, const engine::Color& color);
};

class ZombieController : public ZombieDreamViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ZombieController)
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::ParticleSystem> fireParticle;
    engine::Ref<CorpseBreak> corpseBreak;
    float moveSpeed = 20.0f;
    std::vector<std::string> skinNames{"CorpseTop_1", "CorpseTop_2", "CorpseTop_3"};
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<engine::Transform> attackTarget;
    int skinIndex = 0;

    const std::vector<engine::Ref<engine::Renderer>>& SpineRenderers() const { return renderers; }
    void Initialize(const engine::Vector3& position, engine::Transform* target);
    void InitializeNavPath(engine::NavMap2D* map);
    void OnDead();
    void OnEndEnter() override { StopAtDawn(); }
    void Start() override;
    void FixedUpdate() override;
    bool stopped() const { return stopped_; }

private:
    void ChaseTarget();
    void StopAtDawn();
    bool stopped_ = false;
};

class ZombieSpawnerController : public ZombieDreamViewController {
public:
    ENGINE_TYPE_NAME(ZombieSpawnerController)
    static constexpr float kResetAfter = 4.0f;
    static constexpr const char* kHitRectName = "NMO_TriggerHitRect";

    engine::Ref<engine::NavMap2D> map;
    std::shared_ptr<engine::Prefab> zombieTemplate;
    engine::Ref<engine::Transform> zombieStageRoot;
    engine::Ref<engine::Transform> attackTargetPoint;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<ZombieController>> zombies;
    float spawnTimer = 0.0f;

    void Start() override;
    void Update() override { Tick(); }
    void Tick();
    void OnZombieReachedTarget(engine::Collider2D& other);
    // The indices of a wave: WaveSize different ones drawn in order, or every index when there are
    // fewer spawn points than that.
    static std::vector<int> DrawWave(int spawnPointCount);

private:
    void SpawnZombie(int index);
    void ResetAfterCatch();
};

class FpsController : public ZombieDreamViewController,
                      public Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                      public Modules::InputSystem::Actor::Base::IInputPressRightActor,
                      public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(FpsController)
    static constexpr float kSlideDelay = 1.5f;
    static constexpr float kSlideTime = 3.0f;
    static constexpr float kMaxAim = 80.0f;

    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Transform> fpsCamera;
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> gunpoint;
    std::shared_ptr<engine::Prefab> bulletTemplate;
    std::shared_ptr<engine::Prefab> poofBoomEffect;
    MorvLib::Types::MinMaxFloat screenXRange;
    engine::Vector3 startPosition{};
    float aimAngle = 0.0f;
    FPSDirection turnDirection = FPSDirection::None;
    bool canFire = true;

    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override {
        if (pressed) Fire();
    }
    void Start() override;
    void Update() override { UpdateAim(); }
    void OnGameStateChanged(GameState state);
    void OnGameReset();
    void Fire();

private:
    void UpdateAim();
    void SwitchInput(bool on);
    engine::Disposable cooldown_;
    bool started_ = false;
};

}  // namespace Codes::Levels::L057::Container::ViewController
