/*
 * Runs the jet-pack daydream around one shared flag, IsJetPackOn in the level's model. The head
 * polls the flag each frame, while the flyer, the planet spawner and the camera shake subscribe to
 * it and start or end their part when it changes. Flight itself is stepped in Update, but
 * take-off, spawning and clean-up run as chains of timers that outlast single frames. A planet
 * touching the flyer sends the flag to false, and that one change makes the flyer fall, the
 * planets freeze and the view shake. The code here never sets the flag to true itself.
 */
#include "Codes/Levels/L096/Container/ViewController/JetPackControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L096::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

namespace {
// std::clamp is undefined when the upper bound is below the lower, so a reversed range collapses
// to its Min: {2, 1} gives 2 for any v.
float Clamp(float v, const MinMaxFloat& r) { return std::clamp(v, r.Min, std::max(r.Min, r.Max)); }
void SetAlpha(engine::SpriteRenderer& sprite, float alpha) {
    engine::Color c = sprite.color();
    c.a = alpha;
    sprite.SetColor(c);
}
}  // namespace

// ---- the head ----

void AdamHeadViewController::Start() {
    restLocalPosition = transform().localPosition();
    mirroredLocalPosition = {restLocalPosition.x, -restLocalPosition.y, restLocalPosition.z};
    jetPackModel.Fetch();
}

// During a flight the head gets no new tilt or flip and stays as the last look left it.
void AdamHeadViewController::Update() {
    if (!jetPackModel.IsJetPackOn()) LookAtMoverPoint();
}

void AdamHeadViewController::LookAtMoverPoint() {
    auto* point = moverPoint.get();
    if (!point) return;
    const engine::Vector3 d3 = point->position() - transform().position();
    const engine::Vector2 d{d3.x, d3.y};
    TiltToward(d);
    const bool right = d.x >= 0.0f;
    transform().SetLocalScale({1.0f, right ? 1.0f : -1.0f, 0.0f});
    transform().SetLocalPosition(right ? restLocalPosition : mirroredLocalPosition);
}

// Returns the angle the tween heads for, not the one the head has now. With the default range, a
// point up and to the right at 45 degrees gives 14.8.
float AdamHeadViewController::TiltToward(const engine::Vector2& direction) {
    float a = std::atan2(direction.y, direction.x) * 57.29578f;
    if (direction.x < 0.0f) a = a >= 0.0f ? a - 180.0f : 180.0f - a;
    a = Clamp(a, axisZRange);
    tween::LocalRotate(transform(), {0, 0, a}, kTiltTime, engine::RotateMode::Shortest).SetEase(engine::Ease::Linear);
    return a;
}

// ---- the jet pack ----

void JetPackController::Start() {
    // Input stays off from here until HandOverInput, so a press cannot steer the flyer before the
    // take-off is done.
    if (auto* input = gameInput.get()) {
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputInteractionActor*>(this)));
        input->SwitchInputEnabled(false);
    }
    jetPackModel.Fetch();
    // The fall overwrites screenYRange, so the scene's band is kept here and put back by the next
    // take-off.
    savedScreenYRange = screenYRange;
    backgroundSprites.clear();
    if (auto* holder = backgroundHolder.get())
        for (auto* sprite : holder->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) backgroundSprites.emplace_back(sprite);
    flyerRenderer = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    for (auto& sprite : backgroundSprites)
        if (auto* s = sprite.get()) SetAlpha(*s, 0.0f);
    // Skip(1) drops the value delivered on subscribing; otherwise the initial false would play the
    // fall at level start.
    if (auto* model = jetPackModel.Get()) model->IsJetPackOn.Skip(1).Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
    isThrusting.Subscribe(*this, [this](bool thrusting) { OnThrustChanged(thrusting); });
}

void JetPackController::Update() { UpdateFlight(engine::Time::deltaTime()); }

// A press wipes out any downward speed, so the climb starts at once: -6 becomes 0, then grows by
// 10 per second at the default. A release changes only the acceleration, so upward speed bleeds
// off: from 4.9 at -9.8 the flyer still rises for 0.5 s.
void JetPackController::OnStartPerformInteraction(bool isPressed) {
    if (isPressed) {
        acceleration = upAcceleration;
        if (speed < 0.0f) speed = 0.0f;
    } else {
        acceleration = downAcceleration;
    }
}

// Speed is updated before the height that uses it. From rest at acceleration 10 and a 0.02 s
// frame, speed becomes 0.2 and the height rises 0.004, ranges permitting. Clamping the height
// leaves the speed as it is. With the flag off the position is left alone, so the fall tween has
// it to itself.
void JetPackController::UpdateFlight(float deltaTime) {
    if (!jetPackModel.IsJetPackOn()) {
        isThrusting.SetValue(false);
        return;
    }
    speed = Clamp(speed + acceleration * deltaTime, speedRange);
    engine::Vector3 p = transform().localPosition();
    p.y = Clamp(p.y + speed * deltaTime, screenYRange);
    transform().SetLocalPosition(p);
    isThrusting.SetValue(speed > 0.0f);
}

