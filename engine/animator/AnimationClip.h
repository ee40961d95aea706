#pragma once
// Animation clips as the animator plays them: a length in seconds, looping or not, and events at
// given times that call named methods on the animated object's components (see MethodRegistry).
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    float length = 1.0f;  // seconds; a clip of length 0 plays as if it lasted 1 s
    bool isLooping = false;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
