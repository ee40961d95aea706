/*
 * Builds engine animation events by value, filling in the method name and the time and, where a
 * third argument is given, the one parameter field that its type selects. The overloads with a
 * parameter go through the one without, then set their own field and leave the others as the event
 * type initialises them. Attaching the event to a clip is left to the caller.
 */
#pragma once
// New animation events at a time, calling a named method, with at most one parameter.
#include <memory>
#include <string>
#include <utility>

#include "engine/animator/AnimationClip.h"

namespace MorvLib::EditorToolbox::Animation {

struct AnimationEventFactory {
    static engine::AnimationEvent CreateAnimationEvent(std::string functionName, float time) {
        engine::AnimationEvent e;
        e.functionName = std::move(functionName);
        e.time = time;
        return e;
    }
    static engine::AnimationEvent CreateAnimationEvent(std::string functionName, float time, float parameter) {
        engine::AnimationEvent e = CreateAnimationEvent(std::move(functionName), time);
        e.floatParameter = parameter;
        return e;
    }
    static engine::AnimationEvent CreateAnimationEvent(std::string functionName, float time, std::string parameter) {
        engine::AnimationEvent e = CreateAnimationEvent(std::move(functionName), time);
        e.stringParameter = std::move(parameter);
        return e;
    }
    // The argument's type picks the field: 2 fills intParameter and 2.0f fills floatParameter,
    // while 2.0 does not compile, because a double converts equally well to both.
    static engine::AnimationEvent CreateAnimationEvent(std::string functionName, float time, int parameter) {
        engine::AnimationEvent e = CreateAnimationEvent(std::move(functionName), time);
        e.intParameter = parameter;
        return e;
    }
    static engine::AnimationEvent CreateAnimationEvent(std::string functionName, float time,
                                                       std::shared_ptr<engine::Asset> parameter) {
        engine::AnimationEvent e = CreateAnimationEvent(std::move(functionName), time);
        e.objectReferenceParameter = std::move(parameter);
        return e;
    }
};

}  // namespace MorvLib::EditorToolbox::Animation
