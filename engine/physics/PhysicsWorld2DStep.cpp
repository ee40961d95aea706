// The 2D physics world's step: before it, Box2D's step, and the poses written back after it.
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---------------------------------------------------------------- step

void PhysicsWorld2D::PreStep(float dt) {
    SettleRegistry();
    awake_ = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchBody(bodies_, i);
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) {
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // Box2D moves a body at most b2_maxTranslation per step: farther moves are teleports.
            b2Vec2 to = rb->hasMoveTarget_ ? ToB2(rb->movePosition_) : body->GetPosition();
            bool near = b2Distance(to, body->GetPosition()) < b2_maxTranslation * 0.9f;
            if (body->GetType() == b2_kinematicBody && dt > 0.0f && near) {
                rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
                rb->savedAngularVelocity_ = body->GetAngularVelocity();
                if (rb->hasMoveTarget_)
                    body->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(body->GetPosition())) / dt));
                if (rb->hasMoveRotation_) body->SetAngularVelocity((rb->moveRotation_ - body->GetAngle()) / dt);
            } else {
                b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->movePosition_) : body->GetPosition();
                float angle = rb->hasMoveRotation_ ? rb->moveRotation_ : body->GetAngle();
                body->SetTransform(p, angle);
                body->SetAwake(true);
                Touched();
                rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            }
        }
        if (body->GetType() == b2_dynamicBody &&
            HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
            body->SetLinearVelocity(v);
            rb->frozenPosition_ = FromB2(body->GetPosition());
        }
        if (body->GetType() != b2_staticBody && body->IsAwake()) awake_ = true;
    }
}

// How far ahead the pass over the bodies after the step fetches each stage (see PostStep):
// eight places a stage, as a body that did not move takes little time.
constexpr size_t kWriteFar = 24, kWriteMid = 16, kWriteNear = 8;

