#pragma once
// The base of every engine object (scene objects and components): an instance id, a name,
// a liveness token for Refs, and destruction listeners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object : public RefTarget {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }

    // False once Destroy was asked for (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Called once when the object is really destroyed (before its memory goes).
    using ListenerId = int;
    ListenerId AddDestroyListener(std::function<void()> listener);
    // The same for a kept thing ended by a plain function then (a disposable's state: no
    // closure to make); `kept` is held until then.
    ListenerId AddDestroyDisposal(std::shared_ptr<void> kept, void (*end)(void*));
    void RemoveDestroyListener(ListenerId id);
    // Room for `count` more listeners than it has, for an object whose timers come and go in play.
    void ReserveDestroyListeners(size_t count);

protected:
    friend class Engine;
    friend class SceneRuntime;
    friend void Destroy(Object* object, float delaySeconds);
    void FireDestroyListeners();

    bool destroyRequested_ = false;

private:
    int instanceId_;
    struct DestroyListener {
        ListenerId id;
        std::function<void()> fn;
        std::shared_ptr<void> kept;  // ended by `end` instead, when set
        void (*end)(void*) = nullptr;
    };
    std::vector<DestroyListener> destroyListeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace engine
