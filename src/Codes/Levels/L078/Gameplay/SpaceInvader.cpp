/*
 * Runs an arcade shooter in which a ship at the player's controls fires at a descending grid of
 * aliens. Bullets settle their own hits by trigger contact: aliens and ice remove what struck
 * them, while the game controller learns of losses by polling how many children the alien group
 * still has. That count drives the group's speed, its edges and the win. Win and loss both send
 * PlayArcadeGameCommand for Dream3 with playing off, and the two controllers shut down when they
 * hear the matching NotifyPlayArcadeGameArgs. The grid must be built before the first count is
 * taken, since speed is measured against that starting number.
 */
#include "Codes/Levels/L078/Gameplay/SpaceInvader.h"

#include <algorithm>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078::Gameplay {

using TesskUtil::Core::FluentExt::RxTimerExtension;

void SpaceInvaderPoofParticleBehavior::Start() {
    particles = gameObject().GetComponent<engine::ParticleSystem>();
    PlayThenDestroyAsync();
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateFollow(); });
}

void SpaceInvaderPoofParticleBehavior::PlayThenDestroyAsync() {
    // Game-time waits tied to the puff: emit, stop (the child systems too), then go.
    RxTimerExtension::AttachRxTimer(*this, playToStopDuration, [this] {
        if (auto* p = particles.get()) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
        // The second timer starts inside the first, so the object lives for the sum of both
        // durations and particles already emitted can fade out.
        RxTimerExtension::AttachRxTimer(*this, stopToDestroyDuration, [this] { engine::Destroy(gameObject()); });
    });
}

// Stores the world offset at the moment of the call, so the puff must already be in place. With a
// null target it stays where it is.
void SpaceInvaderPoofParticleBehavior::SetFollowTarget(engine::Transform* target) {
    followTarget = target;
    if (target) followOffset = transform().position() - target->position();
}

void SpaceInvaderPoofParticleBehavior::UpdateFollow() {
    if (auto* t = followTarget.get()) transform().SetPosition(t->position() + followOffset);
}

void SpaceInvaderBullet::Start() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateMovement(engine::Time::deltaTime()); });
}

// The sign of the step is the bullet's side: alien shots go down, the ship's go up. The limits
// apply to the local y, so they are measured in the frame of the holder the shooter parents the
// bullet to.
void SpaceInvaderBullet::UpdateMovement(float dt) {
    transform().Translate({0, (isAlienBullet ? -speed : speed) * dt, 0}, true);
    const float y = transform().localPosition().y;
    if (y > maxY || y < -maxY) engine::Destroy(gameObject());
}

void SpaceInvaderAlien::Start() {
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnContactBegan(c); });
}

// An index outside virusSprites logs a warning and leaves the sprite as it was.
void SpaceInvaderAlien::SetSpriteByIndex(int index) {
    auto* r = spriteRenderer.get();
    if (!r || index < 0 || index >= static_cast<int>(virusSprites.size())) {
        MorvLib::Core::Logger::D::Warning(engine::Format("L078: an alien has no look at index {0}", index));
        return;
    }
    r->SetSprite(virusSprites[static_cast<size_t>(index)]);
}

void SpaceInvaderAlien::OnContactBegan(engine::Collider2D* other) {
    if (!other) return;
    auto* bullet = other->gameObject().GetComponent<SpaceInvaderBullet>();
    // Alien bullets pass through aliens; without this test a shooter would be hit by its own shot,
    // which is spawned at its position.
    if (!bullet || bullet->IsAlienBullet()) return;
    if (poofParticle) {
        auto& puff = engine::Instantiate(*poofParticle, transform().position(), engine::Quaternion::identity());
        // The puff follows the group, not the alien, because the alien is destroyed just below
        // while the group keeps moving.
        if (auto* b = puff.GetComponent<SpaceInvaderPoofParticleBehavior>()) b->SetFollowTarget(transform().parent());
    }
    engine::Destroy(bullet->gameObject());
    engine::Destroy(gameObject());
}

void SpaceInvaderIce::Start() {
    // Set before subscribing, so the handler works from full health. Four hits destroy the block:
    // 4 to 3, 2 and 1 change the sprite, 0 removes it.
    health.SetValue(4);
    health.Subscribe(*this, [this](int v) { OnHealthChanged(v); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnContactBegan(c); });
}

