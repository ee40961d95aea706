#pragma once
// Animation clips as the animator plays them: a length in seconds, looping or not, events at
// given times that call named methods on the animated object's components (see MethodRegistry),
// and curves that key properties of the animated object or of objects below it.
//
// A curve names its object by a path of child names from the animator's object ("" for the
// object itself, "Body/Arm"; inactive children are found too) and a property: one axis of the
// local position, local Euler angles (degrees) or local scale, a float of the object's renderer
// material (its own copy, see Renderer::material()), or the object's active flag (on above 0.5).
// Keys are (time in seconds, value); Linear runs straight between keys, Stepped holds a key's
// value until the next key, Smooth follows the keys' Hermite tangents (AnimationCurve). Before
// the first key the first value holds, after the last the last. The active flag is always
// stepped.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/Resources.h"

namespace engine {

struct AnimationEvent {
    float time = 0;             // seconds from the clip's start
    std::string functionName;   // the method called on the animated object
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
    std::shared_ptr<Asset> objectReferenceParameter;
};

enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalRotationX, LocalRotationY, LocalRotationZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    MaterialFloat,
    Active,
};

enum class CurveInterpolation { Linear, Stepped, Smooth };

struct AnimationCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string materialProperty;  // MaterialFloat: the material's property ("_Fill")
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    AnimationCurve curve;

    // The value at `seconds` from the clip's start.
    float Sample(float seconds) const;
    bool SameTarget(const AnimationCurveBinding& other) const {
        return path == other.path && property == other.property && materialProperty == other.materialProperty;
    }
};

class Transform;

// What writing a curve's value to its target found.
enum class CurveWriteResult { Written, NoObject, NoMaterial };
// Writes one curve's value to its object at `binding.path` below `root` (its local position,
// Euler angle or scale axis, its renderer material's float, or its active flag).
CurveWriteResult WriteCurveValue(Transform& root, const AnimationCurveBinding& binding, float value);

// Calls `f(event)` for each of `events` by time, ties in list order, until `f` returns false
// (false then). Walks the list itself when it is in that order, as authored clips are, so a frame
// passing over them allocates nothing; else a sorted list of them.
template <class F>
bool ForEachEventByTime(const std::vector<AnimationEvent>& events, F&& f) {
    auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
    if (std::is_sorted(events.begin(), events.end(), earlier)) {
        for (const AnimationEvent& e : events)
            if (!f(e)) return false;
        return true;
    }
    std::vector<const AnimationEvent*> sorted;
    for (const AnimationEvent& e : events) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* a, auto* b) { return earlier(*a, *b); });
    for (const AnimationEvent* e : sorted)
        if (!f(*e)) return false;
    return true;
}

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float length, bool loop = false) : length(length), isLooping(loop) {
        name = std::move(clipName);
    }

    AnimationEvent& AddEvent(float time, std::string functionName) {
        AnimationEvent e;
        e.time = time;
        e.functionName = std::move(functionName);
        events.push_back(std::move(e));
        return events.back();
    }

    // Keys a property (a key list replaces one set before for the same object and property).
    AnimationCurveBinding& SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                                    CurveInterpolation interpolation = CurveInterpolation::Linear,
                                    std::string materialProperty = {}) {
        AnimationCurveBinding b;
        b.path = std::move(path);
        b.property = property;
        b.materialProperty = std::move(materialProperty);
        b.interpolation = property == AnimatedProperty::Active ? CurveInterpolation::Stepped : interpolation;
        b.curve = AnimationCurve(std::move(keys));
        for (auto& existing : curves) {
            if (existing.SameTarget(b)) {
                existing = std::move(b);
                return existing;
            }
        }
        curves.push_back(std::move(b));
        return curves.back();
    }

    float length = 1.0f;  // seconds; a clip of length 0 plays as if it lasted 1 s
    bool isLooping = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurveBinding> curves;
};

}  // namespace engine
