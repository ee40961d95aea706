#pragma once
// The level's remaining scene pieces: the capsizing boat, the camera group, the back-to-talk
// sequence and the fences.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/text/TextElement.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L001::Container::ViewController {

// A boat drifting along the water. A falling Adam landing on it tips it over toward the side he
// hit; once it has sunk below `disappearHeightY` it leaves a cop in the water and starts over
// at its entry point (as it does, with no cop, when it drifts out past `disappearLeftEdgeX`).
class BoatController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(BoatController)
    std::shared_ptr<engine::Prefab> copInWaterPrefab;
    float posY = -12.0f;
    float disappearLeftEdgeX = -132.0f;
    float disappearHeightY = -30.0f;
    float respawnPointX = 100.0f;
    float gravityOri = 5.0f;
    float gravitySink = 10.0f;
    float turnOverTorqueMagnitude = 100.0f;
    float turnOverMaxRotateSpeed = 10.0f;
    bool isTurningOver = false;
    engine::Ref<engine::Rigidbody2D> boatRigidbody;
    Model::BirthModel* birthModel = nullptr;
    float turnOverTorque = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void RespawnBoat();
    // Cops this boat has left behind.
    int CopsLeft() const { return copsLeft_; }

private:
    int copsLeft_ = 0;
};

// Keeps the camera of the model's vcamState live and lets the ending camera stop following.
class VcamGroupController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(VcamGroupController)
    engine::Ref<engine::VirtualCamera> vcamIntro;
    engine::Ref<engine::VirtualCamera> vcamInteraction;
    engine::Ref<engine::VirtualCamera> vcamEnding;
    Model::BirthModel* birthModel = nullptr;

    void Start() override;
    void OnVcamStateChanged(Model::EVcamState state);
    void OnSetCameraUnfollow(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifySetCameraUnfollowEventArgs& args);
};

// The spot past the fisherman: a floating Adam entering it returns the view to the intro,
// slides the manga frame down, puts Adam back into the queue and shows the next talk line.
class BackToTalkController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(BackToTalkController)
    engine::Ref<FrameOutlineGroupControl> frame;
    std::vector<engine::Ref<engine::TextElement>> talkTextList;
    float frameOffsetY = -8.0f;
    float frameMoveDuration = 2.0f;
    float panUpDelay = 0.5f;
    float panDownDelay = 0.5f;
    float introDelay = 0.5f;
    float fadeInDuration = 0.3f;
    float holdDuration = 1.0f;
    float fadeOutDuration = 0.3f;
    int talkIndex = 0;
    Model::BirthModel* birthModel = nullptr;
    engine::Sequence talkSequence;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void StartResetToQueue();
    void OnBackToTalkFinished();

private:
    bool hasSequence_ = false;
};

// Holds the fence animation on its first frame until the fall count reaches the limit, then
// raises the fences, plays their sound 0.7 s later and unlocks "L001_A2".
class FenceGroupController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(FenceGroupController)
    int dropCountLimitToShowFence = 5;
    engine::Ref<engine::Animator> fenceAnimator;
    Model::BirthModel* birthModel = nullptr;

    void Start() override;
    void OnDropCountChanged(int count);
};

}  // namespace Codes::Levels::L001::Container::ViewController
