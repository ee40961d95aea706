/*
 * Pours drops from a spout and removes them again by age, position or contact with a drain.
 * StartPouring resets the counters; each Update then swings the spout, asks the tick clock and, on
 * a due tick, makes drops until the pour is complete. MakeDrop copies or creates an object, adds
 * the components it lacks and hands it to DressDrop2D, which writes the spout's settings into
 * them.
 */
#include "engine/physics/LiquidDrops2D.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

int WaterLayer() {
    int layer = LayerMask::NameToLayer("Water");
    // Falls back to the built-in index when no layer carries the name any more, so the default
    // stays a valid layer.
    return layer < 0 ? 4 : layer;
}

}  // namespace

// ---------------------------------------------------------------- self-destroy

void DropSelfDestroy2D::Start() {
    // -1 or less means no time limit; a value between -1 and 0, such as -0.5, is raised to a delay
    // of 0.
    if (lifetime > -1.0f) Destroy(gameObject(), std::max(lifetime, 0.0f));
}

void DropSelfDestroy2D::Update() {
    if (!destroyOutsideBounds || gameObject().IsDestroyRequested()) return;
    Vector3 p = transform().position();
    if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) Destroy(gameObject());
}

// ---------------------------------------------------------------- drain

DrainTrigger2D::DrainTrigger2D() : drainLayer(WaterLayer()) {}

void DrainTrigger2D::OnTriggerStay2D(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (go.layer() == drainLayer && !go.IsDestroyRequested()) Destroy(go);
}

// ---------------------------------------------------------------- spawner

DropSpawner2D::DropSpawner2D() : dropLayer(WaterLayer()) {}

void DropSpawner2D::Awake() {
    material_ = std::make_shared<PhysicsMaterial2D>();
    ApplySettings();
}

void DropSpawner2D::ApplySettings() {
    if (!material_) material_ = std::make_shared<PhysicsMaterial2D>();
    material_->friction = friction;
    material_->bounciness = bounciness;
}

void DropSpawner2D::StartPouring() {
    if (pouring_) return;  // a start while pouring adds nothing
    if (!dropsParent) dropsParent = &GameObject::Create("Drops").transform();
    Vector3 p = transform().position();
    // The swing's origin is taken at the first pour only. A pour can stop with the spout swung
    // out, and taking that place as the new origin would make the spout drift from pour to pour.
    if (!hasStart_) {
        start_ = Vector2(p.x, p.y);
        hasStart_ = true;
    }
    ApplySettings();
    pouring_ = true;
    poured_ = 0;
    gathered_ = 0.0f;
    phase_ = 0.0f;
}

void DropSpawner2D::StopPouring() { pouring_ = false; }

void DropSpawner2D::ResetPour() {
    pouring_ = false;
    poured_ = 0;
    gathered_ = 0.0f;
    if (!dropsParent) return;
    // Walking up by index relies on Destroy leaving the child list alone during the loop; were
    // children removed at once, every second one would be skipped.
    for (int i = 0; i < dropsParent->childCount(); ++i) Destroy(dropsParent->GetChild(i)->gameObject());
}

void DropSpawner2D::Update() {
    if (!pouring_) return;
    if (shakeX || shakeY) SwingDropSpout(transform(), start_, shakeX, shakeY, shakeRange, shakeSpeed, phase_);
    if (DropTickDue(gathered_, tickInterval)) Tick();
}

void DropSpawner2D::Tick() {
    for (int i = 0; i < dropsPerTick && pouring_; ++i) {
        // The limit is tested before a drop, so a dropCount of 0 makes none, and again after it,
        // so isPouring turns false with the last drop: 5 drops at 2 a tick end in the third tick,
        // after one drop.
        if (poured_ >= dropCount) {
            pouring_ = false;
            break;
        }
        MakeDrop();
        if (poured_ >= dropCount) pouring_ = false;
    }
}

void DropSpawner2D::MakeDrop() {
    Vector3 spout = transform().position();
    float x = spout.x + Random::Range(-randomOffset, randomOffset);
    float y = spout.y + Random::Range(-randomOffset, randomOffset);
    Transform* parent = dropsParent.get();
    GameObject* drop = nullptr;
    if (dropTemplate)
        drop = &Instantiate(*dropTemplate, Vector3(x, y, 0.0f), Quaternion::identity(), parent);
    else
        drop = &GameObject::Create("Drop", parent);
    ++poured_;
    drop->SetName("Drop " + std::to_string(poured_));
    drop->SetLayer(dropLayer);
    Transform& t = drop->transform();
    t.SetPosition(Vector3(x, y, 0.0f));
    float scale = Random::Range(minSize, maxSize);
    t.SetLocalScale(Vector3(scale, scale, scale));
    if (!drop->GetComponent<Collider2D>()) drop->AddComponent<CircleCollider2D>().SetRadius(dropRadius);
    if (!drop->GetComponent<Rigidbody2D>()) drop->AddComponent<Rigidbody2D>();
    if (!drop->GetComponent<LiquidDrop2D>()) drop->AddComponent<LiquidDrop2D>();
    if (!drop->GetComponent<DropSelfDestroy2D>()) drop->AddComponent<DropSelfDestroy2D>();
    // Must follow the additions above, because the dressing passes over components that are
    // missing.
    DressDrop2D(*drop, {
        .drag = drag, .gravityScale = gravityScale, .material = material_, .push = useImpulse,
        .impulse = impulse, .lifetime = lifetime, .destroyOutsideBounds = destroyOutsideBounds,
        .minX = boundMinX, .maxX = boundMaxX, .minY = boundMinY, .maxY = boundMaxY
    });
}

// ---------------------------------------------------------------- spout pieces

void DressDrop2D(GameObject& drop, const DropDressing2D& d) {
    if (auto* body = drop.GetComponent<Rigidbody2D>()) {
        body->SetDrag(d.drag);
        body->SetAngularDrag(d.drag);
        body->SetGravityScale(d.gravityScale);
        body->SetSharedMaterial(d.material);
        if (d.push) body->AddForce(d.impulse, ForceMode2D::Impulse);
    }
    if (d.materialOnCollider)
        if (auto* c = drop.GetComponent<Collider2D>()) c->SetSharedMaterial(d.material);
    if (auto* life = drop.GetComponent<DropSelfDestroy2D>()) {
        life->lifetime = d.lifetime;
        life->destroyOutsideBounds = d.destroyOutsideBounds;
        life->SetBounds(d.minX, d.maxX, d.minY, d.maxY);
    }
}

Vector2 SwingDropSpout(Transform& spout, Vector2 start, bool alongX, bool alongY, float range, float speed, float& phase) {
    phase += Time::deltaTime() * speed;
    // The absolute value keeps the offset on one side of the start. With range 4 and speed 5 the
    // spout is 4 units out after about 0.31 s and back after about 0.63 s.
    const float offset = range * std::fabs(std::sin(phase));
    const Vector2 at(alongX ? start.x + offset : start.x, alongY ? start.y + offset : start.y);
    spout.SetPosition(Vector3(at.x, at.y, spout.position().z));
    return at;
}

bool DropTickDue(float& gathered, float interval) {
    // With an interval of 0.015 s and frames of 0.02 s, one frame gathers 0.02 and the next one
    // ticks, so a tick comes every second frame; the 0.005 left over is dropped.
    if (gathered < interval) {
        gathered += Time::deltaTime();
        return false;
    }
    gathered = 0.0f;
    return true;
}

}  // namespace engine
