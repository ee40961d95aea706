/*
 * Groups static helpers by the engine type they act on. Setters on transforms and bodies read the
 * whole value, change the named parts and write it back, so the remaining parts keep what was
 * read. The colour, rectangle and vector helpers mostly take a copy and return the changed copy,
 * leaving the caller's value alone. The only shared state is the copy registry: a type must go
 * through ComponentCopier::Register before GetCopyOf, or the AddComponent that takes a source
 * component, can copy it.
 */
#pragma once
// Short, chainable operations on engine objects: show and hide, single-component transform setters,
// colour, rectangle and vector helpers, layer masks and scene searches. They do not test their target
// for life: pass a live object (a reference, so a dead one cannot be passed by accident).
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/RectTransform.h"

namespace MorvLib::Core::Base::FluentExtension::Engine {

using engine::Component;
using engine::GameObject;
using engine::Transform;

// Copies of one component into another of exactly the same type. C++ has no reflection, so each
// type that is copied registers how (its declared fields and properties).
class ComponentCopier {
public:
    // Stores the typed copy function behind a lambda that takes plain components, so one map can
    // serve different types. The entry is keyed by T itself, so T has to be the exact run-time
    // type of the components to be copied. Registering the same T again replaces the earlier
    // function.
    template <class T>
    static void Register(std::function<void(T& target, const T& other)> copy) {
        Copiers()[std::type_index(typeid(T))] = [copy](Component& t, const Component& o) {
            // These casts are unchecked. The target fits because Copy looks the function up by the
            // target's run-time type; `other` fits only if the caller made sure that it has the
            // same type.
            copy(static_cast<T&>(t), static_cast<const T&>(o));
        };
    }
    // Returns false, leaving the target as it was, when its run-time type has no registered
    // function. `other` is not checked here, so call it through GetCopyOf unless both types are
    // already known to match.
    static bool Copy(Component& target, const Component& other);

private:
    // Gives access to the one map that Register writes and Copy reads.
    static std::unordered_map<std::type_index, std::function<void(Component&, const Component&)>>& Copiers();
};

// Component-side shortcuts that act on the owning game object. Show and Hide therefore switch the
// whole object, with its other components, and not just the component passed in.
struct ComponentExtensions {
    static void Show(Component& target) { target.gameObject().SetActive(true); }
    static void Hide(Component& target) { target.gameObject().SetActive(false); }
    static void SetSceneObjectActive(Component& target, bool isActive) { target.gameObject().SetActive(isActive); }
    template <class T>
    static bool HasComponent(const Component& target) {
        return target.gameObject().GetComponent<T>() != nullptr;
    }
    template <class T>
    static T& AddComponent(Component& target) {
        return target.gameObject().AddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(Component& target) {
        return target.gameObject().GetOrAddComponent<T>();
    }
    // Destroys the owning game object, so the sibling components go with it.
    static void DestroyGameObj(Component& target) { engine::Destroy(target.gameObject()); }
    // Copies `other` into the target; null when their types differ or no copy is registered.
    template <class T>
    static T* GetCopyOf(Component& target, const T& other) {
        // Compares run-time types, not T, so two components passed through base references still
        // have to be the same concrete type. This test is what makes the casts in the registered
        // function valid.
        if (typeid(target) != typeid(other)) return nullptr;
        if (!ComponentCopier::Copy(target, other)) return nullptr;
        // T may be a base of the concrete type. The target has the same run-time type as `other`,
        // which is a T, so the cast finds its T part.
        return dynamic_cast<T*>(&target);
    }
};

// Helpers on a game object itself. Show and Hide return the object so that calls can be chained.
struct SceneObjectExtensions {
    static GameObject& Show(GameObject& target) {
        target.SetActive(true);
        return target;
    }
    static GameObject& Hide(GameObject& target) {
        target.SetActive(false);
        return target;
    }
    static void SetActiveSafe(GameObject& target, bool value) {
        // Skips the engine call when the object's own flag already has the wanted value. It looks
        // at the object's own flag, so an inactive parent plays no part in the decision.
        if (target.activeSelf() != value) target.SetActive(value);
    }
    template <class T>
    static bool HasComponent(const GameObject& target) {
        return target.GetComponent<T>() != nullptr;
    }
    template <class T>
    static T& GetOrAddComponent(GameObject& target) {
        return target.GetOrAddComponent<T>();
    }
    // Adds a new T and copies `toAdd` into it; null when the copy did not take (the new one stays).
    template <class T>
    static T* AddComponent(GameObject& target, const T& toAdd) {
        T& added = target.AddComponent<T>();
        // The added component is exactly a T, so a `toAdd` whose run-time type is a subclass of T
        // fails the type test and gives null.
        return ComponentExtensions::GetCopyOf<T>(added, toAdd);
    }

