// Collision with the 2D world, trigger volumes, and their reports to listeners.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleInternal.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace particle_detail;

// Puts a collider at a list index for Triggers to test. The list grows to fit: index 2 on an empty
// list makes three slots, and Triggers passes over the ones left empty. A negative index is logged
// and changes nothing.
void ParticleSystem::TriggerModule::SetCollider(int index, Collider2D* c) {
    if (index < 0) {
        Log::Error("ParticleSystem.trigger.SetCollider: index " + std::to_string(index) + " is negative");
        return;
    }
    if (static_cast<size_t>(index) >= colliders.size()) colliders.resize(static_cast<size_t>(index) + 1);
    colliders[static_cast<size_t>(index)] = Ref<Collider2D>(c);
}

Collider2D* ParticleSystem::TriggerModule::GetCollider(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colliders.size()) return nullptr;
    return colliders[static_cast<size_t>(index)].get();
}

// Tests each particle's way through this step, from previous_ (world space) to its present
// position, and bounces it off the nearest piece met. previous_ must run index for index with
// particles_: Step fills it before Integrate, and EmitAt adds an entry with each birth. An early
// return leaves old events_ behind, but Step has set reportCount_ to 0, so no report points into
// them.
void ParticleSystem::Collide(float dt) {
    (void)dt;
    size_t n = particles_.size();
    if (n == 0) return;
    const Transform* t = simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    Matrix4x4 toSim = t ? t->worldToLocalMatrix() : Matrix4x4::identity();

    // The box of every segment this step, grown by the largest radius.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX, maxRadius = 0.0f;
    bool radii = collision.radiusScale > 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector3 now = t ? toWorld.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
        const Vector3& was = previous_[i];
        minX = std::min({minX, now.x, was.x});
        minY = std::min({minY, now.y, was.y});
        maxX = std::max({maxX, now.x, was.x});
        maxY = std::max({maxY, now.y, was.y});
        if (radii) maxRadius = std::max(maxRadius, particles_[i].GetCurrentSize(*this) * 0.5f * collision.radiusScale);
    }
    // An infinite edge gives no usable cell size, so the whole step then goes without collisions.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    snapshot_.Take(Vector2(minX - maxRadius, minY - maxRadius), Vector2(maxX + maxRadius, maxY + maxRadius),
                   collision.collidesWith, false);
    int pieces = snapshot_.pieceCount();
    if (pieces == 0) return;

    // A grid over the box: each cell lists the pieces whose boxes meet it.
    int g = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pieces)) * 2.0f)), 1, 32);
    // The side g grows with the root of the piece count: 9 pieces give 6 by 6 cells, and 256 or
    // more the full 32 by 32. The lower limit on a cell's size avoids dividing by zero when all
    // particles lie on one vertical or horizontal line.
    float cellW = std::max((maxX - minX) / static_cast<float>(g), 1e-4f);
    float cellH = std::max((maxY - minY) / static_cast<float>(g), 1e-4f);
    // Positions outside the box fall into the border cells. Pieces and segments are clamped alike,
    // so two ranges that overlap outside the box still share a cell.
    auto cellX = [&](float x) { return std::clamp(static_cast<int>((x - minX) / cellW), 0, g - 1); };
    auto cellY = [&](float y) { return std::clamp(static_cast<int>((y - minY) / cellH), 0, g - 1); };
    // Built by counting: pass 0 counts cell c's pieces in entry c + 1, the running sum turns the
    // counts into range ends, and pass 1 steps each end back as it fills. For two cells with 2 and
    // 1 pieces, the entries 0, 2, 1 become 0, 2, 3 and, after the fill, 0, 0, 2.
    gridStart_.assign(static_cast<size_t>(g * g + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (int c = 0; c < g * g; ++c) gridStart_[static_cast<size_t>(c + 1)] += gridStart_[static_cast<size_t>(c)];
            // Sized for the most a piece can cover (every cell), so a frame whose box lays the
            // pieces over more cells than before does not allocate.
            const size_t most = static_cast<size_t>(pieces) * static_cast<size_t>(g * g);
            if (gridItems_.capacity() < most) gridItems_.reserve(most);
            gridItems_.resize(static_cast<size_t>(gridStart_[static_cast<size_t>(g * g)]));
            // Fill from the back of each cell's range.
        }
        for (int k = 0; k < pieces; ++k) {
            const auto& piece = snapshot_.piece(k);
            // Any body type but Static counts as dynamic here. Both passes must skip the same
            // pieces, or the fill would not match the counts.
            if (!collision.enableDynamicColliders && piece.collider->attachedRigidbody() &&
                piece.collider->attachedRigidbody()->bodyType() != RigidbodyType2D::Static)
                continue;
            int x0 = cellX(piece.min.x - maxRadius), x1 = cellX(piece.max.x + maxRadius);
            int y0 = cellY(piece.min.y - maxRadius), y1 = cellY(piece.max.y + maxRadius);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    size_t c = static_cast<size_t>(y * g + x);
                    if (pass == 0)
                        ++gridStart_[c + 1];
                    else
                        gridItems_[static_cast<size_t>(--gridStart_[c + 1])] = k;
                }
        }
    }
    // After the fill each gridStart_[c + 1] points at the start of cell c's range.
    auto cellBegin = [&](size_t c) { return gridStart_[c + 1]; };
    auto cellEnd = [&](size_t c) {
        return c + 2 < gridStart_.size() ? gridStart_[c + 2] : static_cast<int>(gridItems_.size());
    };

    // From a collider's index in the snapshot to its report, -1 while it has none. Pieces of one
    // collider thus share one report.
    reportOfCollider_.assign(static_cast<size_t>(snapshot_.colliderCount()), -1);
    if (reports_.size() < static_cast<size_t>(snapshot_.colliderCount()))
        reports_.resize(static_cast<size_t>(snapshot_.colliderCount()));
    hits_.clear();
    size_t most = std::max(n, static_cast<size_t>(std::max(main.maxParticles, 0)));
    if (hits_.capacity() < most) hits_.reserve(most);
    if (events_.capacity() < most) events_.reserve(most);
    for (size_t i = 0; i < n; ++i) {
        Particle& p = particles_[i];
        // Integrate has already taken dt off the lifetime, so a particle that ran out in this step
        // no longer collides.
        if (!(p.remainingLifetime > 0.0f)) continue;
        Vector3 now3 = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector2 a(previous_[i].x, previous_[i].y), b(now3.x, now3.y);
        if (a == b) continue;
        // A particle of some size meets a surface when its front does: the segment reaches on
        // by the radius, and a hit puts the centre that far off the surface.
        float radius = radii ? p.GetCurrentSize(*this) * 0.5f * collision.radiusScale : 0.0f;
        if (radius > 0.0f) b = b + (b - a).normalized() * radius;
        int x0 = cellX(std::min(a.x, b.x)), x1 = cellX(std::max(a.x, b.x));
        int y0 = cellY(std::min(a.y, b.y)), y1 = cellY(std::max(a.y, b.y));
        float best = 2.0f;
        int bestPiece = -1;
        Vector2 hitPoint, hitNormal;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                size_t c = static_cast<size_t>(y * g + x);
                for (int k = cellBegin(c); k < cellEnd(c); ++k) {
                    int piece = gridItems_[static_cast<size_t>(k)];
                    Vector2 point, normal;
                    float fraction;
                    // The smallest fraction wins, which is the surface met first. A piece listed
                    // in several cells may be tested more than once; this changes nothing, since
                    // an equal fraction does not replace the best.
                    if (snapshot_.Segment(piece, a, b, point, normal, fraction) && fraction < best) {
                        best = fraction;
                        bestPiece = piece;
                        hitPoint = point;
                        hitNormal = normal;
                    }
                }
            }
        if (bestPiece < 0) continue;

        // The bounce, in world terms, then back into the simulation space.
        Vector3 vWorld = t ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        Vector3 n3(hitNormal.x, hitNormal.y, 0.0f);
        float age = p.normalizedAge();
        // The salts give bounce, dampen and loss their own places between two ends from the one
        // seed, and the same places at each hit of this particle.
        float bounce = collision.bounce.Evaluate(age, SeedLerp(p.randomSeed, kSaltBounce));
        float dampen = Mathf::Clamp01(collision.dampen.Evaluate(age, SeedLerp(p.randomSeed, kSaltDampen)));
        float vn = Vector3::Dot(vWorld, n3);
        Vector3 after = vWorld;
        // Only motion into the surface is turned back. The move may have come from
        // velocityOverLifetime, which p.velocity does not hold, so p.velocity can already point
        // away. Velocity (3, -4) on normal (0, 1) with bounce 0.5 has vn -4 and becomes (3, 2).
        if (vn < 0.0f) after = vWorld - n3 * ((1.0f + bounce) * vn);
        after = after * (1.0f - dampen);
        // The centre rests a radius and kSkin off the surface, so that the next segment does not
        // start on it. With a radius of 0.25, a wall at x = 1.2 facing -x puts the centre at
        // 0.949.
        Vector3 rest(hitPoint.x + hitNormal.x * (radius + kSkin), hitPoint.y + hitNormal.y * (radius + kSkin), now3.z);
        p.position = t ? toSim.MultiplyPoint3x4(rest) : rest;
        p.velocity = t ? toSim.MultiplyVector(after) : after;
        // The loss is a share of the start lifetime: 0.25 of a 4 second life costs 1 second,
        // however much is left.
        p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss.Evaluate(age, SeedLerp(p.randomSeed, kSaltLoss));
        float speed = after.magnitude();
        // The speed is the one after bounce and dampening. A particle ended here is still
        // reported, as it stays in particles_ until Step's RemoveDead.
        if (speed < collision.minKillSpeed || speed > collision.maxKillSpeed) p.remainingLifetime = 0.0f;

        if (!collision.sendCollisionMessages) continue;
        const auto& piece = snapshot_.piece(bestPiece);
        int& slot = reportOfCollider_[static_cast<size_t>(piece.colliderIndex)];
        if (slot < 0) {
            slot = static_cast<int>(reportCount_++);
            Report& r = reports_[static_cast<size_t>(slot)];
            r.collider = piece.collider;
            r.object = Ref<GameObject>(&piece.collider->gameObject());
            r.count = 0;
        }
        // The event keeps the point on the surface, not the resting centre, and the velocity from
        // before the bounce.
        ParticleCollisionEvent e;
        e.intersection = Vector3(hitPoint.x, hitPoint.y, now3.z);
        e.normal = n3;
        e.velocity = vWorld;
        e.collider = piece.collider;
        ++reports_[static_cast<size_t>(slot)].count;
        hits_.push_back({slot, e});
    }
    // Grouped by report, each report's hits in particle order.
    uint32_t at = 0;
    // Each report gets a block of events_ as long as its count; the count then restarts at 0 to
    // serve as the write place. Hits for reports 0, 1, 0 land in events_ 0, 2, 1.
    for (size_t r = 0; r < reportCount_; ++r) {
        reports_[r].first = at;
        at += reports_[r].count;
        reports_[r].count = 0;
    }
    events_.resize(hits_.size());
    for (const Hit& h : hits_) {
        Report& r = reports_[static_cast<size_t>(h.report)];
        events_[r.first + r.count++] = h.event;
    }
}

