/*
 * Runs the game played with a hand at the window, together with its coins, rain walls and puddle.
 * Opening leads through HandTweening to PreGame, where a countdown that rain puts back must run
 * out before the state becomes Enabled. Collecting all coins returns to PreGame, as does a hit by
 * way of Crashing; closing goes through HandTweening to Disabled. That state decides whether the
 * hand moves, which bounds hold and what a hit does. Coins appear one after another, and the last
 * one switches on the pattern that spawns, moves and clears the bullets.
 */
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L005/Gameplay/Markers.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005::Container::ViewController {

using Model::EViewState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr const char* kSubTexSlider = "_UseSubTexSlider";

// Reads and writes through a Ref, so a renderer destroyed during the fade does no harm. SetTarget
// ties the tween to the renderer, which is what lets tween::Kill on that renderer stop it.
engine::Tween FadeAlpha(engine::SpriteRenderer& r, float alpha, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(&r);
    return tween::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                          [ref](engine::Color c) {
                              if (ref) ref->SetColor(c);
                          },
                          alpha, seconds)
        .SetTarget(r);
}
void SetAlpha(engine::SpriteRenderer& r, float alpha) {
    engine::Color c = r.color();
    c.a = alpha;
    r.SetColor(c);
}
}  // namespace

// ---------------------------------------------------------------- the hand

void BulletGameController::Start() {
    // Recorded before the view subscription below, whose handler puts the hand back to this place.
    homeLocalPosition_ = transform().localPosition();
    if (auto* f = whiteFilter.get()) {
        // The scene's alpha is remembered as the full strength before the filter is made
        // invisible: an alpha of 0.3 starts at 0, and StartBulletGame fades it back to 0.3.
        filterAlpha_ = f->color().a;
        SetAlpha(*f, 0.0f);
    }
    state = EBulletGameState::Disabled;
    if (auto* model = Model()) model->viewState.Subscribe(*this, [this](EViewState v) { OnViewStateChanged(v); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyRainCollisionArgs>::Create(this, [this](Sender, const Event::NotifyRainCollisionArgs&) { OnRainCollision(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyInWindowInteractionArgs>::Create(
                   this, [this](Sender, const Event::NotifyInWindowInteractionArgs&) { OnInWindowInteraction(); }));
    if (auto* box = hitBox.get()) {
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Both calls get every contact and each ignores colliders that do not carry its own
            // component, so their order does not matter.
            TryCollectCoin(other);
            OnWindowEnter(other);
        });
        engine::OnTriggerExit2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnWindowExit(other); });
    }
    if (auto* input = gameInput.get()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(this));
        // Input stays off until OnStartMoveComplete, when the hand has reached its starting place.
        input->SwitchInputEnabled(false);
    }
    if (auto* droplets = canopyDropletParticleSystem.get())
        if (auto* renderer = droplets->gameObject().GetComponent<engine::Renderer>()) dropletMaterial_ = renderer->sharedMaterial();
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void BulletGameController::Update() { MoveHand(engine::Time::deltaTime()); }

void BulletGameController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<Gameplay::SafeZoneLocator>()) inSafeZone = true;
    // Touching the hand-down area is how the player leaves the game.
    if (other.gameObject().GetComponent<Gameplay::HandDownLocator>()) CloseBulletGame();
}

void BulletGameController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<Gameplay::SafeZoneLocator>()) inSafeZone = false;
}

void BulletGameController::RestartCountdown() {
    // The old timer is disposed first, so that one countdown at most can reach StartBulletGame.
    preGameTimer_.DisposableTimer.Dispose();
    preGameTimer_ = RxTimerExtension::AttachRxTimer(*this, preGameTime, [this] { StartBulletGame(); });
}

float BulletGameController::DropletSlider() const { return dropletMaterial_ ? dropletMaterial_->GetFloat(kSubTexSlider) : 0.0f; }

// Takes its goal from `state`, 1 while Enabled and 0 otherwise, so callers must set the state
// first. The slider starts from its present value, which lets a change halfway through carry on
// smoothly.
void BulletGameController::UpdateDropletMaterial() {
    if (!dropletMaterial_) return;
    // The tween's lambdas share ownership of the material, so it lives at least as long as they
    // do.
    std::shared_ptr<engine::Material> material = dropletMaterial_;
    tween::To([material] { return material->GetFloat(kSubTexSlider); }, [material](float v) { material->SetFloat(kSubTexSlider, v); },
              state == EBulletGameState::Enabled ? 1.0f : 0.0f, gameFadeTime)
        .SetTarget(*this);
}