void PhysicsWorld2D::PostStep() {
    SettleRegistry();
    writeOrder_.clear();
    bool anyMoved = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // The memory of the bodies ahead, in stages each reading only what one before fetched:
        // the body, then its Box2D body, object and list of colliders, then (for a body awake,
        // which may move) its transform and its first collider, for the write-backs made here.
        if (i + kWriteFar < bodies_.size()) {
            const Rigidbody2D* ahead = bodies_[i + kWriteFar];
            PrefetchSpan(ahead, 64);  // its head: the object it is on
            Prefetch(&ahead->body_);
            Prefetch(&ahead->hasMoveTarget_);
            Prefetch(&ahead->attached_);
        }
        if (i + kWriteMid < bodies_.size()) {
            const Rigidbody2D* ahead = bodies_[i + kWriteMid];
            if (const b2Body* body = ahead->body_) {
                Prefetch(body);
                Prefetch(reinterpret_cast<const char*>(body) + 64);
            }
            ahead->gameObject().PrefetchHead();
            Prefetch(ahead->attached_.data());
        }
        if (i + kWriteNear < bodies_.size()) {
            const Rigidbody2D* ahead = bodies_[i + kWriteNear];
            if (ahead->body_ && ahead->body_->IsAwake()) {
                PrefetchSpan(&ahead->transform(), sizeof(Transform));
                if (!ahead->attached_.empty()) {
                    // Its first collider's head (its object, whose transform the write-back
                    // compares) and what it was synced with.
                    const Collider2D* c = ahead->attached_.front();
                    PrefetchSpan(c, 64);
                    Prefetch(&c->syncedVersion_);
                }
            }
        }
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // A kinematic move lasts one step.
            body->SetLinearVelocity(ToB2(rb->savedVelocity_));
            body->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        }
        if (body->GetType() == b2_dynamicBody &&
            HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) {
                p.x = rb->frozenPosition_.x;
                v.x = 0.0f;
            }
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) {
                p.y = rb->frozenPosition_.y;
                v.y = 0.0f;
            }
            if (p != body->GetPosition()) Touched();  // the same pose moves no proxy
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        if (body->GetType() == b2_staticBody) continue;
        uint64_t parents = Transform::parentChanges();
        if (rb->depthStamp_ != parents) {
            rb->depth_ = 0;
            for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++rb->depth_;
            rb->depthStamp_ = parents;
        }
        // Its colliders' trigger pairs are worked out again if it moved. A root body that did not
        // move leaves its transform as it is (no other write-back reaches a root, and the sync
        // before the step made the two agree).
        const b2Vec2& p = body->GetPosition();
        bool moved =
            p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y || body->GetAngle() != rb->syncedAngle_;
        if (moved) {
            BodyMoved(*rb);
            anyMoved = true;
        }
        if (rb->depth_ == 0) {
            // A root body is written now, while its memory is at hand: no write-back below
            // reaches a root, and every root is written before the bodies under them.
            if (moved) WriteBack(*rb);
            continue;
        }
        writeOrder_.push_back({rb->depth_, moved, rb, static_cast<uint32_t>(writeOrder_.size())});
    }
    if (!anyMoved) return;  // no write-back: every transform stands as the sync left it
    // The bodies under others, parents first, so a child's world pose is written under its
    // parent's new one. A child body that did not move is written only when a write-back above
    // it moved its transforms (the sync before the step made the two agree).
    // (Sorted by depth, then by the order they were listed in: stable without the buffer
    // std::stable_sort takes.)
    auto byDepth = [](const WriteEntry& x, const WriteEntry& y) { return x.depth < y.depth; };
    if (!std::is_sorted(writeOrder_.begin(), writeOrder_.end(), byDepth))
        std::sort(writeOrder_.begin(), writeOrder_.end(), [](const WriteEntry& x, const WriteEntry& y) {
            return x.depth != y.depth ? x.depth < y.depth : x.order < y.order;
        });
    for (size_t i = 0; i < writeOrder_.size(); ++i) {
        // The transforms a little ahead: their objects first, then the transforms.
        if (i + kAheadFar < writeOrder_.size()) Prefetch(&writeOrder_[i + kAheadFar].rb->gameObject());
        if (i + kAheadNear < writeOrder_.size()) Prefetch(&writeOrder_[i + kAheadNear].rb->transform());
        WriteEntry& w = writeOrder_[i];
        if (!w.moved && w.rb->transform().hierarchyVersion() == w.rb->syncedVersion_) continue;
        WriteBack(*w.rb);
        w.moved = true;  // written
    }
    for (const WriteEntry& w : writeOrder_)
        if (w.moved) w.rb->syncedVersion_ = w.rb->transform().hierarchyVersion();
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    Transform& t = rb.transform();
    uint64_t before = t.version();
    b2Vec2 p = body->GetPosition();
    Vector3 current = t.position();
    if (current.x != p.x || current.y != p.y) t.SetPosition(Vector3(p.x, p.y, current.z));
    float angle = body->GetAngle();
    if (angle != rb.syncedAngle_) {
        // A turn about z alone (the usual case, told without working out the Euler angles) or
        // one whose x and y angles are about zero is set afresh.
        Quaternion q = t.rotation();
        auto flat = [](float deg) { return std::fabs(std::remainder(deg, 360.0f)) < 1e-3f; };
        Vector3 e = q.x == 0.0f && q.y == 0.0f ? Vector3() : t.eulerAngles();
        if (flat(e.x) && flat(e.y)) {
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
        } else {
            float delta = (angle - rb.syncedAngle_) * Mathf::Rad2Deg;
            t.SetRotation(Quaternion::Normalize(Quaternion::AngleAxis(delta, Vector3(0, 0, 1)) * t.rotation()));
        }
        rb.syncedAngle_ = angle;
    }
    rb.syncedVersion_ = t.hierarchyVersion();
    rb.syncedPosition_ = FromB2(p);
    // The body and its transforms moved together: its colliders' shapes in the body's frame stay
    // as built. A collider that was in step before this write stays in step.
    uint64_t moved = t.version() - before;
    if (moved == 0) return;
    for (Collider2D* c : rb.attached_)
        if (c->syncedVersion_ + moved == c->transform().hierarchyVersion()) c->syncedVersion_ += moved;
    // Without children nothing else moved with it: the next sync needs nothing from this write.
    if (t.childCount() == 0) ownTransformChanges_ += moved;
}

std::vector<Collider2D*> PhysicsWorld2D::CollidersOf(const Rigidbody2D& rb) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : rb.attached_)
        if (!c->fixtures_.empty()) out.push_back(c);
    return out;
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    PreStep(dt);
    preSolve_.Clear();
    // Every body asleep and the Box2D world untouched since its last step of the same length:
    // that step would solve no island, update no contact and find no pair, so it is left out.
    bool idle = !awake_ && box2dEdits_ == steppedEdits_ && dt == steppedDt_;
    if (!idle) {
        stepping_ = true;
        world_->Step(dt, 8, 3);
        stepping_ = false;
        steppedEdits_ = box2dEdits_;
        steppedDt_ = dt;
    }
    PostStep();
    Report();
}

}  // namespace engine