// Compares each particle with the trigger colliders and with its own insideTrigger from the step
// before. Only the position at the end of the step counts, after any bounce in Collide. A new
// particle starts as outside, so one born inside gives an Enter when first tested.
void ParticleSystem::Triggers() {
    triggerColliders_.clear();
    for (const Ref<Collider2D>& c : trigger.colliders)
        if (Collider2D* col = c.get()) triggerColliders_.push_back(col);
    triggerSnapshot_.TakeColliders(triggerColliders_);
    const Transform* t = simulationTransform();
    Matrix4x4 toWorld = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    int pieces = triggerSnapshot_.pieceCount();
    // Kill only ends the lifetime and leaves the particle in place, so the indices kept for
    // Callback stay right until RemoveDead. Other actions do nothing.
    auto act = [&](ParticleSystemOverlapAction action, ParticleSystemTriggerEventType type, Particle& p, size_t i) {
        if (action == ParticleSystemOverlapAction::Kill) {
            p.remainingLifetime = 0.0f;
        } else if (action == ParticleSystemOverlapAction::Callback) {
            std::vector<int>& indices = triggerLists_[static_cast<int>(type)].indices;
            if (indices.capacity() < particles_.capacity()) indices.reserve(particles_.capacity());
            indices.push_back(static_cast<int>(i));
            triggerCallback_ = true;
        }
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!(p.remainingLifetime > 0.0f)) continue;
        Vector3 w = t ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector2 at(w.x, w.y);
        float radius = trigger.radiusScale > 0.0f ? p.GetCurrentSize(*this) * 0.5f * trigger.radiusScale : 0.0f;
        bool inside = false;
        for (int k = 0; k < pieces && !inside; ++k) inside = triggerSnapshot_.Near(k, at, radius);
        bool was = p.insideTrigger;
        p.insideTrigger = inside;
        if (inside && !was) act(trigger.enter, ParticleSystemTriggerEventType::Enter, p, i);
        if (!inside && was) act(trigger.exit, ParticleSystemTriggerEventType::Exit, p, i);
        // A particle killed on entering or leaving gets no inside or outside action. One that
        // survives can be in two lists, such as Enter and Inside.
        if (!(p.remainingLifetime > 0.0f)) continue;
        if (inside)
            act(trigger.inside, ParticleSystemTriggerEventType::Inside, p, i);
        else
            act(trigger.outside, ParticleSystemTriggerEventType::Outside, p, i);
    }
}