void BulletGameController::FadeFilter(float alpha) {
    if (auto* f = whiteFilter.get()) {
        // A fade to nothing first stops a fade-in that is still running, or the two would write
        // different alphas to the same filter.
        if (alpha == 0.0f) tween::Kill(*f);
        FadeAlpha(*f, alpha, gameFadeTime);
    }
}

void BulletGameController::HideCoins() {
    for (auto& coin : coinControllers)
        if (auto* c = coin.get()) c->Hide();
}

void BulletGameController::OnViewStateChanged(EViewState view) {
    if (view == EViewState::LookingAtStore) {
        if (auto* input = gameInput.get()) input->SwitchInputEnabled(false);
    } else if (view == EViewState::LookingThroughWindow) {
        // Back home first, because the move to the starting position begins wherever the hand is.
        transform().SetLocalPosition(homeLocalPosition_);
        OpenBulletGame();
    }
}

void BulletGameController::OpenBulletGame() {
    gameObject().SetActive(true);
    // HandTweening keeps MoveHand idle and makes CloseBulletGame return at once, so nothing
    // interferes with the ride up. The hit box is off for the same stretch, so it meets neither
    // coins nor the window.
    state = EBulletGameState::HandTweening;
    UpdateDropletMaterial();
    if (auto* plane = planeBubble.get()) plane->HideBubble();
    if (auto* box = hitBox.get()) box->SetEnabled(false);
    HideCoins();
    if (auto* start = startingPos.get())
        tween::Move(transform(), start->position(), handSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            OnStartMoveComplete();
        });
    else
        OnStartMoveComplete();
    // A true left over from the last visit would make OnRainCollision ignore hits until the window
    // is entered again.
    outsideWindow = false;
}

void BulletGameController::OnStartMoveComplete() {
    // MoveHand accepts input from here on; the countdown starts together with it.
    state = EBulletGameState::PreGame;
    RestartCountdown();
    if (auto* box = hitBox.get()) box->SetEnabled(true);
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(true);
}

void BulletGameController::MoveHand(float dt) {
    if (state != EBulletGameState::PreGame && state != EBulletGameState::Enabled) return;
    engine::Vector3 p = transform().localPosition();
    p.x += moveVec.x * handSpeed * dt;
    p.y += moveVec.y * handSpeed * dt;
    // Before the game the hand may roam the full bounds; during it, only the window's. A hand
    // outside the window's bounds when the game starts is pulled in by the next update, since the
    // clamping runs even without movement.
    const bool inGame = state == EBulletGameState::Enabled;
    const auto& xb = inGame ? windowXBounds : fullXBounds;
    const auto& yb = inGame ? windowYBounds : fullYBounds;
    // With bounds of -2 and 2, a step to 2.3 ends at 2, so the hand stops at the edge and does not
    // bounce or wrap.
    if (p.x < xb.Min)
        p.x = xb.Min;
    else if (p.x > xb.Max)
        p.x = xb.Max;
    if (p.y < yb.Min)
        p.y = yb.Min;
    else if (p.y > yb.Max)
        p.y = yb.Max;
    transform().SetLocalPosition(p);
}

void BulletGameController::OnWindowEnter(engine::Collider2D* other) {
    if (!other || !other->gameObject().GetComponent<Gameplay::WindowLocator>()) return;
    D::Log("Entered window: restarting timer.");
    outsideWindow = false;
    RestartCountdown();
}

void BulletGameController::OnWindowExit(engine::Collider2D* other) {
    if (!other || !other->gameObject().GetComponent<Gameplay::WindowLocator>()) return;
    D::Log("Exiting window: disposing timer.");
    // Outside the window the countdown is stopped, not paused: coming back in starts it again at
    // its full length.
    outsideWindow = true;
    DisposeCountdown();
}