void JetPackController::OnThrustChanged(bool thrusting) {
    auto* fire = fireParticle.get();
    if (!fire) return;
    if (thrusting)
        fire->Play();
    else
        fire->Stop();
}

void JetPackController::OnJetPackChanged(bool isOn) {
    if (isOn) {
        if (auto* r = flyerRenderer.get()) r->SetEnabled(true);
        TakeOffAsync();
        return;
    }
    // A take-off still under way ends with the flight: its later steps would put the flyer back
    // in the band and hand the input over after the flight is over.
    takeOffStep_.Dispose();
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(false);
    screenYRange = {savedScreenYRange.Min - kFallDepth, savedScreenYRange.Max};
    // Speed-based, so kFallSpeed is units per second rather than a duration: from the band's
    // bottom the 20 units take 0.5 s, from 10 higher 0.75 s.
    tween::LocalMoveY(transform(), savedScreenYRange.Min - kFallDepth, kFallSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InBack)
        .OnComplete(*this, [this] { HideFlyer(); });
    engine::AttachTimer(*this, 1.0f, [this] { FadeOutBackground(); });
}

// Starts a chain of three timers, 1 s, 1 s and 1.5 s, so the player gets control 3.5 s after the
// flag goes on. Each step stores the next timer in takeOffStep_, which is why disposing that one
// handle stops the whole chain.
void JetPackController::TakeOffAsync() {
    screenYRange = savedScreenYRange;
    takeOffStep_ = engine::AttachTimer(*this, 1.0f, [this] { FadeBackgroundIn(); });
}

void JetPackController::FadeBackgroundIn() {
    for (auto& sprite : backgroundSprites) {
        auto* s = sprite.get();
        if (!s) continue;
        // Sprites that carry an IdleFloatControl stop at 0.7 alpha; the others become fully
        // opaque.
        const bool floats = s->gameObject().GetComponent<Common::TweenAnim::IdleFloatControl>() != nullptr;
        tween::Fade(*s, floats ? kFloatingBackgroundAlpha : 1.0f, 1.0f);
    }
    takeOffStep_ = engine::AttachTimer(*this, 1.0f, [this] { Launch(); });
}

void JetPackController::Launch() {
    engine::Vector3 p = transform().localPosition();
    p.y = screenYRange.Min;
    transform().SetLocalPosition(p);
    acceleration = upAcceleration;
    if (auto* fire = fireParticle.get()) fire->Play();
    takeOffStep_ = engine::AttachTimer(*this, 1.5f, [this] { HandOverInput(); });
}

// Swapping to the downward acceleration ends the automatic climb, so the flyer sinks unless the
// player presses.
void JetPackController::HandOverInput() {
    acceleration = downAcceleration;
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(true);
    D::Info("JetPackController: the flight is the player's");
}

void JetPackController::HideFlyer() {
    if (auto* r = flyerRenderer.get()) r->SetEnabled(false);
}

void JetPackController::FadeOutBackground() {
    for (auto& sprite : backgroundSprites)
        if (auto* s = sprite.get()) tween::Fade(*s, 0.0f, 1.0f);
}

// ---- the planets ----

void PlanetGroupController::Start() {
    weightOfShoot = baseWeight;
    bullets.reserve(32);
    jetPackModel.Fetch();
    // No Skip(1) here: the initial false sets the check interval to kIntervalAfterFlight before
    // the first flight, replacing the scene's value, and schedules a clear of a still empty list.
    if (auto* model = jetPackModel.Get()) model->IsJetPackOn.Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
}

// Planets hang still once the flight ends, until ClearBullets removes them. The ramp timer
// likewise counts flight time only.
void PlanetGroupController::Update() {
    if (!jetPackModel.IsJetPackOn()) return;
    const float dt = engine::Time::deltaTime();
    RampUpShooting(dt);
    MoveBullets(dt);
}

void PlanetGroupController::OnJetPackChanged(bool isOn) {
    if (isOn) {
        firstCheckOfFlight_ = true;
        engine::AttachTimer(*this, kWarmUpTime, [this] { ScheduleShootCheck(); });
        return;
    }
    minTimeBetweenShootCheck = kIntervalAfterFlight;
    engine::AttachTimer(*this, kClearDelay, [this] { ClearBullets(); });
}

// The chain of checks ends by itself here when the flag is off. A check already pending at that
// moment still runs once; its planet, if it spawns one, goes with the clear 3 s after the flight.
void PlanetGroupController::ScheduleShootCheck() {
    if (!jetPackModel.IsJetPackOn()) return;
    engine::AttachTimer(*this, minTimeBetweenShootCheck, [this] { RunShootCheck(); });
}