// ---------------------------------------------------------------- reports

void ParticleSystem::DeliverReports() {
    if (reportCount_ == 0 && !triggerCallback_) return;
    // Turns null when a callback destroys this system; no member may be touched after that.
    Ref<ParticleSystem> self(this);
    auto each = [](GameObject& object, auto&& fn) {
        if (!object.activeInHierarchy()) return;
        const auto& list = object.components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c || !c->enabled()) continue;
            fn(*c);
        }
    };
    // Listeners added during these calls lie past this count and wait for a later delivery.
    size_t listenerCount = listeners_.size();
    for (size_t r = 0; r < reportCount_ && self; ++r) {
        GameObject* other = reports_[r].object.get();
        if (!other) continue;
        each(gameObject(), [&](Component& c) {
            if (auto* rc = dynamic_cast<ParticleCollisionReceiver*>(&c)) rc->OnParticleCollision(*other);
        });
        if (!self) return;
        // Particles that hit a collider on their own object have already told it above, so it
        // hears of them once.
        if (other != &gameObject() && reports_[r].object) {
            GameObject& mine = gameObject();
            each(*other, [&](Component& c) {
                if (auto* rc = dynamic_cast<ParticleCollisionReceiver*>(&c)) rc->OnParticleCollision(mine);
            });
        }
        for (size_t l = 0; l < listenerCount && l < listeners_.size() && self; ++l) {
            // An own pointer, not a reference into the list, which may move when the callback adds
            // a listener.
            std::shared_ptr<Listener> entry = listeners_[l];
            if (entry->removed || !entry->collision || !reports_[r].object) continue;
            entry->collision(*reports_[r].object);
        }
    }
    if (triggerCallback_ && self) {
        each(gameObject(), [&](Component& c) {
            if (auto* rc = dynamic_cast<ParticleTriggerReceiver*>(&c)) rc->OnParticleTrigger();
        });
        for (size_t l = 0; l < listenerCount && l < listeners_.size() && self; ++l) {
            std::shared_ptr<Listener> entry = listeners_[l];
            if (entry->removed || !entry->trigger) continue;
            entry->trigger();
        }
    }
    if (!self) return;
    // Entries leave the list only here, after the walks by index. A removed one can stay until a
    // step has something to deliver, kept silent by its flag.
    std::erase_if(listeners_, [](const std::shared_ptr<Listener>& e) {
        return e->removed || (e->collision ? e->collision.dead() : e->trigger.dead());
    });
}