void BulletGameController::OnRainCollision() {
    if (inSafeZone || outsideWindow) return;
    // Only these two states react. A hit moves Enabled on to Crashing, so the hits that follow are
    // ignored until the crash is over.
    if (state == EBulletGameState::Enabled) {
        D::Log("Hit by rain! Ending game...");
        ShakeHand();
        CrashPlane();
    } else if (state == EBulletGameState::PreGame) {
        D::Log("Hit by rain! Restarting timer...");
        // The whole preGameTime has to pass without a hit: with 3 s, a hit after 2 s means waiting
        // another 3.
        RestartCountdown();
        ShakeHand();
    }
}

void BulletGameController::ShakeHand() {
    // A second hit during a shake must not record the displaced position as the resting one, so
    // the first recording is kept until a shake completes or the game closes.
    if (!isShaking_) {
        preShakePosition_ = transform().localPosition();
        isShaking_ = true;
    }
    tween::ShakeOptions options;
    options.vibrato = shakeVibrato;
    options.randomness = 90.0f;
    options.snapping = false;
    options.fadeOut = true;
    options.mode = engine::ShakeRandomness::Harmonic;
    tween::ShakePosition(transform(), shakeTime, shakeStrength, options).OnComplete(*this, [this] {
        transform().SetLocalPosition(preShakePosition_);
        isShaking_ = false;
    });
}

void BulletGameController::StartBulletGame() {
    PlaySound(Sounds::L005_BulletGame_Start);
    FadeFilter(filterAlpha_);
    // Set before UpdateDropletMaterial, which reads it.
    state = EBulletGameState::Enabled;
    UpdateDropletMaterial();
    if (auto* plane = planeBubble.get()) {
        // A crash leaves the plane away from the hand, so it is put back at its parent's origin
        // before the bubble shows.
        plane->transform().SetLocalPosition({0, 0, 0});
        plane->ShowBubble();
    }
    // Only the first coin is spawned; each later one follows when the coin before it is collected.
    coinIndex = 0;
    if (!coinControllers.empty())
        if (auto* c = coinControllers[0].get()) c->Spawn();
    if (!startAchievementUnlocked_) {
        UnlockAchievement("L005_A2");
        startAchievementUnlocked_ = true;
    }
}

void BulletGameController::TryCollectCoin(engine::Collider2D* other) {
    const int count = static_cast<int>(coinControllers.size());
    // coinIndex runs up to the number of coins. Once it is there, or with an empty list, contacts
    // return here until the next game sets it back to 0.
    if (coinIndex >= count || !other || !other->gameObject().GetComponent<CoinController>()) return;
    if (auto* c = coinControllers[coinIndex].get()) c->Collect();
    ++coinIndex;
    if (coinIndex < count) {
        if (auto* c = coinControllers[coinIndex].get()) c->Spawn();
        // The rain walls start when the last coin appears: of five coins, collecting the fourth
        // makes the index 4. With a single coin this point is not reached.
        if (coinIndex == count - 1)
            if (auto* pattern = rainPattern.get()) pattern->Enable();
        PlaySound(Sounds::L005_Coin_Collected);
        return;
    }
    D::Log("Collected all coins!");
    // Winning goes back to PreGame with a fresh countdown, so the game can be played again without
    // closing the window.
    state = EBulletGameState::PreGame;
    UpdateDropletMaterial();
    if (auto* pattern = rainPattern.get()) pattern->Disable();
    if (auto* plane = planeBubble.get()) plane->HideBubble();
    FadeFilter(0.0f);
    RestartCountdown();
    PlaySound(Sounds::L005_Coins_AllCollected);
    if (!coinAchievementUnlocked_) {
        UnlockAchievement("L005_A3");
        coinAchievementUnlocked_ = true;
    }
}

void BulletGameController::CrashPlane() {
    PlaySound(Sounds::L005_Plane_Crash);
    // MoveHand stops in this state, so the hand stays where it was hit while the plane falls.
    state = EBulletGameState::Crashing;
    if (auto* smoke = smokeParticleSystem.get()) smoke->Play();
    auto* plane = planeBubble.get();
    if (!plane) return;
    if (auto* container = crashingContainer.get()) plane->transform().SetParent(container, true);
    const engine::Vector3 target = crashPos ? crashPos->position() : plane->transform().position();
    auto& t = plane->transform();
    // Linear x with InCubic y gives a falling curve: after half of crashTime the plane has covered
    // half the way across but only an eighth of the way down. Completion hangs on the y tween.
    tween::MoveX(t, target.x, crashTime).SetEase(engine::Ease::Linear);
    tween::MoveY(t, target.y, crashTime).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] { OnCrashComplete(); });
    engine::Ref<engine::Transform> ref(&t);
    tween::LocalRotate(t, {0, 0, crashRot}, crashTime).OnComplete([ref] {
        if (!ref) return;
        // The tilt is taken out again once the fall is over, so the plane is upright for the next
        // game.
        engine::Vector3 e = ref->eulerAngles();
        ref->SetEulerAngles({e.x, e.y, 0});
    });
}