    // The one-argument forms from here on read the transform; the two-argument forms of the same
    // names write it.
    static engine::Vector3 Position(const GameObject& t) { return t.transform().position(); }
    static engine::Vector3 LocalPosition(const GameObject& t) { return t.transform().localPosition(); }
    static engine::Vector3 EulerAngles(const GameObject& t) { return t.transform().eulerAngles(); }
    static engine::Vector3 LocalEulerAngles(const GameObject& t) { return t.transform().localEulerAngles(); }
    static engine::Vector3 LocalScale(const GameObject& t) { return t.transform().localScale(); }
    static engine::Quaternion Rotation(const GameObject& t) { return t.transform().rotation(); }
    static engine::Quaternion LocalRotation(const GameObject& t) { return t.transform().localRotation(); }
    // Returns the argument as passed and does not read the transform again. The same holds for the
    // other writing forms below.
    static engine::Vector3 Position(GameObject& t, const engine::Vector3& v) {
        t.transform().SetPosition(v);
        return v;
    }
    static engine::Vector3 LocalPosition(GameObject& t, const engine::Vector3& v) {
        t.transform().SetLocalPosition(v);
        return v;
    }
    static engine::Vector3 EulerAngles(GameObject& t, const engine::Vector3& v) {
        t.transform().SetEulerAngles(v);
        return v;
    }
    static engine::Vector3 LocalEulerAngles(GameObject& t, const engine::Vector3& v) {
        t.transform().SetLocalEulerAngles(v);
        return v;
    }
    static engine::Vector3 LocalScale(GameObject& t, const engine::Vector3& v) {
        t.transform().SetLocalScale(v);
        return v;
    }
    static engine::Quaternion Rotation(GameObject& t, const engine::Quaternion& q) {
        t.transform().SetRotation(q);
        return q;
    }
    static engine::Quaternion LocalRotation(GameObject& t, const engine::Quaternion& q) {
        t.transform().SetLocalRotation(q);
        return q;
    }

    template <class T>
    static void SetComponentsEnabledInChildren(GameObject& target, bool enabled) {
        // T must offer SetEnabled. The search is called without the argument that
        // FindObjectsOfType passes to include inactive objects, so the engine's default decides
        // whether those are reached.
        for (T* c : target.GetComponentsInChildren<T>()) c->SetEnabled(enabled);
    }
    template <class T>
    static void SetComponentsEnabledInParents(GameObject& target, bool enabled) {
        for (T* c : target.GetComponentsInParent<T>()) c->SetEnabled(enabled);
    }
    // Up (self and ancestors), then down (self and descendants), then the object itself.
    template <class T>
    static T* GetComponentInParentAndChildren(GameObject& target) {
        // The upward search comes first, so a T on the object or an ancestor wins over one on a
        // descendant, however near that descendant is.
        if (T* up = target.GetComponentInParent<T>()) return up;
        if (T* down = target.GetComponentInChildren<T>()) return down;
        return target.GetComponent<T>();
    }
    // The height of the object's first shape: a character controller's height, else a capsule
    // collider's height, else a box collider's centre y plus its size y, else a sphere
    // collider's centre y plus its radius, else 0.
    static float GetSceneObjectHeight(const GameObject& target);

