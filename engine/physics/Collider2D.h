#pragma once
// 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or its ancestors;
// without one it acts as a static collider that still follows its transform. Shapes follow the
// transform's position, rotation and scale; a shape scaled so small that it degenerates (down to
// a scale of 0) leaves the world until it grows again. A collider takes part while it is enabled
// and its object is active in the hierarchy; its layer is its object's layer.
//
// Contacts are reported after each physics step to the components of the collider's object and
// of its body's object (when that is another one): OnTriggerEnter2D/Stay2D/Exit2D with the other
// collider, OnCollisionEnter2D/Stay2D/Exit2D with a Collision2D. See Physics2D.h for the rules.
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;
class Sprite;

// p -> [a b; c d] p + t: a collider's space mapped into its body's frame.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(const Vector2& p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(const Vector2& v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // The larger of the two axis scales (how radii grow).
    float MaxScale() const;
};

// The points of one convex piece, held in place: at most 8 (what a Box2D polygon takes), so
// building a collider's pieces again at every sync allocates nothing.
class ShapePoints {
public:
    static constexpr size_t kCapacity = 8;
    ShapePoints() = default;
    ShapePoints(std::initializer_list<Vector2> points) {
        for (const Vector2& p : points) push_back(p);
    }
    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    void push_back(const Vector2& p) {
        if (size_ == kCapacity) throw std::length_error("ShapePoints: more than 8 points in one piece");
        points_[size_++] = p;
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Vector2& operator[](size_t i) { return points_[i]; }
    const Vector2& operator[](size_t i) const { return points_[i]; }
    Vector2* begin() { return points_.data(); }
    Vector2* end() { return points_.data() + size_; }
    const Vector2* begin() const { return points_.data(); }
    const Vector2* end() const { return points_.data() + size_; }

private:
    std::array<Vector2, kCapacity> points_{};
    size_t size_ = 0;
};

// A convex piece of a collider's shape in its body's frame.
struct ShapePrimitive2D {
    enum Kind { Circle, Polygon, Edge } kind = Circle;
    ShapePoints points;    // circle: the centre; polygon: up to 8 convex points; edge: 2 points
    float radius = 0.0f;   // circle radius, or the rounding of a polygon or an edge
};


struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // points from the other collider towards this one
    Vector2 relativeVelocity;
    float separation = 0.0f;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

// One side's view of a contact between two solid colliders. Valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // this side's collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if any
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body, if any
    Transform* transform = nullptr;         // the other body's transform, else the other collider's
    GameObject* gameObject = nullptr;       // the object of `transform`
    Vector2 relativeVelocity;               // the other side's velocity minus this side's, before the impact
    std::vector<ContactPoint2D> contacts;   // empty on exit
    bool enabled = true;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

// What an overlap of a collider counts: triggers or not, and optionally a layer mask.
struct ContactFilter2D {
    bool useTriggers = true;
    bool useLayerMask = false;
    int layerMask = -1;
    static ContactFilter2D NoFilter() { return {}; }
    void SetLayerMask(int mask) {
        useLayerMask = true;
        layerMask = mask;
    }
};

enum class ContactEvent2D { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

class Collider2D : public Component {
public:
    ENGINE_TYPE_NAME(Collider2D)
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) {
        isTrigger_ = trigger;
        MarkShapeChanged();
    }
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset) {
        offset_ = offset;
        MarkShapeChanged();
    }
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
        material_ = std::move(material);
        MarkShapeChanged();
    }
    // The material in use: the collider's own, else its body's, else null (the defaults).
    const PhysicsMaterial2D* material() const;
    float friction() const {
        const PhysicsMaterial2D* m = material();
        return m ? m->friction : 0.4f;
    }
    float bounciness() const {
        const PhysicsMaterial2D* m = material();
        return m ? m->bounciness : 0.0f;
    }

    // The body this collider belongs to, or null when it acts as a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider takes part in the world now (enabled, active, not degenerate, body simulated).
    bool inWorld() const;

    // World bounds of the shape (empty at the transform's position when not in the world).
    Bounds bounds() const;
    // Whether the world point lies inside the shape (never for edges).
    bool OverlapPoint(const Vector2& point) const;
    // The point of the shape nearest to `point`: the point itself when inside (its squared
    // distance to the shape below 9.9999994e-11) or when the collider is not in the world.
    Vector2 ClosestPoint(const Vector2& point) const;
    // The other colliders overlapping this one's shape under `filter`, in the engine's order,
    // written into `results`; returns how many were written. Colliders past the end of the
    // buffer are not seen. Allocates nothing once the world's scratch list has grown.
    int OverlapCollider(const ContactFilter2D& filter, Collider2D** results, int capacity) const;
    // Whether the two colliders touched in the last physics step (trigger or solid contact).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;

    // Contacts of this collider alone, delivered after each step (also while its object is
    // inactive, for the exit that a hidden collider leaves). `collision` is null for triggers.
    using ContactListener = std::function<void(ContactEvent2D event, Collider2D& other, const Collision2D* collision)>;
    using ListenerId = int;
    ListenerId AddContactListener(ContactListener listener);
    void RemoveContactListener(ListenerId id);

    // The shape in this collider's space, mapped by `toBody` into the body's frame.
    virtual void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Tells the world that what BuildShapes makes has changed (every setter of a shape value calls
    // it): the world rebuilds a collider's shapes only after this or a change of its transforms.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class Physics2D;

    // Listeners keep their place while a delivery runs over them: one removed meanwhile is only
    // marked (the running delivery still calls it, later ones do not) and dropped afterwards.
    struct Listener {
        ListenerId id;
        ContactListener fn;
        uint64_t removedAt = 0;  // the listener clock when it was removed, 0 while it is in
    };
    // The components of one object that hear contact calls, in component order, kept until the
    // object's components change.
    struct ContactReceivers {
        struct Entry {
            Ref<Component> component;
            uint8_t calls = 0;           // Component::ContactCallBits
            bool whileDisabled = false;  // derives from ContactsWhileDisabled
        };
        const GameObject* object = nullptr;  // alive while `structure` holds
        uint32_t version = 0;                // its componentsVersion()
        uint64_t structure = 0;              // PhysicsWorld2D::StructureStamp() for a body object
        uint8_t calls = 0;  // every entry's calls together
        int loops = 0;      // deliveries running over `entries`
        std::vector<Entry> entries;
    };
    // The broad-phase boxes of its fixtures when the colliders near it were last looked up.
    struct NearBox {
        float lx, ly, ux, uy;
    };

    // What the world's passes of every step read of a collider that moved or is told a contact
    // (its mark, the trigger pairs' look-ups and tests, the write-backs, the deliveries) stands
    // together from the component's own fields on, in a few cache lines, rather than a line or
    // two from every part of the collider. (World state, kept by PhysicsWorld2D.)
    b2Body* body_ = nullptr;  // the body the fixtures hang on
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool builtTrigger_ = false;
    int builtLayer_ = -1;
    // Trigger pairs: a collider that moved or changed is marked for the next report, which works
    // its pairs out again; the pairs of unmarked colliders stand.
    bool reportedInWorld_ = false;
    bool reportedTrigger_ = false;
    bool nearTrigger_ = false;  // whether it was a trigger when its near boxes were kept
    bool inNearPairs_ = false;  // was put in the world's near pairs (told to them when removed)
    // The contact calls that the two objects' components hear, as of `hearsStamp_` (a report reads
    // it with the listeners and receivers of every side it may tell).
    uint8_t hears_ = 0;
    uint32_t nearSlot_ = ~0u;     // its place in the world's marks of changed colliders, from then on
    uint32_t triggerItem_ = ~0u;  // its place in the world's index of triggers, while it is in
    uint32_t markedSlot_ = 0;     // where it is in the world's marked list while marked
    uint64_t changedInReport_ = 0;  // the report it is marked for
    uint64_t syncedVersion_ = ~0ull;  // the transform's hierarchyVersion (kept through write-backs)
    // Its fixtures' broad-phase boxes when the colliders near it were last looked up (none: to be
    // looked up when it next moves or changes).
    std::vector<NearBox> nearBoxes_;
    // The body found for this collider by BodyOf while the structure stamp holds.
    mutable Rigidbody2D* bodyOf_ = nullptr;
    mutable uint64_t bodyOfStamp_ = ~0ull;
    uint64_t hearsStamp_ = ~0ull;
    std::vector<std::shared_ptr<Listener>> listeners_;
    ContactReceivers ownReceivers_, bodyReceivers_;

    bool isTrigger_ = false;
    Vector2 offset_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    static inline uint64_t listenerAdds_ = 0;  // every listener added to any collider
    ListenerId nextListener_ = 1;
    uint64_t listenerClock_ = 0;
    int listenerLoops_ = 0;

    PhysicsWorld2D* world_ = nullptr;
    b2Body* ownBody_ = nullptr;    // the static body of a collider without a Rigidbody2D
    std::vector<ShapePrimitive2D> shapes_;  // as last built
    float builtFriction_ = -1.0f, builtBounciness_ = -1.0f;
    uint64_t ownBodyVersion_ = ~0ull;
    bool leaving_ = false;  // being destroyed

    // What the last full sync saw: nothing to do while these hold.
    bool shapeChanged_ = true;
    bool synced_ = false;                 // built on its body, nothing pending
    // The collider's place in its body's frame when its shapes were last built: a collider that
    // its body carried along (its body moved by a transform write) keeps its shapes.
    Affine2D builtMap_{};
    bool hasBuiltMap_ = false;
    uint64_t syncedStructure_ = ~0ull;    // PhysicsWorld2D::StructureStamp()
    int materialSlot_ = -1;         // where it is in the world's material list, -1 when not on it
};