void BulletGameController::OnCrashComplete() {
    if (auto* smoke = smokeParticleSystem.get()) smoke->Stop();
    // Closed meanwhile: only tidy up; the game stays shut with the window.
    const bool closed = state == EBulletGameState::HandTweening || state == EBulletGameState::Disabled;
    if (!closed) {
        state = EBulletGameState::PreGame;
        UpdateDropletMaterial();
    }
    HideCoins();
    if (auto* plane = planeBubble.get()) plane->HideBubble();
    FadeFilter(0.0f);
    // Back under the hand, so that it follows the hand again in the next game.
    if (auto* plane = planeBubble.get()) plane->transform().SetParent(&transform(), true);
    if (!closed) RestartCountdown();
    // Done whether or not the game was closed, so the walls of rain stop in both cases.
    if (auto* pattern = rainPattern.get()) pattern->Disable();
}

void BulletGameController::CloseBulletGame() {
    // The same state serves for opening and closing, so touching the hand-down area during the
    // ride up is ignored as well.
    if (state == EBulletGameState::HandTweening) {
        D::Log("Bullet game already closing!");
        return;
    }
    D::Log("Closing bullet game!");
    if (state == EBulletGameState::Enabled) CrashPlane();
    // Has to come after CrashPlane, which sets Crashing. OnCrashComplete recognises a closed game
    // by this state and then starts no countdown.
    state = EBulletGameState::HandTweening;
    if (auto* box = hitBox.get()) box->SetEnabled(false);
    DisposeCountdown();
    // Stops a shake that is still running, whose completion would put the hand back at its old
    // position. As that completion is skipped, isShaking_ is cleared by hand.
    tween::Kill(transform(), false);
    isShaking_ = false;
    engine::Vector3 p = transform().localPosition();
    // Only the height goes home, so the hand leaves straight down from wherever it is.
    p.y = homeLocalPosition_.y;
    tween::LocalMove(transform(), p, handSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        // The view is switched only after the hand is down; the change to LookingAtStore then also
        // turns the input off.
        state = EBulletGameState::Disabled;
        Send<Command::SwitchViewStateCommand>(EViewState::LookingAtStore);
    });
}

void BulletGameController::OnEndEnter() {
    // Otherwise a game could still start during the 2 s before the object is switched off.
    DisposeCountdown();
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { gameObject().SetActive(false); });
}

void BulletGameController::OnInWindowInteraction() {
    if (auto* a = actor.get()) a->HandleActorInteractions();
}

// ---------------------------------------------------------------- bullets and coins

void RainBulletController::Start() {
    bulletRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    bulletCollider_ = gameObject().GetComponent<engine::CircleCollider2D>();
}

void RainBulletController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* hand = other.gameObject().GetComponent<BulletGameController>();
    // Bullets count only during the game. Particle hits, by contrast, are sent whatever the state,
    // and OnRainCollision decides what they mean.
    if (hand && hand->state == EBulletGameState::Enabled) Send<Command::RainCollisionCommand>();
}

void RainBulletController::FadeOut(float seconds) {
    // The pattern may fade a bullet whose Start has not run yet, so the renderer is looked up here
    // if needed.
    if (!bulletRenderer_) bulletRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* r = bulletRenderer_.get()) FadeAlpha(*r, 0.0f, seconds);
}

void CoinController::Spawn() {
    if (auto* bubble = parentBubbleController.get()) bubble->ShowBubble();
    // Undoes what Collect did. Its jump must be killed before the reset, because its completion
    // would hide the bubble that has just been shown.
    tween::Kill(transform());
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (auto* r = coinRenderer.get()) {
        tween::Kill(*r);
        SetAlpha(*r, 1.0f);
    }
    if (auto* c = coinCollider.get()) c->SetEnabled(true);
}

