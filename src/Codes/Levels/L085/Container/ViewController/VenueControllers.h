#pragma once
// The venue's view controllers.
//
//   SecurityGuardsController     the two guards at the hallway's post. Formally dressed, Adam is
//                                blocked: "Blocking" while he touches the post, "Idle" /
//                                "Idle_Hips" when he leaves. In uniform the post's collider takes
//                                its in-uniform shape and, the first time he comes up, the guards
//                                walk aside (1 s, linear). Placed outside the hallway, they are
//                                back at their posts 0.2 s later.
//   BrainController              the camera brain's default blend: an area move restores the
//                                blend the brain started with (as a custom blend of its time and
//                                curve), the audio-visual room's zone blends ease-in-out in 1.5 s.
//   AvRoomSwitchCameraController the zone at the audio-visual room: Adam entering it asks for the
//                                room's camera and the zone moves 3 units on along x; leaving the
//                                moved zone asks for the hallway's camera and moves it back.
//
// Only colliders whose object carries Adam's main actor count for the post and the zone.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L085::Container::ViewController {

class SecurityGuardsController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(SecurityGuardsController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> guard1SpineController;
    engine::Ref<Common::Characters::Spine::SpineBaseController> guard2SpineController;
    float guard1MoveX = 0.0f;
    float guard2MoveX = 0.0f;
    engine::Vector2 inUniformColliderOffset{0, 0};
    engine::Vector2 inUniformColliderSize{1, 1};
    const std::string idleAnimationName = "Idle";
    const std::string idleHipsAnimationName = "Idle_Hips";
    const std::string blockingAnimationName = "Blocking";
    const std::string walkAnimationName = "Walk";
    // Run time.
    bool hasSteppedAside = false;
    float guard1OriginX = 0.0f;
    float guard2OriginX = 0.0f;
    engine::Ref<engine::BoxCollider2D> guardCollider;
    engine::Vector2 startColliderOffset{0, 0};
    engine::Vector2 startColliderSize{1, 1};

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e);
    void OnUniformChanged(bool isInUniform);

private:
    void PlayBoth(const std::string& guard1Clip, const std::string& guard2Clip);
    void Idle() { PlayBoth(idleAnimationName, idleHipsAnimationName); }
};

class BrainController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(BrainController)

    engine::Ref<engine::CameraBrain> brain;
    engine::AnimationCurve originalCurve;
    float originalTime = 0.0f;
    engine::CameraBlendStyle avRoomBlendStyle = engine::CameraBlendStyle::EaseInOut;
    float avRoomBlendTime = 1.5f;

    void Start() override;
    void OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e);
    void OnSwitchAvRoomCamera(const Event::NotifySwitchAvRoomCameraArgs& e);

private:
    void SetBlend(const engine::CameraBlendDefinition& blend);
};

class AvRoomSwitchCameraController : public AwardCeremonyViewController {
public:
    ENGINE_TYPE_NAME(AvRoomSwitchCameraController)

    bool isInAvRoom = false;
    float originLocalX = 0.0f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnZoneEnter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnZoneExit(other); }
    void OnZoneEnter(engine::Collider2D& other);
    void OnZoneExit(engine::Collider2D& other);

private:
    void SetLocalX(float x);
};

// Whether the collider belongs to Adam (its object carries the level's main actor).
bool IsAdamCollider(const engine::Collider2D& other);

}  // namespace Codes::Levels::L085::Container::ViewController