ParticleSystem::ListenerId ParticleSystem::AddCollisionListener(LiveHandler<void(GameObject&)> listener) {
    auto entry = std::make_shared<Listener>();
    entry->id = nextListener_++;
    entry->collision = std::move(listener);
    listeners_.push_back(entry);
    return entry->id;
}

ParticleSystem::ListenerId ParticleSystem::AddTriggerListener(LiveHandler<void()> listener) {
    auto entry = std::make_shared<Listener>();
    entry->id = nextListener_++;
    entry->trigger = std::move(listener);
    listeners_.push_back(entry);
    return entry->id;
}

// Only marks the entry, as DeliverReports may be walking the list; the mark silences it at once.
// An unknown id does nothing.
void ParticleSystem::RemoveListener(ListenerId id) {
    for (auto& e : listeners_)
        if (e->id == id) e->removed = true;
}

// Adds to out without clearing it and returns how many it added. An object with several colliders
// has a report for each one hit, so all of them are gathered. The results last until the next
// Step.
int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
    int count = 0;
    for (size_t r = 0; r < reportCount_; ++r) {
        if (reports_[r].object.get() != &other) continue;
        auto begin = events_.begin() + reports_[r].first;
        out.insert(out.end(), begin, begin + reports_[r].count);
        count += static_cast<int>(reports_[r].count);
    }
    return count;
}

}  // namespace engine