void CoinController::Collect() {
    // Off at once, so the coin cannot be touched again while it jumps and fades.
    if (auto* c = coinCollider.get()) c->SetEnabled(false);
    const engine::Quaternion start = transform().localRotation();
    engine::Ref<engine::Transform> self(&transform());
    // The angle is tweened as a plain number because two flips are 720 degrees, a rotation equal
    // to none at all, which a tween between rotations could not show. Each step turns from the
    // rotation the coin had when collected.
    tween::Float(0.0f, numFlips * 360.0f, collectTime, [self, start](float angle) {
        if (self) self->SetLocalRotation(start * engine::Quaternion::Euler(0, angle, 0));
    }).SetTarget(transform());
    if (auto* r = coinRenderer.get()) FadeAlpha(*r, 0.0f, collectTime).SetEase(engine::Ease::InQuart);
    engine::Vector3 p = transform().localPosition();
    // The jump ends below where it began, so the coin drops away while the InQuart fade keeps it
    // visible for most of the flight.
    p.y -= fallHeight;
    tween::LocalJump(transform(), p, jumpHeight, 1, collectTime, false).OnComplete(*this, [this] {
        if (auto* bubble = parentBubbleController.get()) bubble->HideBubble();
    });
}

void CoinController::Hide() {
    if (auto* bubble = parentBubbleController.get()) bubble->HideBubble();
}

// ---------------------------------------------------------------- the walls of rain

void RainPatternController::Start() {
    bullets_.clear();
    timeBetweenWaves = baseTimeBetweenWaves;
    gameObject().SetActive(false);
}

void RainPatternController::Update() {
    // Moving comes before the check, so the pattern is hidden in the same frame in which its last
    // bullet goes.
    MoveBullets(engine::Time::deltaTime());
    HideWhenCleared();
}

void RainPatternController::Enable() {
    startRight = false;
    disable = false;
    timeBetweenWaves = baseTimeBetweenWaves;
    // Set only here; after this spawnPos carries over from wave to wave, each starting where the
    // one before it stopped.
    if (auto* left = leftSpawnPoint.get()) spawnPos = {left->localPosition().x, left->localPosition().y};
    gameObject().SetActive(true);
    // Ends a chain of waves still running, as each wave schedules the next and two chains would
    // double the rain.
    waveTimer_.DisposableTimer.Dispose();
    waveTimer_ = RxTimerExtension::AttachRxTimer(*this, initialShootDelay, [this] { OnFirstWave(); });
}

void RainPatternController::OnFirstWave() {
    SpawnWave();
    startRight = !startRight;
    ScheduleNextWave();
}

void RainPatternController::ScheduleNextWave() {
    waveTimer_ = RxTimerExtension::AttachRxTimer(*this, timeBetweenWaves, [this] { OnNextWave(); });
}

void RainPatternController::OnNextWave() {
    SpawnWave();
    // The change applies before the next wait, so the first gap keeps the base length and the
    // second is the first to differ.
    if (timeBetweenWaves > minTimeBetweenWaves) timeBetweenWaves += deltaTimeBetweenWaves;
    startRight = !startRight;
    ScheduleNextWave();
}

void RainPatternController::SpawnWave() {
    // A wall step that does not advance along x would sweep for ever.
    if (offsetBetweenWalls.x <= 0.0f) {
        static bool reported = false;
        if (!reported) D::Err("RainPatternController: offsetBetweenWalls.x must be above 0; no walls are spawned");
        reported = true;
        return;
    }
    // Example with ends at -2 and 2 and a step of 1: this wave puts walls at -2, -1, 0 and 1 and
    // leaves spawnPos at 2. The wave back puts them at 2, 1, 0 and -1 and ends at -2.
    if (!startRight) {
        const float r = rightSpawnPoint ? rightSpawnPoint->localPosition().x : 0.0f;
        if (spawnPos.x < r) {
            do {
                SpawnWall(numBulletsPerWall, spawnPos, offsetBetweenWallBullets);
                spawnPos = spawnPos + offsetBetweenWalls;
            } while (spawnPos.x < r);
        }
    } else {
        const float l = leftSpawnPoint ? leftSpawnPoint->localPosition().x : 0.0f;
        while (spawnPos.x > l) {
            // The x step within a wall is mirrored for the way back while y stays, so these walls
            // lean the other way.
            SpawnWall(numBulletsPerWall, spawnPos, {-offsetBetweenWallBullets.x, offsetBetweenWallBullets.y});
            spawnPos = spawnPos - offsetBetweenWalls;
        }
    }
}

