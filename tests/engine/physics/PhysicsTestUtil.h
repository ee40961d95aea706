/*
 * Tests derive from the fixture and assemble a scene with its builders, then call Steps to let
 * contacts happen. A listener attached through Listen turns the engine's callbacks into text lines
 * in the fixture's log and keeps the figures of its latest collision in its own fields. Tests can
 * thus check the order of events from the log and the geometry from the listener.
 */
#pragma once
// Shared pieces of the 2D physics tests: a fixture that steps exactly one physics step per frame,
// object builders and a component that writes every contact call into a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/CountLines.h"

namespace physics_test {

using namespace engine;

// Writes "<id> <Event> <other object>" for every contact it hears.
class ContactLog : public Component {
public:
    ENGINE_TYPE_NAME(ContactLog)
    std::vector<std::string>* log = nullptr;
    std::string id;
    Vector2 lastPoint;
    Vector2 lastNormal;
    Vector2 lastRelativeVelocity;
    // Remains -1 until a collision call arrives; trigger calls do not change it.
    int lastContactCount = -1;

    // The event names carry no 2D suffix, so the lines have the same form as those of the 3D
    // listener. A listener whose log is null stays silent.
    void Write(const char* what, const Collider2D& other) {
        if (log) log->push_back(id + " " + what + " " + other.gameObject().name());
    }
    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other); }
    // When a collision has no contacts, the point and normal of the previous call are kept, so
    // check lastContactCount before relying on them.
    void Remember(const Collision2D& c) {
        lastContactCount = c.contactCount();
        if (c.contactCount() > 0) {
            lastPoint = c.GetContact(0).point;
            lastNormal = c.GetContact(0).normal;
        }
        lastRelativeVelocity = c.relativeVelocity;
    }
    void OnCollisionEnter2D(Collision2D& c) override {
        Remember(c);
        Write("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(Collision2D& c) override {
        Remember(c);
        Write("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(Collision2D& c) override {
        Remember(c);
        Write("CollisionExit", *c.collider);
    }
};

using testsupport::Count;

struct PhysicsTest : ::testing::Test {
    HeadlessEngine engine;
    std::vector<std::string> log;

    // Frames of exactly one fixed step each.
    void Steps(int n) { engine.step(n, Time::fixedDeltaTime()); }

    // The 2D position is placed on the plane z = 0 in world space, also for a child whose parent
    // lies elsewhere.
    GameObject& Make(const std::string& name, Vector2 position, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(Vector3(position.x, position.y, 0.0f));
        return go;
    }
    BoxCollider2D& Box(GameObject& go, Vector2 size = {1, 1}, bool trigger = false) {
        auto& c = go.AddComponent<BoxCollider2D>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    CircleCollider2D& Circle(GameObject& go, float radius = 0.5f, bool trigger = false) {
        auto& c = go.AddComponent<CircleCollider2D>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    // Pass a gravity of 0 for a dynamic body that should move only by the velocities or forces a
    // test gives it.
    Rigidbody2D& Body(GameObject& go, RigidbodyType2D type = RigidbodyType2D::Dynamic, float gravity = 1.0f) {
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetBodyType(type);
        rb.SetGravityScale(gravity);
        return rb;
    }
    // Listeners share the one log, so each needs its own id for its lines to be told apart.
    ContactLog& Listen(GameObject& go, const std::string& id) {
        auto& l = go.AddComponent<ContactLog>();
        l.log = &log;
        l.id = id;
        return l;
    }
};

}  // namespace physics_test