    // Own, then down, then up; duplicates kept.
    template <class T>
    static std::vector<T*> GetComponentsInParentAndChildren(GameObject& target) {
        // The searches down and up both include the object itself, so its own T is listed three
        // times: once here and once by each loop. Code that must act once per component has to
        // remove the repeats.
        std::vector<T*> out = target.GetComponents<T>();
        for (T* c : target.GetComponentsInChildren<T>()) out.push_back(c);
        for (T* c : target.GetComponentsInParent<T>()) out.push_back(c);
        return out;
    }
};

// Velocity helpers of a 3D rigid body; the setters return the velocity they wrote.
struct RigidbodyExtensions {
    static engine::Vector3 SetVelX(engine::Rigidbody& target, float x) {
        // Starts from the current velocity so that the other axes survive: (1, 2, 3) with x = 5
        // becomes (5, 2, 3).
        engine::Vector3 v = target.velocity();
        v.x = x;
        return Set(target, v);
    }
    static engine::Vector3 SetVelY(engine::Rigidbody& target, float y) {
        engine::Vector3 v = target.velocity();
        v.y = y;
        return Set(target, v);
    }
    static engine::Vector3 SetVelZ(engine::Rigidbody& target, float z) {
        engine::Vector3 v = target.velocity();
        v.z = z;
        return Set(target, v);
    }
    static engine::Vector3 SetVelXY(engine::Rigidbody& target, float x, float y) {
        engine::Vector3 v = target.velocity();
        v.x = x;
        v.y = y;
        return Set(target, v);
    }
    static engine::Vector3 SetVelXYZ(engine::Rigidbody& target, float x, float y, float z) {
        // Replaces all three axes, so the old velocity is not read.
        return Set(target, engine::Vector3(x, y, z));
    }
    // The velocity becomes `direction` (not normalised) times the current speed.
    static void ChangeDirection(engine::Rigidbody& target, const engine::Vector3& direction);
    // The velocity's direction times `magnitude`; zero when the speed is not above 0.00001.
    static void NormalizeVelocity(engine::Rigidbody& target, float magnitude = 1.0f);

private:
    // The common last step of the axis setters: it writes the velocity and returns the same value.
    static engine::Vector3 Set(engine::Rigidbody& target, const engine::Vector3& v) {
        target.SetVelocity(v);
        return v;
    }
};

struct EngineObjectExtensions {
    // Passes the object itself to Destroy, whereas ComponentExtensions::DestroyGameObj passes the
    // owning game object.
    static void DestroySelf(engine::Object& target) { engine::Destroy(target); }
};

// Setters for single parts of a transform. Each one reads and writes in the same space, world or
// local; mixing the two would move a child whose parent is not at the origin.
struct TransformExtensions {
    static void SetPositionX(Transform& t, float x) { auto p = t.position(); p.x = x; t.SetPosition(p); }
    static void SetPositionY(Transform& t, float y) { auto p = t.position(); p.y = y; t.SetPosition(p); }
    static void SetPositionZ(Transform& t, float z) { auto p = t.position(); p.z = z; t.SetPosition(p); }
    static void SetPositionXY(Transform& t, float x, float y) { auto p = t.position(); p.x = x; p.y = y; t.SetPosition(p); }
    static void SetLocalPositionX(Transform& t, float x) { auto p = t.localPosition(); p.x = x; t.SetLocalPosition(p); }
    static void SetLocalPositionY(Transform& t, float y) { auto p = t.localPosition(); p.y = y; t.SetLocalPosition(p); }
    static void SetLocalPositionZ(Transform& t, float z) { auto p = t.localPosition(); p.z = z; t.SetLocalPosition(p); }
    static void SetLocalPositionXY(Transform& t, float x, float y) {
        auto p = t.localPosition();
        p.x = x;
        p.y = y;
        t.SetLocalPosition(p);
    }
    // Forwards to the overload with two floats, so the local z is kept.
    static void SetLocalPositionXY(Transform& t, const engine::Vector2& v) { SetLocalPositionXY(t, v.x, v.y); }
    // All three angles are written back, the other two as the transform reported them.
    static void SetEulerAnglesZ(Transform& t, float z) { auto e = t.eulerAngles(); e.z = z; t.SetEulerAngles(e); }
    static void SetLocalEulerAnglesY(Transform& t, float y) { auto e = t.localEulerAngles(); e.y = y; t.SetLocalEulerAngles(e); }
    static void SetLocalEulerAnglesZ(Transform& t, float z) { auto e = t.localEulerAngles(); e.z = z; t.SetLocalEulerAngles(e); }
    static void SetLocalScaleX(Transform& t, float x) { auto s = t.localScale(); s.x = x; t.SetLocalScale(s); }
    static void SetLocalScaleY(Transform& t, float y) { auto s = t.localScale(); s.y = y; t.SetLocalScale(s); }
    static void SetLocalScaleXY(Transform& t, float x, float y) { auto s = t.localScale(); s.x = x; s.y = y; t.SetLocalScale(s); }
    static void SetLocalScaleYZ(Transform& t, float y, float z) { auto s = t.localScale(); s.y = y; s.z = z; t.SetLocalScale(s); }