// The first bullet sits at `start` itself: three from (0, 5) with a step of (0.5, 0.5) land at (0,
// 5), (0.5, 5.5) and (1, 6).
void RainPatternController::SpawnWall(int count, engine::Vector2 start, engine::Vector2 step) {
    engine::Vector2 point = start;
    for (int i = 0; i < count; ++i) {
        SpawnBullet(point.x, point.y);
        point = point + step;
    }
}

void RainPatternController::SpawnBullet(float x, float y) {
    if (!rainBullet) return;
    auto& copy = engine::Instantiate(*rainBullet, bulletContainer.get(), false);
    copy.transform().SetLocalPosition({x, y, 0});
    // The list is what MoveBullets moves and what HideWhenCleared waits for.
    if (auto* bullet = copy.GetComponent<RainBulletController>()) bullets_.emplace_back(bullet);
}

void RainPatternController::MoveBullets(float dt) {
    // The index advances only past bullets that stay, because an erase moves the next one into the
    // same place. Entries whose bullet is already gone are dropped on the way.
    for (std::size_t i = 0; i < bullets_.size();) {
        auto* bullet = bullets_[i].get();
        if (!bullet) {
            bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Vector3 p = bullet->transform().localPosition();
        const float y = p.y - bulletSpeed * dt;
        // With a floor of -5, a speed of 10 and a dt of 0.02, a bullet at -4.9 would reach -5.1
        // and is destroyed instead of moved.
        if (y < minBulletY) {
            engine::Destroy(bullet->gameObject());
            bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bullet->transform().SetLocalPosition({p.x, y, p.z});
        ++i;
    }
}

void RainPatternController::HideWhenCleared() {
    // Both conditions are needed: hiding sooner would stop Update and leave the remaining bullets
    // hanging, while an empty list alone may just be the gap between two waves.
    if (bullets_.empty() && disable) gameObject().SetActive(false);
}

// Stops new waves at once but lets the bullets fall on while they fade; `disable` follows only
// after the fade, and the object is hidden once the list is empty as well.
void RainPatternController::Disable() {
    waveTimer_.DisposableTimer.Dispose();
    for (auto& bullet : bullets_)
        if (auto* b = bullet.get()) b->FadeOut(fadeOutTime);
    RxTimerExtension::AttachRxTimer(*this, fadeOutTime, [this] { disable = true; });
}

// ---------------------------------------------------------------- particle triggers and the puddle

void RainTriggerController::Start() {
    rainParticles_ = gameObject().GetComponent<engine::ParticleSystem>();
    if (auto* p = rainParticles_.get())
        p->AddTriggerListener(engine::LiveHandler<void()>::Bind(this, [this] { OnRainParticleTrigger(); }));
}

void RainTriggerController::OnRainParticleTrigger() {
    // In this mode the trigger itself is the hit, so the particles are not looked at.
    if (rainTriggerMode == ERainTriggerMode::HitPlayer) {
        Send<Command::RainCollisionCommand>();
        return;
    }
    auto* p = rainParticles_.get();
    if (!p) return;
    const int n = p->GetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter, entered_);
    // Random remaining lifetimes make the drops vanish at different moments. These are copies, so
    // nothing changes until they are written back below.
    for (int i = 0; i < n; ++i) entered_[i].remainingLifetime = engine::Random::Range(lifetimeDecay.Min, lifetimeDecay.Max);
    // Only the first n entries belong to this call; the buffer is kept between calls and may be
    // longer.
    p->SetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter, std::span<const engine::Particle>(entered_.data(), n));
}

void PuddleController::Start() {
    // Registered before the object hides itself and kept until it is destroyed, so the event can
    // bring the hidden puddle back.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPourWaterEventArgs>::Create(this, [this](Sender, const Event::NotifyPourWaterEventArgs&) { OnPourWater(); }));
    gameObject().SetActive(false);
}

void PuddleController::OnPourWater() {
    gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, splashTime, [this] { gameObject().SetActive(false); });
}

}  // namespace Codes::Levels::L005::Container::ViewController
