/*
 * Holds the registry of component copy functions and the helpers that need more than a line or
 * two: velocity changes, shape heights, colour conversion and nearest-point search. Copy depends
 * on what ComponentCopier::Register stored earlier in the map that Copiers returns. The other
 * functions keep no state of their own and work from their arguments.
 */
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"

#include <limits>

#include "engine/math/ColorUtility.h"
#include "engine/physics/Physics3D.h"
#include "engine/core/Format.h"

namespace MorvLib::Core::Base::FluentExtension::Engine {

std::unordered_map<std::type_index, std::function<void(Component&, const Component&)>>& ComponentCopier::Copiers() {
    // A function-local static is built on first use, so a Register call made during static
    // initialisation in another source file still finds a constructed map.
    static std::unordered_map<std::type_index, std::function<void(Component&, const Component&)>> copiers;
    return copiers;
}

void RigidbodyExtensions::ChangeDirection(engine::Rigidbody& target, const engine::Vector3& direction) {
    // A direction of length 2 at speed 3 gives speed 6; pass a unit vector to keep the speed.
    target.SetVelocity(direction * target.velocity().magnitude());
}

void RigidbodyExtensions::NormalizeVelocity(engine::Rigidbody& target, float magnitude) {
    engine::Vector3 v = target.velocity();
    float speed = v.magnitude();
    // The threshold keeps a body at rest from causing a division by zero.
    target.SetVelocity(speed > 0.00001f ? v * (magnitude / speed) : engine::Vector3());
}

float SceneObjectExtensions::GetSceneObjectHeight(const GameObject& target) {
    if (auto* controller = target.GetComponent<engine::CharacterController>()) return controller->height();
    if (auto* capsule = target.GetComponent<engine::CapsuleCollider>()) return capsule->height();
    if (auto* box = target.GetComponent<engine::BoxCollider>()) return box->center().y + box->size().y;
    if (auto* sphere = target.GetComponent<engine::SphereCollider>()) return sphere->center().y + sphere->radius();
    return 0.0f;
}

bool ComponentCopier::Copy(Component& target, const Component& other) {
    // typeid on a reference gives the run-time type, so a derived component does not find the
    // function registered for its base.
    auto it = Copiers().find(std::type_index(typeid(target)));
    if (it == Copiers().end()) return false;
    it->second(target, other);
    return true;
}

std::string ColorExtensions::ToHex(const engine::Color& c) {
    // The cast truncates and does not clamp: 0.5 becomes 127, written 7F.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f); };
    return engine::Format("#{0:X2}{1:X2}{2:X2}", byte(c.r), byte(c.g), byte(c.b));
}

engine::Color ColorExtensions::ToColor(const std::string& source) {
    engine::Color c(0, 0, 0, 0);
    // The parse result is not passed on, so callers cannot tell from it whether the text was a
    // colour.
    engine::ColorUtility::TryParseHtmlString(source, c);
    return c;
}

engine::Color ColorExtensions::RandomBright() {
    float r = engine::Random::Range(0.4f, 1.0f);
    float g = engine::Random::Range(0.4f, 1.0f);
    float b = engine::Random::Range(0.4f, 1.0f);
    return engine::Color(r, g, b, 1);
}

engine::Color ColorExtensions::RandomDim() {
    float r = engine::Random::Range(0.4f, 0.6f);
    float g = engine::Random::Range(0.4f, 0.8f);
    float b = engine::Random::Range(0.4f, 0.8f);
    return engine::Color(r, g, b, 1);
}

engine::Color ColorExtensions::RandomColor() {
    float r = engine::Random::Range(0.1f, 0.9f);
    float g = engine::Random::Range(0.1f, 0.9f);
    float b = engine::Random::Range(0.1f, 0.9f);
    return engine::Color(r, g, b, 1);
}

engine::Vector3 Vector3Extensions::GetClosest(const engine::Vector3& position, const std::vector<engine::Vector3>& others) {
    engine::Vector3 best(0, 0, 0);
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& o : others) {
        engine::Vector3 d = o - position;
        float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        // Squared distances order the same way as real ones, so no square root is needed.
        if (sq < bestDistance) {
            bestDistance = sq;
            best = o;
        }
    }
    return best;
}

}  // namespace MorvLib::Core::Base::FluentExtension::Engine
