#pragma once
// The 2D liquid-drop kit: a spawner that pours small circle bodies, the marker every drop carries
// (contact filters test for it; the liquid pass draws the objects that carry it), a per-drop
// self-destroy (lifetime and bounds) and a drain trigger that removes the drops staying in it.
//
// Pouring. StartPouring begins a pour of `dropCount` drops (a start while pouring changes
// nothing). Each frame while pouring: the spout swings when shaking; then, when the time
// gathered since the last tick has reached `tickInterval`, one tick makes `dropsPerTick` drops
// and the gathered time goes back to 0 (the frame that pours adds no time, so at most one tick
// a frame); otherwise the frame's time is gathered. The pour stops by itself once `dropCount`
// drops are made, in the middle of a tick too. Drops are named "Drop 1", "Drop 2"... in the
// order of the pour, under `dropsParent` (an object "Drops" made at the first start when none is
// set), on the layer `dropLayer` ("Water" by default).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Prefab;
class Transform;

// Marks a liquid drop.
class LiquidDrop2D : public Component {
public:
    ENGINE_TYPE_NAME(LiquidDrop2D)
};

// Destroys its object `lifetime` seconds (scaled time) after it starts when the lifetime is above
// -1 (0 included), and, while `destroyOutsideBounds` is on, in the first frame in which its
// position has x below minX or above maxX, or y below minY or above maxY.
class DropSelfDestroy2D : public Component {
public:
    ENGINE_TYPE_NAME(DropSelfDestroy2D)
    float lifetime = -1.0f;
    bool destroyOutsideBounds = false;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    void SetBounds(float minX_, float maxX_, float minY_, float maxY_) {
        minX = minX_;
        maxX = maxX_;
        minY = minY_;
        maxY = maxY_;
    }

    void Start() override;
    void Update() override;
};

// On an object with a trigger collider: destroys every object on `drainLayer` ("Water" by
// default) whose collider stays in the trigger for a physics step. Objects on other layers pass.
class DrainTrigger2D : public Component {
public:
    ENGINE_TYPE_NAME(DrainTrigger2D)
    DrainTrigger2D();
    int drainLayer;

    void OnTriggerStay2D(Collider2D& other) override;
};

// The pieces every drop spout shares (this spawner and any game's own spouts).
//
// What a spout gives each new drop: its body's drag (linear and angular), gravity scale and the
// spout's shared physics material (on the drop's collider too when `materialOnCollider`), an
// impulse when `push`, and, when the drop carries a self-destroy, its lifetime and bounds.
struct DropDressing2D {
    float drag = 0.0f;
    float gravityScale = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> material;
    bool materialOnCollider = false;
    bool push = false;
    Vector2 impulse;
    float lifetime = -1.0f;
    bool destroyOutsideBounds = false;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
};
void DressDrop2D(GameObject& drop, const DropDressing2D& dressing);

// One frame of a shaking spout: the phase grows by speed a second of this frame's time, and the
// spout stands range x |sin(phase)| from its start along the chosen axes (z kept). Returns where
// it stands.
Vector2 SwingDropSpout(Transform& spout, Vector2 start, bool alongX, bool alongY, float range, float speed, float& phase);

// The pour's clock: while `gathered` is below `interval` (seconds) the frame's time is added and
// the answer is no; on the frame it has reached it the answer is yes and it starts again at 0
// (so that frame adds nothing and at most one tick comes a frame).
bool DropTickDue(float& gathered, float interval);

class DropSpawner2D : public Component {
public:
    ENGINE_TYPE_NAME(DropSpawner2D)
    DropSpawner2D();

    // The pour.
    int dropCount = 1000;         // drops of one pour
    int dropsPerTick = 1;
    float tickInterval = 0.015f;  // seconds between ticks
    // Each drop.
    float dropRadius = 0.05f;     // of the circle before the drop's scale
    float minSize = 1.5f, maxSize = 2.5f;  // the drop's uniform scale, drawn from [minSize, maxSize]
    float randomOffset = 0.1f;    // largest offset from the spout on each axis, drawn per drop
    bool useImpulse = false;
    Vector2 impulse;              // given to every new drop when useImpulse
    float drag = 0.0f;            // linear and angular
    float gravityScale = 1.0f;
    float friction = 0.0f;        // of the shared material
    float bounciness = 0.2f;
    float lifetime = -1.0f;       // the drops' self-destroy
    bool destroyOutsideBounds = false;
    float boundMinX = 0.0f, boundMaxX = 0.0f, boundMinY = 0.0f, boundMaxY = 0.0f;
    int dropLayer;
    // The swing of the spout while pouring: offset = shakeRange * |sin(phase)| from its start,
    // along the chosen axes, the phase growing by shakeSpeed per second.
    bool shakeX = false, shakeY = false;
    float shakeRange = 4.0f;
    float shakeSpeed = 5.0f;
    // A template for each drop's object (its look); the drop's body, circle collider, marker and
    // self-destroy are added to the copy when it has none. Without one a drop is a bare object.
    std::shared_ptr<Prefab> dropTemplate;
    Ref<Transform> dropsParent;

    void StartPouring();
    // Stops pouring; the drops made stay.
    void StopPouring();
    // Stops pouring and destroys every object under the drops parent.
    void ResetPour();
    bool isPouring() const { return pouring_; }
    // Drops made in the current (or last) pour.
    int pouredCount() const { return poured_; }
    // The material every drop shares. ApplySettings writes friction and bounciness into it in
    // place, so drops already falling change too (at the next physics step).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    // Writes the material values (the other settings are read when each drop is made).
    void ApplySettings();

    void Awake() override;
    void Update() override;

private:
    void Tick();
    void MakeDrop();

    std::shared_ptr<PhysicsMaterial2D> material_;
    bool pouring_ = false;
    int poured_ = 0;
    float gathered_ = 0.0f;
    float phase_ = 0.0f;
    Vector2 start_;
    bool hasStart_ = false;
};

}  // namespace engine
