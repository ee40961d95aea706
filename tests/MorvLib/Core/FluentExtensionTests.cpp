/*
 * Checks helper functions that read or change scene objects, transforms, colliders, rigid bodies
 * and plain values. Tests that touch the scene create a HeadlessEngine before their first object.
 * Many checks build on the state left by the call before them, so their order within a test
 * matters. Components that must stay untouched usually hold distinct values, which makes a stray
 * write visible.
 */
#include <gtest/gtest.h>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Core::Base::FluentExtension::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {
class Tag : public engine::Component {
public:
    std::string id;
    int value = 0;
};
// Derives from Tag without adding anything, so only its exact type can set it apart.
class OtherTag : public Tag {};
}  // namespace

TEST(FluentExtensionTest, TransformSettersReplaceOnlyTheirComponents) {
    engine::HeadlessEngine e;
    auto& go = GameObject::Create("T");
    auto& t = go.transform();
    t.SetLocalPosition({1, 2, 3});
    TransformExtensions::SetLocalPositionX(t, 5);
    EXPECT_EQ(t.localPosition(), Vector3(5, 2, 3));
    TransformExtensions::SetLocalScaleYZ(t, 2, 4);
    EXPECT_EQ(t.localScale(), Vector3(1, 2, 4));
    TransformExtensions::SetLocalEulerAnglesZ(t, 90);
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3);
}

TEST(FluentExtensionTest, ShowHideAndSearchesBothWays) {
    engine::HeadlessEngine e;
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root.transform());
    auto& leaf = GameObject::Create("Leaf", &mid.transform());
    // The tags are added in an order that differs from the search results below, so those results
    // must come from the hierarchy.
    root.AddComponent<Tag>().id = "root";
    leaf.AddComponent<Tag>().id = "leaf";
    mid.AddComponent<Tag>().id = "mid";

    EXPECT_EQ(&SceneObjectExtensions::Hide(mid), &mid);  // chains
    // The leaf itself was not hidden; it is inactive because its parent is.
    EXPECT_FALSE(leaf.activeInHierarchy());
    SceneObjectExtensions::Show(mid);
    // Up first: the object's own component is found by the upward search.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParentAndChildren<Tag>(mid)->id, "mid");
    std::string ids;
    for (Tag* t : SceneObjectExtensions::GetComponentsInParentAndChildren<Tag>(mid)) ids += t->id + " ";
    // Mid appears three times: once as its own component, once at the start of the downward search
    // and once at the start of the upward one.
    EXPECT_EQ(ids, "mid mid leaf mid root ");  // own, down, up; duplicates kept

    // Hiding through a component switches off the whole game object it belongs to.
    ComponentExtensions::Hide(*leaf.GetComponent<Tag>());
    EXPECT_FALSE(leaf.activeSelf());
    EXPECT_TRUE(SceneObjectExtensions::HasComponent<Tag>(root));
    // The search does not accept a base class object for a derived type.
    EXPECT_FALSE(SceneObjectExtensions::HasComponent<OtherTag>(root));
}

TEST(FluentExtensionTest, DestroyChildrenTakesTheListFirst) {
    engine::HeadlessEngine e;
    auto& parent = GameObject::Create("P");
    TransformExtensions::DestroyChildren(parent.transform());  // no children: nothing
    GameObject::Create("A", &parent.transform());
    GameObject::Create("B", &parent.transform());
    TransformExtensions::DestroyChildren(parent.transform());
    // Added after the call but before the step that completes the destruction. Its survival shows
    // that the children to destroy were fixed at the time of the call.
    GameObject::Create("Late", &parent.transform());
    e.step();
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "Late");
}

