// The 2D physics world itself: its lifetime, Box2D's callbacks, the layer matrix and the change stamps.
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---------------------------------------------------------------- Box2D callbacks

class PhysicsWorld2D::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld2D& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return w_.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
    }

private:
    PhysicsWorld2D& w_;
};

class PhysicsWorld2D::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_.ContactChanged(contact, true); }
    void EndContact(b2Contact* contact) override { w_.ContactChanged(contact, false); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // The velocities before the solver changes them: what the impact is measured with. Only
        // for pairs someone may hear (the others are told to nobody; drops in a pile are many).
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (ca && cb && !MayHearCollision(*ca) && !MayHearCollision(*cb)) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : a->GetWorldCenter();
        w_.preSolve_.Put(contact, a->GetLinearVelocityFromWorldPoint(p), b->GetLinearVelocityFromWorldPoint(p));
    }

private:
    PhysicsWorld2D& w_;
};

// Fixtures and joints that Box2D frees with a destroyed body.
class PhysicsWorld2D::Goodbye : public b2DestructionListener {
public:
    explicit Goodbye(PhysicsWorld2D& w) : w_(w) {}
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->builtA_ = j->builtB_ = nullptr;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) {
            std::erase(c->fixtures_, fixture);
            w_.MarkPairs(*c);
            w_.Unsynced(*c);
            if (c->fixtures_.empty()) {
                c->body_ = nullptr;
                c->shapes_.clear();
            }
        }
    }

private:
    PhysicsWorld2D& w_;
};

// ---------------------------------------------------------------- world

PhysicsWorld2D::PhysicsWorld2D() {
    for (auto& m : layerMasks_) m = 0xFFFFFFFFu;
    // The report's pair sets take turns (swapped, merged into one another): each would grow on
    // its own as a scene's pairs first reach a new number, a step at a time. Room for a small
    // scene's pairs from the start keeps those steps from allocating.
    constexpr size_t kPairRoom = 64;
    for (auto* set : {&triggers_, &collisions_, &nextTriggers_, &freshTriggers_, &mergedTriggers_,
                      &nextCollisions_})
        set->reserve(kPairRoom);
    events_.reserve(kPairRoom);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    SettleRegistry();
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->materialSlot_ = -1;
        c->triggerItem_ = TriggerIndex2D::kNone;
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->synced_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
    for (Joint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    if (world_) {
        world_->SetDestructionListener(nullptr);
        world_->SetContactListener(nullptr);
    }
}

void PhysicsWorld2D::Init(Engine& engine) {
    engine_ = &engine;
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    filter_ = std::make_unique<Filter>(*this);
    listener_ = std::make_unique<Listener>(*this);
    goodbye_ = std::make_unique<Goodbye>(*this);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(goodbye_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    // Late in the fixed-step phase: other fixed-step hooks (per-step streams) run before the physics.
    engine.AddHook(
        FramePhase::FixedStep, [this] { Step(static_cast<float>(engine_->time().fixedDeltaTime)); }, 1000);
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
    auto& w = engine.ModuleState<PhysicsWorld2D>();
    if (!w.engine_) w.Init(engine);
    return w;
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Of(Engine::Current()); }

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    return ((layerMasks_[a & 31] >> (b & 31)) & 1u) != 0;
}

void PhysicsWorld2D::SetLayerMask(int layer, uint32_t mask) {
    layer &= 31;
    if (layerMasks_[layer] == mask) return;
    layerMasks_[layer] = mask;
    // Keep the matrix symmetric.
    for (int other = 0; other < 32; ++other) {
        bool on = ((mask >> other) & 1u) != 0;
        if (on)
            layerMasks_[other] |= (1u << layer);
        else
            layerMasks_[other] &= ~(1u << layer);
    }
    RefilterAll();
}

void PhysicsWorld2D::SetPair(int a, int b, bool collide) {
    if (collide) {
        layerMasks_[a] |= (1u << b);
        layerMasks_[b] |= (1u << a);
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
}

void PhysicsWorld2D::ClaimPairs(int layer, uint32_t others) {
    if (!engine_ || Engine::CurrentOrNull() != engine_) return;
    const Scene building = SceneManager::BuildingScene();
    if (building.IsValid() && building != SceneManager::KeptScene()) KeepPairsBefore(building.handle(), layer & 31, others);
}

void PhysicsWorld2D::KeepPairsBefore(int scene, int layer, uint32_t others) {
    auto it = std::find_if(scenePairs_.begin(), scenePairs_.end(), [scene](const ScenePairs& p) { return p.scene == scene; });
    if (it == scenePairs_.end()) {
        if (!unloadListener_) {
            // The world lives as long as its engine's scenes: the last unload comes before it goes.
            unloadListener_ = SceneManager::AddUnloadedListener([this](Scene unloaded) { PutBackScenePairs(unloaded.handle()); });
        }
        scenePairs_.push_back({scene, {}});
        it = scenePairs_.end() - 1;
    }
    for (int other = 0; other < 32; ++other) {
        if (((others >> other) & 1u) == 0) continue;
        const bool was = ((layerMasks_[layer] >> other) & 1u) != 0;
        const int key = std::min(layer, other) * 32 + std::max(layer, other);
        if (std::none_of(it->before.begin(), it->before.end(), [key](const auto& p) { return p.first == key; }))
            it->before.emplace_back(key, was);
    }
}

void PhysicsWorld2D::PutBackScenePairs(int scene) {
    auto it = std::find_if(scenePairs_.begin(), scenePairs_.end(), [scene](const ScenePairs& p) { return p.scene == scene; });
    if (it == scenePairs_.end()) return;
    ScenePairs gone = std::move(*it);
    const size_t index = static_cast<size_t>(it - scenePairs_.begin());
    scenePairs_.erase(it);
    bool changed = false;
    for (const auto& [key, was] : gone.before) {
        // A scene loaded later that set the pair too holds it now: it puts back the state
        // from before both when it goes.
        bool heldLater = false;
        for (size_t i = index; i < scenePairs_.size() && !heldLater; ++i) {
            for (auto& later : scenePairs_[i].before) {
                if (later.first != key) continue;
                later.second = was;
                heldLater = true;
                break;
            }
        }
        if (heldLater) continue;
        const int a = key / 32, b = key % 32;
        if (LayersCollide(a, b) == was) continue;
        SetPair(a, b, was);
        changed = true;
    }
    if (changed) RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    SettleRegistry();
    Touched();
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    triggersStale_ = true;
}

bool PhysicsWorld2D::MayHearCollision(const Collider2D& c) {
    constexpr uint8_t bits = Component::kCollisionEnter2D | Component::kCollisionStay2D;
    return (c.hears_ & bits) || c.hearsStamp_ != HearsStamp() || !c.listeners_.empty();
}

}  // namespace engine