void PlanetGroupController::RunShootCheck() {
    TryShoot();
    ScheduleShootCheck();
}

void PlanetGroupController::TryShoot() {
    if (firstCheckOfFlight_) {
        firstCheckOfFlight_ = false;
        D::Info("PlanetGroupController: the first spawn test of the flight");
    }
    const float r = engine::Random::value();
    // At the defaults the chance runs 0.3, 0.45, 0.6, 0.75, 0.9 and then 1.05, so after five
    // misses the sixth check must spawn.
    if (!(r < weightOfShoot)) {
        weightOfShoot += perAddWeight;
        return;
    }
    const engine::Vector3 p = bulletSpawnPosition ? bulletSpawnPosition->position() : transform().position();
    const float o = engine::Random::Range(offsetYRange.Min, offsetYRange.Max);
    spawnPos = {p.x, startUp ? p.y + o : p.y - o};
    SpawnBullet(spawnPos);
    // Flipped only after a spawn, so misses do not disturb the alternation.
    startUp = !startUp;
    weightOfShoot = baseWeight;
}

void PlanetGroupController::SpawnBullet(const engine::Vector2& position) {
    if (!planetBullet) return;
    auto& planet = engine::Instantiate(*planetBullet, engine::Vector3{position.x, position.y, 0}, engine::Quaternion::identity(),
                                       bulletContainer ? bulletContainer.get() : &transform());
    // Only planets in this list are moved and cleared, so the template needs a
    // PlanetBulletController on its root object.
    if (auto* bullet = planet.GetComponent<PlanetBulletController>()) bullets.emplace_back(bullet);
}

// From 1 s, the interval drops to 0.9 after 10 s of flight and nears its floor after about 70 s.
void PlanetGroupController::RampUpShooting(float deltaTime) {
    rampTimer += deltaTime;
    if (rampTimer > kRampEvery) {
        rampTimer = 0.0f;
        if (minTimeBetweenShootCheck > kShortestInterval) minTimeBetweenShootCheck -= kRampStep;
    }
}

void PlanetGroupController::MoveBullets(float deltaTime) {
    // The index advances only past a planet that stays, because erasing shifts the next one into
    // the same slot. Empty references, left by planets destroyed elsewhere, are dropped on the
    // way.
    for (size_t i = 0; i < bullets.size();) {
        auto* bullet = bullets[i].get();
        if (!bullet) {
            bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Vector3 p = bullet->transform().localPosition();
        const float x = p.x - bulletSpeed * deltaTime;
        if (x < minBulletX) {
            engine::Destroy(&bullet->gameObject());
            bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        p.x = x;
        bullet->transform().SetLocalPosition(p);
        ++i;
    }
}

void PlanetGroupController::ClearBullets() {
    if (!bullets.empty()) D::Info(engine::Format("PlanetGroupController: {0} planets cleared", static_cast<int>(bullets.size())));
    for (auto& bullet : bullets)
        if (auto* b = bullet.get()) engine::Destroy(&b->gameObject());
    bullets.clear();
}

// ---- a planet ----

void PlanetBulletController::Start() {
    auto* holder = planetsHolder.get();
    if (!holder || holder->childCount() == 0) return;
    // The integer Range excludes its upper bound, so the index is valid for any non-empty holder;
    // an empty one returned above.
    const int index = engine::Random::Range(0, holder->childCount());
    auto& picture = holder->GetChild(index)->gameObject();
    picture.SetActive(true);
    planetCollider = picture.GetComponent<engine::CircleCollider2D>();
    // The trigger is watched on the chosen picture, since the collider sits there and not on this
    // object.
    engine::OnTriggerEnter2DAsObservable(picture).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other) OnPlanetHit(*other);
    });
}

void PlanetBulletController::OnPlanetHit(engine::Collider2D& other) {
    // Looks only at the touched collider's own object, so the flyer's collider must sit beside its
    // JetPackController.
    if (!other.gameObject().GetComponent<JetPackController>()) return;
    D::Info("PlanetBulletController: a planet hits the jet pack");
    SendWhileLive(Command::ChangeJetPackCommand(false));
}

// ---- the shake ----

void CameraShakeController::Start() {
    restLocalPosition = transform().localPosition();
    if (auto* model = DownStairsContainer::StartingModel())
        model->IsJetPackOn.Skip(1).Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
}

void CameraShakeController::OnJetPackChanged(bool isOn) {
    if (isOn) return;
    // Starts from rest even if an earlier shake has left the object displaced.
    transform().SetLocalPosition(restLocalPosition);
    D::Info("CameraShakeController: the view shakes");
    tween::ShakePosition(transform(), kShakeTime, {5, 5, 5},
                         {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full})
        .OnComplete(*this, [this] { RestorePosition(); });
}

void CameraShakeController::RestorePosition() { transform().SetLocalPosition(restLocalPosition); }

}  // namespace Codes::Levels::L096::Container::ViewController