TEST(FluentExtensionTest, ValueHelpers) {
    // Alpha is left out, and 0.5 * 255 = 127.5 is cut down to 7F.
    EXPECT_EQ(ColorExtensions::ToHex(engine::Color(1, 0.5f, 0, 0.3f)), "#FF7F00");
    EXPECT_TRUE(LayerMaskExtensions::IsLayerInLayerMask(1 << 3, 3));
    // Layer numbers wrap at 32, so 35 means 3. The wrap has to be explicit, since shifting a
    // 32-bit integer by 35 is undefined in C++.
    EXPECT_TRUE(LayerMaskExtensions::IsLayerInLayerMask(1 << 3, 35));
    EXPECT_FALSE(LayerMaskExtensions::IsLayerInLayerMask(1 << 3, 4));
    // Both points are one unit away, and the earlier one wins the tie. An empty list gives the
    // zero vector, not the point asked about.
    EXPECT_EQ(Vector3Extensions::GetClosest({0, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3Extensions::GetClosest({5, 5, 5}, {}), Vector3(0, 0, 0));
    auto c = ColorExtensions::Lighter(engine::Color(1, 0.5f, 0, 0.25f));
    EXPECT_FLOAT_EQ(c.r, 1.0625f);  // no clamping
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    EXPECT_EQ(ColorExtensions::ToColor("#00FF00"), engine::Color(0, 1, 0, 1));
    // The right edge stays at 10, so moving the left edge to 4 shrinks the width to 6.
    auto r = RectExtensions::WithXMin(engine::Rect(0, 0, 10, 10), 4);
    EXPECT_FLOAT_EQ(r.x, 4);
    EXPECT_FLOAT_EQ(r.width, 6);
}

TEST(FluentExtensionTest, GetCopyOfNeedsTheSameTypeAndARegisteredCopy) {
    engine::HeadlessEngine e;
    // C++ cannot enumerate a class's fields, so the copy transfers just what this function names.
    // A field added to Tag needs a line here to be copied.
    ComponentCopier::Register<Tag>([](Tag& t, const Tag& o) {
        t.id = o.id;
        t.value = o.value;
    });
    auto& go = GameObject::Create("C");
    Tag source;
    source.id = "src";
    source.value = 3;
    // Returned as a pointer because a copy can fail; the mismatched type below gives null.
    Tag* copy = SceneObjectExtensions::AddComponent<Tag>(go, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 3);
    OtherTag other;
    EXPECT_EQ(ComponentExtensions::GetCopyOf<Tag>(*copy, other), nullptr);  // not exactly the same type
}

// Each rectangle setter replaces only its components and returns the whole value it wrote.
TEST(FluentExtensionTest, RectTransformSettersReplaceOnlyTheirComponents) {
    engine::HeadlessEngine e;
    auto& go = GameObject::CreateWith<engine::RectTransform>("Panel");
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchoredPosition3D({1, 2, 3});
    rect.SetSizeDelta({100, 50});
    using R = RectTransformExtensions;
    EXPECT_EQ(R::SetAnchoredPosX(rect, 7), engine::Vector2(7, 2));
    EXPECT_EQ(R::SetAnchoredPosY(rect, 8), engine::Vector2(7, 8));
    // The 2D and 3D setters work on the same position: x and y from the two calls above appear
    // here, and z was still 3 until now.
    EXPECT_EQ(R::SetAnchoredPos3dZ(rect, 10), Vector3(7, 8, 10));
    EXPECT_EQ(R::SetAnchoredPos3dX(rect, -1), Vector3(-1, 8, 10));
    EXPECT_EQ(R::SetAnchoredPos3dY(rect, -2), Vector3(-1, -2, 10));
    EXPECT_EQ(rect.anchoredPosition3D(), Vector3(-1, -2, 10));
    EXPECT_EQ(R::SetSizeDeltaX(rect, 30), engine::Vector2(30, 50));
    EXPECT_EQ(R::SetSizeDeltaY(rect, 40), engine::Vector2(30, 40));
    R::SetSizeDelta(rect, 5, 6);
    EXPECT_EQ(rect.sizeDelta(), engine::Vector2(5, 6));
}

// The first shape found gives the height: a box before a sphere; none gives 0.
TEST(FluentExtensionTest, SceneObjectHeightFromItsFirstShape) {
    engine::HeadlessEngine e;
    auto& both = GameObject::Create("Both");
    auto& sphere = both.AddComponent<engine::SphereCollider>();
    sphere.SetCenter({0, 0.5f, 0});
    sphere.SetRadius(0.25f);
    // Centre height 0.5 plus radius 0.25.
    EXPECT_FLOAT_EQ(SceneObjectExtensions::GetSceneObjectHeight(both), 0.75f);
    auto& box = both.AddComponent<engine::BoxCollider>();
    box.SetCenter({0, 1, 0});
    box.SetSize({1, 2, 1});
    // Centre height 1 plus the full size 2. The box decides although the sphere was added first.
    EXPECT_FLOAT_EQ(SceneObjectExtensions::GetSceneObjectHeight(both), 3.0f);
    EXPECT_FLOAT_EQ(SceneObjectExtensions::GetSceneObjectHeight(GameObject::Create("Empty")), 0.0f);
}

namespace {

// Character controllers come first, then capsules, then the box and the sphere.
TEST(FluentExtensionTest, SceneObjectHeightPrefersCharacterControllersThenCapsules) {
    engine::HeadlessEngine e;
    auto& go = GameObject::Create("Runner");
    // Added first and taller than the other shapes, so neither order nor size can explain the
    // heights expected below.
    go.AddComponent<engine::BoxCollider>().SetSize({1, 5, 1});
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.SetHeight(1.5f);
    EXPECT_FLOAT_EQ(SceneObjectExtensions::GetSceneObjectHeight(go), 1.5f);
    auto& controller = go.AddComponent<engine::CharacterController>();
    controller.SetHeight(1.8f);
    controller.SetCenter({0, 0.9f, 0});
    EXPECT_FLOAT_EQ(SceneObjectExtensions::GetSceneObjectHeight(go), 1.8f) << "the height alone, not the centre";
}

TEST(FluentExtensionTest, RigidbodyVelocityHelpers) {
    engine::HeadlessEngine e;
    auto& go = GameObject::Create("Ball");
    auto& rb = go.AddComponent<engine::Rigidbody>();
    using R = RigidbodyExtensions;
    // Each expectation below includes what the earlier calls wrote, so these lines cannot be
    // reordered.
    rb.SetVelocity({1, 2, 3});
    EXPECT_EQ(R::SetVelX(rb, 5), Vector3(5, 2, 3));
    EXPECT_EQ(R::SetVelY(rb, 6), Vector3(5, 6, 3));
    EXPECT_EQ(R::SetVelZ(rb, 7), Vector3(5, 6, 7));
    EXPECT_EQ(R::SetVelXY(rb, 0, 1), Vector3(0, 1, 7));
    EXPECT_EQ(R::SetVelXYZ(rb, 0, 3, 4), Vector3(0, 3, 4));
    EXPECT_EQ(rb.velocity(), Vector3(0, 3, 4));
    // Speed 5 along a direction that is not normalised.
    R::ChangeDirection(rb, {2, 0, 0});
    // The speed is the length of (0, 3, 4), which is 5, and it multiplies the direction as given:
    // 5 * 2 = 10. A direction of length 1 would keep the speed.
    EXPECT_EQ(rb.velocity(), Vector3(10, 0, 0));
    struct Case {
        Vector3 velocity;
        float magnitude;
        Vector3 expected;
    };
    // A velocity close to zero becomes exactly zero, since dividing by its tiny length would
    // magnify noise into a full-speed direction. In the last case (3, 0, 4) has length 5 and
    // scales to (0.6, 0, 0.8).
    for (Case c : {Case{{0, 0.000001f, 0}, 3, {0, 0, 0}}, Case{{0, 2, 0}, 3, {0, 3, 0}}, Case{{3, 0, 4}, 1, {0.6f, 0, 0.8f}}}) {
        rb.SetVelocity(c.velocity);
        R::NormalizeVelocity(rb, c.magnitude);
        EXPECT_EQ(rb.velocity(), c.expected) << c.velocity.y;
    }
    rb.SetVelocity({0, 4, 0});
    R::NormalizeVelocity(rb);
    EXPECT_EQ(rb.velocity(), Vector3(0, 1, 0)) << "a magnitude of 1 by default";
}

}  // namespace
