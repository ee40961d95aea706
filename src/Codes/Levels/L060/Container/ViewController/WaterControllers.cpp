/*
 * Three mechanisms make up the restroom's water. The puddle is driven by its trigger and ends by
 * sending a command rather than calling the slip itself. The spawner is driven by Update: a swing,
 * then a timed tick, then drops, with one set of counters that Initialize clears on every way out
 * of a run. The slip is a single tween sequence built in one call, whose last step hands control
 * back to the caller.
 */
#include "Codes/Levels/L060/Container/ViewController/WaterControllers.h"

#include "engine/rx/ObservableTriggers.h"

#include <cmath>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/physics/LayerMask.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

void SlipWetWater::Start() {
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [](engine::Collider2D*) {});
}

// Hides the splash so that SplashPuddle has something to reveal, and keeps the collider from this
// same object, whose enabled flag later marks the puddle as used.
void WaterPuddleController::Start() {
    if (auto* s = waterSplash.get()) s->gameObject().SetActive(false);
    puddleCollider = gameObject().GetComponent<engine::Collider2D>();
}

void WaterPuddleController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<engine::NavAgent2D>()) return;
    // The collider's enabled flag doubles as the once-only mark: SplashPuddle clears it, so an
    // entry reported after that is dropped here.
    if (auto* c = puddleCollider.get(); c && !c->enabled()) return;
    SplashPuddle();
}

void WaterPuddleController::SplashPuddle() {
    ++splashes;
    AudioKit::PlaySound(SoundEvent::L060_Puddle_Splash, EAudioPlayerType::Sound);
    MorvLib::Core::Logger::D::Info("L060: Adam steps into the puddle");
    if (auto* s = waterSplash.get()) s->gameObject().SetActive(true);
    if (auto* p = waterPuddle.get()) {
        // Both tweens last the same 0.5 s. The colour target carries alpha 1, so the separate fade
        // is what takes the puddle down to 0.2.
        engine::tween::ToColor(*p, engine::Color(0, 0, 0, 1), 0.5f);
        engine::tween::Fade(*p, 0.2f, 0.5f);
    }
    // The trigger goes off before the command is sent, so whatever the command sets going finds
    // the puddle already spent.
    if (auto* c = puddleCollider.get()) c->SetEnabled(false);
    Send<Command::SlipOnWaterCommand>(true);
}

// ---------------------------------------------------------------- the running water

void RestroomWaterSpawner::Start() {
    const engine::Vector3 p = transform().position();
    // The anchor of the swing, in world space. It is taken only here, so Initialize and a later
    // run keep swinging around the same point.
    startX = shakenX = p.x;
    startY = shakenY = p.y;
    Initialize();
}

// Also runs when a run ends, so the next one begins with phase 0 and "Drop 1". Changed opacity,
// friction or bounciness values reach their materials only through this method. It leaves existing
// drops alone.
void RestroomWaterSpawner::Initialize() {
    totalShakeTime = 0.0f;
    spawnedDrops = 0;
    isSpawning = false;
    timeSinceSpawn = 0.0f;
    if (auto* quad = renderQuad.get())
        if (auto* r = quad->gameObject().GetComponent<engine::Renderer>())
            if (auto m = r->material()) m->SetFloat("_Opacity", opacity);
    physicsMaterial_->friction = dropFriction;
    physicsMaterial_->bounciness = dropBounciness;
}

// Call it after Start, because the Initialize in Start turns spawning off again. No counters are
// cleared here; the way the previous run ended has already done that.
void RestroomWaterSpawner::StartSpawning() {
    if (!DropsParent) DropsParent = &engine::GameObject::Create("Drops");
    isSpawning = true;
}

void RestroomWaterSpawner::StopSpawning() {
    isSpawning = false;
    Initialize();
}

void RestroomWaterSpawner::Reset() {
    isSpawning = false;
    Initialize();
    auto* parent = DropsParent.get();
    if (!parent) return;
    auto& pt = parent->transform();
    // Counting upwards relies on Destroy leaving the child list unchanged during the loop. If a
    // child went at once, the second would move to index 0 and be passed over.
    for (int i = 0; i < pt.childCount(); ++i) engine::Destroy(&pt.GetChild(i)->gameObject());
}

