#pragma once
// The film set's view controllers: the camera zones, the recording display whose countdown ends
// the take, the villain with the heart and its catch rule, the heart's detector, the electrical
// box that cuts the power, the set's lights, and the director who lectures Adam after a catch.
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L051::Container::ViewController {

// A camera zone: Adam entering its trigger sends its camera, every time (also the active one).
class ChangeVirtualCameraController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(ChangeVirtualCameraController)
    EVirtualCamera virtualCamera = EVirtualCamera::Intro;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The take's recording icon and countdown. The countdown runs while the last camera event named
// Intro or Left, the set has power and the heart is not held; at 0 it sends "End" once. The
// text always shows one decimal, rounded half to even ("12.3", "7.0", "0.0").
class RecordingEffectsController : public WaitFilmingViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(RecordingEffectsController)
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::WorldText> countDownText;
    float blinkingDuration = 0.5f;
    float recordingDuration = 40.0f;
    float blinkingTimer = 0.0f;
    float recordingTimer = 0.0f;
    bool blinkVisible = true;
    bool isRecordingCamera = false;

    static std::string CountdownText(float seconds);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    // One frame of the blink and the countdown (public for tests).
    void Step(float dt);

private:
    void OnLostElectricChanged(bool lost);
    void SetShown(float alpha);
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer_;
    bool ended_ = false;
};

class HeartDetector;

// Jessi holds the heart on its wire: during "Interaction" her arm swings every few seconds and
// the heart glides to a new place. Adam's tries to catch it: never one of the first ten since the
// last catch or power cut, then a try within 1 of the heart catches it by chance.
class VillainJessiController : public WaitFilmingViewController, public FlowMachine::IOnInteractionEnter, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VillainJessiController)
    engine::Ref<engine::Transform> arm;
    engine::Ref<engine::Transform> heart;
    engine::Ref<Common::TweenAnim::IdleFloatControl> heartFloatControl;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    float heartMovingSpeed = 2.0f;
    float armMovePositionY = 0.5f;
    MorvLib::Types::MinMaxFloat heartRangeX{-0.8f, 0.8f};
    MorvLib::Types::MinMaxFloat heartRangeY{3.0f, 3.4f};
    MorvLib::Types::MinMaxFloat heartMoveTimerRange{3.0f, 5.0f};
    float heartCaughtPossibility = 1.0f;
    float heartMoveTimer = 0.0f;
    float armRestPositionY = 0.0f;
    int catchAttempts = 0;
    bool isInteracting = false;
    std::string actionSkin = "Action";
    std::string restSkin = "Rest";
    engine::Ref<HeartDetector> heartDetector;

    // The catch rule: a try catches only when roll <= possibility, distance <= 1 and ten earlier
    // tries were counted.
    static bool Catches(float roll, float possibility, float distance, int attempts) {
        return !(roll > possibility || distance > 1.0f || attempts < 10);
    }
    void SetHeartDetector(HeartDetector& detector) { heartDetector = &detector; }
    void OnAdamTryCatchHeart(float distance);
    void OnInteractionEnter() override;
    void OnEndEnter() override;
    void Start() override;
    void Update() override;

private:
    void PlayArmMove();
    void MoveHeartToRandomPosition();
    void LetHeartEscape();
    void HandOverHeart();
    void OnCaughtHeartChanged(bool caught);
    void OnLostElectricChanged(bool lost);
    void StopArm();
    void SetSkin(const std::string& skin);
    void PlayNextJerk();
    void StopHeart();
    void StepGlide(float dt);
    int pendingJerks_ = 0;
    void StepSwing(float dt);
    bool swinging_ = false;
    bool swingHeartSent_ = false;
    float swingElapsed_ = 0.0f, swingStartY_ = 0.0f;
    bool gliding_ = false;
    engine::Vector3 glideFrom_, glideTo_;
    float glideDuration_ = 0.0f, glideElapsed_ = 0.0f;
    engine::Sequence armSequence_;
    bool hasArmSequence_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo powerBackTimer_;
};

