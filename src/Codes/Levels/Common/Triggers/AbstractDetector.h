#pragma once
// Level trigger zones (a staircase, a crowd, the space before an elevator). A detector subclass
// implements any of IDetectorEnter, IDetectorExit and IDetectorStay; when the detector starts it
// listens to the matching 2D trigger contacts of its object (begin, end, every physics step
// while overlapping) and hands each contact's other collider on. Contacts of a kind it does not
// implement are not listened to. The listening ends with the detector.
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

namespace Codes::Levels::Common::Triggers {

class IDetector {
public:
    virtual ~IDetector() = default;
};

class IDetectorEnter {
public:
    virtual ~IDetectorEnter() = default;
    virtual void OnEnter(engine::Collider2D& other) = 0;
};

class IDetectorExit {
public:
    virtual ~IDetectorExit() = default;
    virtual void OnExit(engine::Collider2D& other) = 0;
};

class IDetectorStay {
public:
    virtual ~IDetectorStay() = default;
    virtual void OnStay(engine::Collider2D& other) = 0;
};

class AbstractDetector : public engine::Component, public IDetector {
public:
    // A subclass that has its own Start calls this one.
    void Start() override;

protected:
    AbstractDetector() = default;
};

}  // namespace Codes::Levels::Common::Triggers
