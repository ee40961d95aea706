/*
 * Builders put named objects into the running engine's scene and return references, so a test can
 * chain them: an object from Make, then a collider, a Rigidbody and a listener on it. Listen ties
 * a ContactLog3D to the fixture's log, and Steps then drives the simulation that calls the
 * listener back. Lines from several listeners land in that one vector in the order the calls
 * arrive, which lets a test check the sequence across objects.
 */
#pragma once
// Helpers shared by the 3D physics tests: a fixture that steps exactly one physics step per frame,
// object builders and a component that writes every 3D contact call into a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics3D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/CountLines.h"

namespace physics3d_test {

using namespace engine;

// Writes "<id> <Event> <other object>" for every contact it hears.
class ContactLog3D : public Component {
public:
    ENGINE_TYPE_NAME(ContactLog3D)
    std::vector<std::string>* log = nullptr;
    std::string id;
    Vector3 lastNormal;
    Vector3 lastRelativeVelocity;
    // Stays at -1 until the first collision call, so a test can tell "no call yet" from a call
    // that carried zero contacts.
    int lastContactCount = -1;

    // Without a log the line is dropped. With id "a" and a collider on "Floor", an enter call adds
    // "a CollisionEnter Floor".
    void Write(const char* what, const Collider& other) {
        if (log) log->push_back(id + " " + what + " " + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    // A collision without contacts leaves lastNormal at its earlier value, because GetContact(0)
    // needs at least one contact; the count and velocity are overwritten regardless.
    void Remember(const Collision& c) {
        lastContactCount = c.contactCount();
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
        lastRelativeVelocity = c.relativeVelocity;
    }
    void OnCollisionEnter(Collision& c) override {
        Remember(c);
        Write("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(Collision& c) override {
        Remember(c);
        Write("CollisionStay", *c.collider);
    }
    void OnCollisionExit(Collision& c) override {
        Remember(c);
        Write("CollisionExit", *c.collider);
    }
};

using testsupport::Count;

struct Physics3DFixture : ::testing::Test {
    HeadlessEngine engine;
    std::vector<std::string> log;

    // Frames of exactly one fixed step each.
    void Steps(int n) { engine.step(n, Time::fixedDeltaTime()); }

    // The position is in world space even under a parent: it is set after the parent is attached.
    GameObject& Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(position);
        return go;
    }
    BoxCollider& Box(GameObject& go, Vector3 size = {1, 1, 1}, bool trigger = false) {
        auto& c = go.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    SphereCollider& Sphere(GameObject& go, float radius = 0.5f, bool trigger = false) {
        auto& c = go.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    Rigidbody& Body(GameObject& go, float mass = 1.0f, bool gravity = true, bool kinematic = false) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetMass(mass);
        rb.SetUseGravity(gravity);
        rb.SetIsKinematic(kinematic);
        return rb;
    }
    // A static floor whose top face is at y = 0.
    GameObject& Floor(const std::string& name = "Floor") {
        // The box is 1 high, so its centre lies half of that below zero.
        GameObject& floor = Make(name, {0, -0.5f, 0});
        Box(floor, {40, 1, 40});
        return floor;
    }
    ContactLog3D& Listen(GameObject& go, const std::string& id) {
        auto& l = go.AddComponent<ContactLog3D>();
        l.log = &log;
        l.id = id;
        return l;
    }
};

}  // namespace physics3d_test