// The heart's detector: a touch of Adam's catch collider is a try, judged by the villain. The
// heart floats (kinematic, its float on) or falls (physical).
class HeartDetector : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(HeartDetector)
    engine::Ref<engine::Collider2D> triggerCollider;
    engine::Ref<VillainJessiController> villainJessiController;
    engine::Ref<engine::Rigidbody2D> rigidbody2d;
    engine::Ref<engine::Collider2D> physicalCollider;
    engine::Ref<Common::TweenAnim::IdleFloatControl> floatControl;

    void Awake() override;
    void SetPhysicsProperty(bool on);
    void SetTriggerColliderEnabled(bool enabled);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The electrical box: Adam getting in while the set has power squashes it, throws him up and
// cuts the power; the platform group drops to its power-off height at the squash's end. The
// restored power shows the intact box again and raises the platforms.
class ElectricalBoxController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(ElectricalBoxController)
    // The stretch modifiers of the intact box (whose object is the stretched mesh's parent) and
    // of the broken one under it, and the dust puff.
    engine::Ref<engine::deform::Stretch> goodBoxStretch;
    engine::Ref<engine::deform::Stretch> brokenBoxStretch;
    engine::Ref<engine::ParticleSystem> poofParticle;
    engine::Ref<engine::Transform> platformGroup;
    float platformsPowerOnY = 3.5f;
    float platformsPowerOffY = 2.2f;
    engine::Ref<engine::Transform> previousMainActorParent;
    float squashAmount = 0.0f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void OnLostElectricChanged(bool lost);
    void SetSquash(float amount);
    engine::GameObject* IntactBox() const;
    bool started_ = false;
};

// The set's lights: 0.5 s after each power change they flicker (the new state, back, the new
// state for good), the film effects and the green screen fade, and 2.6 s after the flicker's
// start a cut earns "L051_A1".
class EnvironmentController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(EnvironmentController)
    std::vector<engine::Ref<engine::SpriteRenderer>> lights;
    engine::Ref<engine::SpriteRenderer> darkness;
    std::vector<engine::Ref<engine::SpriteRenderer>> filmEffects;
    std::vector<engine::Ref<engine::SpriteRenderer>> greenScreenParts;

    void Awake() override;
    void Start() override;
    void SetLightsOff(bool isOff);

private:
    void OnLostElectricChanged(bool lost);
    void FlickerLights(bool isOff);
    void FadeFilmEffects(bool lost);
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer_;
};

// The director: 3 s after a catch he walks in from the set's edge, lectures Adam with two
// picture panels in his bubble and walks out again; then the heart is given back.
class DirectorAdamController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(DirectorAdamController)
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    // The skeleton's renderer: off while he is off the set.
    engine::Ref<engine::Renderer> spineMesh;
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<engine::Transform> talkingBubbleContent;
    engine::Ref<engine::Transform> grabHeartImages;
    engine::Ref<engine::Transform> chaseHeartImages;
    float leftMost = -12.0f;
    float rightMost = 12.0f;
    float movingSpeed = 4.0f;
    float minDistanceToMainActor = 1.5f;
    float talkingBubbleLeftX = -1.5f;
    float talkingBubbleRightX = 1.5f;
    // Run time.
    float bubbleContentScaleX = 1.0f;
    // Half of the edge-to-edge span (not the midpoint of the edges).
    float sideThresholdX = 0.0f;
    const std::string walkClipName = "Walk";
    const std::string idleClipName = "Idle";
    engine::Ref<engine::Transform> mainActorTransform;

    static float SideThreshold(float left, float right) { return (right - left) * 0.5f; }
    void Start() override;

private:
    void OnCaughtHeartChanged(bool caught);
    void WalkInToMainActor();
    void OnArrivedAtMainActor(bool onLeft);
    void Lecture(bool isFacingLeft);
    void WalkOut(bool isFacingLeft);
    void OnWalkedOut();
    void Play(const std::string& clip);
    void Face(bool left);
};

}  // namespace Codes::Levels::L051::Container::ViewController