void SpaceInvaderIce::OnContactBegan(engine::Collider2D* other) {
    if (!other) return;
    auto* bullet = other->gameObject().GetComponent<SpaceInvaderBullet>();
    // Bullets of both sides wear the ice down, as the side is not tested here.
    if (!bullet) return;
    engine::Destroy(bullet->gameObject());
    health.SetValue(health.Value() - 1);
}

void SpaceInvaderIce::OnHealthChanged(int value) {
    auto* r = iceSpriteRenderer.get();
    switch (value) {
        case 3: if (r) r->SetSprite(iceHealth3); break;
        case 2: if (r) r->SetSprite(iceHealth2); break;
        case 1: if (r) r->SetSprite(iceHealth1); break;
        case 0: engine::Destroy(gameObject()); break;
        // Covers the starting 4 and anything below 0, which need no change of look.
        default: break;
    }
}

}  // namespace Codes::Levels::L078::Gameplay

namespace Codes::Levels::L078::Container::ViewController {

using D = MorvLib::Core::Logger::D;
using Gameplay::SpaceInvaderAlien;
using Gameplay::SpaceInvaderBullet;
namespace InputActors = Modules::InputSystem::Actor::Base;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void SpaceInvaderGameController::Start() {
    // The win is an empty group: anything but the aliens in it would keep the game from ending.
    if (auto* g = alienGroup.get(); g && g->childCount() > 0)
        D::Warning(engine::Format("L078: the alien group {0} holds {1} other objects; the game cannot be won", g->gameObject().name(),
                                  g->childCount()));
    SpawnAliens();
    auto* group = alienGroup.get();
    // Taken after the grid is built and before the count is subscribed to, because
    // OnAlienCountChanged divides by it.
    initialAlienCount = group ? group->childCount() : 0;
    alienCount.SetValue(initialAlienCount);
    // The first volley waits the longest interval; later ones draw a random wait.
    bulletsSpawnDuration = bulletsSpawnDurationRange.Max;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateGame(); });
    alienCount.Subscribe(*this, [this](int count) { OnAlienCountChanged(count); });
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
}

void SpaceInvaderGameController::SpawnAliens() {
    auto* group = alienGroup.get();
    if (!alienPrefab || !group) {
        D::Warning("L078: the space shooter has no alien template or group; it builds no grid");
        return;
    }
    // The grid sizes are floats compared with whole indices, so a fraction rounds up: 2.5 gives
    // rows 0, 1 and 2. Rows from the fourth on share sprite 0.
    for (int r = 0; static_cast<float>(r) < alienNumberEachColumn; ++r) {
        const int sprite = r == 0 ? 2 : r == 1 ? 3 : r == 2 ? 1 : 0;
        for (int c = 0; static_cast<float>(c) < alienNumberEachRow; ++c) {
            auto& go = engine::Instantiate(*alienPrefab, group->position(), engine::Quaternion::identity());
            go.transform().SetParent(group, false);
            const float x = static_cast<float>(c) * alienIntervalDistances.x, y = -static_cast<float>(r) * alienIntervalDistances.y;
            go.transform().SetLocalPosition({x, y, 0});
            auto* alien = go.GetComponent<SpaceInvaderAlien>();
            if (!alien) continue;
            alienControllers.emplace_back(alien);
            alien->SetCoordinate({static_cast<float>(c + 1) * alienIntervalDistances.x, y});
            alien->SetSpriteByIndex(sprite);
        }
    }
}

// The end flag is read again after the count and after the move because either can send the end
// command. Once OnPlayArcadeGame has set it, the rest of the frame is skipped, so a finished game
// does not move on or fire.
void SpaceInvaderGameController::UpdateGame() {
    if (ended_) return;
    RefreshAlienCount();
    if (ended_) return;
    const float dt = engine::Time::deltaTime();
    MoveAlienGroup(dt);
    if (ended_) return;
    UpdateAlienFiring(dt);
}

void SpaceInvaderGameController::RefreshAlienCount() {
    if (auto* group = alienGroup.get()) alienCount.SetValue(group->childCount());
}

