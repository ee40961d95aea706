#pragma once
// The spooky things in the dark.
//
// SpookyItemController: a thing shown by its spawn group. While the flow is in "Interaction",
// the light is off and the eyes have control, it tests every frame whether all its points (its
// own position when none is listed) lie strictly inside the model's vision box (screen pixels of
// the main camera). The first time they do it is seen: it makes the eyes look at its focus point
// (ForceToSeeSpookyItemCommand, when forceEyeMovement), logs "<name> is seen", and goneDelay
// later it goes away (its object hidden) and calls its onSeen callback (bound in the scene to the
// callback hub). ResetItem hides it and forgets that it was seen.
//
// SpookySpawnGroupController: shows its things one by one by its timetable (seconds of
// "Interaction" with the light off). The light going on hides the group, resets every thing and
// starts the timetable again; the light going off shows the group again.
//
// SpookyItemSeenCallbackHub: counts the ordinary things seen; from the
// spookyItemCountForSticker-th on each unlocks "L010_A0". The huge bear marks the bear as seen
// and unlocks "L010_A1".
#include <functional>
#include <vector>

#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L010::Container::ViewController {

class SpookyItemController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(SpookyItemController)

    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::Transform> focusPoint;
    bool forceEyeMovement = true;
    float goneDelay = 1.5f;
    std::function<void()> onSeen;

    bool IsSeen() const { return seen_; }
    void Update() override;
    void ResetItem();
    // Whether every point lies strictly inside the box (min x, max x, min y, max y) now.
    bool PointsInside(const engine::Vector4& box) const;

private:
    bool seen_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo goneTimer_;
};

class SpookySpawnGroupController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(SpookySpawnGroupController)

    struct Entry {
        engine::Ref<SpookyItemController> item;
        float spawnTime = 0.0f;
    };
    // The group shown and hidden with the light (the things' parent).
    engine::Ref<engine::GameObject> group;
    std::vector<Entry> timetable;

    void Start() override;
    void Update() override;
    float Clock() const { return clock_; }

private:
    void OnLightChanged(bool on);
    float clock_ = 0.0f;
    size_t next_ = 0;
};

class SpookyItemSeenCallbackHub : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(SpookyItemSeenCallbackHub)

    int spookyItemCountForSticker = 3;

    void SeeBasicSpookyItem();
    void SeeHugeBear();
    int SeenCount() const { return seenCount_; }

private:
    int seenCount_ = 0;
};

}  // namespace Codes::Levels::L010::Container::ViewController
