/*
 * Tweens the bucket's physics body on key presses, feeds popcorn pieces into play from a pool, and
 * tints pieces as butter drops hit them. The shared game state decides what a press does and
 * whether spawning runs: the bucket shifts and tilts in PopcornGame, while in TakePopcornGame it
 * slides level and pieces drop. A piece moves from the pool or a new copy to the active list, and
 * goes back to the pool through OnDead, whether it fell too low or entered the bin.
 */
#include "Codes/Levels/L056/Container/ViewController/PopcornControllers.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L056::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {

// Drives x alone: y is read afresh at each step, so vertical movement from elsewhere is kept. The
// body is set as the tween's target, which is how StopTweens finds it.
engine::Tween TweenBodyX(engine::Rigidbody2D& body, float x, float duration) {
    engine::Ref<engine::Rigidbody2D> ref(&body);
    return tween::To([ref] { return ref ? ref->position().x : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->MovePosition({v, ref->position().y});
                     },
                     x, duration)
        .SetTarget(body);
}

// Has the same target as the x tween, so a single Kill on the body ends both.
engine::Tween TweenBodyRotation(engine::Rigidbody2D& body, float degrees, float duration) {
    engine::Ref<engine::Rigidbody2D> ref(&body);
    return tween::To([ref] { return ref ? ref->rotation() : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->MoveRotation(v);
                     },
                     degrees, duration)
        .SetTarget(body);
}

}  // namespace

// ---- the bucket

void PopcornBucketController::Start() {
    if (auto* input = gameInput.get()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this)));
        input->SwitchInputEnabled(false);
    }
    bucketBody = gameObject().GetComponent<engine::Rigidbody2D>();
    startPosition = transform().position();
    started_ = true;
}

void PopcornBucketController::StopTweens() {
    if (auto* body = bucketBody.get()) tween::Kill(*body);
}

void PopcornBucketController::OnEnable() {
    auto* body = bucketBody.get();
    // Before Start there is no recorded rest position to ease back to, so an enable that comes
    // first does nothing.
    if (!started_ || !body) return;
    StopTweens();
    TweenBodyX(*body, startPosition.x, 1.0f).SetEase(engine::Ease::InOutQuad);
    TweenBodyRotation(*body, 0.0f, 1.0f).SetEase(engine::Ease::InOutQuad);
}

void PopcornBucketController::Press(BucketMoveDir dir, bool pressed) {
    auto* body = bucketBody.get();
    if (!pressed) {
        // With Left held and Right pressed after it, moveDir is Right, so letting go of Left
        // leaves the move to the right running.
        if (moveDir != dir) return;
        StopTweens();
        moveDir = BucketMoveDir::None;
        return;
    }
    // Ends the opposite move and the ease back to rest as well, or two tweens would write the same
    // body. In a state other than the two games the press does just this and records the
    // direction.
    StopTweens();
    const float sign = dir == BucketMoveDir::Right ? 1.0f : -1.0f;
    const GameState state = CurrentGameState();
    if (body && state == GameState::PopcornGame) {
        TweenBodyX(*body, startPosition.x + sign * shakePosition, shakeSpeed).SetSpeedBased().SetEase(engine::Ease::InOutQuad);
        TweenBodyRotation(*body, sign * shakeRotation, shakeSpeed).SetSpeedBased().SetEase(engine::Ease::InOutQuad);
    } else if (body && state == GameState::TakePopcornGame) {
        // The goal is measured from the start position, not from where the bucket is now, so
        // repeated presses cannot make it drift: with start x 3 and an offset of 10 it stays
        // headed for -7 or 13.
        TweenBodyX(*body, startPosition.x + sign * takeGameMaxOffset, takeGameMoveSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    }
    moveDir = dir;
}

void PopcornBucketController::OnStartPerformDown(bool pressed) {
    if (!pressed || CurrentGameState() != GameState::PopcornGame) return;
    if (auto* spout = waterSpawner.get()) {
        D::Info("L056: butter pours");
        spout->StartPouring();
    }
}

void PopcornBucketController::OnStartPerformInteraction(bool) {
    SendWhileLive(Command::GameStateChangeCommand(GameState::Normal, GameState::PopcornGame));
}

// ---- a piece

int PopcornController::GetHitQuadrant(const engine::Vector3& up, const engine::Vector3& right, const engine::Vector3& direction) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(engine::Vector3::Dot(up, direction), -1.0f, 1.0f);
    float angle = std::acos(cosine) * 57.29578f;
    // acos gives 0 to 180 whichever side the drop is on, so the right vector picks the side. With
    // up (0, 1), right (1, 0) and direction (-0.6, 0.8), the angle 36.9 becomes 323.1, which is
    // quadrant 3.
    if (engine::Vector3::Dot(right, direction) < 0) angle = 360.0f - angle;
    if (angle <= 90.0f) return 0;
    if (angle <= 180.0f) return 1;
    if (angle <= 270.0f) return 2;
    return 3;
}

void PopcornController::BindRenderer() { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void PopcornController::PickLook() {
    // Drawn from [0, count - 1): the list's last sprite is never shown, and a list of one
    // sprite always shows that one.
    const int count = static_cast<int>(sprites.size());
    if (count == 0) return;
    spriteIndex = engine::Random::Range(0, count - 1);
    if (auto* r = spriteRenderer.get()) r->SetSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

// The tint follows the mean of the four coatings, not where they lie. One full quadrant gives
// butter 0.25 and the colour (1, 0.97, 0.825); four full ones give (1, 0.88, 0.3).
void PopcornController::ApplyCoating() {
    auto* r = spriteRenderer.get();
    if (!r) return;
    float sum = 0;
    for (float v : angleValues) sum += v;
    const float butter = sum / 4.0f;
    // White popcorn turning butter yellow as its quadrants fill.
    r->SetColor(engine::Color(1.0f, 1.0f - 0.12f * butter, 1.0f - 0.7f * butter, 1.0f));
}

void PopcornController::Start() {
    // A Reset that ran before Start has drawn a look already; the flag keeps Start from drawing a
    // second one.
    if (!looked_) {
        PickLook();
        looked_ = true;
    }
    ApplyCoating();
    engine::OnCollisionEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (c && c->gameObject && c->gameObject->GetComponent<engine::LiquidDrop2D>()) OnButterDropHit(*c->gameObject);
    });
}