// An axis-aligned box in the collider's space (size 1 x 1 by default).
class BoxCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME(BoxCollider2D)
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size) {
        size_ = size;
        MarkShapeChanged();
    }
    // Rounds the corners: the shape grows by this radius on every side.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r) {
        edgeRadius_ = r < 0 ? 0 : r;
        MarkShapeChanged();
    }
    void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

class CircleCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME(CircleCollider2D)
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r < 0 ? 0 : r;
        MarkShapeChanged();
    }
    void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const override;

private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A box with round ends: `size` is the whole extent; the ends are half circles of the smaller side.
class CapsuleCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME(CapsuleCollider2D)
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size) {
        size_ = size;
        MarkShapeChanged();
    }
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d) {
        direction_ = d;
        MarkShapeChanged();
    }
    void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// One or more closed outlines (simple polygons, convex or not) in the collider's space; the
// offset moves them. Concave outlines are split into convex pieces of at most 8 corners for Box2D.
// Paths may be set at run time, or taken from a sprite's physics shapes (traced from its alpha
// when the assets are built).
class PolygonCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME(PolygonCollider2D)
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // The first path.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    int GetTotalPointCount() const;
    // One path per physics shape of the sprite, in place of the paths it had.
    void CreateFromSprite(const Sprite& sprite);
    void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const override;
    // A collider added without paths to an object whose SpriteRenderer shows a sprite with
    // physics shapes takes them.
    void Awake() override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

// An open chain of line segments (two-sided); it has no inside, so point tests never hit it.
class EdgeCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME(EdgeCollider2D)
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points) {
        points_ = std::move(points);
        MarkShapeChanged();
    }
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r) {
        edgeRadius_ = r < 0 ? 0 : r;
        MarkShapeChanged();
    }
    void BuildShapes(const Affine2D& toBody, std::vector<ShapePrimitive2D>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

// Marks a component that hears the 2D contact calls also while it is disabled (its object still
// has to be active): derive from it next to Component.
class ContactsWhileDisabled {
public:
    virtual ~ContactsWhileDisabled() = default;
};

}  // namespace engine