// Reacts to a changed number of aliens. Zero is the win, which differs from a loss only by the
// achievement, as the command sent is the same.
void SpaceInvaderGameController::OnAlienCountChanged(int count) {
    if (ended_) return;
    if (count == 0) {
        Common::Kit::UnlockAchievement("L078_A2", kUnlockRule);
        SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream3, false));
        return;
    }
    const auto& s = alienGroupMoveSpeedRange;
    // Speed rises linearly from Min with a full grid toward Max as aliens fall. With a range of 1
    // to 3 and 10 of 40 left, it is 3 - 0.25 * 2 = 2.5.
    alienGroupCurrentSpeed = s.Max - (static_cast<float>(count) / static_cast<float>(std::max(initialAlienCount, 1))) * (s.Max - s.Min);
    // Destroyed aliens leave empty references, which must go before the loop below dereferences
    // the rest.
    std::erase_if(alienControllers, [](const engine::Ref<SpaceInvaderAlien>& a) { return !a; });
    if (alienControllers.empty()) return;
    const engine::Vector2 first = alienControllers.front()->GetCoordinate();
    float minX = first.x, maxX = first.x, minY = first.y;
    for (const auto& a : alienControllers) {
        const engine::Vector2 c = a->GetCoordinate();
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
    }
    // These are the outermost coordinates of the survivors, not a width. Losing an outer column
    // lets the group travel farther before it turns, and losing the lowest row gives it more room
    // above the loss line.
    alienGroupWidthX = {minX, maxX};
    alienGroupBottomY = minY;
}

void SpaceInvaderGameController::MoveAlienGroup(float dt) {
    auto* group = alienGroup.get();
    if (!group) return;
    const engine::Vector3 p = group->localPosition();
    const float speed = alienGroupCurrentSpeed;
    const float left = p.x + alienGroupWidthX.Min, right = p.x + alienGroupWidthX.Max;
    float h;
    // Only the limit ahead is tested, so a group still beyond the limit it has just turned from
    // does not flip back on the next frame.
    if (isMovingLeft) {
        if (left < alienGroupMoveRangeX.Min) {
            isMovingLeft = false;
            h = speed;
        } else {
            h = -speed;
        }
    } else if (right > alienGroupMoveRangeX.Max) {
        isMovingLeft = true;
        h = -speed;
    } else {
        h = speed;
    }
    // Within one unit of either limit the group also sinks, as fast as it moves sideways. With
    // limits -5 and 5 and a right edge at 4.2, a speed of 2 gives 2 sideways and 2 down per
    // second; in the middle it moves level.
    const bool inBand = left < alienGroupMoveRangeX.Min + 1.0f || right > alienGroupMoveRangeX.Max - 1.0f;
    const float v = inBand ? -speed : 0.0f;
    group->Translate({h * dt, v * dt, 0}, true);
    // Uses the height read before this frame's move, so crossing the line is noticed on the next
    // frame.
    if (p.y + alienGroupBottomY <= alienGroupEndGameY) {
        D::Info("L078: the aliens reach the loss line");
        SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream3, false));
    }
}

void SpaceInvaderGameController::UpdateAlienFiring(float dt) {
    if (alienControllers.empty()) return;
    bulletsSpawnDuration -= dt;
    if (bulletsSpawnDuration >= 0.0f) return;
    const int size = static_cast<int>(alienControllers.size());
    // The integer upper bound is exclusive, so a volley has one to three shots, which is what
    // drawn can hold. With three aliens or fewer just one fires.
    const int n = size <= 3 ? 1 : engine::Random::Range(1, 4);
    int drawn[3] = {-1, -1, -1};
    for (int k = 0; k < n; ++k) {
        int i;
        // Redraws until the index is new, so no alien fires twice in a volley. This ends because
        // more than one shot is drawn only from at least four aliens.
        do {
            i = engine::Random::Range(0, size);
        } while (std::find(drawn, drawn + k, i) != drawn + k);
        drawn[k] = i;
    }
    for (int k = 0; k < n; ++k) {
        auto* alien = alienControllers[static_cast<size_t>(drawn[k])].get();
        if (!alien || !bulletPrefab) continue;
        auto& go = engine::Instantiate(*bulletPrefab, alien->transform().position(), engine::Quaternion::identity());
        // Bullets count as the ship's unless marked, so this turns the shot downward and makes it
        // harmless to aliens.
        if (auto* b = go.GetComponent<SpaceInvaderBullet>()) b->SetAsAlienBullet();
        go.transform().SetParent(bulletsHolder.get(), true);
        // Where the shot falls: its x among the game's bullets (the ship's frame), so that the log shows it.
        D::Log("L078: an alien fires at x {0:0.00}", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 0, 0, 0),
               go.transform().localPosition().x);
    }
    bulletsSpawnDuration = engine::Random::Range(bulletsSpawnDurationRange.Min, bulletsSpawnDurationRange.Max);
}