    // The direct children in sibling order, as they are now.
    static std::vector<Transform*> GetChildren(const Transform& t) { return t.children(); }
    static void DestroyChildren(Transform& t) {
        // Loops over the vector that GetChildren returned by value, so the loop stays valid even
        // if destroying a child changes the parent's own list.
        for (Transform* child : GetChildren(t)) engine::Destroy(child->gameObject());
    }
};

// On a UI rectangle transform; each returns the whole value it wrote (SetSizeDelta nothing).
struct RectTransformExtensions {
    static engine::Vector2 SetAnchoredPosX(engine::RectTransform& t, float x) {
        // The 2D position has no depth part; use the 3D setters below to change z.
        auto p = t.anchoredPosition();
        p.x = x;
        t.SetAnchoredPosition(p);
        return p;
    }
    static engine::Vector2 SetAnchoredPosY(engine::RectTransform& t, float y) {
        auto p = t.anchoredPosition();
        p.y = y;
        t.SetAnchoredPosition(p);
        return p;
    }
    static engine::Vector3 SetAnchoredPos3dX(engine::RectTransform& t, float x) {
        // Reads the 3D value so that y and z are written back together with the new x.
        auto p = t.anchoredPosition3D();
        p.x = x;
        t.SetAnchoredPosition3D(p);
        return p;
    }
    static engine::Vector3 SetAnchoredPos3dY(engine::RectTransform& t, float y) {
        auto p = t.anchoredPosition3D();
        p.y = y;
        t.SetAnchoredPosition3D(p);
        return p;
    }
    static engine::Vector3 SetAnchoredPos3dZ(engine::RectTransform& t, float z) {
        auto p = t.anchoredPosition3D();
        p.z = z;
        t.SetAnchoredPosition3D(p);
        return p;
    }
    // Replaces both parts, so nothing is read first, unlike the two setters below.
    static void SetSizeDelta(engine::RectTransform& t, float x, float y) { t.SetSizeDelta(engine::Vector2(x, y)); }
    static engine::Vector2 SetSizeDeltaX(engine::RectTransform& t, float x) {
        auto s = t.sizeDelta();
        s.x = x;
        t.SetSizeDelta(s);
        return s;
    }
    static engine::Vector2 SetSizeDeltaY(engine::RectTransform& t, float y) {
        auto s = t.sizeDelta();
        s.y = y;
        t.SetSizeDelta(s);
        return s;
    }
};

struct ColorExtensions {
    // One sixteenth of the 0 to 1 channel range, the step used by Lighter and Darker: 0.5 becomes
    // 0.5625 or 0.4375.
    static constexpr float LightOffset = 0.0625f;
    static engine::Color WithAlphaSetTo(engine::Color c, float a) { c.a = a; return c; }
    static engine::Color Lighter(engine::Color c) { return BrightnessOffset(c, LightOffset); }
    static engine::Color Darker(engine::Color c) { return BrightnessOffset(c, -LightOffset); }
    static engine::Color BrightnessOffset(engine::Color c, float offset) {
        // Adds the same amount to red, green and blue and keeps alpha. Nothing is clamped here:
        // 0.97 made lighter is passed on as 1.0325.
        return engine::Color(c.r + offset, c.g + offset, c.b + offset, c.a);
    }
    // Writes '#' and two upper-case hex digits each for red, green and blue. Alpha is left out, so
    // it cannot be recovered by passing the text to ToColor.
    static std::string ToHex(const engine::Color& c);
    // Starts from transparent black and lets the engine's HTML colour parser fill it in.
    static engine::Color ToColor(const std::string& source);
    // An opaque colour whose channels are drawn separately, each between 0.4 and 1.
    static engine::Color RandomBright();
    // Opaque as well; red stays between 0.4 and 0.6, while green and blue may reach 0.8.
    static engine::Color RandomDim();
    // The widest spread of the three: each channel lies between 0.1 and 0.9, which leaves out pure
    // black and white.
    static engine::Color RandomColor();
    // Anything with color() and SetColor() (sprite renderers, UI graphics): keeps red, green, blue.
    template <class T>
    static void SetAlpha(T& target, float a) {
        auto c = target.color();
        c.a = a;
        target.SetColor(c);
    }
};

// Changes to a rectangle stored as its minimum corner plus a size. The maximum edges are not
// stored but follow as x + width and y + height, so each helper decides which edges stay put.
struct RectExtensions {
    // Moves the rectangle: the width is kept, so the maximum edge shifts too.
    static engine::Rect WithX(engine::Rect r, float x) { r.x = x; return r; }
    static engine::Rect WithY(engine::Rect r, float y) { r.y = y; return r; }
    static engine::Rect WithPosition(engine::Rect r, const engine::Vector2& p) { r.x = p.x; r.y = p.y; return r; }
    static engine::Rect WithCenter(engine::Rect r, const engine::Vector2& c) {
        // Steps back half the size from the centre: centre (10, 10) with size 4 by 6 gives the
        // corner (8, 7).
        r.x = c.x - r.width / 2;
        r.y = c.y - r.height / 2;
        return r;
    }
    // The minimum edge stays where it is and the maximum edge moves.
    static engine::Rect WithWidth(engine::Rect r, float w) { r.width = w; return r; }
    static engine::Rect WithHeight(engine::Rect r, float h) { r.height = h; return r; }
    static engine::Rect WithSize(engine::Rect r, const engine::Vector2& s) { r.width = s.x; r.height = s.y; return r; }
    // Keeps the right edge, which must be worked out before x is overwritten. With x = 2 and width
    // = 10 the edge is 12, so v = 5 gives width 7. A v beyond the edge gives a negative width: 15
    // gives -3.
    static engine::Rect WithXMin(engine::Rect r, float v) { float xMax = r.x + r.width; r.x = v; r.width = xMax - v; return r; }
    static engine::Rect WithYMin(engine::Rect r, float v) { float yMax = r.y + r.height; r.y = v; r.height = yMax - v; return r; }
    // Each call touches one axis only, so the order of the two does not matter.
    static engine::Rect WithMin(engine::Rect r, const engine::Vector2& m) { return WithYMin(WithXMin(r, m.x), m.y); }
    // Keeps x and changes the width: x = 2 with v = 9 gives width 7. A v below x gives a negative
    // width.
    static engine::Rect WithXMax(engine::Rect r, float v) { r.width = v - r.x; return r; }
    static engine::Rect WithYMax(engine::Rect r, float v) { r.height = v - r.y; return r; }
    static engine::Rect WithMax(engine::Rect r, const engine::Vector2& m) { return WithYMax(WithXMax(r, m.x), m.y); }
};

// The vector is taken by value, so the caller's own copy does not change.
struct Vector2Extensions {
    static engine::Vector2 WithX(engine::Vector2 v, float x) { v.x = x; return v; }
    static engine::Vector2 WithY(engine::Vector2 v, float y) { v.y = y; return v; }
};

struct Vector3Extensions {
    static engine::Vector3 WithX(engine::Vector3 v, float x) { v.x = x; return v; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { v.z = z; return v; }
    // The nearest element (ties keep the earlier one); (0, 0, 0) for none.
    static engine::Vector3 GetClosest(const engine::Vector3& position, const std::vector<engine::Vector3>& others);
};

struct LayerMaskExtensions {
    static bool IsLayerInLayerMask(int mask, int layer) {
        // The remainder keeps the shift below 32, where it is defined, so layer numbers wrap: 33
        // tests bit 1 and -1 tests bit 31. The shift is unsigned so that bit 31 can be formed.
        int bit = static_cast<int>(1u << (static_cast<unsigned>(layer) % 32u));
        // Adding a bit that is already set changes nothing. Mask 10 with layer 3 (bit 8) stays 10,
        // so the result is true; mask 6 becomes 14, so it is false.
        return mask == (mask | bit);
    }
};

struct SceneManagerExtensions {
    // Every T on the scene's roots and their descendants, inactive included, root by root.
    template <class T>
    static std::vector<T*> FindObjectsOfType(engine::Scene scene) {
        std::vector<T*> out;
        // Starting from the roots and searching down from each one visits every object once, so no
        // component is listed twice.
        for (GameObject* root : scene.GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfTypeInActiveScene() {
        // Covers the active scene only; components in other loaded scenes are left out.
        return FindObjectsOfType<T>(engine::SceneManager::GetActiveScene());
    }
    template <class T>
    static std::vector<T*> FindObjectsOfTypeInOpenScenes() {
        std::vector<T*> out;
        // Joins the results scene by scene, in the order in which the scene manager lists the
        // loaded scenes.
        for (engine::Scene s : engine::SceneManager::LoadedScenes())
            for (T* c : FindObjectsOfType<T>(s)) out.push_back(c);
        return out;
    }
};

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