// Gives a pooled piece a fresh start: without it the piece would come back with its old butter.
void PopcornController::Reset() {
    angleValues = {0, 0, 0, 0};
    PickLook();
    looked_ = true;
    ApplyCoating();
}

void PopcornController::OnButterDropHit(engine::GameObject& drop) {
    // Read before the drop is destroyed, as the direction is worked out from it afterwards.
    const engine::Vector3 at = drop.transform().position();
    engine::Destroy(&drop);
    engine::Vector3 direction = at - transform().position();
    const float length = direction.magnitude();
    // A drop right at the piece's centre leaves a zero direction: both dot products are 0, the
    // angle is 90 and the butter goes to quadrant 0.
    direction = length > 0.00001f ? direction / length : engine::Vector3{0, 0, 0};
    AddButterToQuadrant(GetHitQuadrant(transform().up(), transform().right(), direction));
}

void PopcornController::AddButterToQuadrant(int quadrant) {
    if (quadrant < 0 || quadrant > 3) return;
    auto& v = angleValues[static_cast<size_t>(quadrant)];
    v = std::min(v + 0.05f, 1.0f);
    ApplyCoating();
}

// ---- the spawner

void PopcornSpawner::Start() {
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this](engine::Unit) { UpdateSpawning(engine::Time::deltaTime()); });
}

void PopcornSpawner::UpdateSpawning(float deltaTime) {
    if (CurrentGameState() != GameState::TakePopcornGame) return;
    spawnTimer += deltaTime;
    if (spawnTimer >= spawnRate) {
        SpawnPopcorn();
        // Restarts from zero even when the cap stopped the spawn, so the next try comes a full
        // spawnRate later.
        spawnTimer = 0.0f;
    }
    auto* parent = popcornParent.get();
    // Walks backwards because OnDead erases from this list; the pieces still to be visited keep
    // their indices. The bound is checked again in case the list shrank by more than one.
    for (int i = static_cast<int>(activePopcorns.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(activePopcorns.size())) continue;
        auto* piece = activePopcorns[static_cast<size_t>(i)].get();
        if (!piece) continue;
        const engine::Vector3 local = parent ? parent->InverseTransformPoint(piece->transform().position()) : piece->transform().position();
        if (local.y < -200.0f) OnDead(piece);
    }
}

void PopcornSpawner::SpawnPopcorn() {
    auto* model = WaitInTheaterDatingContainer::LiveModel();
    // The cap is tested against the model's count, not the list's size, so the two must change
    // together here and in OnDead.
    if (!model || model->PopcornCount.Value() >= maxCount) return;
    const float x = engine::Random::Range(spawnRange.x, spawnRange.y);
    PopcornController* piece = nullptr;
    if (pooledPopcorns.empty()) {
        if (!popcornTemplate) return;
        auto& copy = engine::Instantiate(*popcornTemplate, popcornParent.get(), false);
        copy.transform().SetLocalPosition({x, 0, 0});
        piece = copy.GetComponent<PopcornController>();
        if (!piece) return;
        // A new copy needs no Reset, since its coatings begin at zero and its own Start draws the
        // look.
        activePopcorns.emplace_back(piece);
    } else {
        // Taken from the front while OnDead adds at the back, so the piece that has rested longest
        // is used first.
        piece = pooledPopcorns.front().get();
        pooledPopcorns.erase(pooledPopcorns.begin());
        if (!piece) return;
        piece->transform().SetLocalPosition({x, 0, 0});
        piece->gameObject().SetActive(true);
        piece->Reset();
        activePopcorns.emplace_back(piece);
    }
    model->PopcornCount.SetValue(model->PopcornCount.Value() + 1);
    D::Info(engine::Format("L056: a popcorn piece drops, {0} in play", model->PopcornCount.Value()));
}

void PopcornSpawner::OnDead(PopcornController* piece) {
    if (!piece) return;
    const auto it = std::find_if(activePopcorns.begin(), activePopcorns.end(), [piece](const auto& p) { return p.get() == piece; });
    // Out of play already (a second contact of the same piece in one step): counted once.
    if (it == activePopcorns.end()) return;
    activePopcorns.erase(it);
    pooledPopcorns.emplace_back(piece);
    piece->gameObject().SetActive(false);
    // The piece is pooled and hidden even without a live model; only the count is skipped then.
    if (auto* model = WaitInTheaterDatingContainer::LiveModel()) {
        model->PopcornCount.SetValue(model->PopcornCount.Value() - 1);
        D::Info(engine::Format("L056: a popcorn piece is recycled, {0} in play", model->PopcornCount.Value()));
    }
}

// ---- the bin

void RecycleBin::Start() {
    if (!spawner) spawner = gameObject().GetComponent<PopcornSpawner>();
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (!other) return;
        auto& go = other->gameObject();
        if (!go.GetComponent<engine::LiquidDrop2D>() && !go.GetComponent<PopcornController>()) return;
        // A butter drop has no PopcornController, so OnDead receives null and returns at once.
        if (auto* s = spawner.get()) s->OnDead(go.GetComponent<PopcornController>());
    });
}

}  // namespace Codes::Levels::L056::Container::ViewController