void RestroomWaterSpawner::Update() {
    if (!isSpawning) return;
    if (shakingX || shakingY) {
        // The swing comes before the tick because SpawnDrop reads the spout's position, so new
        // drops start where the spout is in this frame.
        const engine::Vector2 at = engine::SwingDropSpout(transform(), {startX, startY}, shakingX, shakingY, shakingRange, shakingSpeed, totalShakeTime);
        shakenX = at.x;
        shakenY = at.y;
    }
    if (!engine::DropTickDue(timeSinceSpawn, timeBetweenSpawning / 1000.0f)) return;
    // isSpawning is tested again for each drop because SpawnDrop can end the run halfway through a
    // batch. With dropsCount 1000 and 3 a tick, tick 334 makes drop 1000, then the second call
    // resets the count and stops; without the test a third call would make a new "Drop 1".
    for (int i = 0; i < dropNumberEachSpawn && isSpawning; ++i) SpawnDrop();
}

void RestroomWaterSpawner::SpawnDrop() {
    // The limit is noticed by the call after the last drop, not by the one that makes it. A
    // dropsCount of 0 therefore stops on the first call.
    if (spawnedDrops >= dropsCount) {
        Initialize();  // spawning off, the count back to 0
        return;
    }
    const engine::Vector3 spout = transform().position();
    // Only x is scattered, by up to 0.1 either way with the default range; z is set to 0 whatever
    // the spout's depth.
    const engine::Vector3 at{spout.x + engine::Random::Range(-randomSpawnRange, randomSpawnRange), spout.y, 0.0f};
    auto* parent = DropsParent ? &DropsParent->transform() : nullptr;
    engine::GameObject* drop = nullptr;
    if (waterDropPrefab)
        drop = &engine::Instantiate(*waterDropPrefab, at, engine::Quaternion::identity(), parent);
    else
        drop = &engine::GameObject::Create("Drop", parent);
    // Needed for the plain object made without a prefab, since Create is given no position.
    drop->transform().SetPosition(at);
    dropName_ = "Drop ";
    dropName_ += std::to_string(spawnedDrops + 1);
    drop->SetName(dropName_);
    if (dropMaterial)
        if (auto* r = drop->GetComponent<engine::Renderer>()) r->SetSharedMaterial(dropMaterial);
    // One random value serves all three axes, so drops differ in size but keep their proportions.
    const float size = engine::Random::Range(minDropSize, maxDropSize);
    drop->transform().SetLocalScale({size, size, size});
    // This spawner's settings, on this copy only.
    engine::DressDrop2D(*drop, {
        .drag = dropDrag, .gravityScale = dropGravityScale, .material = physicsMaterial_,
        .materialOnCollider = true, .push = useForce,
        .impulse = {forcePower * forceDirectionX, forcePower * forceDirectionY},
        .lifetime = destroyAfterSeconds, .destroyOutsideBounds = destroyOutsideBound, .minX = BoundMinX,
        .maxX = BoundMaxX, .minY = BoundMinY, .maxY = BoundMaxY
    });
    ++spawnedDrops;
}

int WaterDropDestroyer::GetWaterLayer() { return engine::LayerMask::NameToLayer("Water"); }

}  // namespace Codes::Levels::L060::Container::ViewController

