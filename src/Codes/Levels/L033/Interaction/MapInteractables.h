#pragma once
// The touch spots of the flight map (a giant foot, a lake monster, an eye in the sea, a tower
// with a flying saucer).
//
// MapInteractable: a touch runs the base interaction first, always; it goes on only when the
// spot is not resting (lockout), an actor touched it and the hand is on the screen. The first
// such touch reports itself to the map page (FirstInteractionWithMapInteractableCommand, once
// per spot); then the spot plays its reaction and rests for lockoutTime (read after the
// reaction).
//
// FootprintInteractable ("ShowBigFoot"): at its start its big foot moves under the camera
// transform of the screen's close view (world place kept, then local x and y 0), so the foot
// shows centred there. LakeInteractable: "ShowLochNess". SeaEyeInteractable: opens or closes
// its eye (bool "OpenEye") on each reaction. TowerInteractable: every catInterval-th reaction
// "ShowUFOCat" and a catLockoutTime rest, the others "ShowUFO" and the default rest; a
// catInterval below 1 never shows the cat (logged once as a scene error).
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::Interaction {

class MapInteractable : public Container::WaitInPlaneInteractable {
public:
    ENGINE_TYPE_NAME(MapInteractable)

    // Scene data.
    engine::Ref<engine::Animator> animator;
    float defaultLockoutTime = 0.0f;
    // Run time.
    float lockoutTime = 0.0f;
    bool lockout = false;
    bool firstInteraction = true;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    virtual void PlayReaction() {}
    void EndLockout() { lockout = false; }

protected:
    void Trigger(int id);
};

class FootprintInteractable : public MapInteractable {
public:
    ENGINE_TYPE_NAME(FootprintInteractable)
    static constexpr int kShowBigFoot = engine::Animator::StringToHash("ShowBigFoot");

    engine::Ref<engine::Transform> renderTextureCamTransform;
    engine::Ref<engine::Transform> bigFootContainer;

    void OnInitialize() override;
    void PlayReaction() override { Trigger(kShowBigFoot); }
};

class LakeInteractable : public MapInteractable {
public:
    ENGINE_TYPE_NAME(LakeInteractable)
    static constexpr int kShowLochNess = engine::Animator::StringToHash("ShowLochNess");
    void PlayReaction() override { Trigger(kShowLochNess); }
};

class SeaEyeInteractable : public MapInteractable {
public:
    ENGINE_TYPE_NAME(SeaEyeInteractable)
    static constexpr int kOpenEye = engine::Animator::StringToHash("OpenEye");
    bool open = false;
    void PlayReaction() override;
};

class TowerInteractable : public MapInteractable {
public:
    ENGINE_TYPE_NAME(TowerInteractable)
    static constexpr int kShowUFO = engine::Animator::StringToHash("ShowUFO");
    static constexpr int kShowUFOCat = engine::Animator::StringToHash("ShowUFOCat");

    float catLockoutTime = 2.0f;
    int catInterval = 3;
    int numActivations = 0;

    void PlayReaction() override;

private:
    bool reportedInterval_ = false;
};

}  // namespace Codes::Levels::L033::Interaction