// Ignores other stages and the start of play. Switching off the holder takes the bullets in flight
// out of the scene along with it.
void SpaceInvaderGameController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.levelStage != ELevelStage::Dream3 || e.isPlaying) return;
    if (auto* h = bulletsHolder.get()) h->gameObject().SetActive(false);
    ended_ = true;
}

// ---- the ship

void AdamSpaceInvaderController::InitActor() {
    shipCollider = gameObject().GetComponent<engine::Collider2D>();
    shipRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    // Remembered before any shot changes the sprite; UpdateShotCooldown puts it back.
    if (auto* r = shipRenderer.get()) idleSprite = r->sprite();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
        // The game's copy shows mid-play, after the flow's activation of the level's inputs.
        input->SetInputInternalState(true);
    }
    // The ship ignores input until the transition is over, taken as 2 seconds when there is no
    // container.
    SwitchInputEnabled(false);
    const float wait = Container() ? Container()->GetModel<Model::WaitFeverModel>()->TransitionDuration : 2.0f;
    RxTimerExtension::AttachRxTimer(*this, wait, [this] {
        SwitchInputEnabled(true);
        D::Info("L078: the ship takes the controls");
    });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateShotCooldown(engine::Time::deltaTime()); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnContactBegan(c); });
    MorvLib::MVCContainer::Listen<Event::NotifyPlayArcadeGameArgs>(*this, [this](const Event::NotifyPlayArcadeGameArgs& e) { OnPlayArcadeGame(e); });
}

void AdamSpaceInvaderController::PerformInteraction(bool pressed) {
    // Fires on press, not on release, and only once the cooldown has run out.
    if (bulletInterval > 0.0f || !pressed || !bulletPrefab) return;
    auto& go = engine::Instantiate(*bulletPrefab, transform().position(), engine::Quaternion::identity());
    go.transform().SetParent(bulletsHolder.get(), true);
    bulletInterval = bulletIntervalMax;
    auto* r = shipRenderer.get();
    if (!r) return;
    r->SetSprite(shootSprite);
    auto& t = r->transform();
    // Resets the scale first, so a punch still running from an earlier shot cannot become the base
    // of this one.
    t.SetLocalScale({1, 1, 1});
    engine::tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [this] {
        if (auto* rr = shipRenderer.get()) rr->transform().SetLocalScale({1, 1, 1});
    });
}

void AdamSpaceInvaderController::UpdateShotCooldown(float dt) {
    // Leaving at zero means the idle sprite is restored once per shot. Leaving after the end keeps
    // the defeat sprite, which a cooldown still running would otherwise replace.
    if (ended_ || bulletInterval <= 0.0f) return;
    bulletInterval -= dt;
    if (bulletInterval <= 0.0f)
        if (auto* r = shipRenderer.get()) r->SetSprite(idleSprite);
}

void AdamSpaceInvaderController::OnContactBegan(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    if (go.GetComponent<SpaceInvaderAlien>()) {
        D::Info("L078: an alien rams the ship");
        SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream3, false));
    }
    auto* bullet = go.GetComponent<SpaceInvaderBullet>();
    // The ship's own bullets start at its position and touch it too, so only alien ones count.
    if (bullet && bullet->IsAlienBullet()) {
        D::Info("L078: an alien bullet hits the ship");
        SendWhileLive(Command::PlayArcadeGameCommand(ELevelStage::Dream3, false));
        if (poofParticlePrefab) {
            auto& puff = engine::Instantiate(*poofParticlePrefab, transform().position(), engine::Quaternion::identity());
            puff.transform().SetParent(transform().parent(), true);
        }
        if (auto* r = shipRenderer.get()) r->SetSprite(defeatSprite);
    }
}

void AdamSpaceInvaderController::OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e) {
    if (e.levelStage != ELevelStage::Dream3 || e.isPlaying) return;
    SwitchInputEnabled(false);
    // With the collider off, later contacts cannot report the loss again.
    if (auto* c = shipCollider.get()) c->SetEnabled(false);
    ended_ = true;
}

}  // namespace Codes::Levels::L078::Container::ViewController