namespace Codes::Levels::L060::Gameplay {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
namespace tween = engine::tween;

namespace {
// Accepts null, so a figure left unset in the scene is simply not shown and the steps around it
// still run.
void L060SlipShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void SlipOnWaterMovement::Start() {
    L060SlipShow(adamSlipping.get(), false);
    L060SlipShow(adamSitOnGround.get(), false);
    if (auto* m = exclamationMark.get()) {
        m->SetLocalScale({0, 0, 0});
        m->gameObject().SetActive(false);
    }
    if (auto* b = fallDownBubble.get()) {
        b->gameObject().SetActive(false);
        // Only x is flattened, so the bubble opens sideways at its own height when the slip scales
        // x to 1.
        auto s = b->localScale();
        b->SetLocalScale({0, s.y, s.z});
    }
}

void SlipOnWaterMovement::SlipOnWater(Container::Direction facing, std::function<void()> onComplete) {
    ++slips;
    const bool right = facing == Container::Direction::Right;
    auto p = transform().localPosition();
    transform().SetLocalPosition({right ? faceRightPositionX : faceLeftPositionX, p.y, p.z});
    auto s = transform().localScale();
    // The sign is set from the absolute value, so two slips facing left both give a negative x
    // instead of flipping back.
    transform().SetLocalScale({right ? std::abs(s.x) : -std::abs(s.x), s.y, s.z});
    L060SlipShow(adamSlipping.get(), true);
    L060SlipShow(exclamationMark.get(), true);
    auto* slipping = adamSlipping.get();
    auto* mark = exclamationMark.get();
    auto* bubble = fallDownBubble.get();
    auto* sit = adamSitOnGround.get();
    auto* upper = sittingUpperBody.get();
    auto seq = tween::NewSequence();
    // Each missing figure is replaced by a pause of the same length, so later steps keep their
    // times: without this one the fall sound still comes at 0.3 + 0.15 = 0.45 s.
    if (slipping) seq.Append(tween::LocalRotate(*slipping, slippingRotation, 0.3f).SetEase(engine::Ease::OutQuad));
    else seq.AppendInterval(0.3f);
    // Joined rather than appended, so the mark pops up during the tip-over and adds no time.
    if (mark) seq.Join(tween::Scale(*mark, 1.0f, 0.3f).SetEase(engine::Ease::OutBounce));
    seq.AppendInterval(0.15f);
    // The callbacks keep plain pointers taken when the slip began, so the figures must stay alive
    // for the sequence's 8.2 s.
    seq.AppendCallback(*this, [mark, bubble] {
        AudioKit::PlaySound(SoundEvent::L060_Slip_Fall, EAudioPlayerType::Sound);
        L060SlipShow(mark, false);
        L060SlipShow(bubble, true);
    });
    if (slipping) seq.Append(tween::LocalMoveY(*slipping, slippingTargetY, 0.4f).SetEase(engine::Ease::OutBounce));
    else seq.AppendInterval(0.4f);
    if (bubble) seq.Join(tween::ScaleX(*bubble, 1.0f, 0.4f).SetEase(engine::Ease::OutBounce));
    seq.AppendInterval(0.15f);
    seq.AppendCallback(*this, [bubble] { L060SlipShow(bubble, false); });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [] { Common::Kit::UnlockAchievement("L060_A0"); });
    seq.AppendInterval(5.5f);
    seq.AppendCallback(*this, [sit, slipping] {
        L060SlipShow(sit, true);
        L060SlipShow(slipping, false);
        AudioKit::PlaySound(SoundEvent::L060_Slip_GetUp, EAudioPlayerType::Sound);
    });
    if (sit) seq.Append(tween::PunchScale(*sit, {0, 0.1f, 0}, 0.2f, 10, 1.0f));
    else seq.AppendInterval(0.2f);
    seq.AppendInterval(0.5f);
    if (upper) seq.Append(tween::LocalRotate(*upper, onGroundUpperBodyRotation, 0.5f).SetEase(engine::Ease::InQuad));
    else seq.AppendInterval(0.5f);
    // The sitting figure is hidden before the callback runs, so a caller that brings the hero back
    // there does not show him twice.
    seq.AppendCallback(*this, [sit, onComplete = std::move(onComplete)] {
        AudioKit::PlaySound(SoundEvent::L060_Slip_GetUp, EAudioPlayerType::Sound);
        L060SlipShow(sit, false);
        if (onComplete) onComplete();
    });
    seq.SetTarget(*this);
}

}  // namespace Codes::Levels::L060::Gameplay
