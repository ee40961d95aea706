#pragma once
// The space shooter of the third dream.
//
// SpaceInvaderGameController builds the alien grid (row r, column c at (c dx, -r dy); its
// coordinate one column further right; rows show sprites 2, 3, 1, then 0), follows the number of
// aliens each frame (the speed grows from Min towards Max as they die; the edges and bottom come
// from the living aliens' coordinates; none left wins and unlocks "L078_A2"), marches the grid
// side to side (down while an edge is inside the one-unit side bands), loses when the grid's
// bottom, before the frame's move, is at the loss line, and fires volleys (1 to 3 different
// shooters, one with 3 aliens or fewer). The play's end hides the alien bullets and stops it.
//
// SpaceInvaderBullet flies up (down for an alien's) and dies past +-maxY in local y;
// SpaceInvaderAlien dies from a ship's bullet with a puff that follows the grid; SpaceInvaderIce
// stops four bullets of either side; AdamSpaceInvaderController is the ship (never the level's
// main actor): input after 2 s, one shot per press and reload, lost on an alien's touch or an
// alien bullet (the puff and the defeat look). SpaceInvaderPoofParticleBehavior emits for
// playToStopDuration, stops (its children too), and is gone stopToDestroyDuration later.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L078::Gameplay {

class SpaceInvaderPoofParticleBehavior : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpaceInvaderPoofParticleBehavior)
    float playToStopDuration = 1.0f;
    float stopToDestroyDuration = 1.0f;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Transform> followTarget;
    engine::Vector3 followOffset{0, 0, 0};

    void Start() override;
    void SetFollowTarget(engine::Transform* target);
    void PlayThenDestroyAsync();
    void UpdateFollow();
};

class SpaceInvaderBullet : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpaceInvaderBullet)
    float speed = 10.0f;
    float maxY = 10.0f;
    bool isAlienBullet = false;

    void Start() override;
    void SetAsAlienBullet() { isAlienBullet = true; }
    bool IsAlienBullet() const { return isAlienBullet; }
    void UpdateMovement(float dt);
};

class SpaceInvaderAlien : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpaceInvaderAlien)
    std::shared_ptr<engine::Prefab> poofParticle;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> virusSprites;
    engine::Vector2 coordinate{0, 0};

    void Start() override;
    void SetCoordinate(const engine::Vector2& c) { coordinate = c; }
    engine::Vector2 GetCoordinate() const { return coordinate; }
    void SetSpriteByIndex(int index);
    void OnContactBegan(engine::Collider2D* other);
};

class SpaceInvaderIce : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpaceInvaderIce)
    engine::Ref<engine::SpriteRenderer> iceSpriteRenderer;
    std::shared_ptr<engine::Sprite> iceHealth3, iceHealth2, iceHealth1;
    engine::ReactiveProperty<int> health{4};

    void Start() override;
    void OnContactBegan(engine::Collider2D* other);
    void OnHealthChanged(int value);
};

}  // namespace Codes::Levels::L078::Gameplay

namespace Codes::Levels::L078::Container::ViewController {

class SpaceInvaderGameController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(SpaceInvaderGameController)
    std::shared_ptr<engine::Prefab> alienPrefab;
    std::shared_ptr<engine::Prefab> bulletPrefab;
    engine::Ref<engine::Transform> alienGroup;
    engine::Ref<engine::Transform> bulletsHolder;
    float alienNumberEachRow = 5;
    float alienNumberEachColumn = 3;
    float alienGroupEndGameY = -5;
    engine::Vector2 alienIntervalDistances{1.5f, 1.2f};
    MorvLib::Types::MinMaxFloat alienGroupMoveSpeedRange{1, 4};
    MorvLib::Types::MinMaxFloat alienGroupMoveRangeX{-6, 6};
    MorvLib::Types::MinMaxFloat bulletsSpawnDurationRange{1, 3};
    // Run-time state.
    float alienGroupBottomY = 0;
    float alienGroupCurrentSpeed = 0;
    float bulletsSpawnDuration = 0;
    MorvLib::Types::MinMaxFloat alienGroupWidthX{0, 0};
    std::vector<engine::Ref<Gameplay::SpaceInvaderAlien>> alienControllers;
    engine::ReactiveProperty<int> alienCount{0};
    int initialAlienCount = 0;
    bool isMovingLeft = false;

    void Start() override;
    void SpawnAliens();
    void UpdateGame();
    // The group's present number of children (a destroyed alien leaves it at its frame's end).
    void RefreshAlienCount();
    void OnAlienCountChanged(int count);
    void MoveAlienGroup(float dt);
    void UpdateAlienFiring(float dt);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);
    bool hasEnded() const { return ended_; }

private:
    bool ended_ = false;
};

class AdamSpaceInvaderController : public Common::Characters::Base::AbstractHandMainActorController, public WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(AdamSpaceInvaderController)
    std::shared_ptr<engine::Prefab> bulletPrefab;
    std::shared_ptr<engine::Prefab> poofParticlePrefab;
    engine::Ref<engine::Transform> bulletsHolder;
    std::shared_ptr<engine::Sprite> shootSprite;
    std::shared_ptr<engine::Sprite> defeatSprite;
    float bulletIntervalMax = 0.3f;
    float bulletInterval = 0.0f;
    engine::Ref<engine::Collider2D> shipCollider;
    engine::Ref<engine::SpriteRenderer> shipRenderer;
    std::shared_ptr<engine::Sprite> idleSprite;

    AdamSpaceInvaderController() { isSetMainActor = false; }

    void InitActor() override;
    void PerformInteraction(bool pressed) override;
    void UpdateShotCooldown(float dt);
    void OnContactBegan(engine::Collider2D* other);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);

private:
    bool ended_ = false;
};

}  // namespace Codes::Levels::L078::Container::ViewController
